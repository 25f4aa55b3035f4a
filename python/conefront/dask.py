"""First non-dominated fronts of archives too large for one call or one
machine, on Dask.

    rows, values = conefront.dask.first_front(x)

`x` is a Dask array of shape (N, M) (one solution per row), or a list of
NumPy arrays or .npy files holding consecutive rows of one archive. Each
block's first front is marked by the kernel, and the survivors are merged by
a tree reduction: a merge is one `frontmark` call on the union of up to
`split_every` survivor sets. The result is exactly that of one `frontmark`
call on the whole archive, because for any split of the rows into blocks A and
B the front of A u B is the front of front(A) u front(B): a dominated row is
dominated by a row of the front of its own block, dominance is transitive,
equal rows never dominate each other (both are kept) and a row holding a NaN
neither dominates nor is dominated.

Dask, not this module, runs the tasks: with a `distributed.Client` active
they run on its cluster, otherwise on Dask's default scheduler, and Dask's
progress bars and dashboard show them (tasks `conefront-block`,
`conefront-merge`, `conefront-front`). Without Dask installed, lists of
arrays or files run here, one block after another, with the same merges.
"""
import numbers
import os
from pathlib import Path

import numpy as np

from ._conefront import frontmark, frontmark_scratch_bytes

try:
    from dask.base import tokenize
    from dask.delayed import Delayed
    from dask.highlevelgraph import HighLevelGraph
    import dask.array as _da
except ImportError:  # the local route below serves lists without Dask
    _da = None

__all__ = ["FrontTooLarge", "first_front", "merge_bytes"]

# Survivor sets a merge takes by default. A merge costs one kernel call on
# the union; more sets a merge means fewer levels (less work where merges
# keep most rows) but more sets gathered on one worker at once. Measured
# with bench/dask_table --workers 4 --split-every 2,4,8,16,64 --rows 2,3,5
# --columns 30000000 --front-columns 1000000 (64 blocks, cores 11-14;
# bench/dask_results.md): 2 and 4 took 1.04 to 1.83 times as long as 8; 16
# was within 13% of 8; 64, one merge of all 64 sets, was 1.27 to 1.34 times
# faster than 8 where every row is on the front, 0.98 to 1.15 on uniform
# data, at the price of gathering every survivor set on one worker.
SPLIT_EVERY = 8

# Most rows one kernel call takes (32-bit counts).
KERNEL_ROW_LIMIT = 2**31 - 1


class FrontTooLarge(MemoryError):
    """A merge of survivor sets would need more memory than the worker has
    left (or than `memory_limit` allows)."""


def merge_bytes(rows, objectives):
    """Bytes a merge of survivor sets holding `rows` rows of `objectives`
    objectives allocates beyond its inputs: the union's values (float64) and
    row numbers (int64), the kernel's copy of those values, its marks
    (int32) and scratch (conefront.frontmark_scratch_bytes), the mask of
    survivors, and the merged set (at most the union's size). The inputs
    themselves take rows * (8 * objectives + 8) bytes more. The final merge of
    an archive whose front has k rows needs at least merge_bytes(k,
    objectives), on one worker."""
    union = rows * (8 * objectives + 8)
    scratch = frontmark_scratch_bytes(rows, objectives) if rows <= KERNEL_ROW_LIMIT else 0
    return 2 * union + 8 * objectives * rows + 5 * rows + scratch


def _format_bytes(count):
    for unit, size in (("GiB", 1 << 30), ("MiB", 1 << 20), ("KiB", 1 << 10)):
        if count >= size:
            return f"{count / size:.1f} {unit}"
    return f"{count} B"


def _parse_limit(memory_limit):
    if memory_limit is None:
        return None
    if isinstance(memory_limit, str):
        try:
            from dask.utils import parse_bytes
        except ImportError:
            raise TypeError("memory_limit as a string (\"4GiB\") needs Dask; give a number of bytes") from None
        return parse_bytes(memory_limit)
    if isinstance(memory_limit, numbers.Real) and not isinstance(memory_limit, bool) \
            and 0 < memory_limit < float("inf"):
        return int(memory_limit)
    raise ValueError(f"memory_limit must be a positive number of bytes or a string such as \"4GiB\", "
                     f"not {memory_limit!r}")


def _room(limit):
    """Bytes a merge may allocate here: `limit` when given, else what the
    Dask worker running it has left below the share of its memory limit at
    which its nanny would kill it (distributed.worker.memory.terminate), else
    None (no check)."""
    if limit is not None:
        return limit
    try:
        import dask
        from distributed import get_worker

        worker = get_worker()
    except (ImportError, ValueError):
        return None
    total = worker.memory_manager.memory_limit
    if not total:
        return None
    share = dask.config.get("distributed.worker.memory.terminate", 0.95) or 1.0
    return int(total * share) - worker.monitor.get_process_memory()


# A survivor set: (rows covered, survivors' row numbers counted from the
# first row covered (int64, increasing), their values ((k, M) float64)).
# Row numbers are relative so that no block needs to know its offset: sets
# are merged in row order and each merge adds the rows its earlier sets cover.


def _block_front(block):
    """The survivor set of one block (an array, or a Path to a .npy file)."""
    if isinstance(block, Path):
        # Mapped, as a plain ndarray: frontmark copies a C-ordered float64
        # array once, into memory of its own, as the kernel's input.
        block = np.asarray(np.load(block, mmap_mode="r"))
    mark = frontmark(block)  # refuses what it cannot read exactly, with its own message
    rows = np.flatnonzero(mark >= 0)
    values = np.asarray(np.asarray(block)[rows], dtype=np.float64)
    return block.shape[0], rows.astype(np.int64, copy=False), np.ascontiguousarray(values)


def _merge(limit, *sets):
    """The survivor set of the union of `sets`, consecutive in row order."""
    objectives = sets[0][2].shape[1]
    for covered, rows, values in sets:
        if values.shape[1] != objectives:
            raise ValueError(f"conefront.dask.first_front: the blocks must all have the same number of "
                             f"objectives (columns): found {objectives} and {values.shape[1]}")
    covered = sum(s[0] for s in sets)
    survivors = sum(len(s[1]) for s in sets)
    filled = [s for s in sets if len(s[1])]
    # Every set of one row or more keeps one at least, so only sets of no
    # rows are empty: a lone filled set starts where the union does and is
    # already its front.
    if len(filled) <= 1:
        return (covered,) + (tuple(filled[0][1:]) if filled else tuple(sets[0][1:]))
    if survivors > KERNEL_ROW_LIMIT:
        raise FrontTooLarge(f"conefront.dask.first_front: a merge holds {survivors:,} surviving rows, more than "
                            f"the {KERNEL_ROW_LIMIT:,} one kernel call takes; the front of this archive is too "
                            f"large to be found by merging")
    need = merge_bytes(survivors, objectives)
    room = _room(limit)
    if room is not None and need > room:
        held = survivors * (8 * objectives + 8)
        raise FrontTooLarge(
            f"conefront.dask.first_front: merging {survivors:,} surviving rows of {objectives} objectives needs "
            f"{_format_bytes(need)} beyond the {_format_bytes(held)} the survivor sets hold, but only "
            f"{_format_bytes(max(room, 0))} is left (memory_limit, or the worker's room below the point "
            f"where its nanny would restart it). Give the workers more memory, or a larger memory_limit if the "
            f"machine has it; a front of k rows needs conefront.dask.merge_bytes(k, {objectives}) bytes for "
            f"its final merge")
    values = np.concatenate([s[2] for s in sets], axis=0)
    rows = np.empty(survivors, dtype=np.int64)
    start = offset = 0
    for covered_here, rows_here, _ in sets:
        np.add(rows_here, offset, out=rows[start:start + len(rows_here)])
        start += len(rows_here)
        offset += covered_here
    keep = frontmark(values) >= 0
    if keep.all():
        return covered, rows, values
    return covered, rows[keep], values[keep]


def _finish(result):
    return result[1], result[2]


def _blocks(x):
    """The blocks of a list input, each an array or a Path."""
    if isinstance(x, np.ndarray):
        return [x]
    if isinstance(x, (list, tuple)):
        blocks = []
        for item in x:
            if isinstance(item, (str, os.PathLike)):
                blocks.append(Path(item))
            elif isinstance(item, np.ndarray):
                blocks.append(item)
            else:
                raise TypeError(f"conefront.dask.first_front: a list input holds NumPy arrays or paths of .npy "
                                f"files, not {type(item).__name__}")
        if not blocks:
            raise ValueError("conefront.dask.first_front: the list of blocks is empty; give at least one array "
                             "or file (an array of shape (0, M) for an empty archive)")
        return blocks
    raise TypeError(f"conefront.dask.first_front takes a Dask array of shape (N, M), or a list of NumPy arrays "
                    f"or .npy files, not {type(x).__name__}")


def _split_every(split_every):
    if split_every is None:
        return SPLIT_EVERY
    if isinstance(split_every, numbers.Integral) and not isinstance(split_every, bool) and split_every >= 2:
        return int(split_every)
    raise ValueError(f"split_every must be an integer of at least 2, not {split_every!r}")


def _local_front(blocks, split_every, limit):
    """The tree of merges run here, block after block: a stack of survivor
    sets by level, `split_every` sets of one level merged as soon as they are
    there, so that at most split_every - 1 sets a level are held."""
    stack = []  # (level, set), levels not increasing from the bottom
    for block in blocks:
        stack.append((0, _block_front(block)))
        while len(stack) >= split_every and all(level == stack[-1][0] for level, _ in stack[-split_every:]):
            level = stack[-1][0]
            merged = _merge(limit, *(s for _, s in stack[-split_every:]))
            del stack[-split_every:]
            stack.append((level + 1, merged))
    sets = [s for _, s in stack]
    while len(sets) > 1:  # what is left, at most split_every sets a merge, last ones first
        last = sets[-split_every:]
        del sets[-split_every:]
        sets.append(_merge(limit, *last))
    return _finish(sets[0])


def _dask_front(x, split_every, limit):
    """The graph of blocks, merges and the final front, as a Delayed."""
    if isinstance(x, _da.Array):
        if x.ndim != 2:
            raise ValueError(f"conefront.dask.first_front: x must be 2-D, of shape (N, M) with one solution a "
                             f"row, not of shape {x.shape}")
        frontmark(np.empty((0, x.shape[1]), dtype=x.dtype))  # refuses a dtype as the kernel call would
        if x.numblocks[1] > 1:
            x = x.rechunk({1: -1})
        sources = [(x.name, i, 0) for i in range(x.numblocks[0])]
        dependencies = [x]
    else:
        sources = _blocks(x)
        dependencies = []
    token = tokenize(x, split_every, limit)
    name = "conefront-block-" + token
    blocks = HighLevelGraph.from_collections(
        name, {(name, i): (_block_front, source) for i, source in enumerate(sources)}, dependencies=dependencies)
    layers, layer_deps = dict(blocks.layers), dict(blocks.dependencies)
    keys = [(name, i) for i in range(len(sources))]
    merge_name = "conefront-merge-" + token
    level = 0
    while len(keys) > 1:
        layer_name = f"{merge_name}-{level}"
        layer = {}
        for j in range(0, len(keys), split_every):
            layer[(layer_name, j // split_every)] = (_merge, limit) + tuple(keys[j:j + split_every])
        layer_deps[layer_name] = {keys[0][0]}
        layers[layer_name] = layer
        keys = list(layer)
        level += 1
    final = "conefront-front-" + token
    layers[final] = {final: (_finish, keys[0])}
    layer_deps[final] = {keys[0][0]}
    return Delayed(final, HighLevelGraph(layers, layer_deps))


def first_front(x, *, split_every=None, memory_limit=None, scheduler=None, compute=True):
    """The first non-dominated front of an archive held in blocks of rows.

    rows, values = first_front(x)

    x: a Dask array of shape (N, M), one solution a row, one objective a column
       (objectives minimised), chunked along N (chunks along M are joined
       first); or a list of NumPy arrays or paths of .npy files, each a block
       of consecutive rows (blocks of 0 rows allowed). Values are read as
       conefront.frontmark reads them (real numbers, converted exactly, or
       refused with its message). Paths are opened where the block's task
       runs: on a cluster, every worker must see them.
    split_every: survivor sets a merge takes (at least 2; default 8).
    memory_limit: bytes a merge may allocate (a number, or a string such as
       "4GiB"); by default what the Dask worker running it has left below
       the share of its memory limit at which its nanny would restart it
       (95%), and no check where there is no worker or limit. A merge
       that would need more raises FrontTooLarge, saying what it needs (see
       merge_bytes), before it allocates anything.
    scheduler: the Dask scheduler to run on ("threads", "processes",
       "synchronous", or a distributed.Client); by default Dask's own choice:
       the active Client's cluster, else threads.
    compute: False gives a dask.delayed.Delayed to compute later
       (client.compute, dask.compute, persist) instead of the result.

    Returns rows, the 0-based numbers of the rows that no other row
    dominates, increasing, int64; and values, their objectives, (k, M)
    float64, in the same order. Exactly np.flatnonzero(frontmark(X) >= 0)
    and X[rows] for the whole archive X: rows holding a NaN are always kept,
    equal rows both kept.

    Runs on Dask when it is installed: on the cluster of an active
    distributed.Client, else on Dask's default scheduler. Without Dask, a
    list runs here block after block, holding one block and the survivor
    sets waiting for a merge.
    """
    split_every = _split_every(split_every)
    limit = _parse_limit(memory_limit)
    if _da is None:
        if not compute or scheduler is not None:
            raise TypeError("conefront.dask.first_front: compute=False and scheduler need Dask, which is not "
                            "installed")
        return _local_front(_blocks(x), split_every, limit)
    delayed = _dask_front(x, split_every, limit)
    if not compute:
        return delayed
    return delayed.compute(scheduler=scheduler) if scheduler is not None else delayed.compute()
