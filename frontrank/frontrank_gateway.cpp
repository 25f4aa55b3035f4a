// Host entry point of [ranks, fronts] = frontrank(objectives, count).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "mex.h"
#include "mex_inputs.h"
#include "rank_fronts.h"
#include "scratch.h"

namespace {

// The columns to rank for a count that is not NaN: whole numbers up, at
// most N, at least 0 (Inf and -Inf included).
std::int32_t columnsToRank(double count, std::int32_t N)
{
    if (!(count > 0.0))
        return 0;
    if (count >= static_cast<double>(N))
        return N;
    return static_cast<std::int32_t>(std::ceil(count));
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1 && nrhs != 2) {
        mexErrMsgIdAndTxt("frontrank:nrhs", "one or two inputs required.");
        return;
    }
    if (nlhs > 2) {
        mexErrMsgIdAndTxt("frontrank:nlhs", "One or two output arguments");
        return;
    }

    // Refusals and warnings (mex_inputs.h) come before anything is created.
    if (!checkObjectives("frontrank", prhs[0]))
        return;
    double count = std::numeric_limits<double>::infinity();
    if (nrhs == 2 && !checkCount("frontrank", prhs[1], count))
        return;

    const std::int32_t N = static_cast<std::int32_t>(mxGetN(prhs[0]));
    const std::int32_t M = static_cast<std::int32_t>(mxGetM(prhs[0]));
    const double* objectives = mxGetPr(prhs[0]);

    // A statement call (no output) still gives ranks, as ans.
    plhs[0] = mxCreateNumericMatrix(static_cast<mwSize>(N), 1, mxINT32_CLASS, mxREAL);
    std::int32_t* ranks = static_cast<std::int32_t*>(mxGetData(plhs[0]));
    std::int32_t* fronts = nullptr;
    if (nlhs == 2) {
        plhs[1] = mxCreateNumericMatrix(1, 1, mxINT32_CLASS, mxREAL);
        fronts = static_cast<std::int32_t*>(mxGetData(plhs[1]));
    }

    // Scratch as scratch.h lends it: the kernel runs without it when it is
    // null, and no host call comes until it is freed.
    const std::size_t scratchBytes = rankScratchBytes(N, M);
    void* scratch = takeScratch(scratchBytes);
    const std::int32_t last =
        rankFrontsWithScratch(N, M, objectives, ranks, columnsToRank(count, N), scratch, scratchBytes);
    freeScratch(scratch);
    if (fronts != nullptr)
        *fronts = last;
}
