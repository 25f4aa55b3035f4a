// Host entry point of frontmark(objectives).
#include <cstddef>
#include <cstdint>

#include "mark_first_front.h"
#include "mex.h"
#include "mex_inputs.h"
#include "scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("frontmark:nrhs", "one input required.");
        return;
    }
    if (nlhs != 1) {
        mexErrMsgIdAndTxt("frontmark:nlhs", "One output argument");
        return;
    }

    // Refusals and warnings (mex_inputs.h) come before anything is created.
    if (!checkObjectives("frontmark", prhs[0]))
        return;

    const std::int32_t N = static_cast<std::int32_t>(mxGetN(prhs[0]));
    const std::int32_t M = static_cast<std::int32_t>(mxGetM(prhs[0]));
    const double* objectives = mxGetPr(prhs[0]);

    plhs[0] = mxCreateNumericMatrix(static_cast<mwSize>(N), 1, mxINT32_CLASS, mxREAL);
    std::int32_t* front = static_cast<std::int32_t*>(mxGetData(plhs[0]));

    // Scratch as scratch.h lends it: the kernel runs without it when it is
    // null, and no host call comes until it is freed.
    const std::size_t scratchBytes = frontScratchAdvised(N, M);
    void* scratch = takeScratch(scratchBytes);
    markFirstFrontWithScratch(N, M, objectives, front, scratch, scratchBytes);
    freeScratch(scratch);
}
