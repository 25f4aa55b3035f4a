"""The Python functions on the corpus of the results digest: every result
equals the plug-ins' (as the C++ tool computed them with each gateway's
scratch), and the digests formed from the Python results equal the committed
ones in tests/digest.expected and tests/digest_frontrank.expected."""
import numpy as np

import conefront

from conftest import ROOT

FNV_OFFSET = 0xCBF29CE484222325
FNV_PRIME = 0x100000001B3
MASK = (1 << 64) - 1


class Fnv1a:
    """results_digest's hash: FNV-1a over the little-endian bytes of int32s."""

    def __init__(self):
        self.value = FNV_OFFSET

    def int32(self, v):
        h = self.value
        for b in int(v).to_bytes(4, "little", signed=True):
            h = ((h ^ b) * FNV_PRIME) & MASK
        self.value = h

    def entries(self, result):
        self.int32(len(result))
        for v in result.tolist():
            self.int32(v)


def one_based(rows):
    """0-based rows or -1, as the kernels write them: 1-based or -1."""
    return np.where(rows >= 0, rows + 1, -1).astype(np.int32)


def one_based_ranks(ranks):
    return np.where(ranks == conefront.UNRANKED, ranks, ranks + 1).astype(np.int32)


def committed(name):
    return int((ROOT / "tests" / name).read_text().split()[0], 16)


def test_conepick_and_frontmark_equal_the_plugins_and_their_digest(corpus):
    digest = Fnv1a()
    for seed, p in enumerate(corpus["cone"]):
        picks = conefront.conepick(p["objectives"], p["directions"], p["ideal"], p["nadir"], p["max_angle"])
        assert picks.dtype == np.int32 and picks.shape == (p["N"],)
        np.testing.assert_array_equal(one_based(picks), p["picks"], err_msg=f"cone problem {seed}")
        digest.entries(one_based(picks))
    for seed, p in enumerate(corpus["front"]):
        front = conefront.frontmark(p["objectives"])
        np.testing.assert_array_equal(one_based(front), p["front"], err_msg=f"front problem {seed}")
        np.testing.assert_array_equal(conefront.frontmask(p["objectives"]), p["front"] > 0)
        digest.entries(one_based(front))
    assert f"{digest.value:016x}" == f"{committed('digest.expected'):016x}"


def test_frontrank_equals_the_plugin_and_its_digest(corpus):
    digest = Fnv1a()
    for seed, p in enumerate(corpus["front"]):
        for count, expected, last in p["ranks"]:
            ranks, fronts = conefront.frontrank(p["objectives"], count)
            np.testing.assert_array_equal(one_based_ranks(ranks), expected,
                                          err_msg=f"front problem {seed}, count {count}")
            assert fronts == last
            digest.entries(one_based_ranks(ranks))
            digest.int32(fronts)
    assert f"{digest.value:016x}" == f"{committed('digest_frontrank.expected'):016x}"


def test_converted_layouts_give_the_same_results(corpus):
    # Fortran order and a strided view take the conversion, not the
    # in-place path; the values, and so the results, are the same.
    for p in corpus["front"][:1000]:
        x = p["objectives"]
        wide = np.zeros((x.shape[0], 2 * x.shape[1]))
        wide[:, ::2] = x
        for form in (np.asfortranarray(x), wide[:, ::2]):
            np.testing.assert_array_equal(one_based(conefront.frontmark(form)), p["front"])
