// What help() shows for each function. The first lines are the signature in
// the form inspect.signature reads from a compiled function.
#ifndef CONEFRONT_PYTHON_DOCSTRINGS_H
#define CONEFRONT_PYTHON_DOCSTRINGS_H

// Expands to string literals only, with no semicolon, so the compiler joins it to the literals on
// either side where it is used. Each line but the last needs its backslash as the final character,
// and the closing \n lets the next piece start on a fresh line. An edit here changes the help of
// frontmark, frontmask, frontrank and conepick together, and conepick's directions entry leans on
// the same conversion rules. The exactness rule bites above 2^53: an int64 of 9007199254740992
// converts, while 9007199254740993 has no float64 and raises ValueError.
#define CONEFRONT_OBJECTIVES_DOC                                                                                      \
    "objectives : array_like of shape (N, M)\n"                                                                       \
    "    One solution per row, one objective per column; objectives are\n"                                            \
    "    minimised. A C-contiguous float64 array is copied as it is. Other\n"                                         \
    "    real arrays (float32, float16, integers, bool; Fortran order,\n"                                             \
    "    strided views, other byte orders; lists) are converted to float64\n"                                         \
    "    once. Complex, object, string and masked arrays are refused\n"                                               \
    "    (TypeError), and so are int64, uint64 or long double values that\n"                                          \
    "    float64 cannot hold exactly, arrays that are not 2-D and 2^31 or\n"                                          \
    "    more rows or columns (ValueError): every message says the fix.\n"

// Spliced into frontmark and frontrank; frontmask points to frontmark for it. It is the rule of
// reference::dominates, which counts ordered comparisons: (1, 2) dominates (1, 3) because both
// values are no larger and one is smaller, whereas for two equal rows all M counts match in both
// directions and the test fails. A NaN satisfies neither comparison, so the count can't reach M.
// With M = 0 both counts are 0, and 0 < 0 is false, hence a single front. conepick leaves this
// text out because it replaces rows by a different rule.
#define CONEFRONT_DOMINANCE_DOC                                                                                       \
    "A row dominates another when it is no larger in every objective and\n"                                           \
    "smaller in at least one. Values are compared exactly, with no\n"                                                 \
    "tolerance; +0 equals -0 and the infinities are ordinary values; equal\n"                                         \
    "rows do not dominate each other, so duplicates share a front; a row\n"                                           \
    "holding a NaN is never dominated and dominates nothing, so it is in the\n"                                       \
    "first front. With no columns (M = 0) every row is in the first front.\n"                                         \
    "Only comparisons decide, so results are the same on every platform.\n"

// Shared by frontmark, frontrank and conepick, so it has to hold for all three. It describes two
// modes that belong together: with a private copy the lock can be dropped, since no other thread
// can change values between two comparisons; when the copy can't be allocated the lock is kept
// instead, which holds off Python code but not a NumPy loop already running without it. A change
// to when the lock is released or the input copied must be matched here.
#define CONEFRONT_THREADS_DOC                                                                                         \
    "The interpreter lock is released while the kernel runs, so calls from\n"                                          \
    "several threads run at the same time. The kernel reads a copy of each\n"                                          \
    "input taken before it (or the converted array), never the caller's\n"                                             \
    "memory, so another thread may write an input during a call: the result\n"                                         \
    "is then that of the values as copied. The copy adds one pass over the\n"                                          \
    "input: at 10^5 to 10^6 rows up to 0.35 of frontmark's time with two\n"                                            \
    "objectives, 0.25 with three and 0.15 with five, under 0.05 for\n"                                                 \
    "frontrank. Where memory for the copy cannot be had, the kernel reads the\n"                                       \
    "input in place and the call keeps the lock: no Python code can then\n"                                            \
    "write the input, but a NumPy operation already writing it in another\n"                                           \
    "thread (NumPy releases the lock in its loops) could.\n"

// CPython splits the signature off only if the text begins with the function's own name and an
// opening parenthesis, and the signature is closed by ")", a line "--" and an empty line;
// otherwise help() shows it all as plain text. The slash makes the argument positional-only.
// Entries are 0-based, where the reference kernel stores i + 1, so row 0 marks itself with 0 and
// the filter has to be >= 0. In the example (0.5, 0.5) is smaller than (0.6, 0.6) in both
// objectives, so row 2 gets -1. Used directly as a NumPy index, that -1 would pick the last row.
static const char FRONTMARK_DOC[] =
    "frontmark(objectives, /)\n"
    "--\n"
    "\n"
    "The first non-dominated front: for every row, its own row number when\n"
    "no other row Pareto-dominates it, else -1.\n"
    "\n"
    "Parameters\n"
    "----------\n" CONEFRONT_OBJECTIVES_DOC
    "\n"
    "Returns\n"
    "-------\n"
    "front : ndarray of shape (N,), int32\n"
    "    front[j] == j (0-based) when no other row dominates row j, and -1\n"
    "    when one does. front[front >= 0] are the rows of the first front,\n"
    "    in increasing order.\n"
    "\n" CONEFRONT_DOMINANCE_DOC "\n" CONEFRONT_THREADS_DOC
    "\n"
    "Beside MATLAB's frontmark\n"
    "-------------------------\n"
    "    MATLAB / Octave                    Python\n"
    "    objectives M x N, one per column   (N, M), one solution per row\n"
    "    front(j) == j, 1-based             front[j] == j, 0-based\n"
    "    -1 for a dominated candidate       -1 (the same)\n"
    "    N x 1 int32 column                 (N,) int32 array\n"
    "    full real double only              real arrays converted once\n"
    "    warns when the shape looks         no such warning\n"
    "      transposed\n"
    "\n"
    "Example\n"
    "-------\n"
    ">>> conefront.frontmark([[0.1, 0.9], [0.5, 0.5], [0.6, 0.6]])\n"
    "array([ 0,  1, -1], dtype=int32)\n"
    "\n"
    "See also frontmask (the same as a boolean mask) and frontrank.\n";

// The mask must come from >= 0, because a kept row 0 holds the entry 0; the > 0 quoted for MATLAB
// works there since its entries start at 1. Dominance and threading are given by reference to
// frontmark, so those sections have to stay in that text.
static const char FRONTMASK_DOC[] =
    "frontmask(objectives, /)\n"
    "--\n"
    "\n"
    "The first non-dominated front as a boolean mask: True for every row\n"
    "that no other row Pareto-dominates. frontmask(x) equals\n"
    "frontmark(x) >= 0; objectives[frontmask(objectives)] are the values of\n"
    "the first front, in row order.\n"
    "\n"
    "Parameters\n"
    "----------\n" CONEFRONT_OBJECTIVES_DOC
    "\n"
    "Returns\n"
    "-------\n"
    "mask : ndarray of shape (N,), bool\n"
    "\n"
    "Dominance, NaN, duplicates and threads as for frontmark. MATLAB's\n"
    "frontmark has no such form: there, frontmark(objectives) > 0.\n"
    "\n"
    "Example\n"
    "-------\n"
    ">>> conefront.frontmask([[0.1, 0.9], [0.5, 0.5], [0.6, 0.6]])\n"
    "array([ True,  True, False])\n";

// There is no slash, so count may be passed by name. Tracing the example with count = 4: rows 0, 1
// and 2 form front 0, and 3 ranked rows are too few; (2, 2) is then dominated by no unranked row
// and forms front 1, which makes 4 and stops, leaving (3, 3) at UNRANKED. A count of 3 would have
// stopped with fronts = 1. The reference numbers fronts from 1, so its ranks are one higher, yet
// the unranked value and the returned number of fronts are the same in both numberings.
static const char FRONTRANK_DOC[] =
    "frontrank(objectives, count=None)\n"
    "--\n"
    "\n"
    "The number of the non-dominated front of every row, counted from 0,\n"
    "and the number of fronts ranked.\n"
    "\n"
    "Parameters\n"
    "----------\n" CONEFRONT_OBJECTIVES_DOC
    "count : int or float, optional\n"
    "    Stop early: whole fronts are ranked in order, and ranking stops\n"
    "    after the first front that brings the number of ranked rows to at\n"
    "    least count. None (the default), inf or count >= N ranks every row;\n"
    "    count <= 0 ranks none; a fraction is rounded up. NaN is refused\n"
    "    (ValueError).\n"
    "\n"
    "Returns\n"
    "-------\n"
    "ranks : ndarray of shape (N,), int32\n"
    "    ranks[j] is the front that holds row j: front 0 is the set of rows\n"
    "    that no other row dominates (exactly those that frontmark keeps),\n"
    "    front k + 1 the set of rows that no row outside fronts 0 to k\n"
    "    dominates. Rows that an early stop leaves unranked hold\n"
    "    conefront.UNRANKED (2**31 - 1, the largest int32), so that\n"
    "    ranks < k selects fronts 0 to k - 1 and sorting by rank puts them\n"
    "    last.\n"
    "fronts : int\n"
    "    The number of fronts ranked (0 when N = 0 or count <= 0): the\n"
    "    last front ranked is ranks == fronts - 1, and every ranked row has\n"
    "    ranks < fronts.\n"
    "\n" CONEFRONT_DOMINANCE_DOC "\n" CONEFRONT_THREADS_DOC
    "\n"
    "Beside MATLAB's frontrank\n"
    "-------------------------\n"
    "    MATLAB / Octave                    Python\n"
    "    objectives M x N, one per column   (N, M), one solution per row\n"
    "    ranks from 1 (front 1 first)       ranks from 0 (front 0 first)\n"
    "    unranked: intmax('int32')          UNRANKED, the same value\n"
    "    [ranks, fronts]: fronts optional   always the pair (ranks, fronts)\n"
    "    fronts: number of the last front   fronts: the same value, the\n"
    "                                         number of fronts ranked\n"
    "    count Inf ranks all                None (or inf) ranks all\n"
    "    N x 1 int32 column                 (N,) int32 array\n"
    "\n"
    "Example\n"
    "-------\n"
    ">>> objectives = np.array([[0, 3], [1, 1], [3, 0], [2, 2], [3, 3]])\n"
    ">>> ranks, fronts = conefront.frontrank(objectives, 4)\n"
    ">>> ranks      # front 0 holds 3 rows, front 1 brings them to 4: stop\n"
    "array([         0,          0,          0,          1, 2147483647], dtype=int32)\n"
    ">>> fronts\n"
    "2\n"
    "\n"
    "In an NSGA-II-style survival of mu rows, ranks < fronts - 1 are the rows\n"
    "of the fronts that fit whole, ranks == fronts - 1 those of the last front\n"
    "to choose from.\n";

// The pick depends on row order, since each row is compared only with the one currently held. In
// the example the outer rows lie about 0.11 radians from their axes and 0.67 from the diagonal, so
// at 0.2 each direction sees one row. At 0.7 direction (1, 1) would see all three: row 0 is held
// first, row 1 replaces it by being nearer, and row 2, smaller in one objective but farther away,
// does not.
static const char CONEPICK_DOC[] =
    "conepick(objectives, directions, ideal, nadir, max_angle)\n"
    "--\n"
    "\n"
    "For every reference direction, the row that it selects inside the cone\n"
    "of half-angle max_angle around it, or -1 when no row lies in the cone.\n"
    "\n"
    "Objective space is normalised so that ideal maps to 0 and nadir to 1 in\n"
    "every objective. Scanning the rows in order, a direction keeps the first\n"
    "row inside its cone and replaces it by a later one that is smaller in\n"
    "every objective or, when it is smaller in some objectives only, lies\n"
    "nearer to the direction's line. Every sum and product is rounded in a\n"
    "fixed order, so results are the same bits on every platform.\n"
    "\n"
    "Parameters\n"
    "----------\n" CONEFRONT_OBJECTIVES_DOC
    "directions : array_like of shape (N, M)\n"
    "    One reference direction per row, as many as objectives has rows,\n"
    "    converted as objectives is. Any length, any signs; a zero direction\n"
    "    gets -1.\n"
    "ideal, nadir : array_like of shape (M,)\n"
    "    One value per objective, for example objectives.min(axis=0) and\n"
    "    objectives.max(axis=0).\n"
    "max_angle : float\n"
    "    The cone's half-angle in radians, one for every direction.\n"
    "\n"
    "Returns\n"
    "-------\n"
    "picks : ndarray of shape (N,), int32\n"
    "    picks[i] is the row (0-based) that direction i selects, or -1.\n"
    "\n" CONEFRONT_THREADS_DOC
    "\n"
    "Beside MATLAB's conepick\n"
    "------------------------\n"
    "    MATLAB / Octave                    Python\n"
    "    objectives, directions M x N,      (N, M), one per row\n"
    "      one per column\n"
    "    picks(i): 1-based column, or -1    picks[i]: 0-based row, or -1\n"
    "    directions: at least M*N values    directions of shape (N, M)\n"
    "      read in memory order (warns)       exactly, else ValueError\n"
    "    ideal, nadir: at least M values    shape (M,) exactly\n"
    "    maxAngle                           max_angle\n"
    "    N x 1 int32 column                 (N,) int32 array\n"
    "\n"
    "Example\n"
    "-------\n"
    ">>> objectives = np.array([[0.1, 0.9], [0.5, 0.5], [0.9, 0.1]])\n"
    ">>> directions = np.array([[0, 1], [1, 1], [1, 0]])\n"
    ">>> conefront.conepick(objectives, directions, [0, 0], [1, 1], 0.2)\n"
    "array([0, 1, 2], dtype=int32)\n";

// Takes the counts, not an array. The two limits cross where three times the input passes 256 MiB,
// at about 11.2 million float64 values: 10^6 rows of 5 columns are 40 MB, so there the 256 MiB
// limit applies. The extra for frontmask is one int32 per row, 4,000,000 bytes at 10^6 rows, and
// has to be added by the caller.
static const char FRONTMARK_SCRATCH_BYTES_DOC[] =
    "frontmark_scratch_bytes(n, m, /)\n"
    "--\n"
    "\n"
    "The bytes of scratch memory that frontmark (and frontmask) take for an\n"
    "array of n rows and m columns, besides the input and the result: the\n"
    "kernel's advice for those counts, 0 where it runs without (few rows,\n"
    "one column) and at most the larger of 256 MiB and three times the\n"
    "input's bytes. A call that cannot have it runs\n"
    "without it, with the same result, so this is for planning memory, not\n"
    "a requirement. frontmask takes 4 * n bytes more for the kernel's\n"
    "entries.\n"
    "\n"
    ">>> conefront.frontmark_scratch_bytes(1, 3)\n"
    "0\n";

// The figure depends on n and m alone, so an early stop through count doesn't lower it. Unlike the
// text for frontmark, this one promises no upper limit, and it warns that running without the
// memory costs much time on large inputs.
static const char FRONTRANK_SCRATCH_BYTES_DOC[] =
    "frontrank_scratch_bytes(n, m, /)\n"
    "--\n"
    "\n"
    "The bytes of scratch memory that frontrank takes for an array of n rows\n"
    "and m columns, besides the input and the result; 0 where it has no\n"
    "path with scratch. A call that cannot have it runs without it, with the\n"
    "same result (much more slowly on large inputs).\n"
    "\n"
    ">>> conefront.frontrank_scratch_bytes(1, 3)\n"
    "0\n";

#endif
