// A host for gateway tests: arrays with class, shape and data, an error call
// that unwinds to the test instead of returning, and a log of every host call
// the gateway makes. It also stands in for the plug-ins' scratch allocator
// (scratch.h), which it can make refuse, and logs its calls with the host's.
#ifndef CONEFRONT_TEST_HOST_H
#define CONEFRONT_TEST_HOST_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mex.h"

struct mxArray {
    mxClassID classId = mxDOUBLE_CLASS;
    mwSize rows = 0;
    mwSize columns = 0;               // with more than two dimensions, the product of all but the first
    std::vector<mwSize> dimensions;   // more than two: every dimension; empty: rows x columns
    mutable std::vector<mwSize> shape; // what mxGetDimensions last returned
    bool complex = false;
    bool sparse = false;
    std::vector<double> real;         // double arrays
    std::vector<double> imaginary;    // complex double arrays
    std::vector<std::int32_t> int32s; // arrays the gateway creates
};

namespace testhost {

// An identifier and a message: what mexErrMsgIdAndTxt throws (the test
// catches it where the host would have ended the call), and what
// mexWarnMsgIdAndTxt records.
struct HostError {
    std::string id;
    std::string message;
};

// An array the test owns. Shape may exceed the data: a refused input is
// never read, so its values need not exist.
std::unique_ptr<mxArray> doubles(mwSize rows, mwSize columns, std::vector<double> values);
std::unique_ptr<mxArray> ofClass(mxClassID classId, mwSize rows, mwSize columns);

// What one call of the gateway's mexFunction did.
struct Outcome {
    bool raised = false;                 // the error call was made
    HostError error;                     // its identifier and message
    std::vector<HostError> warnings;     // mexWarnMsgIdAndTxt calls, in order
    mxArray* result = nullptr;           // output slot 1 after the call
    mxArray* second = nullptr;           // output slot 2 after the call
    bool slotUntouched = true;           // slot 1 still holds what the host supplied
    bool slotSetBeforeData = false;      // each result was in its slot when its entries were taken
    std::vector<std::string> calls;      // host calls, in order
    std::size_t allocated = 0;           // mxMalloc calls
    std::size_t largestAllocation = 0;   // bytes
    std::size_t outstanding = 0;         // mxMalloc blocks not given to mxFree
    std::size_t foreignFrees = 0;        // mxFree of blocks mxMalloc did not give out
    std::size_t scratchTaken = 0;        // takeScratch calls that returned a block
    std::size_t scratchRefused = 0;      // takeScratch calls of more than 0 bytes that returned null
    std::size_t largestScratch = 0;      // bytes asked of takeScratch, the most in one call
    std::size_t scratchOutstanding = 0;  // blocks not given to freeScratch
    std::size_t scratchForeignFrees = 0; // freeScratch of blocks takeScratch did not give out
};

// What takeScratch does during a call.
enum class Scratch { Give, Refuse };

// A plug-in's entry point.
using MexFunction = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Resets the host and calls `entry` with `nlhs` outputs and `inputs`,
// catching the error call where a real host would end the invocation.
Outcome callEntry(MexFunction entry, int nlhs, const std::vector<const mxArray*>& inputs, bool errorReturns = false,
                  Scratch scratch = Scratch::Give);

// callEntry for the mexFunction linked into the test. Inline, so that the
// host built as a library of its own (for plug-ins loaded at run time) does
// not need one.
inline Outcome call(int nlhs, const std::vector<const mxArray*>& inputs, bool errorReturns = false,
                    Scratch scratch = Scratch::Give)
{
    return callEntry(mexFunction, nlhs, inputs, errorReturns, scratch);
}

// The int32 entries of a result the gateway created.
std::vector<std::int32_t> entries(const mxArray* result);

} // namespace testhost

#endif
