#include "mex_inputs.h"

#include <cstdio>

// Messages are formed in fixed buffers on the stack: the host's error call
// may leave this frame without unwinding it, so nothing here may own memory.

namespace {

using Text = char[256];
using Description = char[96];  // short enough to fit any Text with its name

// Raises "<function>:<name><fault>" with the message; returns false for the
// caller to pass on.
bool refuse(const char* function, const char* name, const char* fault, const char* message)
{
    char id[96];
    std::snprintf(id, sizeof id, "%s:%s%s", function, name, fault);
    mexErrMsgIdAndTxt(id, "%s", message);
    return false;
}

// "a sparse complex int8 array": what the caller passed, in words.
void describeClass(const mxArray* input, Description out)
{
    std::snprintf(out, sizeof(Description), "a %s%s%s array", mxIsSparse(input) ? "sparse " : "",
                  mxIsComplex(input) ? "complex " : "", mxGetClassName(input));
}

unsigned long long rowsOf(const mxArray* input)
{
    return mxGetM(input);
}

unsigned long long columnsOf(const mxArray* input)
{
    return mxGetN(input);
}

} // namespace

bool requireFullRealDouble(const char* function, const char* name, const mxArray* input)
{
    if (mxIsDouble(input) && !mxIsSparse(input) && !mxIsComplex(input))
        return true;
    Description given;
    Text message;
    describeClass(input, given);
    std::snprintf(message, sizeof message, "%s must be a full real double array, not %s.", name, given);
    return refuse(function, name, "Class", message);
}

bool requireCountsFit(const char* function, const char* name, const mxArray* input)
{
    const unsigned long long limit = 1ull << 31;
    if (rowsOf(input) < limit && columnsOf(input) < limit)
        return true;
    Text message;
    std::snprintf(message, sizeof message, "%s must have fewer than 2^31 rows and columns, not %llu x %llu.",
                  name, rowsOf(input), columnsOf(input));
    return refuse(function, name, "Size", message);
}

bool requireElements(const char* function, const char* name, const mxArray* input,
                     std::uint64_t count, const char* shape)
{
    const unsigned long long given = mxGetNumberOfElements(input);
    if (given >= count)
        return true;
    Text message;
    std::snprintf(message, sizeof message, "%s must hold at least %llu values (%s), not %llu.", name,
                  static_cast<unsigned long long>(count), shape, given);
    return refuse(function, name, "Size", message);
}

bool requireRealScalar(const char* function, const char* name, const mxArray* input)
{
    Text message;
    if (!(mxIsNumeric(input) || mxIsLogical(input)) || mxIsComplex(input)) {
        Description given;
        describeClass(input, given);
        std::snprintf(message, sizeof message, "%s must be a real numeric or logical scalar, not %s.", name, given);
        return refuse(function, name, "Class", message);
    }
    if (mxGetNumberOfElements(input) == 1)
        return true;
    std::snprintf(message, sizeof message, "%s must be a scalar, not a %llu x %llu array.", name, rowsOf(input),
                  columnsOf(input));
    return refuse(function, name, "Size", message);
}
