"""conefront.dask.first_front against one frontmark call on the whole
archive: on a LocalCluster of worker processes (loopback only) for Dask
arrays and lists, split in many ways; its refusals; a worker killed during a
run; and the local route where Dask is not installed."""
import os
import signal
import subprocess
import sys
import time
import uuid

import numpy as np
import pytest

import conefront
import conefront.dask as cfd
from test_rules import FRONTS

try:
    import cloudpickle
    import dask
    import dask.array as da
    import distributed
except ImportError:
    dask = None

needs_dask = pytest.mark.skipif(dask is None, reason="Dask is not installed (Debian python3-dask, python3-distributed)")
NaN, Inf = float("nan"), float("inf")


def whole(x):
    """What one frontmark call on the whole archive gives."""
    rows = np.flatnonzero(conefront.frontmark(x) >= 0)
    return rows, np.asarray(x[rows], dtype=np.float64)


def assert_same_front(got, x):
    rows, values = got
    expected_rows, expected_values = whole(x)
    assert rows.dtype == np.int64 and values.dtype == np.float64
    assert values.shape == (len(rows), x.shape[1])
    np.testing.assert_array_equal(rows, expected_rows)
    # Bit for bit, NaN and -0 included.
    assert values.tobytes() == expected_values.tobytes()


def archive(kind, n, rng):
    """Archives whose fronts stress the merges in different ways."""
    if kind == "uniform3":  # heavily dominated: a front of a few dozen
        return rng.random((n, 3))
    if kind == "one dominates all":  # one survivor; every other set empties
        x = rng.random((n, 4))
        x[n // 2] = -1
        return x
    if kind == "all non-dominated":  # every row survives every merge
        t = rng.permutation(n).astype(float)
        return np.column_stack([t, -t])
    if kind == "simplex5":  # large front in five objectives
        x = rng.random((n, 5))
        return x / x.sum(axis=1, keepdims=True)
    if kind == "few values":  # duplicates everywhere, on the front too
        return rng.integers(0, 3, size=(n, 3)).astype(float)
    if kind == "NaN rows":  # NaN rows that would dominate others if read as numbers
        x = rng.random((n, 3))
        picked = rng.choice(n, n // 10, replace=False)
        x[picked, rng.integers(0, 3, len(picked))] = NaN
        x[picked[: len(picked) // 2]] = np.where(np.isnan(x[picked[: len(picked) // 2]]), NaN, -Inf)
        return x
    if kind == "one objective":
        return rng.integers(0, 4, size=(n, 1)).astype(float)
    if kind == "signed zeros":
        return rng.choice([-0.0, 0.0, 1.0], size=(n, 2))
    if kind == "no objectives":  # nothing to compare: every row kept
        return np.empty((n, 0))
    raise ValueError(kind)


KINDS = ["uniform3", "one dominates all", "all non-dominated", "simplex5", "few values", "NaN rows",
         "one objective", "signed zeros", "no objectives"]


def random_chunks(n, rng, parts):
    """A random split of n rows into `parts` chunks, some of them empty."""
    cuts = np.sort(rng.integers(0, n + 1, parts - 1))
    return tuple(np.diff(np.concatenate([[0], cuts, [n]])).tolist())


# Rows of a hand-made archive whose front depends on every rule at once, with
# each chunk of one row: equal rows in different chunks both kept, a NaN
# row with -inf that would otherwise dominate all, a dominated row whose
# dominator lies in a later chunk.
BORDERS = np.array([(2, 2), (1, 1), (NaN, 0), (1, 1), (0, NaN), (0.5, 3), (-Inf, NaN), (1, 1), (3, 0.5),
                    (0, 3), (1, 1)])
BORDERS_FRONT = [1, 2, 3, 4, 6, 7, 8, 9, 10]


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    if dask is None:
        pytest.skip("Dask is not installed (Debian python3-dask, python3-distributed)")
    # The test module's own functions (the gated block below) travel by value.
    cloudpickle.register_pickle_by_value(sys.modules[__name__])
    with dask.config.set({"distributed.worker.memory.spill": False, "distributed.worker.memory.target": False}):
        with distributed.LocalCluster(n_workers=3, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address="127.0.0.1:0", memory_limit="1GiB",
                                      local_directory=tmp_path_factory.mktemp("workers")) as cluster:
            with distributed.Client(cluster) as c:
                yield c


@needs_dask
@pytest.mark.parametrize("kind", KINDS)
def test_random_splits_on_the_cluster(client, kind):
    rng = np.random.default_rng(KINDS.index(kind))
    n = 3000
    x = archive(kind, n, rng)
    assert_same_front(cfd.first_front(da.from_array(x, chunks=(n, x.shape[1]))), x)
    for parts, split_every in ((7, 2), (40, 3), (120, 8)):
        chunks = random_chunks(n, rng, parts)
        assert_same_front(cfd.first_front(da.from_array(x, chunks=(chunks, x.shape[1])), split_every=split_every), x)


@needs_dask
@pytest.mark.parametrize("split_every", [2, 3, 16])
def test_chunks_of_one_row_and_empty_chunks(client, split_every):
    rng = np.random.default_rng(split_every)
    for x in (BORDERS, archive("few values", 200, rng), archive("NaN rows", 200, rng)):
        n = x.shape[0]
        assert_same_front(cfd.first_front(da.from_array(x, chunks=(1, x.shape[1])), split_every=split_every), x)
        # Empty chunks first, last and between every pair of rows.
        empties = (0,) + sum(((1, 0) for _ in range(n)), ())
        assert_same_front(cfd.first_front(da.from_array(x, chunks=(empties, x.shape[1])), split_every=split_every),
                          x)
    np.testing.assert_array_equal(whole(BORDERS)[0], BORDERS_FRONT)


@needs_dask
@pytest.mark.filterwarnings("ignore:Running on a single-machine scheduler")  # beside the client, on purpose
@pytest.mark.parametrize("why, rows, expected", FRONTS, ids=[f[0] for f in FRONTS])
def test_the_rules_hold_across_blocks(why, rows, expected):
    # Each row its own block, on Dask's scheduler in this thread.
    x = np.array(rows, dtype=float)
    got, _ = cfd.first_front([x[j:j + 1] for j in range(len(x))], split_every=2, scheduler="synchronous")
    np.testing.assert_array_equal(got, [j for j in expected if j >= 0])


@needs_dask
def test_inputs_other_than_one_dask_array(client, tmp_path):
    rng = np.random.default_rng(7)
    x = archive("simplex5", 2000, rng)
    chunks = random_chunks(len(x), rng, 9)
    parts = np.split(x, np.cumsum(chunks)[:-1])
    files = []
    for i, part in enumerate(parts):
        files.append(tmp_path / f"part{i}.npy")
        np.save(files[-1], part)
    assert_same_front(cfd.first_front(parts), x)
    assert_same_front(cfd.first_front([str(f) for f in files]), x)
    assert_same_front(cfd.first_front(files[:4] + parts[4:], split_every=2), x)
    # Chunked along the objectives too, and another dtype (read as frontmark reads it).
    assert_same_front(cfd.first_front(da.from_array(x, chunks=(300, 2))), x)
    y = rng.integers(-5, 5, size=(500, 3)).astype(np.int32)
    assert_same_front(cfd.first_front(da.from_array(y, chunks=(37, 3))), y)
    # No rows at all.
    assert_same_front(cfd.first_front(da.zeros((0, 3), chunks=(1, 3))), np.zeros((0, 3)))
    assert_same_front(cfd.first_front([np.zeros((0, 3))] * 3), np.zeros((0, 3)))
    # compute=False gives a Delayed that the client computes.
    delayed = cfd.first_front(da.from_array(x, chunks=(100, 5)), compute=False)
    assert_same_front(client.compute(delayed).result(), x)
    assert all(k.startswith("conefront-") for k in dict(delayed.dask) if isinstance(k, str))


@needs_dask
@pytest.mark.parametrize("call, error, message", [
    (lambda: cfd.first_front(da.zeros((4, 2), dtype=complex)), TypeError, "real numbers"),
    (lambda: cfd.first_front(da.zeros(4)), ValueError, "2-D"),
    (lambda: cfd.first_front(np.zeros((4, 2)).tolist()), TypeError, "not list"),
    (lambda: cfd.first_front([]), ValueError, "empty"),
    (lambda: cfd.first_front([np.zeros((2, 2)), np.zeros((2, 3))]), ValueError, "same number of objectives"),
    (lambda: cfd.first_front([np.full((2, 2), 2**53 + 1, dtype=np.int64)]), ValueError, "cannot hold exactly"),
    (lambda: cfd.first_front([np.zeros((2, 2))], split_every=1), ValueError, "split_every"),
    (lambda: cfd.first_front([np.zeros((2, 2))], memory_limit=-1), ValueError, "memory_limit"),
], ids=["complex", "1-D", "list of lists", "no blocks", "objectives differ", "int64 not exact", "split_every 1",
        "negative limit"])
def test_refusals(call, error, message):
    with pytest.raises(error, match=message):
        call()


@needs_dask
def test_a_merge_that_does_not_fit_is_refused(client):
    rng = np.random.default_rng(3)
    x = archive("all non-dominated", 2000, rng)
    d = da.from_array(x, chunks=(500, 2))  # one merge of all 2000 rows
    need = cfd.merge_bytes(2000, 2)
    assert need > 2 * 2000 * 24
    with pytest.raises(cfd.FrontTooLarge, match="merging 2,000 surviving rows of 2 objectives"):
        cfd.first_front(d, memory_limit=need - 1)
    assert_same_front(cfd.first_front(d, memory_limit=need), x)


@needs_dask
def test_a_merge_larger_than_the_worker_is_refused(tmp_path):
    # One worker with a limit of 300 MiB; its final merge of 5 * 10^6 rows
    # (each survives) needs more than that, whatever the worker holds. The
    # nanny's restart is off, so that a worker that runs larger (as under the
    # sanitizers) is not restarted before the merge refuses.
    n = 5_000_000
    t = da.arange(n, chunks=n // 4, dtype=np.float64)
    x = da.stack([t, -t], axis=1)
    assert cfd.merge_bytes(n, 2) > 300 << 20
    memory = {f"distributed.worker.memory.{kind}": False for kind in ("spill", "target", "pause", "terminate")}
    with dask.config.set(memory):
        with distributed.LocalCluster(n_workers=1, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address="127.0.0.1:0", memory_limit="300MiB",
                                      local_directory=tmp_path) as cluster:
            with distributed.Client(cluster):
                with pytest.raises(cfd.FrontTooLarge, match=r"merging 5,000,000 surviving rows .* is left"):
                    cfd.first_front(x)


@needs_dask
@pytest.mark.filterwarnings("ignore:Running on a single-machine scheduler")  # beside the client, on purpose
def test_progress_as_dask_reports_it(client, capsys):
    import io

    from dask.diagnostics import ProgressBar

    x = archive("uniform3", 5000, np.random.default_rng(2))
    d = da.from_array(x, chunks=(250, 3))
    # Dask's local scheduler and its progress bar.
    out = io.StringIO()
    with ProgressBar(out=out, dt=0.001):
        got = cfd.first_front(d, scheduler="threads")
    assert_same_front(got, x)
    assert "100% Completed" in out.getvalue()
    # The cluster's progress bar, on the future of the whole front.
    future = client.compute(cfd.first_front(d, split_every=3, compute=False))
    distributed.progress(future, notebook=False)
    assert "100% Completed" in capsys.readouterr().out
    assert_same_front(future.result(), x)


def _gated(x, gate):
    # The last block waits until the test lets it go.
    if gate is not None:
        distributed.Event(gate).wait()
    return x


def _task_states(dask_scheduler):
    return {str(key): task.state for key, task in dask_scheduler.tasks.items()}


def _times_computed(dask_scheduler):
    # How often each key reached memory, from the scheduler's log of transitions.
    counts = {}
    for key, _, finish, *_ in dask_scheduler.transition_log:
        if finish == "memory":
            counts[str(key)] = counts.get(str(key), 0) + 1
    return counts


@needs_dask
def test_a_worker_killed_during_a_run(client):
    rng = np.random.default_rng(11)
    x = archive("simplex5", 4000, rng)
    gate = "conefront-test-gate-" + uuid.uuid4().hex
    size = 100
    gated = dask.delayed(_gated)(x[-size:], gate)
    blocks = [da.from_array(x[i:i + size], chunks=(size, 5)) for i in range(0, len(x) - size, size)]
    blocks.append(da.from_delayed(gated, shape=(size, 5), dtype=float))
    future = client.compute(cfd.first_front(da.concatenate(blocks), split_every=4, compute=False))
    # Wait until everything but the gated block's chain has run.
    deadline = time.monotonic() + 60
    while True:
        states = client.run_on_scheduler(_task_states)
        running = [k for k, s in states.items() if s in ("processing", "queued", "no-worker")]
        held = [k for k, s in states.items() if s == "memory" and "conefront-merge" in k]
        if running == [str(gated.key)] and held:
            break
        assert time.monotonic() < deadline, "the run did not reach the gated block"
        time.sleep(0.05)
    # Kill, without warning, a worker that holds merged survivors the run still needs.
    who_has = client.who_has()
    runner = client.run_on_scheduler(lambda dask_scheduler: dask_scheduler.tasks[gated.key].processing_on.address)
    holders = {w for k in held for w in who_has.get(k, ())} - {runner}
    assert holders, "no worker but the gated one holds survivors"
    victim = sorted(holders)[0]
    lost = [k for k in held if victim in who_has.get(k, ())]
    pid = client.run(os.getpid, workers=[victim])[victim]
    os.kill(pid, signal.SIGKILL)
    deadline = time.monotonic() + 60
    while victim in client.scheduler_info()["workers"]:
        assert time.monotonic() < deadline, "the scheduler did not notice the killed worker"
        time.sleep(0.05)
    distributed.Event(gate).set()
    assert_same_front(future.result(timeout=120), x)
    # The survivors lost with the worker were computed again.
    computed = client.run_on_scheduler(_times_computed)
    assert all(computed.get(k, 0) >= 2 for k in lost), {k: computed.get(k) for k in lost}


def test_without_dask(tmp_path):
    # A fresh interpreter in which Dask cannot be imported: the package
    # imports and runs lists block after block here.
    rng = np.random.default_rng(5)
    x = archive("NaN rows", 3000, rng)
    parts = np.split(x, np.cumsum(random_chunks(len(x), rng, 30))[:-1])
    for i, part in enumerate(parts):
        np.save(tmp_path / f"part{i:02d}.npy", part)
    np.save(tmp_path / "whole.npy", x)
    expected_rows, expected_values = whole(x)
    np.save(tmp_path / "expected_rows.npy", expected_rows)
    np.save(tmp_path / "expected_values.npy", expected_values)
    script = """
import sys
sys.modules["dask"] = sys.modules["distributed"] = None
from pathlib import Path
import numpy as np
import conefront.dask as cfd
folder = Path(sys.argv[1])
files = sorted(folder.glob("part*.npy"))
rows, values = np.load(folder / "expected_rows.npy"), np.load(folder / "expected_values.npy")
for split_every in (2, 3, 8, 64):
    for blocks in (files, [np.load(f) for f in files], [np.load(folder / "whole.npy")]):
        got_rows, got_values = cfd.first_front(blocks, split_every=split_every)
        assert np.array_equal(got_rows, rows) and got_values.tobytes() == values.tobytes(), split_every
try:
    cfd.first_front(files, compute=False)
except TypeError as e:
    assert "need Dask" in str(e)
else:
    raise AssertionError("compute=False without Dask")
print("ok")
"""
    run = subprocess.run([sys.executable, "-c", script, str(tmp_path)], capture_output=True, text=True,
                         cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip() == "ok"
