/*
 * Turns a fuzzer's bytes into one gateway call and checks what comes back against the rules the
 * gateways share. A call is decoded front to back: three header bytes, a value pool, then each
 * input's alias, class, flags, extents and values. A snapshot taken before the call is compared
 * bit by bit afterwards, and the outcome is then held to the form of a refusal or of a result. The
 * seed encoder writes the same layout byte for byte, so a change to the order or thresholds of the
 * decoding must be made there too.
 */
#include "host_arrays.h"

#include <cstring>

#include "column_matrix.h"
#include "kernel_problems.h"

namespace fuzz {
namespace {

// Ordinary extents run from 0 to 12, so an array with storage holds at most 144 elements.
const mwSize SMALL = 13;
const mwSize TWO_TO_31 = mwSize(1) << 31;

mwSize decodeExtent(ByteSource& bytes)
{
    // Bytes 0 to 223 give a small extent (30 gives 4); the 32 above pick each huge value four
    // times.
    const std::uint8_t b = bytes.byte();
    if (b < 224)
        return b % SMALL;
    const mwSize huge[] = {TWO_TO_31 - 1,   TWO_TO_31,       TWO_TO_31 + 1, (mwSize(1) << 32) + 2,
                           mwSize(1) << 33, mwSize(1) << 62, 4096,          65536};
    return huge[b % 8];
}

// Bytes per element of each class id, as a host stores them.
std::size_t elementBytes(mxClassID id)
{
    switch (id) {
    case mxLOGICAL_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS: return 1;
    case mxCHAR_CLASS:
    case mxINT16_CLASS:
    case mxUINT16_CLASS: return 2;
    case mxSINGLE_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS: return 4;
    case mxUNKNOWN_CLASS:
    case mxVOID_CLASS: return 0;
    default: return 8; // double, 64-bit integers, cells and structs (handles)
    }
}

std::unique_ptr<mxArray> decodeArray(ByteSource& bytes, ValueSource& values, bool first)
{
    auto array = std::make_unique<mxArray>();
    const std::uint8_t classByte = bytes.byte();
    // Bytes from 176 up spread evenly over ids 0 to 15, whether or not the id has a named class.
    array->classId = classByte < 176 ? mxDOUBLE_CLASS : static_cast<mxClassID>(classByte % 16);
    array->complex = bytes.byte() < 16;
    array->sparse = bytes.byte() < 16;
    mwSize rows = decodeExtent(bytes);
    mwSize columns = decodeExtent(bytes);

    // Keep every array allocatable and every accepted call small: a huge
    // count comes with no elements, except that the first input may have a
    // count of 2^31 or more, which the gateway must refuse unread.
    const auto huge = [](mwSize c) { return c >= SMALL; };
    bool storage = true;
    if (first) {
        // Columns are reduced before the rows are looked at: 4096 becomes 1, and 4096 rows beside
        // it then force the columns to 0.
        if (huge(columns) && columns < TWO_TO_31)
            columns %= SMALL; // would make a result of that many entries
        if (huge(rows) && rows < TWO_TO_31 && columns > 0)
            columns = 0;
        // Without storage the counts stay as decoded but the data is empty; this also keeps rows *
        // columns from wrapping.
        storage = rows < TWO_TO_31 && columns < TWO_TO_31;
    } else {
        // One huge extent zeroes the other, so the product is 0 and no storage flag is needed.
        if (huge(rows))
            columns = 0;
        if (huge(columns))
            rows = 0;
    }
    array->rows = rows;
    array->columns = columns;
    // Some arrays have three dimensions, rows x 2 x columns / 2, which the
    // host's column count reads as rows x columns; told by the class byte,
    // so that every seed still decodes to the same counts and values.
    if (classByte % 8 == 7 && columns % 2 == 0 && columns > 0 && storage)
        array->dimensions = {rows, 2, columns / 2};
    const mwSize elements = storage ? rows * columns : 0;

    std::size_t count = elements;
    if (array->sparse)
        count = elements == 0 ? 0 : bytes.byte() % (elements + 1); // stored nonzeros only
    // Rounded up to whole doubles: five int32 elements take 20 bytes, hence 3 doubles.
    if (array->classId != mxDOUBLE_CLASS)
        count = (count * elementBytes(array->classId) + 7) / 8; // the same bytes, held as doubles
    array->real.resize(count);
    for (double& v : array->real)
        v = values.next();
    if (array->complex) {
        array->imaginary.resize(count);
        for (double& v : array->imaginary)
            v = values.next();
    }
    return array;
}

} // namespace

Call decodeCall(ByteSource& bytes, int usualInputs)
{
    Call call;
    const std::uint8_t outputs = bytes.byte();
    call.nlhs = outputs < 200 ? 1 : outputs % 4;
    const std::uint8_t inputs = bytes.byte();
    const int nrhs = inputs < 200 ? usualInputs : inputs % 8;
    call.errorReturns = bytes.byte() & 1;
    // Reads the pool from the bytes on construction, so it must come after the header and before
    // the first array.
    ValueSource values(bytes);
    for (int p = 0; p < nrhs; ++p) {
        // Read for the first input too, where it has no effect, to keep the layout uniform. Past
        // the end of the bytes it reads 0, so the remaining inputs all repeat input 0.
        const std::uint8_t alias = bytes.byte();
        if (p > 0 && alias < 16) {
            call.inputs.push_back(call.inputs[alias % p]);
            continue;
        }
        // The call owns each array through its pointer, so the raw pointers in inputs stay valid
        // as the vector grows.
        call.arrays.push_back(decodeArray(bytes, values, p == 0));
        call.inputs.push_back(call.arrays.back().get());
    }
    return call;
}

bool isFullRealDouble(const mxArray* array)
{
    return array->classId == mxDOUBLE_CLASS && !array->complex && !array->sparse;
}

std::vector<std::vector<double>> snapshot(const Call& call)
{
    std::vector<std::vector<double>> copy;
    // Walks the owned arrays, not the inputs, so an aliased array is copied once; each gives two
    // entries, real then imaginary.
    for (const auto& array : call.arrays) {
        copy.push_back(array->real);
        copy.push_back(array->imaginary);
    }
    return copy;
}

namespace {

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    // Compares bytes because == would call an unchanged NaN different and miss a flipped sign of
    // zero.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

void checkInputsUnchanged(const Call& call, const std::vector<std::vector<double>>& before, const char* function)
{
    const std::vector<std::vector<double>> after = snapshot(call);
    for (std::size_t a = 0; a < before.size(); ++a)
        FUZZ_CHECK(sameBits(before[a], after[a]), "%s changed an input", function);
}

void checkRefusal(const testhost::Outcome& outcome, const char* function)
{
    // The error call may return to the gateway (errorReturns), which must then leave without
    // another host call.
    FUZZ_CHECK(!outcome.calls.empty() && outcome.calls.back() == "mexErrMsgIdAndTxt",
               "%s called the host after raising \"%s\"", function, outcome.error.message.c_str());
    FUZZ_CHECK(outcome.slotUntouched, "%s wrote an output slot and raised \"%s\"", function,
               outcome.error.message.c_str());
    for (const std::string& name : outcome.calls)
        FUZZ_CHECK(name != "mxCreateNumericMatrix", "%s created its result and raised \"%s\"", function,
                   outcome.error.message.c_str());
    FUZZ_CHECK(outcome.error.id.rfind(std::string(function) + ":", 0) == 0, "error id %s", outcome.error.id.c_str());
}

// Returns an empty vector after a refusal, but also for an accepted call with no columns, so
// callers tell them apart by outcome.raised.
std::vector<std::int32_t> checkOutcome(const Call& call, const testhost::Outcome& outcome, int usualInputs,
                                       const char* function, const char* inputsMessage,
                                       const std::vector<std::vector<double>>& before)
{
    checkInputsUnchanged(call, before, function);

    const int nrhs = static_cast<int>(call.inputs.size());
    if (nrhs != usualInputs || call.nlhs != 1) {
        FUZZ_CHECK(outcome.raised, "%s accepted %d inputs and %d outputs", function, nrhs, call.nlhs);
        // With both counts wrong the message about inputs is expected, so a gateway has to test
        // its inputs first.
        const char* message = nrhs != usualInputs ? inputsMessage : "One output argument";
        FUZZ_CHECK(outcome.error.message == message, "%s with %d inputs, %d outputs: \"%s\"", function, nrhs, call.nlhs,
                   outcome.error.message.c_str());
    }

    if (outcome.raised) {
        checkRefusal(outcome, function);
        return {};
    }

    const mxArray* result = outcome.result;
    const mwSize columns = call.inputs[0]->columns;
    FUZZ_CHECK(result != nullptr, "%s returned without a result", function);
    FUZZ_CHECK(result->classId == mxINT32_CLASS && !result->complex && !result->sparse, "%s returned class %d",
               function, static_cast<int>(result->classId));
    FUZZ_CHECK(result->rows == columns && result->columns == 1 && result->int32s.size() == columns,
               "%s returned %zu x %zu for %zu columns", function, static_cast<std::size_t>(result->rows),
               static_cast<std::size_t>(result->columns), static_cast<std::size_t>(columns));
    FUZZ_CHECK(outcome.slotSetBeforeData, "%s filled its result before storing it in slot 1", function);
    for (std::size_t i = 0; i < result->int32s.size(); ++i) {
        const std::int32_t v = result->int32s[i];
        // Column numbers count from 1; testing v >= 1 first keeps a negative entry from turning
        // into a huge unsigned one.
        FUZZ_CHECK(v == NO_COLUMN || (v >= 1 && static_cast<mwSize>(v) <= columns), "%s entry %zu is %d of %zu columns",
                   function, i, v, static_cast<std::size_t>(columns));
    }
    return result->int32s;
}

std::vector<std::uint8_t> encodeCall(const std::vector<SeedArray>& inputs)
{
    std::vector<std::uint8_t> out = {0, 0, 0}; // one output, the usual inputs, error call ends the call
    // Has to produce exactly the bytes the ValueSource constructor consumes.
    encodePool(out);
    for (const SeedArray& input : inputs) {
        // Rows and columns must be below 13 to decode as themselves (13 would read as 0), and
        // values must hold rows * columns entries, or every later input is read from the wrong
        // byte.
        out.insert(out.end(), {255, 0, 255, 255, input.rows, input.columns}); // no alias, full real double
        for (double v : input.values)
            encodeValue(out, v);
    }
    return out;
}

} // namespace fuzz
