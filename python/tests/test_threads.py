"""Calls from several Python threads at once (the interpreter lock is
released while a kernel runs) give exactly the results of the same calls made
one after another."""
import subprocess
import sys
import textwrap
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import conefront

THREADS = 8


def problems():
    rng = np.random.default_rng(23)
    out = []
    for n, m in ((3000, 2), (2000, 3), (1500, 5), (800, 10), (300, 4), (5000, 3)):
        x = rng.random((n, m))
        x[rng.random(n) < 0.01, 0] = np.nan
        x[:: 7] = x[:: 7].round(1)  # ties and duplicates
        d = rng.random((n, m))
        out.append((x, d, x.min(axis=0), x.max(axis=0)))
    return out


def results(p):
    x, d, ideal, nadir = p
    ranks, fronts = conefront.frontrank(x, x.shape[0] // 2)
    return (conefront.frontmark(x), conefront.frontmask(x), ranks, fronts, conefront.frontrank(x)[0],
            conefront.conepick(x, d, ideal, nadir, 0.15))


def test_results_identical_under_threads():
    ps = problems()
    expected = [results(p) for p in ps]
    work = [i % len(ps) for i in range(THREADS * 6)]
    with ThreadPoolExecutor(THREADS) as pool:
        got = list(pool.map(lambda i: results(ps[i]), work))
    for i, r in zip(work, got):
        for a, b in zip(r, expected[i]):
            np.testing.assert_array_equal(a, b)


def long_calls():
    """A call of each function that runs for a good part of a second."""
    rng = np.random.default_rng(24)
    front = np.abs(rng.standard_normal((400_000, 6)))
    front /= np.sqrt((front * front).sum(axis=1))[:, None]
    x = rng.random((200_000, 6))
    c, d = rng.random((20_000, 3)), rng.random((20_000, 3))
    return {
        "frontmark": lambda: conefront.frontmark(front),
        "frontmask": lambda: conefront.frontmask(front),
        "frontrank": lambda: conefront.frontrank(x),
        "conepick": lambda: conefront.conepick(c, d, c.min(axis=0), c.max(axis=0), 1.5),
    }


def test_the_lock_is_released_during_a_call():
    # With a switch interval of 1000 s the interpreter never takes the lock
    # from a running thread: the main thread can run while the worker is in
    # its call only if the call has given the lock up.
    import sys
    import threading

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    try:
        for name, call in long_calls().items():
            started, state = threading.Event(), {"done": False}

            def work():
                started.set()
                call()
                state["done"] = True

            worker = threading.Thread(target=work)
            worker.start()
            started.wait()
            during = not state["done"]
            worker.join()
            assert during, f"{name} held the interpreter lock for its whole call"
    finally:
        sys.setswitchinterval(interval)


# A child process calls one function for SECONDS while a thread keeps writing
# NaN and new values into its input; a crash is the child's death. Each
# result must still be well formed. Before the inputs were copied for the
# kernel, the sorts of frontmark and frontrank on five rows ran past their
# arrays within a second (a segmentation fault).
RACE = textwrap.dedent("""
    import sys, threading, time
    import numpy as np
    import conefront

    name, N, M, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    rng = np.random.default_rng(25)
    x, d = rng.random((N, M)), rng.random((N, M))
    ideal, nadir = np.zeros(M), np.ones(M)
    stop = False

    def write():
        r = np.random.default_rng(26)
        i = 0
        while not stop:
            rows, k = r.integers(N, size=64), r.integers(M)
            x[rows, k] = d[rows, k] = np.nan if i % 2 else r.random(64) * 2 - 0.5
            ideal[k], nadir[k] = (np.nan, np.nan) if i % 2 else (-r.random(), 1 + r.random())
            if i % 5 == 0:
                x[:] = r.random((N, M))
            i += 1

    writer = threading.Thread(target=write)
    writer.start()
    j, end, calls = np.arange(N), time.monotonic() + seconds, 0
    while time.monotonic() < end:
        if name == "frontmark":
            f = conefront.frontmark(x)
            assert ((f == j) | (f == -1)).all() and (f >= 0).any()
        elif name == "frontmask":
            assert conefront.frontmask(x).any()
        elif name == "frontrank":
            for count in (None, N // 2):
                ranks, fronts = conefront.frontrank(x, count)
                ranked = ranks != conefront.UNRANKED
                assert 1 <= fronts <= N and (ranks[ranked] >= 0).all() and (ranks[ranked] < fronts).all()
                assert ranked.sum() >= (N if count is None else count)
        else:
            p = conefront.conepick(x, d, ideal, nadir, 0.3)
            assert ((p >= -1) & (p < N)).all()
        calls += 1
    stop = True
    writer.join()
    print("ok", calls)
""")

# (function, N, M, seconds)
RACES = [
    ("frontmark", 2000, 5, 2.0),
    ("frontmask", 1000, 8, 1.0),
    ("frontrank", 1000, 5, 1.5),
    ("frontrank", 300, 5, 0.5),
    ("conepick", 2000, 3, 1.0),
]


@pytest.mark.parametrize("name, N, M, seconds", RACES, ids=[f"{r[0]}-{r[1]}x{r[2]}" for r in RACES])
def test_another_thread_writing_the_input_never_breaks_a_call(name, N, M, seconds):
    done = subprocess.run([sys.executable, "-c", RACE, name, str(N), str(M), str(seconds)], capture_output=True,
                          text=True, timeout=300)
    assert done.returncode == 0 and done.stdout.startswith("ok"), (done.returncode, done.stdout + done.stderr)
