// The MEX operations the gateways call, declared for our test host. Written
// from what the gateways expect of a host; only the class id of int32 (12)
// and the real complexity (0) are fixed by the interface the gateways target.
#ifndef CONEFRONT_TEST_HOST_MEX_H
#define CONEFRONT_TEST_HOST_MEX_H

#include <cstddef>

struct mxArray;
using mwSize = std::size_t;

enum mxClassID {
    mxUNKNOWN_CLASS = 0,
    mxCELL_CLASS,
    mxSTRUCT_CLASS,
    mxLOGICAL_CLASS,
    mxCHAR_CLASS,
    mxVOID_CLASS,
    mxDOUBLE_CLASS,
    mxSINGLE_CLASS,
    mxINT8_CLASS,
    mxUINT8_CLASS,
    mxINT16_CLASS,
    mxUINT16_CLASS,
    mxINT32_CLASS, // 12
    mxUINT32_CLASS,
    mxINT64_CLASS,
    mxUINT64_CLASS,
};

enum mxComplexity { mxREAL = 0, mxCOMPLEX };

// The message calls take printf formats, checked where the compiler can.
#if defined(__GNUC__)
#define CONEFRONT_TEST_HOST_PRINTF __attribute__((format(printf, 2, 3)))
#else
#define CONEFRONT_TEST_HOST_PRINTF
#endif

extern "C" {
void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

void mexErrMsgIdAndTxt(const char* id, const char* format, ...) CONEFRONT_TEST_HOST_PRINTF;
void mexWarnMsgIdAndTxt(const char* id, const char* format, ...) CONEFRONT_TEST_HOST_PRINTF;
mwSize mxGetM(const mxArray* array);
mwSize mxGetN(const mxArray* array);
mwSize mxGetNumberOfElements(const mxArray* array);
mwSize mxGetNumberOfDimensions(const mxArray* array);
const mwSize* mxGetDimensions(const mxArray* array);
bool mxIsDouble(const mxArray* array);
bool mxIsSparse(const mxArray* array);
bool mxIsComplex(const mxArray* array);
bool mxIsNumeric(const mxArray* array);
bool mxIsLogical(const mxArray* array);
const char* mxGetClassName(const mxArray* array);
double* mxGetPr(const mxArray* array);
double mxGetScalar(const mxArray* array);
void* mxGetData(const mxArray* array);
mxArray* mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classId, mxComplexity complexity);
void* mxMalloc(mwSize n);
void mxFree(void* ptr);
}

#endif
