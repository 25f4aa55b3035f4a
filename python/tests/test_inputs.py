"""What the functions accept and refuse, as one table per argument: every
accepted form gives the results of the same values as a C-contiguous float64
array, every refused one the exception type and the fix its message names."""
import tracemalloc

import numpy as np
import pytest

import conefront

BASE = np.array([[0.0, 3.0], [1.0, 1.0], [3.0, 0.0], [2.0, 2.0], [1.0, 1.0]])  # front: rows 0, 1, 2, 4


def strided(x):
    wide = np.zeros((2 * x.shape[0], 3 * x.shape[1]))
    wide[::2, ::3] = x
    return wide[::2, ::3]


def unaligned(x):
    raw = np.zeros(x.nbytes + 1, dtype=np.uint8)
    view = np.frombuffer(raw.data, dtype=np.float64, count=x.size, offset=1).reshape(x.shape)
    view[...] = x
    assert not view.flags.aligned
    return view


def read_only(x):
    y = x.copy()
    y.flags.writeable = False
    return y


# (why, the objectives as given): each holds BASE's values exactly.
ACCEPTED = [
    ("float64 in C order, copied as it is", BASE.copy()),
    ("Fortran order", np.asfortranarray(BASE)),
    ("a strided view", strided(BASE)),
    ("rows reversed twice (negative strides)", BASE[::-1][::-1]),
    ("big-endian float64", BASE.astype(">f8")),
    ("unaligned float64", unaligned(BASE)),
    ("read-only", read_only(BASE)),
    ("float32", BASE.astype(np.float32)),
    ("float16", BASE.astype(np.float16)),
    ("int8", BASE.astype(np.int8)),
    ("int16", BASE.astype(np.int16)),
    ("int32", BASE.astype(np.int32)),
    ("int64, exact", BASE.astype(np.int64)),
    ("uint8", BASE.astype(np.uint8)),
    ("uint32", BASE.astype(np.uint32)),
    ("uint64, exact", BASE.astype(np.uint64)),
    ("long double, exact", BASE.astype(np.longdouble)),
    ("a list of lists", BASE.tolist()),
    ("a tuple of tuples of ints", tuple(tuple(int(v) for v in row) for row in BASE)),
    ("an ndarray subclass", BASE.view(type("Subclass", (np.ndarray,), {}))),
]


@pytest.mark.parametrize("why, given", ACCEPTED, ids=[a[0] for a in ACCEPTED])
def test_accepted_forms_give_the_results_of_their_values(why, given):
    np.testing.assert_array_equal(conefront.frontmark(given), [0, 1, 2, -1, 4])
    np.testing.assert_array_equal(conefront.frontmask(given), [True, True, True, False, True])
    ranks, fronts = conefront.frontrank(given)
    np.testing.assert_array_equal(ranks, [0, 0, 0, 1, 0])
    assert fronts == 2
    directions = np.array([[0, 1], [1, 1], [1, 0], [0, 0], [1, 1]], dtype=float)
    np.testing.assert_array_equal(conefront.conepick(given, directions, [0, 0], [3, 3], 0.2), [0, 1, 2, -1, 1])


def test_exact_wide_values_pass_and_bool_is_zero_and_one():
    # Beyond 2^53, values that float64 holds exactly are accepted.
    big = np.array([[2**60, 0], [2**60 + 2**8, -1]], dtype=np.int64)
    np.testing.assert_array_equal(conefront.frontmark(big), [0, 1])
    np.testing.assert_array_equal(conefront.frontmark(np.array([[2**63 + 2**11], [2**63]], dtype=np.uint64)), [-1, 1])
    np.testing.assert_array_equal(conefront.frontmark(np.array([[True, False], [True, True]])), [0, -1])


def test_c_contiguous_float64_is_not_copied_and_others_are_copied_once():
    # NumPy's allocations show in tracemalloc: the in-place call allocates
    # only its result, a conversion one float64 copy.
    x = np.random.default_rng(1).random((100_000, 4))
    for given, copies in ((x, 0), (x.astype(np.float32), 1), (np.asfortranarray(x), 1)):
        tracemalloc.start()
        conefront.frontmark(given)
        peak = tracemalloc.get_traced_memory()[1]
        tracemalloc.stop()
        result = 4 * x.shape[0]
        assert copies * x.nbytes + result <= peak < (copies + 0.5) * x.nbytes + result, (given.dtype, peak)


def zero_strided(shape):
    # A view of one value: any shape without its memory.
    return np.lib.stride_tricks.as_strided(np.zeros(1), shape=shape, strides=(0,) * len(shape))


OBJECTIVES_REFUSED = [
    # (why, objectives, exception, words the message must hold)
    ("complex", BASE.astype(complex), TypeError, "objectives.real"),
    ("object with None", np.array([[1.0, None]]), TypeError, "np.asarray(objectives, dtype=np.float64)"),
    ("strings", np.array([["1", "2"]]), TypeError, "np.asarray(objectives, dtype=np.float64)"),
    ("datetimes", np.array([["2020-01-01"]], dtype="datetime64[D]"), TypeError, "real numbers"),
    ("a masked array", np.ma.masked_array(BASE, mask=BASE > 2), TypeError, "objectives.filled(np.nan)"),
    ("a ragged list", [[1.0, 2.0], [3.0]], ValueError, ""),
    ("1-D", np.ones(3), ValueError, "objectives.reshape(-1, 1)"),
    ("3-D", np.ones((2, 2, 2)), ValueError, "shape (2, 2, 2)"),
    ("a scalar", 1.0, ValueError, "shape ()"),
    ("int64 above 2^53, not exact", np.array([[2**53 + 1, 0]]), ValueError, "9007199254740993 at [0, 0]"),
    ("uint64 max", np.array([[0, 2**64 - 1]], dtype=np.uint64), ValueError, "18446744073709551615 at [0, 1]"),
    ("int64 max", np.array([[0], [2**63 - 1]], dtype=np.int64), ValueError, "at [1, 0]"),
    ("2^31 rows, without their memory", zero_strided((2**31, 1)), ValueError, "fewer than 2^31"),
    ("2^31 columns", zero_strided((1, 2**31)), ValueError, "fewer than 2^31"),
]
if np.finfo(np.longdouble).nmant > 52:
    OBJECTIVES_REFUSED.append(("long double 1/3", np.ones((2, 2), dtype=np.longdouble) / 3, ValueError,
                               "objectives.astype(np.float64)"))


@pytest.mark.parametrize("function", ["frontmark", "frontmask", "frontrank", "conepick"])
@pytest.mark.parametrize("why, given, error, words", OBJECTIVES_REFUSED, ids=[r[0] for r in OBJECTIVES_REFUSED])
def test_objectives_refused(function, why, given, error, words):
    call = {
        "frontmark": conefront.frontmark,
        "frontmask": conefront.frontmask,
        "frontrank": conefront.frontrank,
        "conepick": lambda x: conefront.conepick(x, np.zeros((2, 2)), [0, 0], [1, 1], 0.1),
    }[function]
    with pytest.raises(error) as raised:
        call(given)
    assert words in str(raised.value)


def conepick_with(**changes):
    arguments = {"objectives": BASE, "directions": np.ones_like(BASE), "ideal": [0, 0], "nadir": [3, 3],
                 "max_angle": 0.2}
    arguments.update(changes)
    return lambda: conefront.conepick(**arguments)


OTHER_REFUSED = [
    ("directions of another shape", conepick_with(directions=np.ones((4, 2))), ValueError,
     "(5, 2) needed, (4, 2) given"),
    ("directions transposed", conepick_with(directions=np.ones((2, 5))), ValueError, "(5, 2) needed"),
    ("directions complex", conepick_with(directions=np.ones((5, 2), complex)), TypeError, "directions.real"),
    ("ideal too short", conepick_with(ideal=[0]), ValueError, "2 needed, 1 given; for example objectives.min(axis=0)"),
    ("nadir too long", conepick_with(nadir=[1, 2, 3]), ValueError, "objectives.max(axis=0)"),
    ("ideal 2-D", conepick_with(ideal=[[0, 0]]), ValueError, "a 1-D array"),
    ("ideal int64, not exact", conepick_with(ideal=np.array([0, 2**53 + 1])), ValueError,
     "9007199254740993 at [1]: "),
    ("nadir of strings", conepick_with(nadir=["1", "1"]), TypeError, "nadir"),
    ("max_angle complex", conepick_with(max_angle=0.2j), TypeError, "max_angle.real"),
    ("max_angle a string", conepick_with(max_angle="0.2"), TypeError, "float(max_angle)"),
    ("max_angle an array", conepick_with(max_angle=np.array([0.1, 0.2])), TypeError, "float(max_angle)"),
    ("count NaN", lambda: conefront.frontrank(BASE, float("nan")), ValueError, "None to rank every row"),
    ("count complex", lambda: conefront.frontrank(BASE, 1j), TypeError, "count.real"),
    ("count a string", lambda: conefront.frontrank(BASE, "2"), TypeError, "int(count)"),
    ("count an array", lambda: conefront.frontrank(BASE, np.array([2])), TypeError, "int(count[0])"),
    ("frontrank without objectives", lambda: conefront.frontrank(), TypeError, "objectives"),
    ("conepick with four inputs", lambda: conefront.conepick(BASE, BASE, [0, 0], [1, 1]), TypeError, "max_angle"),
]


@pytest.mark.parametrize("why, call, error, words", OTHER_REFUSED, ids=[r[0] for r in OTHER_REFUSED])
def test_other_arguments_refused(why, call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


# (count, ranks, fronts) on BASE, whose fronts are {0, 1, 2, 4} and {3}.
COUNTS = [
    (None, [0, 0, 0, 1, 0], 2),
    (float("inf"), [0, 0, 0, 1, 0], 2),
    (5, [0, 0, 0, 1, 0], 2),
    (10**30, [0, 0, 0, 1, 0], 2),       # a Python integer beyond 64 bits
    (4, [0, 0, 0, conefront.UNRANKED, 0], 1),
    (1, [0, 0, 0, conefront.UNRANKED, 0], 1),
    (4.5, [0, 0, 0, 1, 0], 2),          # rounded up to 5
    (np.int64(4), [0, 0, 0, conefront.UNRANKED, 0], 1),
    (np.float32(0.5), [0, 0, 0, conefront.UNRANKED, 0], 1),
    (True, [0, 0, 0, conefront.UNRANKED, 0], 1),
    (0, [conefront.UNRANKED] * 5, 0),
    (-(10**30), [conefront.UNRANKED] * 5, 0),
    (float("-inf"), [conefront.UNRANKED] * 5, 0),
    (np.array(4.0), [0, 0, 0, conefront.UNRANKED, 0], 1),
]


@pytest.mark.parametrize("count, ranks, fronts", COUNTS, ids=[repr(c[0]) for c in COUNTS])
def test_count_is_read_as_the_plugin_reads_it(count, ranks, fronts):
    got, got_fronts = conefront.frontrank(BASE, count=count)
    np.testing.assert_array_equal(got, ranks)
    assert got_fronts == fronts and type(got_fronts) is int


def test_inputs_are_left_unchanged():
    x, d = BASE.copy(), np.ones_like(BASE)
    ideal, nadir = np.zeros(2), np.full(2, 3.0)
    conefront.frontmark(x), conefront.frontmask(x), conefront.frontrank(x, 2)
    conefront.conepick(x, d, ideal, nadir, 0.3)
    np.testing.assert_array_equal(x, BASE)
    np.testing.assert_array_equal(d, np.ones_like(BASE))
    np.testing.assert_array_equal(ideal, [0, 0]) and np.testing.assert_array_equal(nadir, [3, 3])
