// Internals of selectInCone shared by its translation units, its tests and
// its benchmarks: the angle test of a call, the paths that can run a call,
// and the table of them that dispatch, tests and benchmarks all use.
#ifndef CONEFRONT_CONE_SCAN_H
#define CONEFRONT_CONE_SCAN_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"

namespace conescan {

// The arc cosine a call decides with: the math library's in the plug-in,
// a substitute in tests.
using AcosFunction = double (*)(double);

// The angle test of one call, decided on the cosine c: refused when
// c < low or c > 1 (or NaN), accepted when high < c <= 1, and in the band
// low <= c <= high by maxAngle >= acos(c) itself. For any acos with error
// below one unit in the last place, monotone or not, every decision equals
// maxAngle >= acos(c) (see angleTest in select_in_cone.cpp). low is NaN
// when no cosine passes; then no path runs.
struct AngleTest {
    double low;
    double high;
    double maxAngle;
    AcosFunction acos;
};

// The math library's acos, which selectInCone decides with.
double libraryAcos(double x);

// The test for maxAngle with this acos.
AngleTest angleTest(double maxAngle, AcosFunction acos = libraryAcos);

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
    // Scratch lent for the call (null when none), for the paths that use it.
    void* scratch;
    std::size_t scratchBytes;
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
    // Bytes of scratch the path uses for these counts, for whoever runs it
    // by name to lend; nullptr for the paths that use none.
    std::size_t (*scratchBytes)(std::int32_t M, std::int32_t N);
};

// Every path, in order of preference: selectInCone runs the first usable
// one; tests and benchmarks run each by name.
extern const Path* const PATHS[];
extern const std::int32_t PATH_COUNT;

// The tiled scan of cone_scan_pipeline.h, one build per instruction set.
extern const Path BASELINE_PATH;
extern const Path AVX2_PATH;

// The index of cone_index.h, forced whatever its estimate says, and the
// choice between it and the scan that the plug-in makes; both use scratch
// and scan without it. selectInCone never runs them (it has no scratch):
// they come after the scans.
extern const Path INDEX_PATH;
extern const Path AUTOMATIC_PATH;

// The path selectInCone runs on this CPU.
const Path& shippedPath();

// The path with this name, or nullptr.
const Path* pathNamed(const char* name);

// selectInCone on the given path, which must be usable, with the scratch
// lent for the call (see Path::scratchBytes), deciding angles with this
// acos.
void selectInConeOn(const Path& path, std::int32_t M, std::int32_t N, std::int32_t* picks, ColumnMatrix objectives,
                    ColumnMatrix directions, const double* ideal, const double* nadir, double maxAngle,
                    void* scratch = nullptr, std::size_t scratchBytes = 0, AcosFunction acos = libraryAcos);

// The scan one column at a time, for any M >= 1; every path takes it above
// the rows a tile holds.
void scanColumns(const Call& call, std::int32_t* picks);

} // namespace conescan

#endif
