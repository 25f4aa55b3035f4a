// Host entry point of numbers = colnumbers(objectives).
#include <cstdint>

#include "column_numbers.h"
#include "mex.h"
#include "mex_inputs.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("colnumbers:nrhs", "one input required.");
        return;
    }
    // A call that asks for no output, nlhs = 0, is refused too.
    if (nlhs != 1) {
        mexErrMsgIdAndTxt("colnumbers:nlhs", "One output argument");
        return;
    }
    // Checked before the output is created, so a refused matrix leaves plhs[0] unset.
    if (!checkObjectives("colnumbers", prhs[0]))
        return;
    const std::int32_t N = static_cast<std::int32_t>(mxGetN(prhs[0]));
    // The int32 class must match the pointer the kernel writes through, one entry per column.
    plhs[0] = mxCreateNumericMatrix(static_cast<mwSize>(N), 1, mxINT32_CLASS, mxREAL);
    columnNumbers(N, static_cast<std::int32_t*>(mxGetData(plhs[0])));
}
