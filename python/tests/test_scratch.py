"""A call never fails for want of scratch: with the address space limited to
what the process holds plus room for the result, a 4,000,000 x 2 front
(every row non-dominated, where the kernels would take scratch) still gets
its full result, by the path without scratch. Linux only; the limit is set
in a child process, from its size in /proc/self/status."""
import os
import subprocess
import sys
import textwrap

import pytest

CHILD = textwrap.dedent("""
    import resource
    import numpy as np
    import conefront

    def size():
        for line in open("/proc/self/status"):
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024

    N = 4_000_000
    x = np.empty((N, 2))
    x[:, 0] = np.arange(N) / N
    x[:, 1] = 1 - x[:, 0]
    rows = np.arange(N, dtype=np.int32)
    # 40 MiB more than the process holds: a result (16 MB) fits, a copy of
    # the input (64 MB) does not, and the kernels' scratch is larger still.
    for name in ("frontmark_scratch_bytes", "frontrank_scratch_bytes"):
        assert getattr(conefront, name)(N, 2) > x.nbytes, name
    resource.setrlimit(resource.RLIMIT_AS, (size() + 40 * 2**20, resource.RLIM_INFINITY))
    try:
        np.empty(x.shape)
        raise SystemExit("a copy of the input fits under the limit: the test proves nothing")
    except MemoryError:
        pass
    assert np.array_equal(conefront.frontmark(x), rows), "frontmark"
    ranks, fronts = conefront.frontrank(x)
    assert not ranks.any() and fronts == 1, "frontrank"
    print("ok")
""")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="sets the address-space limit of Linux")
@pytest.mark.skipif("asan" in os.environ.get("LD_PRELOAD", ""),
                    reason="AddressSanitizer's shadow memory cannot live under an address-space limit")
def test_calls_without_room_for_scratch_still_give_the_full_result():
    done = subprocess.run([sys.executable, "-c", CHILD], capture_output=True, text=True, timeout=600)
    assert done.returncode == 0 and done.stdout.strip() == "ok", done.stdout + done.stderr


# (why, arguments, exception)
COUNTS_REFUSED = [
    ("a negative count", (-1, 3), ValueError),
    ("2^31 rows", (2**31, 3), ValueError),
    ("2^31 objectives", (10, 2**31), ValueError),
    ("a float", (10.0, 3), TypeError),
    ("one count", (10,), TypeError),
]


@pytest.mark.parametrize("name", ["frontmark_scratch_bytes", "frontrank_scratch_bytes"])
@pytest.mark.parametrize("why, arguments, error", COUNTS_REFUSED, ids=[c[0] for c in COUNTS_REFUSED])
def test_scratch_bytes_refuse_counts_outside_the_kernels(name, why, arguments, error):
    import conefront
    with pytest.raises(error):
        getattr(conefront, name)(*arguments)


def test_scratch_bytes_are_none_where_there_is_nothing_to_sort():
    import conefront
    for n, m in ((0, 3), (1, 3), (100, 0)):
        assert conefront.frontmark_scratch_bytes(n, m) == 0
        assert conefront.frontrank_scratch_bytes(n, m) == 0
    assert conefront.frontmark_scratch_bytes(2**31 - 1, 2**31 - 1) <= 256 * 2**20
