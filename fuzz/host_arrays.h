// Host arrays for the gateway fuzz targets, decoded from fuzzer bytes: any
// class, complexity, sparsity and shape, with storage of exactly the size a
// real host would give such an array, so that AddressSanitizer sees a
// gateway or kernel that reads past it.
#ifndef CONEFRONT_FUZZ_HOST_ARRAYS_H
#define CONEFRONT_FUZZ_HOST_ARRAYS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "test_host.h"

namespace fuzz {

// The inputs of one gateway call. Inputs may repeat an earlier array, as a
// caller may pass one variable twice.
struct Call {
    int nlhs = 1;
    bool errorReturns = false;
    std::vector<std::unique_ptr<mxArray>> arrays;
    std::vector<const mxArray*> inputs;
};

// `usualInputs` is the input count the gateway expects, which most calls use.
// Shapes are small, or huge in one count with no elements; only the first
// input (whose counts become the kernel's) may also be huge with elements,
// and then only with a count of 2^31 or more, which the gateway must refuse:
// such an array has no storage here.
Call decodeCall(ByteSource& bytes, int usualInputs);

// A full, real double array: the only kind a kernel may read.
bool isFullRealDouble(const mxArray* array);

// The bits of every value of every input, to show that a call changed none.
std::vector<std::vector<double>> snapshot(const Call& call);

// Checks that every input holds the bits it held in `before` (a snapshot).
void checkInputsUnchanged(const Call& call, const std::vector<std::vector<double>>& before, const char* function);

// Checks what a raised error must satisfy: it is the last host call, leaves
// the output slots alone, follows no creation, and its identifier names
// `function`.
void checkRefusal(const testhost::Outcome& outcome, const char* function);

// Checks what every call must satisfy, raised or not: a raised error is the
// last host call, leaves the output slots alone and follows no creation; a
// call that raised nothing had `usualInputs` inputs and one output and
// returned an int32 column of as many entries as the first input has
// columns, each NO_COLUMN or a column number. Returns the result's entries
// (empty when the call raised).
std::vector<std::int32_t> checkOutcome(const Call& call, const testhost::Outcome& outcome, int usualInputs,
                                       const char* function, const char* inputsMessage,
                                       const std::vector<std::vector<double>>& before);

// Seed bytes for a conforming call whose inputs are the given full double
// arrays (each rows x columns, rows and columns below 13).
struct SeedArray {
    std::uint8_t rows, columns;
    std::vector<double> values;
};
std::vector<std::uint8_t> encodeCall(const std::vector<SeedArray>& inputs);

} // namespace fuzz

#endif
