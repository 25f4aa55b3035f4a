// The Python host of the kernels: frontmark, frontmask, frontrank and
// conepick on NumPy arrays of shape (N, M), one solution per row. A
// C-contiguous float64 array of that shape is laid out exactly as the
// kernels' M x N column matrix; anything else is converted once, or refused
// where a conversion could change a value. The interpreter lock is released
// while a kernel runs, on memory no other thread can reach (see
// KernelInputs). This file and the package's Python files alone know Python;
// the kernels are built from their own sources unchanged.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "docstrings.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "scratch.h"
#include "select_in_cone.h"

namespace {

// Counts the kernels take as 32-bit signed integers: fewer than 2^31 rows
// and columns, as the MEX gateways require.
const npy_intp COUNT_LIMIT = npy_intp(1) << 31;

// Owns one reference; gives it up on scope exit.
struct Ref {
    PyObject* object = nullptr;
    Ref() = default;
    explicit Ref(PyObject* o) : object(o) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { Py_XDECREF(object); }
    PyArrayObject* array() const { return reinterpret_cast<PyArrayObject*>(object); }
    PyObject* release()
    {
        PyObject* o = object;
        object = nullptr;
        return o;
    }
};

// "(3, 4)", "(5,)", "()": a shape as NumPy prints it.
void describeShape(PyArrayObject* array, char* out, std::size_t size)
{
    const int ndim = PyArray_NDIM(array);
    std::size_t used = static_cast<std::size_t>(std::snprintf(out, size, "("));
    for (int d = 0; d < ndim && used < size; ++d)
        used += static_cast<std::size_t>(std::snprintf(out + used, size - used, "%s%lld", d > 0 ? ", " : "",
                                                        static_cast<long long>(PyArray_DIM(array, d))));
    if (used < size)
        std::snprintf(out + used, size - used, ndim == 1 ? ",)" : ")");
}

// The dtype's name as NumPy gives it ("float32", "complex128", "<U3").
PyObject* dtypeName(PyArrayObject* array) { return PyObject_Str(reinterpret_cast<PyObject*>(PyArray_DESCR(array))); }

// Refuses an array whose values are not real numbers. Returns false with
// TypeError set.
bool requireRealNumbers(const char* name, PyArrayObject* array)
{
    const char kind = PyArray_DESCR(array)->kind;
    if (kind == 'f' || kind == 'i' || kind == 'u' || kind == 'b')
        return true;
    Ref dtype(dtypeName(array));
    if (!dtype.object)
        return false;
    if (kind == 'c')
        PyErr_Format(PyExc_TypeError,
                     "%s must hold real numbers, not %S: pass %s.real if the imaginary parts are zero, or "
                     "abs(%s) if magnitudes are meant.",
                     name, dtype.object, name, name);
    else if (kind == 'O')
        PyErr_Format(PyExc_TypeError,
                     "%s must hold real numbers, not Python objects (dtype object; None or mixed types?): convert "
                     "it with np.asarray(%s, dtype=np.float64).",
                     name, name);
    else
        PyErr_Format(PyExc_TypeError,
                     "%s must hold real numbers (a float, integer or bool array), not %S: convert it with "
                     "np.asarray(%s, dtype=np.float64).",
                     name, dtype.object, name);
    return false;
}

// Converts 64-bit integers or long doubles to float64 where every value
// survives the conversion unchanged; else ValueError naming the first that
// would not. `contiguous` is C-contiguous and native.
template <typename T>
PyObject* convertExactly(const char* name, PyArrayObject* contiguous)
{
    Ref out(PyArray_SimpleNew(PyArray_NDIM(contiguous), PyArray_DIMS(contiguous), NPY_DOUBLE));
    if (!out.object)
        return nullptr;
    const T* in = static_cast<const T*>(PyArray_DATA(contiguous));
    double* to = static_cast<double*>(PyArray_DATA(out.array()));
    const npy_intp count = PyArray_SIZE(contiguous);
    for (npy_intp e = 0; e < count; ++e) {
        const T v = in[e];
        const double d = static_cast<double>(v);
        bool exact;
        if constexpr (!std::numeric_limits<T>::is_integer) {
            exact = static_cast<T>(d) == v || v != v; // long double: NaN stays NaN
        } else {
            // 2^63 and 2^64 are the first doubles past the integer types;
            // the range test comes first, as casting them back is undefined.
            const double end = std::numeric_limits<T>::is_signed ? 9223372036854775808.0 : 18446744073709551616.0;
            exact = d < end && static_cast<T>(d) == v;
        }
        if (exact) {
            to[e] = d;
            continue;
        }
        char where[64];
        if (PyArray_NDIM(contiguous) == 2)
            std::snprintf(where, sizeof where, "[%lld, %lld]", static_cast<long long>(e / PyArray_DIM(contiguous, 1)),
                          static_cast<long long>(e % PyArray_DIM(contiguous, 1)));
        else
            std::snprintf(where, sizeof where, "[%lld]", static_cast<long long>(e));
        char value[64];
        if constexpr (!std::numeric_limits<T>::is_integer)
            std::snprintf(value, sizeof value, "%.21Lg", static_cast<long double>(v));
        else if constexpr (std::numeric_limits<T>::is_signed)
            std::snprintf(value, sizeof value, "%lld", static_cast<long long>(v));
        else
            std::snprintf(value, sizeof value, "%llu", static_cast<unsigned long long>(v));
        Ref dtype(dtypeName(contiguous));
        if (!dtype.object)
            return nullptr;
        PyErr_Format(PyExc_ValueError,
                     "%s holds %S values that float64 cannot hold exactly, such as %s at %s: the kernels "
                     "compare float64 values, and rounding could make distinct values equal. Round them first "
                     "if that is acceptable: %s.astype(np.float64).",
                     name, dtype.object, value, where, name);
        return nullptr;
    }
    return out.release();
}

// A masked array's values would be read without its mask, which is not
// what its owner means: refused, with the fix.
bool refuseMasked(const char* name, PyObject* input)
{
    Ref ma(PyImport_ImportModule("numpy.ma"));
    Ref type(ma.object ? PyObject_GetAttrString(ma.object, "MaskedArray") : nullptr);
    if (!type.object)
        return false;
    const int masked = PyObject_IsInstance(input, type.object);
    if (masked < 0)
        return false;
    if (masked == 0)
        return true;
    PyErr_Format(PyExc_TypeError,
                 "%s is a masked array, whose mask these functions cannot honour: pass %s.filled(np.nan) "
                 "(rows with masked values then never dominate, are never dominated and lie in no cone), or "
                 "leave those rows out: %s[~np.ma.getmaskarray(%s).any(axis=1)].data.",
                 name, name, name, name);
    return false;
}

// `input` as a C-contiguous, aligned, native float64 array with `ndim`
// dimensions, each fewer than 2^31 (a new reference), or null with
// TypeError or ValueError set. A float64 ndarray that is already so is
// returned itself; any other array is converted once, after its shape has
// passed. `shapeFix` ends the message for another number of dimensions.
// `shared` is false only for a new array of the conversion's, which no one
// else can reach: anything else may be the caller's memory.
PyArrayObject* asFloat64(const char* name, PyObject* input, int ndim, const char* shapeFix, bool& shared)
{
    shared = true;
    if (PyArray_CheckExact(input)) {
        PyArrayObject* array = reinterpret_cast<PyArrayObject*>(input);
        if (PyArray_TYPE(array) == NPY_DOUBLE && PyArray_NDIM(array) == ndim && PyArray_ISCARRAY_RO(array)
            && PyArray_ISNOTSWAPPED(array) && PyArray_DIM(array, 0) < COUNT_LIMIT
            && (ndim == 1 || PyArray_DIM(array, 1) < COUNT_LIMIT)) {
            Py_INCREF(input);
            return array;
        }
    } else if (PyArray_Check(input) && !refuseMasked(name, input)) {
        return nullptr;
    }
    Ref given(PyArray_FromAny(input, nullptr, 0, 0, 0, nullptr));
    if (!given.object)
        return nullptr;
    if (!requireRealNumbers(name, given.array()))
        return nullptr;
    char shape[96];
    describeShape(given.array(), shape, sizeof shape);
    if (PyArray_NDIM(given.array()) != ndim) {
        PyErr_Format(PyExc_ValueError, "%s must be %s, not of shape %s: %s", name,
                     ndim == 2 ? "a 2-D array of shape (N, M), one solution per row" : "a 1-D array", shape,
                     shapeFix);
        return nullptr;
    }
    for (int d = 0; d < ndim; ++d)
        if (PyArray_DIM(given.array(), d) >= COUNT_LIMIT) {
            PyErr_Format(PyExc_ValueError,
                         "%s must have fewer than 2^31 %s, not shape %s: the kernels count in 32 bits; split the "
                         "solutions into parts.",
                         name, ndim == 2 ? "rows and columns" : "values", shape);
            return nullptr;
        }
    const int type = PyArray_TYPE(given.array());
    const char kind = PyArray_DESCR(given.array())->kind;
    const bool wide = type == NPY_LONGDOUBLE || ((kind == 'i' || kind == 'u') && PyArray_ITEMSIZE(given.array()) == 8);
    if (!wide) {
        PyObject* out = PyArray_FromAny(given.object, PyArray_DescrFromType(NPY_DOUBLE), 0, 0,
                                        NPY_ARRAY_CARRAY_RO | NPY_ARRAY_FORCECAST, nullptr);
        shared = out == given.object; // else a converted copy
        return reinterpret_cast<PyArrayObject*>(out);
    }
    // A native, C-contiguous copy in the same type, then the checked conversion.
    Ref contiguous(PyArray_FromAny(given.object, PyArray_DescrFromType(type), 0, 0, NPY_ARRAY_CARRAY_RO, nullptr));
    if (!contiguous.object)
        return nullptr;
    PyObject* out;
    if (type == NPY_LONGDOUBLE)
        out = convertExactly<long double>(name, contiguous.array());
    else if (kind == 'i')
        out = convertExactly<std::int64_t>(name, contiguous.array());
    else
        out = convertExactly<std::uint64_t>(name, contiguous.array());
    shared = false;
    return reinterpret_cast<PyArrayObject*>(out);
}

// The objective matrix of every function: an (N, M) float64 array in C
// order.
PyArrayObject* objectivesArray(PyObject* input, std::int32_t& N, std::int32_t& M, bool& shared)
{
    PyArrayObject* array = asFloat64("objectives", input, 2,
                                     "give one row per solution and one column per objective (objectives.reshape(-1, "
                                     "1) for solutions of one objective, objectives.reshape(1, -1) for one solution).",
                                     shared);
    if (!array)
        return nullptr;
    N = static_cast<std::int32_t>(PyArray_DIM(array, 0));
    M = static_cast<std::int32_t>(PyArray_DIM(array, 1));
    return array;
}

PyArrayObject* newVector(std::int32_t N, int type)
{
    npy_intp length = N;
    return reinterpret_cast<PyArrayObject*>(PyArray_SimpleNew(1, &length, type));
}

// The kernels' 1-based column numbers, 0-based: j + 1 becomes j, NO_COLUMN
// (-1) stays.
void toZeroBased(std::int32_t* entries, std::int32_t N)
{
    for (std::int32_t j = 0; j < N; ++j)
        entries[j] -= entries[j] > 0;
}

// The float64 arrays a kernel reads while the interpreter lock is released.
// One that the caller can reach could be written by another thread
// meanwhile, and a kernel whose values change under it can read or write
// outside its arrays (a sort by an order that changes is undefined;
// libstdc++'s unguarded loops run past the ends). So unlock copies those
// arrays, after releasing the lock, into one block of the module's own from
// takeScratch, which returns null when it cannot allocate: one pass over
// the input, whose cost bench/python_results.md gives. Without the block the
// kernel reads them in place and the lock is kept for the call, so that no
// Python code can write them meanwhile.
struct KernelInputs {
    static const int MOST = 4;
    const double* values[MOST];
    std::size_t bytes[MOST];
    bool shared[MOST];
    int count = 0;
    void* block = nullptr;
    PyThreadState* unlocked = nullptr;

    // The values of `array`, read at values[i] once unlocked, for the i
    // that this returns.
    int add(PyArrayObject* array, bool isShared)
    {
        values[count] = static_cast<const double*>(PyArray_DATA(array));
        bytes[count] = static_cast<std::size_t>(PyArray_NBYTES(array));
        shared[count] = isShared;
        return count++;
    }
};

void unlock(KernelInputs& in)
{
    std::size_t total = 0;
    for (int i = 0; i < in.count; ++i)
        total += in.shared[i] ? in.bytes[i] : 0;
    in.block = takeScratch(total);
    if (total > 0 && in.block == nullptr)
        return;
    in.unlocked = PyEval_SaveThread();
    unsigned char* to = static_cast<unsigned char*>(in.block);
    for (int i = 0; i < in.count; ++i)
        if (in.shared[i] && in.bytes[i] > 0) {
            std::memcpy(to, in.values[i], in.bytes[i]);
            in.values[i] = reinterpret_cast<const double*>(to);
            to += in.bytes[i];
        }
}

void relock(KernelInputs& in)
{
    if (in.unlocked != nullptr)
        PyEval_RestoreThread(in.unlocked);
    freeScratch(in.block);
}

// markFirstFrontWithScratch into `front`, with the scratch the MEX gateway
// takes: from an allocator that returns null when it cannot allocate, and
// then the kernel runs without it.
void markFront(std::int32_t N, std::int32_t M, const double* objectives, std::int32_t* front)
{
    const std::size_t scratchBytes = frontScratchAdvised(N, M);
    void* scratch = takeScratch(scratchBytes);
    markFirstFrontWithScratch(N, M, objectives, front, scratch, scratchBytes);
    freeScratch(scratch);
}

PyObject* frontmark(PyObject*, PyObject* input)
{
    std::int32_t N, M;
    bool shared;
    Ref objectives(reinterpret_cast<PyObject*>(objectivesArray(input, N, M, shared)));
    if (!objectives.object)
        return nullptr;
    Ref front(reinterpret_cast<PyObject*>(newVector(N, NPY_INT32)));
    if (!front.object)
        return nullptr;
    KernelInputs in;
    const int x = in.add(objectives.array(), shared);
    std::int32_t* entries = static_cast<std::int32_t*>(PyArray_DATA(front.array()));
    unlock(in);
    markFront(N, M, in.values[x], entries);
    toZeroBased(entries, N);
    relock(in);
    return front.release();
}

PyObject* frontmask(PyObject*, PyObject* input)
{
    std::int32_t N, M;
    bool shared;
    Ref objectives(reinterpret_cast<PyObject*>(objectivesArray(input, N, M, shared)));
    if (!objectives.object)
        return nullptr;
    Ref entries(reinterpret_cast<PyObject*>(newVector(N, NPY_INT32)));
    Ref mask(reinterpret_cast<PyObject*>(newVector(N, NPY_BOOL)));
    if (!entries.object || !mask.object)
        return nullptr;
    KernelInputs in;
    const int x = in.add(objectives.array(), shared);
    std::int32_t* front = static_cast<std::int32_t*>(PyArray_DATA(entries.array()));
    npy_bool* out = static_cast<npy_bool*>(PyArray_DATA(mask.array()));
    unlock(in);
    markFront(N, M, in.values[x], front);
    for (std::int32_t j = 0; j < N; ++j)
        out[j] = front[j] > 0;
    relock(in);
    return mask.release();
}

// The columns to rank for `count` (None: all), as the MEX gateway reads a
// count: whole numbers up, at least 0, at most N; NaN refused.
bool columnsToRank(PyObject* count, std::int32_t N, std::int32_t& columns)
{
    columns = N;
    if (count == nullptr || count == Py_None)
        return true;
    if (PyComplex_Check(count) || PyArray_IsScalar(count, ComplexFloating)
        || (PyArray_Check(count) && PyArray_ISCOMPLEX(reinterpret_cast<PyArrayObject*>(count)))) {
        PyErr_SetString(PyExc_TypeError, "count must be a real number, not complex: pass count.real.");
        return false;
    }
    if (PyArray_Check(count) && PyArray_NDIM(reinterpret_cast<PyArrayObject*>(count)) != 0) {
        PyErr_SetString(PyExc_TypeError,
                        "count must be one number, the rows to rank (or None for all), not an array: pass "
                        "int(count[0]) if it holds one.");
        return false;
    }
    double value;
    if (PyLong_Check(count)) {
        // Python integers of any size, without a detour through float.
        int overflow = 0;
        const long long whole = PyLong_AsLongLongAndOverflow(count, &overflow);
        if (whole == -1 && PyErr_Occurred())
            return false;
        columns = overflow > 0 || whole >= N ? N : overflow < 0 || whole <= 0 ? 0 : static_cast<std::int32_t>(whole);
        return true;
    }
    value = PyFloat_AsDouble(count);
    if (value == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError,
                     "count must be a real number, the rows to rank (or None for all), not %s: pass int(count).",
                     Py_TYPE(count)->tp_name);
        return false;
    }
    if (value != value) {
        PyErr_SetString(PyExc_ValueError,
                        "count must not be NaN: give the number of rows to rank, or None to rank every row.");
        return false;
    }
    columns = !(value > 0.0) ? 0 : value >= static_cast<double>(N) ? N : static_cast<std::int32_t>(std::ceil(value));
    return true;
}

PyObject* frontrank(PyObject*, PyObject* args, PyObject* kwargs)
{
    static const char* keywords[] = {"objectives", "count", nullptr};
    PyObject* input = nullptr;
    PyObject* count = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:frontrank", const_cast<char**>(keywords), &input, &count))
        return nullptr;
    std::int32_t N, M;
    bool shared;
    Ref objectives(reinterpret_cast<PyObject*>(objectivesArray(input, N, M, shared)));
    if (!objectives.object)
        return nullptr;
    std::int32_t columns;
    if (!columnsToRank(count, N, columns))
        return nullptr;
    Ref ranks(reinterpret_cast<PyObject*>(newVector(N, NPY_INT32)));
    if (!ranks.object)
        return nullptr;
    KernelInputs in;
    const int x = in.add(objectives.array(), shared);
    std::int32_t* entries = static_cast<std::int32_t*>(PyArray_DATA(ranks.array()));
    unlock(in);
    const std::size_t scratchBytes = rankScratchBytes(N, M);
    void* scratch = takeScratch(scratchBytes);
    const std::int32_t fronts = rankFrontsWithScratch(N, M, in.values[x], entries, columns, scratch, scratchBytes);
    freeScratch(scratch);
    // Front k + 1 becomes front k; UNRANKED stays.
    for (std::int32_t j = 0; j < N; ++j)
        entries[j] -= entries[j] != UNRANKED;
    relock(in);
    return Py_BuildValue("(Ni)", ranks.release(), static_cast<int>(fronts));
}

// `ideal` or `nadir`: M float64 values.
PyArrayObject* pointArray(const char* name, PyObject* input, std::int32_t M, const char* suggestion, bool& shared)
{
    char fix[160];
    std::snprintf(fix, sizeof fix, "give one value per objective, for example %s.", suggestion);
    PyArrayObject* array = asFloat64(name, input, 1, fix, shared);
    if (array && PyArray_DIM(array, 0) != M) {
        PyErr_Format(PyExc_ValueError, "%s must hold one value per objective (per column of objectives): %d "
                     "needed, %zd given; for example %s.",
                     name, static_cast<int>(M), static_cast<Py_ssize_t>(PyArray_DIM(array, 0)), suggestion);
        Py_DECREF(array);
        return nullptr;
    }
    return array;
}

PyObject* conepick(PyObject*, PyObject* args, PyObject* kwargs)
{
    static const char* keywords[] = {"objectives", "directions", "ideal", "nadir", "max_angle", nullptr};
    PyObject* inputs[4];
    PyObject* angle;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OOOOO:conepick", const_cast<char**>(keywords), &inputs[0],
                                     &inputs[1], &inputs[2], &inputs[3], &angle))
        return nullptr;
    std::int32_t N, M;
    bool shared[4];
    Ref objectives(reinterpret_cast<PyObject*>(objectivesArray(inputs[0], N, M, shared[0])));
    if (!objectives.object)
        return nullptr;
    Ref directions(reinterpret_cast<PyObject*>(asFloat64(
        "directions", inputs[1], 2, "give one direction per row, as many as objectives has rows.", shared[1])));
    if (!directions.object)
        return nullptr;
    if (PyArray_DIM(directions.array(), 0) != N || PyArray_DIM(directions.array(), 1) != M) {
        PyErr_Format(PyExc_ValueError,
                     "directions must have the shape of objectives, one direction per solution: (%d, %d) needed, "
                     "(%zd, %zd) given. Pad it with rows of zeros, which get -1, or objectives with rows of NaN, "
                     "which lie in no cone.",
                     static_cast<int>(N), static_cast<int>(M), static_cast<Py_ssize_t>(PyArray_DIM(directions.array(), 0)),
                     static_cast<Py_ssize_t>(PyArray_DIM(directions.array(), 1)));
        return nullptr;
    }
    Ref ideal(reinterpret_cast<PyObject*>(pointArray("ideal", inputs[2], M, "objectives.min(axis=0)", shared[2])));
    if (!ideal.object)
        return nullptr;
    Ref nadir(reinterpret_cast<PyObject*>(pointArray("nadir", inputs[3], M, "objectives.max(axis=0)", shared[3])));
    if (!nadir.object)
        return nullptr;
    if (PyComplex_Check(angle) || PyArray_IsScalar(angle, ComplexFloating)) {
        PyErr_SetString(PyExc_TypeError, "max_angle must be a real number (radians), not complex: pass max_angle.real.");
        return nullptr;
    }
    const double maxAngle = PyFloat_AsDouble(angle);
    if (maxAngle == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError,
                     "max_angle must be a real number, the half-angle in radians that serves every direction, not "
                     "%s: pass float(max_angle).",
                     Py_TYPE(angle)->tp_name);
        return nullptr;
    }
    Ref picks(reinterpret_cast<PyObject*>(newVector(N, NPY_INT32)));
    if (!picks.object)
        return nullptr;
    KernelInputs in;
    const int x = in.add(objectives.array(), shared[0]);
    const int d = in.add(directions.array(), shared[1]);
    const int lo = in.add(ideal.array(), shared[2]);
    const int hi = in.add(nadir.array(), shared[3]);
    std::int32_t* entries = static_cast<std::int32_t*>(PyArray_DATA(picks.array()));
    unlock(in);
    const double* const* v = in.values;
    const std::size_t scratchBytes = coneScratchAdvised(M, N, v[x], v[d], v[lo], v[hi], maxAngle);
    void* scratch = takeScratch(scratchBytes);
    selectInConeWithScratch(M, N, entries, v[x], v[d], v[lo], v[hi], maxAngle, scratch, scratchBytes);
    freeScratch(scratch);
    toZeroBased(entries, N);
    relock(in);
    return picks.release();
}

// The counts of a scratch-size question: each from 0 to 2^31 - 1.
bool scratchCounts(PyObject* args, const char* format, std::int32_t& N, std::int32_t& M)
{
    Py_ssize_t n, m;
    if (!PyArg_ParseTuple(args, format, &n, &m))
        return false;
    if (n < 0 || m < 0 || n >= COUNT_LIMIT || m >= COUNT_LIMIT) {
        PyErr_Format(PyExc_ValueError,
                     "the counts of solutions and objectives must be from 0 to 2^31 - 1, not %zd and %zd.", n, m);
        return false;
    }
    N = static_cast<std::int32_t>(n);
    M = static_cast<std::int32_t>(m);
    return true;
}

PyObject* frontmarkScratchBytes(PyObject*, PyObject* args)
{
    std::int32_t N, M;
    if (!scratchCounts(args, "nn:frontmark_scratch_bytes", N, M))
        return nullptr;
    return PyLong_FromSize_t(frontScratchAdvised(N, M));
}

PyObject* frontrankScratchBytes(PyObject*, PyObject* args)
{
    std::int32_t N, M;
    if (!scratchCounts(args, "nn:frontrank_scratch_bytes", N, M))
        return nullptr;
    return PyLong_FromSize_t(rankScratchBytes(N, M));
}

PyMethodDef METHODS[] = {
    {"frontmark_scratch_bytes", frontmarkScratchBytes, METH_VARARGS, FRONTMARK_SCRATCH_BYTES_DOC},
    {"frontrank_scratch_bytes", frontrankScratchBytes, METH_VARARGS, FRONTRANK_SCRATCH_BYTES_DOC},
    {"frontmark", frontmark, METH_O, FRONTMARK_DOC},
    {"frontmask", frontmask, METH_O, FRONTMASK_DOC},
    {"frontrank", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(frontrank)), METH_VARARGS | METH_KEYWORDS,
     FRONTRANK_DOC},
    {"conepick", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(conepick)), METH_VARARGS | METH_KEYWORDS,
     CONEPICK_DOC},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef MODULE = {PyModuleDef_HEAD_INIT, "conefront._conefront", nullptr, -1, METHODS,
                      nullptr, nullptr, nullptr, nullptr};

} // namespace

PyMODINIT_FUNC PyInit__conefront()
{
    import_array();
    PyObject* module = PyModule_Create(&MODULE);
    if (module && PyModule_AddIntConstant(module, "UNRANKED", UNRANKED) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
