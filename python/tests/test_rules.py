"""The dominance rules (NaN, duplicates, signed zeros, infinities, no
tolerance) and the edge sizes, as tables: one case a line, rows given as
tuples of their objective values."""
import numpy as np
import pytest

import conefront

NaN, Inf = float("nan"), float("inf")
U = conefront.UNRANKED

# (why, rows, frontmark's result)
FRONTS = [
    ("equal rows keep each other", [(1, 2, 3), (1, 2, 3)], [0, 1]),
    ("a third row dominates both equal rows", [(1, 2, 3), (1, 2, 3), (0, 2, 3)], [-1, -1, 2]),
    ("one objective, all equal", [(4,), (4,), (4,)], [0, 1, 2]),
    ("larger in one, equal elsewhere", [(1, 2, 3), (1, 2.5, 3)], [0, -1]),
    ("a trade-off", [(0, 1), (1, 0)], [0, 1]),
    ("a NaN row is never dominated", [(0, 0), (NaN, 5)], [0, 1]),
    ("a NaN row dominates nothing", [(1, 1), (0, NaN)], [0, 1]),
    ("all NaN beside a chain", [(NaN, NaN), (1, 1), (2, 2)], [0, 1, -1]),
    ("NaN with -inf", [(NaN, -Inf), (0, 0), (1, 1)], [0, 1, -1]),
    ("-inf is an ordinary value", [(-Inf, 5), (-Inf, 6)], [0, -1]),
    ("equal infinities", [(Inf, 0), (Inf, 0)], [0, 1]),
    ("inf above the largest double", [(Inf,), (1e308,)], [-1, 1]),
    ("-0 equals +0", [(-0.0, 1), (0.0, 1)], [0, 1]),
    ("-0 is no smaller than +0", [(-0.0, 1), (0.0, 0.5)], [-1, 1]),
    ("no tolerance", [(1.0,), (np.nextafter(1.0, 2.0),)], [0, -1]),
    ("a dominated dominator", [(2, 2), (1, 1), (0, 0)], [-1, -1, 2]),
    ("duplicates both dominated", [(0, 0), (1, 1), (1, 1)], [0, -1, -1]),
    ("one objective", [(3,), (1,), (1,), (2,)], [-1, 1, 2, -1]),
    ("a staircase and one behind it", [(0, 3), (1, 1), (3, 0), (2, 2)], [0, 1, 2, -1]),
    ("one row, NaN", [(NaN, NaN)], [0]),
]


@pytest.mark.parametrize("why, rows, expected", FRONTS, ids=[f[0] for f in FRONTS])
def test_first_front_rules(why, rows, expected):
    x = np.array(rows, dtype=float)
    np.testing.assert_array_equal(conefront.frontmark(x), expected)
    np.testing.assert_array_equal(conefront.frontmask(x), np.array(expected) >= 0)
    # frontrank's front 0 is exactly frontmark's front.
    ranks, fronts = conefront.frontrank(x)
    np.testing.assert_array_equal(ranks == 0, np.array(expected) >= 0)


@pytest.mark.parametrize("M", [1, 2, 3, 5, 8, 15])
def test_every_objective_takes_part(M):
    for k in range(M):
        for value, expected in ((1.0, [0, -1]), (-1.0, [-1, 1]), (NaN, [0, 1])):
            x = np.zeros((2, M))
            x[1, k] = value
            np.testing.assert_array_equal(conefront.frontmark(x), expected, err_msg=f"M={M} k={k} {value}")


# (why, rows, count, ranks, fronts)
RANKS = [
    ("a chain", [(2, 2), (1, 1), (0, 0)], None, [2, 1, 0], 3),
    ("duplicates share a front", [(1, 1), (0, 0), (1, 1), (2, 2)], None, [1, 0, 1, 2], 3),
    ("NaN rows are in front 0", [(1, 1), (NaN, 9), (0, 0)], None, [1, 0, 0], 2),
    ("-0 and +0 share a front", [(-0.0, 1), (0.0, 1), (1, 2)], None, [0, 0, 1], 2),
    ("a stop after the front that reaches count", [(2, 2), (1, 1), (0, 0), (0, 0)], 3, [U, 1, 0, 0], 2),
    ("a stop inside front 0 ranks it whole", [(0, 1), (1, 0), (2, 2)], 1, [0, 0, U], 1),
]


@pytest.mark.parametrize("why, rows, count, ranks, fronts", RANKS, ids=[r[0] for r in RANKS])
def test_rank_rules(why, rows, count, ranks, fronts):
    got, got_fronts = conefront.frontrank(np.array(rows, dtype=float), count)
    np.testing.assert_array_equal(got, ranks)
    assert got_fronts == fronts


# (why, shape): sizes where no value, or no comparison, is read.
EDGES = [("no rows", (0, 3)), ("no rows, no columns", (0, 0)), ("no columns", (4, 0)), ("one row", (1, 3))]


@pytest.mark.parametrize("why, shape", EDGES, ids=[e[0] for e in EDGES])
def test_edge_sizes(why, shape):
    N, M = shape
    x = np.full(shape, NaN)
    everyone = np.arange(N, dtype=np.int32)
    front = conefront.frontmark(x)
    assert front.dtype == np.int32 and front.shape == (N,)
    np.testing.assert_array_equal(front, everyone)
    ranks, fronts = conefront.frontrank(x)
    np.testing.assert_array_equal(ranks, np.zeros(N))
    assert fronts == (1 if N else 0)
    picks = conefront.conepick(x, np.ones(shape), np.zeros(M), np.ones(M), 1.0)
    assert picks.dtype == np.int32 and picks.shape == (N,)


# (why, rows, directions, ideal, nadir, max_angle, picks)
CONES = [
    ("one per cone", [(0.1, 0.9), (0.5, 0.5), (0.9, 0.1)], [(0, 1), (1, 1), (1, 0)], [0, 0], [1, 1], 0.2, [0, 1, 2]),
    ("no row in a cone gives -1", [(0.1, 0.9), (0.9, 0.1)], [(1, 1), (0, 1)], [0, 0], [1, 1], 0.2, [-1, 0]),
    ("a zero direction gives -1", [(0.5, 0.5), (0.4, 0.4)], [(0, 0), (1, 1)], [0, 0], [1, 1], 0.5, [-1, 1]),
    ("a later row better in all replaces", [(0.6, 0.6), (0.5, 0.5)], [(1, 1), (1, 1)], [0, 0], [1, 1], 0.3, [1, 1]),
    ("a later row worse in all does not", [(0.5, 0.5), (0.6, 0.6)], [(1, 1), (1, 1)], [0, 0], [1, 1], 0.3, [0, 0]),
    ("a NaN row lies in no cone", [(NaN, 0.5), (0.5, 0.5)], [(1, 1), (1, 1)], [0, 0], [1, 1], 0.3, [1, 1]),
    ("equal ideal and nadir: no candidate", [(0.5, 0.5)], [(1, 1)], [0, 0], [0, 1], 1.0, [-1]),
]


@pytest.mark.parametrize("why, rows, directions, ideal, nadir, angle, picks", CONES, ids=[c[0] for c in CONES])
def test_cone_rules(why, rows, directions, ideal, nadir, angle, picks):
    got = conefront.conepick(np.array(rows, float), np.array(directions, float), ideal, nadir, angle)
    np.testing.assert_array_equal(got, picks)
