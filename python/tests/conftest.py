"""The shared differential corpus, written by the C++ tool that the CMake
build makes (tests/python/write_corpus), read into NumPy arrays.

The tool is found through CONEFRONT_WRITE_CORPUS, else in build/ of the
source tree. Without it the corpus tests are skipped, unless
CONEFRONT_REQUIRE_CORPUS is set (scripts/test sets it), which makes a missing
tool a failure."""
import os
import struct
import subprocess
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[2]


def _tool():
    given = os.environ.get("CONEFRONT_WRITE_CORPUS")
    return Path(given) if given else ROOT / "build" / "tests" / "python" / "write_corpus"


class _Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def int32(self):
        (v,) = struct.unpack_from("<i", self.data, self.at)
        self.at += 4
        return v

    def take(self, dtype, count):
        values = np.frombuffer(self.data, dtype=dtype, count=count, offset=self.at)
        self.at += values.nbytes
        # A fresh, aligned, writeable copy: the functions' own arrays.
        return values.astype(dtype.newbyteorder("="), copy=True)


@pytest.fixture(scope="session")
def corpus(tmp_path_factory):
    """{'cone': [...], 'front': [...]}: each problem's inputs as (N, M)
    arrays and the kernels' results as the plug-ins compute them (1-based)."""
    tool = _tool()
    if not tool.is_file():
        message = f"the corpus writer {tool} is not built (cmake --build build, or set CONEFRONT_WRITE_CORPUS)"
        if os.environ.get("CONEFRONT_REQUIRE_CORPUS"):
            pytest.fail(message)
        pytest.skip(message)
    path = tmp_path_factory.mktemp("corpus") / "corpus.bin"
    subprocess.run([str(tool), str(path)], check=True)
    r = _Reader(path.read_bytes())
    assert r.data[:8] == b"CFCORP01"
    r.at = 8
    f8, i4 = np.dtype("<f8"), np.dtype("<i4")
    cones, fronts = r.int32(), r.int32()
    corpus = {"cone": [], "front": []}
    for _ in range(cones):
        M, N = r.int32(), r.int32()
        (max_angle,) = r.take(f8, 1)
        p = {"M": M, "N": N, "max_angle": float(max_angle)}
        p["objectives"] = r.take(f8, M * N).reshape(N, M)
        p["directions"] = r.take(f8, M * N).reshape(N, M)
        p["ideal"] = r.take(f8, M)
        p["nadir"] = r.take(f8, M)
        p["picks"] = r.take(i4, N)
        corpus["cone"].append(p)
    for _ in range(fronts):
        M, N = r.int32(), r.int32()
        p = {"M": M, "N": N, "objectives": r.take(f8, M * N).reshape(N, M), "front": r.take(i4, N)}
        p["ranks"] = []
        for count in (N, N // 2):
            ranks = r.take(i4, N)
            p["ranks"].append((count, ranks, r.int32()))
        corpus["front"].append(p)
    assert r.at == len(r.data)
    return corpus
