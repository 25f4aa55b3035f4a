"""Calls from several Python threads at once (the interpreter lock is
released while a kernel runs) give exactly the results of the same calls made
one after another."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np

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
