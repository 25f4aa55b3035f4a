// Internals of selectInCone shared by its translation units, its tests and
// its benchmarks: the angle test of a call, the paths that can run a call,
// and the table of them that dispatch, tests and benchmarks all use.
#ifndef CONEFRONT_CONE_SCAN_H
#define CONEFRONT_CONE_SCAN_H

#include <cstdint>

#include "column_matrix.h"

namespace conescan {

// The angle test of one call, decided on the cosine: a column is a
// candidate when its cosine c has low <= c <= 1 (see accepts in
// cone_exact.h). low is the smallest double t in [-1, 1] with
// maxAngle >= acos(t), or NaN when no cosine passes.
struct AngleTest {
    double low;
};

// The test for maxAngle (see select_in_cone.cpp for why it is exact).
AngleTest angleTest(double maxAngle);

// One call of selectInCone, for N >= 1, M >= 1 and an angle test whose low
// is not NaN: everything a path needs.
struct Call {
    std::int32_t M;
    std::int32_t N;
    ColumnMatrix objectives;
    ColumnMatrix directions;
    const double* ideal;
    const double* nadir;
    AngleTest angle;
};

// Writes picks[0 .. N-1] exactly as selectInCone does.
using PathFunction = void (*)(const Call& call, std::int32_t* picks);

// One way of running a call. usable() says whether this build and this CPU
// can run it; lanes names the vector lanes it was built with ("avx2",
// "sse2", "vector", "portable"; see cone_lanes.h).
struct Path {
    const char* name;
    const char* lanes;
    bool (*usable)();
    PathFunction run;
};

// Every path, in order of preference: selectInCone runs the first usable
// one; tests and benchmarks run each by name.
extern const Path* const PATHS[];
extern const std::int32_t PATH_COUNT;

// The tiled scan of cone_scan_pipeline.h, one build per instruction set.
extern const Path BASELINE_PATH;
extern const Path AVX2_PATH;

// The path selectInCone runs on this CPU.
const Path& shippedPath();

// The path with this name, or nullptr.
const Path* pathNamed(const char* name);

// selectInCone on the given path, which must be usable.
void selectInConeOn(const Path& path, std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                    ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle);

// The scan one column at a time, for any M >= 1; every path takes it above
// the rows a tile holds.
void scanColumns(const Call& call, std::int32_t* picks);

} // namespace conescan

#endif
