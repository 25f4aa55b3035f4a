// The stages of a frontmark or frontrank call in the host without the
// kernel, one plug-in per STAGE, for bench/peers/call_costs.m:
//   0  the count tests and an empty 0 x 1 result: the host's own cost of a
//      call, which every plug-in pays
//   1  the N x 1 int32 result in its place
//   2  everything frontmark's gateway does but run the kernel: the input
//      checks, the counts, the data address, the result, the scratch advice
//      and taking and freeing the scratch
//   3  the same with frontrank's scratch
#include <cstddef>
#include <cstdint>

#include "mark_first_front.h"
#include "mex.h"
#include "mex_inputs.h"
#include "rank_fronts.h"
#include "scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1 || nlhs != 1) {
        mexErrMsgIdAndTxt("call_probe:counts", "one input and one output");
        return;
    }
    if (STAGE == 0) {
        plhs[0] = mxCreateNumericMatrix(0, 1, mxINT32_CLASS, mxREAL);
        return;
    }
    if (STAGE >= 2 && !checkObjectives("call_probe", prhs[0]))
        return;
    const std::int32_t N = static_cast<std::int32_t>(mxGetN(prhs[0]));
    const std::int32_t M = static_cast<std::int32_t>(mxGetM(prhs[0]));
    const double* objectives = STAGE >= 2 ? mxGetPr(prhs[0]) : nullptr;
    plhs[0] = mxCreateNumericMatrix(static_cast<mwSize>(N), 1, mxINT32_CLASS, mxREAL);
    std::int32_t* entries = static_cast<std::int32_t*>(mxGetData(plhs[0]));
    if (STAGE < 2)
        return;
    const std::size_t scratchBytes = STAGE == 2 ? frontScratchAdvised(N, M) : rankScratchBytes(N, M);
    void* scratch = takeScratch(scratchBytes);
    // What the kernel would be handed, kept from being optimised away.
    asm volatile("" : : "r"(objectives), "r"(entries), "r"(scratch) : "memory");
    freeScratch(scratch);
}
