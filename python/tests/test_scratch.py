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
