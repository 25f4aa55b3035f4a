/*
 * Checks arrays the host passes to a kernel before their memory is read as doubles, and tells the
 * caller in words what to change. Each check runs its refusals first, class before size, and
 * returns false at the first that applies; warnings follow only for input that is accepted and
 * leave the result true. Refusals and warnings both go through one reporter, which builds the
 * identifier and message on the stack and calls the host. The value warnings for cones come last,
 * since they read points and an angle that must already have passed their own checks.
 */
#include "mex_inputs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Messages are formed in fixed buffers on the stack: the host's error call
// may leave this frame without unwinding it, so nothing here may own memory.

namespace {

using ull = unsigned long long;
using Text = char[512];
using Phrase = char[128]; // a class description or an expression; short enough to fit any Text

#if defined(__GNUC__)
// Has the compiler match the arguments against the format string. Positions count from 1, so in
// report the format is the fifth parameter and its values start at the sixth.
#define CONEFRONT_PRINTF(formatAt, argumentsAt) __attribute__((format(printf, formatAt, argumentsAt)))
#else
#define CONEFRONT_PRINTF(formatAt, argumentsAt)
#endif

// The host call that takes a refusal (mexErrMsgIdAndTxt) or a warning
// (mexWarnMsgIdAndTxt).
using HostReport = void (*)(const char* id, const char* format, ...);

// Hands "<function>:<name><fault>" and the formatted message to `host`;
// returns false, for a refusal to pass on. The host call comes after va_end,
// as an error call may leave this frame for good.
CONEFRONT_PRINTF(5, 6)
bool report(HostReport host, const char* function, const char* name, const char* fault, const char* format, ...)
{
    // A longer identifier is cut to 95 characters and its terminator, as snprintf never writes
    // past the size given.
    char id[96];
    std::snprintf(id, sizeof id, "%s:%s%s", function, name, fault);
    Text message;
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The finished message goes through "%s" because the host formats its argument again: a
    // percent sign in the text would otherwise be taken as a conversion.
    host(id, "%s", message);
    return false;
}

// "a sparse complex int8 array", "an int32 array": what the caller passed,
// in words, with the article its first word takes.
void describeClass(const mxArray* input, Phrase out)
{
    // 125 bytes hold up to 124 characters; with "an " before them and the terminator after, that
    // makes exactly the 128 of a Phrase.
    char words[sizeof(Phrase) - 3]; // room for the article and its space
    std::snprintf(words, sizeof(words), "%s%s%s array", mxIsSparse(input) ? "sparse " : "",
                  mxIsComplex(input) ? "complex " : "", mxGetClassName(input));
    // The letter u alone doesn't decide: "uint8 array" takes "a", while "unknown array" takes "an"
    // by its first two letters. The string is never empty, as " array" is always appended.
    const bool vowel = std::strchr("aeio", words[0]) != nullptr || std::strncmp(words, "un", 2) == 0;
    std::snprintf(out, sizeof(Phrase), "%s %s", vowel ? "an" : "a", words);
}

// The expression that turns `name` into a full real double array, such as
// "double(full(objectives))"; empty when no conversion fits (struct, char...).
void conversion(const mxArray* input, const char* name, Phrase out)
{
    const char* className = mxGetClassName(input);
    // Cells are settled before the numeric test, which they would fail and so be left without a
    // suggestion.
    if (std::strcmp(className, "cell") == 0) {
        std::snprintf(out, sizeof(Phrase), "cell2mat(%s)", name);
        return;
    }
    // The host doesn't count logical arrays as numeric, so they are asked for separately; double()
    // converts both.
    const bool numeric = mxIsNumeric(input) || mxIsLogical(input);
    if (!numeric) {
        // The empty string is the signal on which requireFullRealDouble leaves the suggestion out
        // of its message.
        out[0] = '\0';
        return;
    }
    const bool complex = mxIsComplex(input);
    const bool sparse = mxIsSparse(input);
    const bool toDouble = !mxIsDouble(input);
    // The closing brackets repeat the three conditions in reverse order so that they balance. A
    // sparse complex double x gives "full(real(x))", an int32 x gives "double(x)".
    std::snprintf(out, sizeof(Phrase), "%s%s%s%s%s%s%s", toDouble ? "double(" : "", sparse ? "full(" : "",
                  complex ? "real(" : "", name, complex ? ")" : "", sparse ? ")" : "", toDouble ? ")" : "");
}

// Vectors of either orientation, scalars and empty arrays are not matrices here, so the shape
// warnings stay silent for them.
bool isMatrix(ull rows, ull columns) { return rows > 1 && columns > 1; }

// "2 x 3 x 4": the dimensions of an array, as many as fit.
void describeDimensions(const mxArray* input, Phrase out)
{
    const mwSize count = mxGetNumberOfDimensions(input);
    const mwSize* sizes = mxGetDimensions(input);
    std::size_t used = 0;
    out[0] = '\0';
    for (mwSize d = 0; d < count && used < sizeof(Phrase); ++d) {
        // The remaining size is positive because the loop condition has just checked `used`; an
        // unsigned difference below zero would wrap to a huge size.
        const int written = std::snprintf(out + used, sizeof(Phrase) - used, d == 0 ? "%llu" : " x %llu",
                                          static_cast<ull>(sizes[d]));
        if (written < 0)
            break;
        // snprintf returns the length the text would have had, so after a cut `used` reaches or
        // passes the buffer's size and the loop ends with the text still terminated.
        used += static_cast<std::size_t>(written);
    }
}

// Warns ("<function>:<name>Dimensions") of an array of more than two
// dimensions, which the host's column count reads as one long second
// dimension.
void warnOfDimensions(const char* function, const char* name, const mxArray* input, const char* reading)
{
    const mwSize count = mxGetNumberOfDimensions(input);
    // Two is the least number of dimensions the host reports, even for scalars. Beyond that mxGetN
    // multiplies all dimensions after the first: 2 x 3 x 4 is read as 2 x 12.
    if (count <= 2)
        return;
    Phrase dimensions;
    describeDimensions(input, dimensions);
    const ull rows = mxGetM(input);
    report(mexWarnMsgIdAndTxt, function, name, "Dimensions",
           "%s is %s, an array of %llu dimensions: it is read as %llu x %llu, %s. Give a matrix, for example "
           "reshape(%s, %llu, []) for this reading.",
           name, dimensions, static_cast<ull>(count), rows, static_cast<ull>(mxGetN(input)), reading, name, rows);
}

} // namespace

bool looksTransposed(std::uint64_t rows, std::uint64_t columns)
{
    // Dividing rows avoids the overflow that 5 * columns could meet, with the same result for
    // whole numbers: 50 x 10 looks transposed (50 / 5 = 10), 50 x 11 does not. Matrices without
    // columns never do.
    return rows >= 50 && columns >= 1 && rows / 5 >= columns;
}

namespace {

// A full (not sparse), real (not complex) double array.
bool requireFullRealDouble(const char* function, const char* name, const mxArray* input)
{
    // Complex and sparse arrays are refused as well because their memory isn't one plain double
    // per element, which is how the kernels read it.
    if (mxIsDouble(input) && !mxIsSparse(input) && !mxIsComplex(input))
        return true;
    Phrase given, fix;
    describeClass(input, given);
    conversion(input, name, fix);
    if (fix[0] == '\0')
        return report(mexErrMsgIdAndTxt, function, name, "Class", "%s must be a full real double array, not %s.", name,
                      given);
    return report(mexErrMsgIdAndTxt, function, name, "Class",
                  "%s must be a full real double array, not %s: convert it with %s.", name, given, fix);
}

// Fewer than 2^31 rows and columns, so that both counts fit the kernels'
// 32-bit signed counts without losing bits.
bool requireCountsFit(const char* function, const char* name, const mxArray* input)
{
    // The largest count accepted is 2^31 - 1, the largest std::int32_t.
    const ull limit = 1ull << 31;
    const ull rows = mxGetM(input);
    const ull columns = mxGetN(input);
    if (rows < limit && columns < limit)
        return true;
    return report(mexErrMsgIdAndTxt, function, name, "Size",
                  "%s must have fewer than 2^31 rows and columns, not %llu x %llu.", name, rows, columns);
}

} // namespace

bool checkObjectives(const char* function, const mxArray* objectives)
{
    // The order matters: the second test runs only when the class is right, so one call gives at
    // most one refusal.
    if (!requireFullRealDouble(function, "objectives", objectives)
        || !requireCountsFit(function, "objectives", objectives))
        return false;
    warnOfDimensions(function, "objectives", objectives, "one candidate per column");
    const ull rows = mxGetM(objectives);
    const ull columns = mxGetN(objectives);
    if (looksTransposed(rows, columns))
        report(mexWarnMsgIdAndTxt, function, "objectives", "Transposed",
               "objectives is %llu x %llu, read as %llu candidate%s of %llu objectives each. Candidates are "
               "columns: if yours are rows, pass objectives'.",
               rows, columns, columns, columns == 1 ? "" : "s", rows);
    return true;
}

// M and N are the rows and columns of objectives. With both below 2^31, as checkObjectives
// demands, M * N stays below 2^62 and cannot overflow.
bool checkDirections(const char* function, const mxArray* directions, std::uint64_t M, std::uint64_t N)
{
    const char* const name = "directions";
    if (!requireFullRealDouble(function, name, directions))
        return false;
    const ull rows = mxGetM(directions);
    const ull columns = mxGetN(directions);
    // The number of values decides acceptance, not the shape. For M = 3 and N = 4 a 12 x 1 vector
    // passes silently, and a 4 x 3 matrix passes with the Shape warning.
    const ull given = mxGetNumberOfElements(directions);
    const ull needed = M * N;
    if (given < needed) {
        // The right row count means that only columns are missing, so padding alone is the cure: 3
        // x 4 given for 3 x 5 lacks one column. With other row counts the layout itself is in
        // doubt, hence the longer advice below.
        if (rows == M)
            return report(mexErrMsgIdAndTxt, function, name, "Size",
                          "directions must hold one direction per candidate: %llu x %llu needed, %llu x %llu "
                          "given. Pad it with zero columns, which get -1: directions(:, end+1:%llu) = 0.",
                          static_cast<ull>(M), static_cast<ull>(N), rows, columns, static_cast<ull>(N));
        return report(mexErrMsgIdAndTxt, function, name, "Size",
                      "directions must hold one direction per candidate: %llu x %llu (%llu values) needed, %llu x "
                      "%llu (%llu values) given. Give one direction per column (directions' if they are rows) "
                      "and pad with zero columns, which get -1.",
                      static_cast<ull>(M), static_cast<ull>(N), needed, rows, columns, given);
    }
    warnOfDimensions(function, name, directions, "its values in memory order, one direction per column");
    // At most one of these warnings is given, the wrong row count first, since extra values mean
    // little when the layout is misread. For M = 3 and N = 2, a 4 x 3 matrix gets Shape, 3 x 4
    // gets Extra by columns and 1 x 8 gets Extra by values.
    if (isMatrix(rows, columns) && rows != M)
        report(mexWarnMsgIdAndTxt, function, name, "Shape",
               "directions is %llu x %llu but objectives has %llu rows: its values are read in memory order as "
               "%llu x %llu, one direction per column. Give one direction per column (directions' if they are "
               "rows).",
               rows, columns, static_cast<ull>(M), static_cast<ull>(M), static_cast<ull>(N));
    else if (given > needed && rows == M)
        report(mexWarnMsgIdAndTxt, function, name, "Extra",
               "directions has %llu columns but objectives %llu: one direction per candidate is read, the "
               "columns past %llu are ignored. To use every direction, pad objectives with NaN columns, which "
               "lie in no cone: objectives(:, end+1:%llu) = NaN.",
               columns, static_cast<ull>(N), static_cast<ull>(N), columns);
    else if (given > needed)
        report(mexWarnMsgIdAndTxt, function, name, "Extra",
               "directions holds %llu values but objectives (%llu x %llu) reads the first %llu, one direction "
               "per candidate; the rest are ignored.",
               given, static_cast<ull>(M), static_cast<ull>(N), needed);
    return true;
}

bool checkPoint(const char* function, const char* name, const mxArray* point, std::uint64_t M, const char* suggestion)
{
    if (!requireFullRealDouble(function, name, point))
        return false;
    const ull rows = mxGetM(point);
    const ull columns = mxGetN(point);
    const ull given = mxGetNumberOfElements(point);
    // Only the number of values counts, so a row and a column of M values are both accepted
    // without a word.
    if (given < M)
        return report(mexErrMsgIdAndTxt, function, name, "Size",
                      "%s must hold one value per objective (per row of objectives): %llu needed, %llu given; "
                      "for example %s.",
                      name, static_cast<ull>(M), given, suggestion);
    // The shape is tested before the surplus: for M = 4 a 2 x 2 matrix has exactly enough values,
    // yet is warned of because its memory order may not be the one meant.
    if (isMatrix(rows, columns))
        report(mexWarnMsgIdAndTxt, function, name, "Shape",
               "%s is %llu x %llu, a matrix: its first %llu values in memory order are read, one per objective. "
               "Give a vector of one value per objective, for example %s.",
               name, rows, columns, static_cast<ull>(M), suggestion);
    else if (given > M)
        report(mexWarnMsgIdAndTxt, function, name, "Shape",
               "%s holds %llu values but objectives has %llu rows: the first %llu are read, one per objective. "
               "For one value per objective use %s.",
               name, given, static_cast<ull>(M), static_cast<ull>(M), suggestion);
    return true;
}

namespace {

// A real numeric or logical array of one element. `asNumber` ends the
// refusal of another class, `single` that of another size.
bool requireRealScalar(const char* function, const char* name, const mxArray* input, const char* asNumber,
                       const char* single)
{
    // Unlike the arrays above, a scalar may be of any numeric class, or sparse, because its value
    // is fetched through mxGetScalar, which converts it to double.
    if (!(mxIsNumeric(input) || mxIsLogical(input)) || mxIsComplex(input)) {
        Phrase given;
        describeClass(input, given);
        if (mxIsComplex(input))
            return report(mexErrMsgIdAndTxt, function, name, "Class",
                          "%s must be a real numeric or logical scalar, not %s: convert it with real(%s).", name, given,
                          name);
        return report(mexErrMsgIdAndTxt, function, name, "Class",
                      "%s must be a real numeric or logical scalar, not %s: %s", name, given, asNumber);
    }
    // An empty array has no elements and is refused here, before anyone reads a first value from
    // it.
    if (mxGetNumberOfElements(input) == 1)
        return true;
    return report(mexErrMsgIdAndTxt, function, name, "Size", "%s must be a scalar, not of size %llu x %llu: %s", name,
                  static_cast<ull>(mxGetM(input)), static_cast<ull>(mxGetN(input)), single);
}

} // namespace

bool checkMaxAngle(const char* function, const mxArray* input)
{
    // Only class and size are judged here. NaN, negative values and values above pi pass, and
    // warnOfConeValues speaks of them.
    return requireRealScalar(function, "maxAngle", input, "give the half-angle in radians as a number.",
                             "one half-angle, in radians, serves every direction.");
}

bool checkCount(const char* function, const mxArray* input, double& count)
{
    if (!requireRealScalar(function, "count", input, "give the number of columns to rank as a number.",
                           "give one number of columns to rank, or Inf for all."))
        return false;
    // `count` is written only once the input is known to be a scalar; after a refusal for NaN it
    // holds that NaN. Negative, fractional and infinite values are accepted and left to the
    // caller.
    count = mxGetScalar(input);
    // NaN is the one value unequal to itself; Inf passes.
    if (count == count)
        return true;
    return report(mexErrMsgIdAndTxt, function, "count", "Value", "%s",
                  "count must not be NaN: give the number of columns to rank, or Inf to rank every column.");
}

// Reads M values from each point without looking at their class or length, so ideal and nadir must
// have passed checkPoint with this same M, and maxAngle checkMaxAngle. Nothing is refused here.
void warnOfConeValues(const char* function, const mxArray* ideal, const mxArray* nadir, const mxArray* maxAngle,
                      std::uint64_t M)
{
    const double angle = mxGetScalar(maxAngle);
    const double pi = 3.141592653589793;
    // NaN needs its own test: every ordered comparison with it is false, so it would slip past
    // both range tests below. An angle equal to the double nearest pi gives no warning.
    if (angle != angle)
        report(mexWarnMsgIdAndTxt, function, "maxAngle", "Range", "%s",
               "maxAngle is NaN: no column lies in any cone, so every direction gets -1. Give the cone's "
               "half-angle in radians, from 0 to pi.");
    else if (angle < 0.0)
        report(mexWarnMsgIdAndTxt, function, "maxAngle", "Range",
               "maxAngle is %.17g, below 0: no column lies in any cone, so every direction gets -1. Give the "
               "cone's half-angle in radians, from 0 to pi.",
               angle);
    else if (angle > pi)
        report(mexWarnMsgIdAndTxt, function, "maxAngle", "Range",
               "maxAngle is %.17g, above pi: it accepts what pi accepts, every angle. The half-angle is in "
               "radians, not degrees: for d degrees give d * pi / 180.",
               angle);

    const double* low = mxGetPr(ideal);
    const double* high = mxGetPr(nadir);
    // Stops at the first equal objective, so a call gives one such warning however many there are.
    // The message adds 1 to k because the host counts from 1.
    for (std::uint64_t k = 0; k < M; ++k)
        if (low[k] == high[k]) {
            report(mexWarnMsgIdAndTxt, function, "nadir", "AtIdeal",
                   "nadir equals ideal in objective %llu (both %.17g): normalisation divides by 0 there, so no "
                   "column lies in any cone and every direction gets -1. Give a nadir apart from ideal in every "
                   "objective, for example max(objectives, [], 2), and ideal + 1 where every candidate has the "
                   "same value.",
                   static_cast<ull>(k + 1), low[k]);
            break;
        }
    // A loop of its own, so that both faults can be reported in one call: ideal (0, 0) with nadir
    // (0, -1) gives AtIdeal for objective 1 and BelowIdeal for objective 2. NaN in either point
    // triggers neither.
    for (std::uint64_t k = 0; k < M; ++k)
        if (high[k] < low[k]) {
            report(mexWarnMsgIdAndTxt, function, "nadir", "BelowIdeal",
                   "nadir is below ideal in objective %llu (%.17g < %.17g): that axis runs the other way, so the "
                   "candidates best in it lie farthest from the directions. If ideal and nadir are swapped, "
                   "give ideal, the smaller point, as the third input and nadir as the fourth.",
                   static_cast<ull>(k + 1), high[k], low[k]);
            break;
        }
}
