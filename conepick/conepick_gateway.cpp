// Host entry point of conepick(objectives, directions, ideal, nadir, maxAngle).
#include <cstddef>
#include <cstdint>

#include "mex.h"
#include "mex_inputs.h"
#include "scratch.h"
#include "select_in_cone.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 5) {
        mexErrMsgIdAndTxt("conepick:nrhs", "Five inputs required.");
        return;
    }
    if (nlhs != 1) {
        mexErrMsgIdAndTxt("conepick:nlhs", "One output argument");
        return;
    }

    // Refusals and warnings (mex_inputs.h) come before anything is created.
    const char* const fn = "conepick";
    if (!checkObjectives(fn, prhs[0]))
        return;
    const std::uint64_t rows = mxGetM(prhs[0]);
    const std::uint64_t columns = mxGetN(prhs[0]);
    if (!checkDirections(fn, prhs[1], rows, columns)
        || !checkPoint(fn, "ideal", prhs[2], rows, "min(objectives, [], 2)")
        || !checkPoint(fn, "nadir", prhs[3], rows, "max(objectives, [], 2)") || !checkMaxAngle(fn, prhs[4]))
        return;
    warnOfConeValues(fn, prhs[2], prhs[3], prhs[4], rows);

    const std::int32_t N = static_cast<std::int32_t>(mxGetN(prhs[0]));
    const std::int32_t M = static_cast<std::int32_t>(mxGetM(prhs[0]));
    const double* objectives = mxGetPr(prhs[0]);
    const double* directions = mxGetPr(prhs[1]);
    const double* ideal = mxGetPr(prhs[2]);
    const double* nadir = mxGetPr(prhs[3]);
    const double maxAngle = mxGetScalar(prhs[4]);

    plhs[0] = mxCreateNumericMatrix(static_cast<mwSize>(N), 1, mxINT32_CLASS, mxREAL);
    std::int32_t* picks = static_cast<std::int32_t*>(mxGetData(plhs[0]));

    // Scratch as scratch.h lends it: without it the kernel scans, and no
    // host call comes until it is freed.
    const std::size_t scratchBytes = coneScratchAdvised(M, N, objectives, directions, ideal, nadir, maxAngle);
    void* scratch = takeScratch(scratchBytes);
    selectInConeWithScratch(M, N, picks, objectives, directions, ideal, nadir, maxAngle, scratch, scratchBytes);
    freeScratch(scratch);
}
