"""conefront from Python: the first non-dominated front, front ranking and
cone selection of the conefront kernels on NumPy arrays of shape (N, M), one
solution per row and one objective per column (objectives are minimised).

    frontmark(objectives)                  first front: row number or -1
    frontmask(objectives)                  first front as a boolean mask
    frontrank(objectives, count=None)      (ranks from 0, number of fronts)
    conepick(objectives, directions, ideal, nadir, max_angle)
                                           the row each direction picks, or -1
    frontmark_scratch_bytes(n, m), frontrank_scratch_bytes(n, m)
                                           the scratch memory a call takes

The results are those of the MATLAB/Octave plug-ins bit for bit, with
0-based row numbers in place of 1-based column numbers; help() on each
function says what else differs.
"""
from importlib import metadata as _metadata

from ._conefront import (UNRANKED, conepick, frontmark, frontmark_scratch_bytes, frontmask, frontrank,
                         frontrank_scratch_bytes)

try:
    __version__ = _metadata.version("conefront")
except _metadata.PackageNotFoundError:  # imported from a build folder, not installed
    __version__ = "unknown"

__all__ = ["UNRANKED", "conepick", "frontmark", "frontmark_scratch_bytes", "frontmask", "frontrank",
           "frontrank_scratch_bytes"]
