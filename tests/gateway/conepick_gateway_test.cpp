/*
 * Runs the conepick gateway against a simulated host and examines the record that testhost::call
 * returns: the result, an error or warnings, the ordered list of host calls and the scratch
 * counters. Inputs supplies a conforming problem, and the table-driven tests swap entries of its
 * pointer list by position. Refused calls go through refusal::expectRefused; accepted ones have
 * the tail of their call list compared with SUCCESS_CALLS. Expected picks are either written out
 * or computed by calling selectInCone directly on the same values. The pointer lists own nothing,
 * so the arrays behind them must stay alive until the call returns.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refusal_checks.h"
#include "select_in_cone.h"
#include "test_host.h"

namespace {

using testhost::doubles;
using testhost::ofClass;

// A conforming 2-objective, 3-column problem and its inputs.
struct Inputs {
    // Values are stored column by column, so the candidates are (0.1, 0.9), (0.5, 0.5) and (0.9,
    // 0.1), and the directions (0, 1), (1, 1) and (1, 0). Candidate 1 lies atan(0.1 / 0.9), about
    // 0.11 radians, from direction 1, while candidate 2 lies 0.79 from it. With a maxAngle of 0.2
    // each cone therefore holds exactly one candidate, its own, and the picks are 1, 2, 3.
    std::unique_ptr<mxArray> objectives = doubles(2, 3, {0.1, 0.9, 0.5, 0.5, 0.9, 0.1});
    std::unique_ptr<mxArray> directions = doubles(2, 3, {0, 1, 1, 1, 1, 0});
    // One row and one column on purpose of coverage: ideal is 1 x 2 and nadir 2 x 1, so the
    // conforming problem already uses both vector orientations.
    std::unique_ptr<mxArray> ideal = doubles(1, 2, {0, 0});
    std::unique_ptr<mxArray> nadir = doubles(2, 1, {1, 1});
    std::unique_ptr<mxArray> maxAngle = doubles(1, 1, {0.2});

    // The order is the gateway's argument order, and the `position` fields in the tables below
    // index it: 0 objectives, 1 directions, 2 ideal, 3 nadir, 4 maxAngle. The pointers are
    // borrowed; replacing a member afterwards leaves the earlier list dangling, so call this after
    // the members have their final values.
    std::vector<const mxArray*> all() const
    {
        return {objectives.get(), directions.get(), ideal.get(), nadir.get(), maxAngle.get()};
    }
};

// The order matters as much as the names: sizes, the four data pointers, the scalar angle, then
// the result and its data, and scratch last. takeScratch and freeScratch stay in the list even
// when zero bytes are wanted or the request is refused, so one list serves all the successful
// calls.
const std::vector<std::string> SUCCESS_CALLS = {
    "mxGetN",    "mxGetM",      "mxGetPr",     "mxGetPr", "mxGetPr", "mxGetPr", "mxGetScalar", "mxCreateNumericMatrix",
    "mxGetData", "takeScratch", "freeScratch",
};

// The calls after the input checks: from the first mxGetN that follows the
// last check.
std::vector<std::string> afterChecks(const std::vector<std::string>& calls)
{
    // Takes the last 11 calls, as many as SUCCESS_CALLS holds; whatever the input checks called
    // stands before them and is dropped. With 30 calls the copy starts at index 19. A list shorter
    // than 11 is returned whole, because the unsigned subtraction would wrap round, and the
    // comparison with SUCCESS_CALLS then fails in the ordinary way.
    const std::size_t start = calls.size() >= SUCCESS_CALLS.size() ? calls.size() - SUCCESS_CALLS.size() : 0;
    return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(start), calls.end());
}

TEST(ConepickGateway, ConformingCallCreatesTheResultAndRunsTheKernel)
{
    Inputs in;
    // A copy taken before the call, to show that the kernel leaves its input alone. The memcmp
    // below compares bytes, so it would notice even a zero that changed sign, which == would let
    // through.
    const std::vector<double> before = in.objectives->real;
    const auto outcome = testhost::call(1, in.all());
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    // This has to be an ASSERT, since the lines below dereference the result; an EXPECT would
    // carry on into a null pointer.
    ASSERT_NE(outcome.result, nullptr);
    EXPECT_EQ(afterChecks(outcome.calls), SUCCESS_CALLS);
    EXPECT_TRUE(outcome.slotSetBeforeData) << "the result must be in slot 1 before the kernel fills it";
    EXPECT_EQ(outcome.result->classId, mxINT32_CLASS);
    EXPECT_EQ(outcome.result->rows, 3u);
    EXPECT_EQ(outcome.result->columns, 1u);
    EXPECT_FALSE(outcome.result->complex);
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(0, std::memcmp(before.data(), in.objectives->real.data(), before.size() * sizeof(double)));
    EXPECT_EQ(outcome.largestScratch, 0u) << "three columns need no scratch";
    EXPECT_EQ(outcome.allocated, 0u) << "nothing comes from mxMalloc";
}

// Where the kernel advises scratch (narrow cones over many columns), the
// gateway takes it from the scratch allocator after the result's entries,
// makes no host call until it has freed it, and never asks mxMalloc. Given
// or refused, the result is that of the kernel without scratch.
TEST(ConepickGateway, ScratchIsTakenAfterTheResultFreedAndNeverNeeded)
{
    struct Row {
        std::int32_t M, N;
        double maxAngle;
    };
    // Both rows combine a narrow cone with many columns, the case in which scratch is advised. The
    // assertion on `advised` below keeps the test meaningful: if the advice dropped to 0 for these
    // sizes, the scratch paths would no longer be exercised.
    for (const Row row : {Row{2, 2000, 0.002}, Row{3, 3000, 0.03}}) {
        const std::size_t size = static_cast<std::size_t>(row.M) * static_cast<std::size_t>(row.N);
        std::vector<double> objectives(size), directions(size);
        // Columns near the front |x| = 1, each direction a column nudged.
        std::uint64_t state = 12345;
        // A linear congruential step on unsigned arithmetic, which wraps modulo 2^64 by
        // definition, so the data are the same on each run and platform. The shift leaves 53 bits,
        // which a double holds exactly, and scaling by 2^-53 gives a value from 0 up to but not
        // including 1.
        auto unit = [&state] {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return static_cast<double>(state >> 11) * 0x1p-53;
        };
        for (std::size_t j = 0; j < static_cast<std::size_t>(row.N); ++j) {
            double length = 0.0;
            for (std::size_t k = 0; k < static_cast<std::size_t>(row.M); ++k) {
                // The offset keeps each component at 0.05 or more, so the sum of squares is
                // positive and the division by its root below is defined.
                objectives[j * row.M + k] = 0.05 + unit();
                length += objectives[j * row.M + k] * objectives[j * row.M + k];
            }
            // A second loop, because the scaling needs the finished sum of squares. It puts the
            // column at a radius from 1 to 1.02. The direction adds less than 0.002 to each
            // component, which turns it by less than about 0.002 radians for M = 2 and 0.0035 for
            // M = 3, so the cones of 0.002 and 0.03 are wide enough to take in the column they
            // were made from.
            for (std::size_t k = 0; k < static_cast<std::size_t>(row.M); ++k) {
                objectives[j * row.M + k] *= (1.0 + 0.02 * unit()) / std::sqrt(length);
                directions[j * row.M + k] = objectives[j * row.M + k] + 0.002 * unit();
            }
        }
        // With ideal 0 and nadir 1 the normalisation (x - 0) / (1 - 0) returns x itself, so the
        // angles set up above are the ones that the kernel sees.
        const std::vector<double> ideal(static_cast<std::size_t>(row.M), 0.0),
            nadir(static_cast<std::size_t>(row.M), 1.0);
        // Asked with the same values that the gateway will receive, so the largest request
        // recorded by the host can be compared with it exactly.
        const std::size_t advised = coneScratchAdvised(row.M, row.N, objectives.data(), directions.data(), ideal.data(),
                                                       nadir.data(), row.maxAngle);
        ASSERT_GT(advised, 0u) << "M " << row.M << ", N " << row.N;
        std::vector<std::int32_t> withoutScratch(static_cast<std::size_t>(row.N));
        selectInCone(row.M, row.N, withoutScratch.data(), objectives.data(), directions.data(), ideal.data(),
                     nadir.data(), row.maxAngle);
        const auto M = static_cast<mwSize>(row.M), N = static_cast<mwSize>(row.N);
        const auto x = doubles(M, N, objectives), b = doubles(M, N, directions);
        const auto low = doubles(M, 1, ideal), high = doubles(M, 1, nadir), angle = doubles(1, 1, {row.maxAngle});
        // Both runs share the same input arrays and the same expected picks; only the host's
        // answer to the scratch request differs. A refusal must show up in the counters alone: no
        // block taken, one refused, none outstanding.
        for (const auto scratch : {testhost::Scratch::Give, testhost::Scratch::Refuse}) {
            const bool refused = scratch == testhost::Scratch::Refuse;
            const auto outcome =
                testhost::call(1, {x.get(), b.get(), low.get(), high.get(), angle.get()}, false, scratch);
            const std::string why =
                "M " + std::to_string(row.M) + ", N " + std::to_string(row.N) + (refused ? ", scratch refused" : "");
            ASSERT_FALSE(outcome.raised) << why << ": " << outcome.error.message;
            EXPECT_EQ(afterChecks(outcome.calls), SUCCESS_CALLS) << why;
            EXPECT_EQ(outcome.allocated, 0u) << why << ": scratch from mxMalloc";
            EXPECT_EQ(outcome.largestScratch, advised) << why;
            EXPECT_EQ(outcome.scratchTaken, refused ? 0u : 1u) << why;
            EXPECT_EQ(outcome.scratchRefused, refused ? 1u : 0u) << why;
            EXPECT_EQ(outcome.scratchOutstanding, 0u) << why << ": scratch not freed";
            EXPECT_EQ(outcome.scratchForeignFrees, 0u) << why;
            EXPECT_EQ(testhost::entries(outcome.result), withoutScratch) << why;
        }
    }
}

TEST(ConepickGateway, CountTestsComeFirstAndEndTheCall)
{
    Inputs in;
    const auto five = in.all();
    // Four drops maxAngle and six repeats its pointer. Repeating is harmless because the lists do
    // not own the arrays.
    std::vector<const mxArray*> four(five.begin(), five.end() - 1);
    std::vector<const mxArray*> six = five;
    six.push_back(in.maxAngle.get());
    struct Row {
        const char* why;
        int nlhs;
        std::vector<const mxArray*> inputs;
        refusal::Expected expected;
    };
    const Row rows[] = {
        {"four inputs", 1, four, {"conepick:nrhs", "Five inputs required."}},
        {"six inputs", 1, six, {"conepick:nrhs", "Five inputs required."}},
        {"no inputs, no output: inputs are tested first", 0, {}, {"conepick:nrhs", "Five inputs required."}},
        {"a statement call", 0, five, {"conepick:nlhs", "One output argument"}},
        {"two outputs", 2, five, {"conepick:nlhs", "One output argument"}},
    };
    for (const Row& row : rows)
        refusal::expectRefused(row.why, row.nlhs, row.inputs, row.expected, {});
}

TEST(ConepickGateway, RefusesInputsOutsideTheDataModelBeforeCreatingAnything)
{
    // Prepared ahead of the table because the flag has to be set on a finished array; the row then
    // takes ownership through std::move, which leaves this pointer null.
    auto complexScalar = doubles(1, 1, {0.2});
    complexScalar->complex = true;

    struct Row {
        const char* why;
        std::size_t position;
        std::unique_ptr<mxArray> input;
        refusal::Expected expected;
    };
    // A plain array rather than a std::vector: a row owns its input through a unique_ptr and
    // cannot be copied, which a vector's initializer list would require. Each row spoils a single
    // input and the other four conform, so the expected identifier can only be due to that input.
    Row rows[] = {
        {"single directions",
         1,
         ofClass(mxSINGLE_CLASS, 2, 3),
         {"conepick:directionsClass",
          "directions must be a full real double array, not a single array: convert it with double(directions)."}},
        {"too few directions, M rows: pad",
         1,
         doubles(2, 2, {1, 1, 1, 1}),
         {"conepick:directionsSize",
          "directions must hold one direction per candidate: 2 x 3 needed, 2 x 2 given. Pad it with zero "
          "columns, which get -1: directions(:, end+1:3) = 0."}},
        {"too few directions, as rows",
         1,
         doubles(1, 2, {1, 1}),
         {"conepick:directionsSize",
          "directions must hold one direction per candidate: 2 x 3 (6 values) needed, 1 x 2 (2 values) given. "
          "Give one direction per column (directions' if they are rows) and pad with zero columns, which get -1."}},
        {"logical ideal",
         2,
         ofClass(mxLOGICAL_CLASS, 1, 2),
         {"conepick:idealClass",
          "ideal must be a full real double array, not a logical array: convert it with double(ideal)."}},
        {"ideal too short",
         2,
         doubles(1, 1, {0}),
         {"conepick:idealSize",
          "ideal must hold one value per objective (per row of objectives): 2 needed, 1 given; for example "
          "min(objectives, [], 2)."}},
        {"char nadir: no conversion offered",
         3,
         ofClass(mxCHAR_CLASS, 1, 2),
         {"conepick:nadirClass", "nadir must be a full real double array, not a char array."}},
        {"empty nadir",
         3,
         doubles(0, 0, {}),
         {"conepick:nadirSize",
          "nadir must hold one value per objective (per row of objectives): 2 needed, 0 given; for example "
          "max(objectives, [], 2)."}},
        {"cell maxAngle",
         4,
         ofClass(mxCELL_CLASS, 1, 1),
         {"conepick:maxAngleClass",
          "maxAngle must be a real numeric or logical scalar, not a cell array: give the half-angle in radians "
          "as a number."}},
        {"complex maxAngle",
         4,
         std::move(complexScalar),
         {"conepick:maxAngleClass",
          "maxAngle must be a real numeric or logical scalar, not a complex double array: convert it with "
          "real(maxAngle)."}},
        {"two maxAngles",
         4,
         doubles(1, 2, {0.1, 0.2}),
         {"conepick:maxAngleSize",
          "maxAngle must be a scalar, not of size 1 x 2: one half-angle, in radians, serves every direction."}},
        {"empty maxAngle",
         4,
         doubles(0, 0, {}),
         {"conepick:maxAngleSize",
          "maxAngle must be a scalar, not of size 0 x 0: one half-angle, in radians, serves every direction."}},
    };
    // Reading values, creating the result and warning: the calls that must not come ahead of a
    // refusal. Including the warning means that a refused call reports its error only.
    const std::vector<std::string> notBefore = {"mxGetPr", "mxGetScalar", "mxCreateNumericMatrix",
                                                "mexWarnMsgIdAndTxt"};
    for (Row& row : rows) {
        // A fresh conforming set for each row, so that nothing carries over from the row before.
        // It must live until the end of the iteration because `inputs` points into it.
        Inputs in;
        auto inputs = in.all();
        inputs[row.position] = row.input.get();
        refusal::expectRefused(row.why, 1, inputs, row.expected, notBefore);
    }
    // The refusals of the first argument come from a shared table, which is given this gateway's
    // name for its error identifiers.
    for (const refusal::ObjectivesRow& row : refusal::objectivesRefusals("conepick")) {
        Inputs in;
        auto inputs = in.all();
        inputs[0] = row.input.get();
        refusal::expectRefused(row.why + " objectives", 1, inputs, row.expected, notBefore);
    }
}

// Shapes that are almost certainly mistakes: each warns once, with its
// identifier, among the input checks, and the result is what the same values
// give without the warning.
TEST(ConepickGateway, WarnsOfLikelyMistakesWithoutChangingTheResult)
{
    // The same six values as the directions in Inputs. Whether they arrive as 1 x 6, 6 x 1 or 3 x
    // 2, memory order yields the columns (0, 1), (1, 1), (1, 0), which is why the loop below can
    // expect 1, 2, 3 from every row.
    const std::vector<double> d = {0, 1, 1, 1, 1, 0};
    struct Row {
        const char* why;
        std::size_t position;
        std::unique_ptr<mxArray> input;
        const char* id; // nullptr: no warning
        const char* message;
    };
    Row rows[] = {
        {"directions as a flat row of M*N values", 1, doubles(1, 6, d), nullptr, nullptr},
        {"directions as a flat column of M*N values", 1, doubles(6, 1, d), nullptr, nullptr},
        {"ideal as a column, nadir as a row: both serve", 2, doubles(2, 1, {0, 0}), nullptr, nullptr},
        {"directions with N rows, read in memory order", 1, doubles(3, 2, d), "conepick:directionsShape",
         "directions is 3 x 2 but objectives has 2 rows: its values are read in memory order as 2 x 3, one "
         "direction per column. Give one direction per column (directions' if they are rows)."},
        {"more directions than candidates", 1, doubles(2, 4, {0, 1, 1, 1, 1, 0, 1, 1}), "conepick:directionsExtra",
         "directions has 4 columns but objectives 3: one direction per candidate is read, the columns past 3 "
         "are ignored. To use every direction, pad objectives with NaN columns, which lie in no cone: "
         "objectives(:, end+1:4) = NaN."},
        {"a flat vector longer than M*N", 1, doubles(1, 8, {0, 1, 1, 1, 1, 0, 1, 1}), "conepick:directionsExtra",
         "directions holds 8 values but objectives (2 x 3) reads the first 6, one direction per candidate; the "
         "rest are ignored."},
        {"ideal = min(objectives): one value per candidate", 2, doubles(1, 3, {0, 0, 0.1}), "conepick:idealShape",
         "ideal holds 3 values but objectives has 2 rows: the first 2 are read, one per objective. For one value "
         "per objective use min(objectives, [], 2)."},
        {"a 2 x 2 nadir", 3, doubles(2, 2, {1, 1, 1, 1}), "conepick:nadirShape",
         "nadir is 2 x 2, a matrix: its first 2 values in memory order are read, one per objective. Give a "
         "vector of one value per objective, for example max(objectives, [], 2)."},
    };
    for (Row& row : rows) {
        Inputs in;
        auto inputs = in.all();
        inputs[row.position] = row.input.get();
        const auto outcome = testhost::call(1, inputs);
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1, 2, 3})) << row.why;
        EXPECT_EQ(afterChecks(outcome.calls), SUCCESS_CALLS) << row.why;
        if (row.id == nullptr) {
            // The streamed text is evaluated only when the expectation fails, that is when there
            // is a warning, so front() is never called on an empty list.
            EXPECT_TRUE(outcome.warnings.empty()) << row.why << ": " << outcome.warnings.front().message;
            continue;
        }
        ASSERT_EQ(outcome.warnings.size(), 1u) << row.why;
        EXPECT_EQ(outcome.warnings[0].id, row.id) << row.why;
        EXPECT_EQ(outcome.warnings[0].message, row.message) << row.why;
    }

    // Candidates given as rows: 50 candidates of one objective.
    Inputs in;
    // Here M is 50 and N is 1. The directions, ideal and nadir are resized to match, so the shape
    // of objectives is the only thing left to warn about. The single candidate is parallel to its
    // direction, at an angle of about 0, hence the one pick, 1.
    in.objectives = doubles(50, 1, std::vector<double>(50, 0.5));
    in.directions = doubles(50, 1, std::vector<double>(50, 1.0));
    in.ideal = doubles(50, 1, std::vector<double>(50, 0.0));
    in.nadir = doubles(50, 1, std::vector<double>(50, 1.0));
    const auto outcome = testhost::call(1, in.all());
    ASSERT_FALSE(outcome.raised) << outcome.error.message;
    EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{1}));
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0].id, "conepick:objectivesTransposed");
    EXPECT_EQ(outcome.warnings[0].message,
              "objectives is 50 x 1, read as 1 candidate of 50 objectives each. Candidates are columns: if yours "
              "are rows, pass objectives'.");
}

// Values that almost certainly are mistakes (a maxAngle outside 0 to pi,
// nadir at or below ideal) and arrays of more than two dimensions: each
// warns once, among the input checks and so before the fixed sequence of
// host calls, and the result is the kernel's on the same values.
TEST(ConepickGateway, WarnsOfValuesAndDimensionsThatAreAlmostCertainlyMistakes)
{
    const double NaN = std::nan("");
    // Builds the array in its flattened two-dimensional form and then overrides only the dimension
    // list. Six values with 2 rows give 3 columns, so a 2 x 1 x 3 array still reports 2 x 3
    // through its rows and columns. `rows` must not be 0, and the column count must be taken
    // before `values` is moved from.
    auto pages = [](mwSize rows, std::vector<mwSize> dimensions, std::vector<double> values) {
        const mwSize columns = values.size() / rows;
        auto array = doubles(rows, columns, std::move(values));
        array->dimensions = std::move(dimensions);
        return array;
    };
    struct Row {
        const char* why;
        std::size_t position;
        std::unique_ptr<mxArray> input;
        std::vector<std::string> ids; // in order
        const char* message;          // of the first warning; nullptr: none
    };
    // The rows for pi and 0 pin the ends of the accepted range as inclusive. In the last nadir
    // row, (-1, 0), objective 1 is below ideal and objective 2 equal to it, yet the equality
    // warning is expected first: the order follows the kind of mistake, not the objective's index.
    // Its null message leaves the text unchecked.
    Row rows[] = {
        {"maxAngle NaN", 4, doubles(1, 1, {NaN}), {"conepick:maxAngleRange"},
         "maxAngle is NaN: no column lies in any cone, so every direction gets -1. Give the cone's half-angle in "
         "radians, from 0 to pi."},
        {"maxAngle negative", 4, doubles(1, 1, {-0.25}), {"conepick:maxAngleRange"},
         "maxAngle is -0.25, below 0: no column lies in any cone, so every direction gets -1. Give the cone's "
         "half-angle in radians, from 0 to pi."},
        {"maxAngle in degrees", 4, doubles(1, 1, {10}), {"conepick:maxAngleRange"},
         "maxAngle is 10, above pi: it accepts what pi accepts, every angle. The half-angle is in radians, not "
         "degrees: for d degrees give d * pi / 180."},
        {"maxAngle pi, and 0, are angles", 4, doubles(1, 1, {3.141592653589793}), {}, nullptr},
        {"maxAngle 0", 4, doubles(1, 1, {0}), {}, nullptr},
        {"nadir equal to ideal in objective 2", 3, doubles(2, 1, {1, 0}), {"conepick:nadirAtIdeal"},
         "nadir equals ideal in objective 2 (both 0): normalisation divides by 0 there, so no column lies in any "
         "cone and every direction gets -1. Give a nadir apart from ideal in every objective, for example "
         "max(objectives, [], 2), and ideal + 1 where every candidate has the same value."},
        {"nadir below ideal in objective 1", 3, doubles(2, 1, {-1, 1}), {"conepick:nadirBelowIdeal"},
         "nadir is below ideal in objective 1 (-1 < 0): that axis runs the other way, so the candidates best in it "
         "lie farthest from the directions. If ideal and nadir are swapped, give ideal, the smaller point, as the "
         "third input and nadir as the fourth."},
        {"both at once, equal first", 3, doubles(2, 1, {-1, 0}), {"conepick:nadirAtIdeal", "conepick:nadirBelowIdeal"},
         nullptr},
        {"objectives 2 x 1 x 3", 0, pages(2, {2, 1, 3}, {0.1, 0.9, 0.5, 0.5, 0.9, 0.1}),
         {"conepick:objectivesDimensions"},
         "objectives is 2 x 1 x 3, an array of 3 dimensions: it is read as 2 x 3, one candidate per column. Give a "
         "matrix, for example reshape(objectives, 2, []) for this reading."},
        {"directions 2 x 3 x 1 x 1 (trailing ones kept)", 1, pages(2, {2, 3, 1, 1}, {0, 1, 1, 1, 1, 0}),
         {"conepick:directionsDimensions"},
         "directions is 2 x 3 x 1 x 1, an array of 4 dimensions: it is read as 2 x 3, its values in memory order, "
         "one direction per column. Give a matrix, for example reshape(directions, 2, []) for this reading."},
    };
    for (Row& row : rows) {
        Inputs in;
        auto inputs = in.all();
        inputs[row.position] = row.input.get();
        const auto outcome = testhost::call(1, inputs);
        ASSERT_FALSE(outcome.raised) << row.why << ": " << outcome.error.message;
        std::vector<std::int32_t> expected(3);
        const double* value[5];
        for (std::size_t v = 0; v < 5; ++v)
            value[v] = inputs[v]->real.data();
        // The sizes can be fixed because every row still reads as 2 x 3. For example, nadir (-1,
        // 1) turns the candidates into (-0.1, 0.9), (-0.5, 0.5) and (-0.9, 0.1): only the first
        // lies within 0.2 of a direction, the first one, so the picks are 1, -1, -1.
        selectInCone(2, 3, expected.data(), value[0], value[1], value[2], value[3], *value[4]);
        EXPECT_EQ(testhost::entries(outcome.result), expected) << row.why;
        EXPECT_EQ(afterChecks(outcome.calls), SUCCESS_CALLS) << row.why;
        std::vector<std::string> ids;
        for (const auto& warning : outcome.warnings)
            ids.push_back(warning.id);
        // Comparing the whole list checks the number of warnings, their identifiers and their
        // order together, and an empty list stands for no warning at all.
        EXPECT_EQ(ids, row.ids) << row.why;
        // The check for emptiness is needed because the EXPECT above does not stop the test when a
        // warning is missing.
        if (row.message != nullptr && !outcome.warnings.empty()) {
            EXPECT_EQ(outcome.warnings[0].message, row.message) << row.why;
        }
    }
}

TEST(ConepickGateway, AcceptsWhatTheDataModelAllows)
{
    // Any real numeric or logical scalar serves as maxAngle; extra direction
    // columns and extra ideal/nadir values are ignored; 0 x 3 objectives give
    // three entries of -1, 0 x 0 an empty result.
    auto int8Angle = ofClass(mxINT8_CLASS, 1, 1);
    // An angle of 0 rejects even candidate 2, which is parallel to direction (1, 1). Its cosine is
    // 1 / (sqrt(0.5) * sqrt(2)), and that product rounds to just above 1, so the angle comes out
    // near 2e-8 instead of 0. All three entries are therefore -1.
    int8Angle->real = {0};
    auto logicalAngle = ofClass(mxLOGICAL_CLASS, 1, 1);
    // Logical true serves as 1 radian, wide enough for cones to overlap. Direction (0, 1) now
    // takes in candidates 1 and 2, at 0.11 and 0.79 radians; neither is better in both objectives,
    // so the distance to the line decides, 0.1 against 0.5, and candidate 1 stays. The picks are
    // again 1, 2, 3.
    logicalAngle->real = {1};
    {
        Inputs in;
        in.maxAngle = std::move(int8Angle);
        EXPECT_EQ(testhost::entries(testhost::call(1, in.all()).result), (std::vector<std::int32_t>{-1, -1, -1}));
    }
    {
        Inputs in;
        in.maxAngle = std::move(logicalAngle);
        in.directions = doubles(2, 4, {0, 1, 1, 1, 1, 0, 1, 1});
        in.ideal = doubles(1, 3, {0, 0, 7});
        in.nadir = doubles(3, 1, {1, 1, 7});
        EXPECT_EQ(testhost::entries(testhost::call(1, in.all()).result), (std::vector<std::int32_t>{1, 2, 3}));
    }
    {
        Inputs in;
        // With no rows, M is 0 and an empty ideal and nadir are long enough. N is still 3, so the
        // result keeps one entry per column, each -1.
        in.objectives = doubles(0, 3, {});
        in.ideal = doubles(0, 0, {});
        in.nadir = doubles(0, 0, {});
        const auto outcome = testhost::call(1, in.all());
        ASSERT_FALSE(outcome.raised) << outcome.error.message;
        EXPECT_EQ(testhost::entries(outcome.result), (std::vector<std::int32_t>{-1, -1, -1}));
    }
    {
        Inputs in;
        // The directions, ideal and nadir keep their usual sizes, more than 0 x 0 objectives need,
        // and the call must still succeed. The result is 0 x 1: the column shape holds even
        // without candidates.
        in.objectives = doubles(0, 0, {});
        const auto outcome = testhost::call(1, in.all());
        ASSERT_FALSE(outcome.raised) << outcome.error.message;
        EXPECT_EQ(outcome.result->rows, 0u);
        EXPECT_EQ(outcome.result->columns, 1u);
    }
}

} // namespace
