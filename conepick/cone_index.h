// The index path of selectInCone, for narrow cones: the columns' unit
// vectors in a tree of boxes, searched per direction within a radius that
// provably holds every candidate, then the exact angle test on the columns
// found and the exact fold in column order. Same bits as the scan for every
// input; it needs scratch, which the caller lends.
#ifndef CONEFRONT_CONE_INDEX_H
#define CONEFRONT_CONE_INDEX_H

#include <cstddef>
#include <cstdint>

#include "cone_scan.h"

namespace coneindex {

// Most objectives the index serves: its margin is proven up to here, and
// beyond it boxes prune too little to pay.
constexpr std::int32_t MAX_ROWS = 16;

// Columns per leaf of the tree.
constexpr std::int32_t LEAF = 16;

// Bytes of scratch the index needs for these counts (less than one copy of
// the objectives from M = 2 on, which is where the automatic choice uses
// it); 0 when it has no path for them (M outside [1, MAX_ROWS], N < 1).
std::size_t bytesFor(std::int32_t M, std::int32_t N);

// A cheap look at a call before any scratch is taken: false when the index
// surely would not beat the scan (few columns, wide cones, too many columns
// inside a sampled cone). Deterministic: the same inputs always give the
// same answer.
bool mightPay(const conescan::Call& call);

// Fills picks[0 .. N-1] exactly as the scan does, for a call as paths get
// it with M <= MAX_ROWS, and returns true; or returns false having written
// nothing to picks, when the call's scratch holds fewer than bytesFor(M, N)
// bytes or, unless `forced`, when the cost estimate made on the built index
// prefers the scan. Writes nothing outside the first bytesFor(M, N) bytes of
// the scratch (which needs an alignment of 4 only).
bool select(bool forced, const conescan::Call& call, std::int32_t* picks);

} // namespace coneindex

#endif
