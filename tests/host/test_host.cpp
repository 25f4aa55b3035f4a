/*
 * An in-process MEX host that runs a gateway and records what it does. callEntry resets the
 * file-level state, calls the entry function with marked output slots, and copies the state into
 * an Outcome. In between, the extern "C" functions answer from the fields of mxArray, and each
 * logs its name first, so the log gives the exact order of calls. The scratch functions are
 * replaced and counted in the same way. The state is shared and unlocked, so one call must finish
 * before the next begins.
 */
#include "test_host.h"

#include "scratch.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

namespace {

std::vector<std::string> callLog;
// Owns the arrays the gateway creates. They outlive the call so that a test can read them, and are
// destroyed when the next call starts.
std::vector<std::unique_ptr<mxArray>> created;
bool errorReturns = false;
bool errorRaised = false;
testhost::HostError raisedError;
std::vector<testhost::HostError> warnings;
// The first of the two output slots while a gateway runs, null otherwise; mxGetData looks through
// it to see whether an array has been stored yet.
mxArray** watchedSlot = nullptr;
bool slotSetAtGetData = false;
std::size_t dataTaken = 0;
// Blocks from mxMalloc that mxFree has not taken back, by address.
std::map<void*, std::unique_ptr<unsigned char[]>> blocks;
std::size_t allocations = 0;
std::size_t largest = 0;
std::size_t foreignFrees = 0;
// The same for takeScratch and freeScratch.
bool refuseScratch = false;
std::map<void*, std::unique_ptr<unsigned char[]>> scratchBlocks;
std::size_t scratchTaken = 0;
std::size_t scratchRefused = 0;
std::size_t largestScratch = 0;
std::size_t scratchForeignFrees = 0;

// A block filled with a marker, as uninitialised memory may hold anything.
void* newBlock(std::map<void*, std::unique_ptr<unsigned char[]>>& into, std::size_t n)
{
    // A request for 0 bytes still gets one byte, so that it has an address of its own to serve as
    // key in the map.
    auto block = std::make_unique<unsigned char[]>(n > 0 ? n : 1);
    std::fill_n(block.get(), n, static_cast<unsigned char>(0xa5));
    // Taken before the move, which leaves block empty.
    void* address = block.get();
    into.emplace(address, std::move(block));
    return address;
}

void logCall(const char* name) { callLog.emplace_back(name); }

// The identifier and the formatted text of an error or a warning.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 0)))
#endif
testhost::HostError
hostMessage(const char* id, const char* format, va_list args)
{
    char message[1024];
    // Text beyond 1023 characters is cut off, and the result is terminated either way.
    std::vsnprintf(message, sizeof message, format, args);
    return testhost::HostError{id, message};
}

// Relies on the order of mxClassID: double (6) to uint64 (15) are the numeric classes, which
// leaves out logical (3) and char (4).
bool isNumericClass(mxClassID id) { return id >= mxDOUBLE_CLASS && id <= mxUINT64_CLASS; }

} // namespace

namespace testhost {

// The number of values is not compared with rows * columns. That lets a test describe 0 x 2^31
// without storing anything, but a caller that wants the entries read must supply them all.
std::unique_ptr<mxArray> doubles(mwSize rows, mwSize columns, std::vector<double> values)
{
    auto array = std::make_unique<mxArray>();
    array->rows = rows;
    array->columns = columns;
    array->real = std::move(values);
    return array;
}

// Stores no values, so mxGetScalar gives 0 for such an array until the caller fills in real.
std::unique_ptr<mxArray> ofClass(mxClassID classId, mwSize rows, mwSize columns)
{
    auto array = std::make_unique<mxArray>();
    array->classId = classId;
    array->rows = rows;
    array->columns = columns;
    return array;
}

Outcome callEntry(MexFunction entry, int nlhs, const std::vector<const mxArray*>& inputs, bool returns, Scratch scratch)
{
    callLog.clear();
    // Destroys the results of the previous call: pointers in an earlier Outcome are invalid from
    // here on.
    created.clear();
    errorReturns = returns;
    errorRaised = false;
    raisedError = {};
    warnings.clear();
    slotSetAtGetData = false;
    dataTaken = 0;
    blocks.clear();
    allocations = 0;
    largest = 0;
    foreignFrees = 0;
    refuseScratch = scratch == Scratch::Refuse;
    scratchBlocks.clear();
    scratchTaken = 0;
    scratchRefused = 0;
    largestScratch = 0;
    scratchForeignFrees = 0;

    // Slots the host supplies hold no result yet; a marker shows any write.
    mxArray marker;
    // Both slots start at the same local marker. A slot that still points there was not written
    // and is reported as null below, so the marker's address does not leave this function.
    mxArray* slots[2] = {&marker, &marker};
    watchedSlot = &slots[0];
    Outcome outcome;
    try {
        // The cast drops the const of the pointer array, which mexFunction's signature lacks; the
        // arrays themselves stay const.
        entry(nlhs, slots, static_cast<int>(inputs.size()), const_cast<const mxArray**>(inputs.data()));
    } catch (const HostError&) {
        // The invocation ended inside the error call.
    }
    watchedSlot = nullptr;
    outcome.raised = errorRaised;
    outcome.error = raisedError;
    outcome.warnings = warnings;
    outcome.slotUntouched = slots[0] == &marker && slots[1] == &marker;
    outcome.result = slots[0] == &marker ? nullptr : slots[0];
    outcome.second = slots[1] == &marker ? nullptr : slots[1];
    outcome.slotSetBeforeData = slotSetAtGetData;
    outcome.calls = callLog;
    outcome.allocated = allocations;
    outcome.largestAllocation = largest;
    // Read before the maps are cleared below, or blocks still held would go unnoticed.
    outcome.outstanding = blocks.size();
    outcome.foreignFrees = foreignFrees;
    outcome.scratchTaken = scratchTaken;
    outcome.scratchRefused = scratchRefused;
    outcome.largestScratch = largestScratch;
    outcome.scratchOutstanding = scratchBlocks.size();
    outcome.scratchForeignFrees = scratchForeignFrees;
    // A real host frees what is left when the call ends (scratch it does not
    // know of would leak; the test has counted it).
    blocks.clear();
    scratchBlocks.clear();
    return outcome;
}

// Returns a copy of the int32 entries, which stays valid after the next call. The pointer must not
// be null.
std::vector<std::int32_t> entries(const mxArray* result) { return result->int32s; }

} // namespace testhost

extern "C" {

void mexErrMsgIdAndTxt(const char* id, const char* format, ...)
{
    logCall("mexErrMsgIdAndTxt");
    va_list args;
    va_start(args, format);
    raisedError = hostMessage(id, format, args);
    va_end(args);
    // The error is stored and flagged before the throw, because callEntry takes both from here and
    // not from the exception it catches.
    errorRaised = true;
    // When the call returns instead, the gateway carries on after it, and whatever it then asks of
    // the host appears in the log behind the error.
    if (!errorReturns)
        throw raisedError;
}

void mexWarnMsgIdAndTxt(const char* id, const char* format, ...)
{
    logCall("mexWarnMsgIdAndTxt");
    va_list args;
    va_start(args, format);
    warnings.push_back(hostMessage(id, format, args));
    va_end(args);
}

mwSize mxGetM(const mxArray* array)
{
    logCall("mxGetM");
    return array->rows;
}

mwSize mxGetN(const mxArray* array)
{
    logCall("mxGetN");
    return array->columns;
}

mwSize mxGetNumberOfElements(const mxArray* array)
{
    logCall("mxGetNumberOfElements");
    return array->rows * array->columns;
}

mwSize mxGetNumberOfDimensions(const mxArray* array)
{
    logCall("mxGetNumberOfDimensions");
    // Arrays without a dimension list are plain matrices and have two dimensions.
    return array->dimensions.empty() ? 2 : array->dimensions.size();
}

const mwSize* mxGetDimensions(const mxArray* array)
{
    logCall("mxGetDimensions");
    // The list is kept in the array so that the returned pointer outlives this function; the next
    // mxGetDimensions on the same array replaces it.
    array->shape = array->dimensions.empty() ? std::vector<mwSize>{array->rows, array->columns} : array->dimensions;
    return array->shape.data();
}

bool mxIsDouble(const mxArray* array)
{
    logCall("mxIsDouble");
    return array->classId == mxDOUBLE_CLASS;
}

bool mxIsSparse(const mxArray* array)
{
    logCall("mxIsSparse");
    return array->sparse;
}

bool mxIsComplex(const mxArray* array)
{
    logCall("mxIsComplex");
    return array->complex;
}

bool mxIsNumeric(const mxArray* array)
{
    logCall("mxIsNumeric");
    return isNumericClass(array->classId);
}

bool mxIsLogical(const mxArray* array)
{
    logCall("mxIsLogical");
    return array->classId == mxLOGICAL_CLASS;
}

const char* mxGetClassName(const mxArray* array)
{
    logCall("mxGetClassName");
    static const char* const names[] = {"unknown", "cell",  "struct", "logical", "char",  "void",   "double", "single",
                                        "int8",    "uint8", "int16",  "uint16",  "int32", "uint32", "int64",  "uint64"};
    // The names stand in the order of mxClassID, which the class id indexes; a change to one needs
    // the same change to the other.
    return names[array->classId];
}

double* mxGetPr(const mxArray* array)
{
    logCall("mxGetPr");
    return const_cast<double*>(array->real.data());
}

double mxGetScalar(const mxArray* array)
{
    logCall("mxGetScalar");
    return array->real.empty() ? 0.0 : array->real[0];
}

void* mxGetData(const mxArray* array)
{
    logCall("mxGetData");
    // Every array whose entries are taken is already in an output slot.
    const bool inSlot = watchedSlot != nullptr && (watchedSlot[0] == array || watchedSlot[1] == array);
    // Stays true only while every array asked for is already in a slot. The first call sets it
    // from that array alone; later calls can turn it to false but not back. With two outputs, a
    // first array in its slot and a second one outside it give true, then false.
    slotSetAtGetData = (dataTaken++ == 0 || slotSetAtGetData) && inSlot;
    return const_cast<std::int32_t*>(array->int32s.data());
}

mxArray* mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classId, mxComplexity complexity)
{
    logCall("mxCreateNumericMatrix");
    auto array = std::make_unique<mxArray>();
    array->classId = classId;
    array->rows = m;
    array->columns = n;
    array->complex = complexity == mxCOMPLEX;
    // Filled with a marker so a test can tell entries the kernel left alone.
    array->int32s.assign(m * n, 0x7eadbeef);
    // The vector holds pointers, so the array keeps its address when a later creation makes the
    // vector grow.
    created.push_back(std::move(array));
    return created.back().get();
}

void* mxMalloc(mwSize n)
{
    logCall("mxMalloc");
    ++allocations;
    largest = n > largest ? n : largest;
    return newBlock(blocks, n);
}

void mxFree(void* ptr)
{
    logCall("mxFree");
    // Freeing null does nothing; freeing anything else the host did not
    // give (or gave and took back) is counted as a fault.
    if (ptr != nullptr && blocks.erase(ptr) == 0)
        ++foreignFrees;
}

} // extern "C"

// The plug-ins' scratch allocator, in place of common/scratch.cpp.
void* takeScratch(std::size_t bytes)
{
    logCall("takeScratch");
    // Noted before the tests below, so a refused request leaves its size too.
    largestScratch = bytes > largestScratch ? bytes : largestScratch;
    // A request for nothing counts neither as taken nor as refused.
    if (bytes == 0)
        return nullptr;
    if (refuseScratch) {
        ++scratchRefused;
        return nullptr;
    }
    ++scratchTaken;
    return newBlock(scratchBlocks, bytes);
}

void freeScratch(void* scratch)
{
    logCall("freeScratch");
    // Erasing releases the block. A second free of the same address finds no entry and is counted,
    // while null is accepted, as takeScratch may have returned it.
    if (scratch != nullptr && scratchBlocks.erase(scratch) == 0)
        ++scratchForeignFrees;
}
