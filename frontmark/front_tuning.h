// The kernel's regime thresholds as settings, for tests that reach each
// regime with small arrays. The shipped entries run with the defaults.
#ifndef CONEFRONT_FRONT_TUNING_H
#define CONEFRONT_FRONT_TUNING_H

#include <cstddef>
#include <cstdint>

#include "column_matrix.h"
#include "front_pivots.h"
#include "front_presort.h"

struct FrontTuning {
    front::PresortLimits presort;
    // Four rows and more: up to smallUpTo candidates each is tested against
    // the front before it (front_tree.h), with or without scratch (0: none
    // but an empty set). `taskset -c 5 build-bench/bench/frontmark_small
    // --repetitions 7` (M = 4..20, populations of three kinds), the other
    // paths' time (with the scratch they require) over its: N = 256 0.92 to
    // 2.07, median 1.40; N = 384 0.64 to 1.63, median 1.15; 512 0.51 to 1.54.
    std::int32_t smallUpTo = 256;
    // Many rows, with scratch: the columns of the sample that decides
    // between the box tree and divide and conquer, and the column tests per
    // leaf of the sample's tree past which divide and conquer is taken (0:
    // always; infinite: never).
    // The columns of a first glance that can show at once that boxes will
    // not prune (0 or 1: no glance).
    std::int32_t glanceColumns = 256;
    std::int32_t sampleColumns = 4096;
    double divideAbove = 165.0;
    // Divide and conquer: on ranks where every row has few distinct values
    // (else on a copy of the values), deciding a set at once by a table where
    // the table's cells times the rows it spans are at most tableWork per
    // column decided (0: no tables).
    bool divideByRanks = true;
    double tableWork = 32.0;
    // Divide and conquer tests small sets pair by pair (false: only single
    // columns, so that small arrays reach its splits and tables).
    bool divideDirect = true;
    // Many rows, with scratch: up to filterUpTo candidates the block filter
    // runs first; once it keeps filterKept it may stop where nearly every
    // candidate is kept (0: no filter), and it stops once its block tests
    // pass filterTests per candidate. It sorts two runs of filterRun
    // candidates first and judges a run of them at a time (0: the measured
    // run; fewer, so that a few columns reach its later sort and its stops).
    std::int32_t filterUpTo = 4096;
    std::int32_t filterKept = 128;
    std::int32_t filterTests = 16;
    std::int32_t filterRun = 0;
    // Many rows, with scratch: up to pivotRows rows the pivot tree
    // (front_pivots.h) decides what the block filter leaves, in place of the
    // sample and the box tree, where the running pivot dropped at least
    // pivotDropped of the NaN-free columns (0: unless the glance has taken
    // divide and conquer); it decides sets of at most pivotLeaf columns pair
    // by pair (1: none, so that a few columns reach its groups and searches),
    // as it does the sets pivotDepth levels down (at most PIVOT_DEPTH; fewer,
    // so that small arrays reach that bound).
    std::int32_t pivotRows = 5;
    double pivotDropped = 1.0 / 512;
    std::int32_t pivotLeaf = front::PIVOT_LEAF;
    std::int32_t pivotDepth = front::PIVOT_DEPTH;
    // It gives up where a set at that depth holds more than pivotDeepPairs
    // columns, and what it has not marked goes on to the sample.
    std::int32_t pivotDeepPairs = front::PIVOT_DEEP_PAIRS;
    // Many rows, with scratch: past the block filter's candidates, the
    // signature filter decides all up to signaturesUpTo, and past that
    // where the sample's front share projects at most signatureWords words
    // ANDed per candidate (negative: never); where the block filter stops,
    // it decides the rest from signaturesAfterFilter on (below, the box
    // tree, whose setup costs less).
    std::int32_t signaturesUpTo = 16384;
    std::int32_t signaturesAfterFilter = 1024;
    // Where the running pivot dropped less than signaturesFromBelowDropped
    // of the NaN-free columns, the block filter serves only up to
    // signaturesFrom candidates. Past signaturesUpTo, up to
    // signatureAttemptUpTo, where the pivot tree serves but the running
    // pivot dropped less than signaturesBelowDropped, the signature filter
    // goes first while it ANDs at most signatureAttempt words per candidate,
    // a full test counted as a word (negative: not at all).
    double signaturesFromBelowDropped = 1.0 / 16;
    std::int32_t signaturesFrom = 2048;
    double signaturesBelowDropped = 1.0 / 128;
    std::int32_t signatureAttemptUpTo = 131072;
    std::int32_t signatureAttempt = 64;
    double signatureWords = 200;
    // Where the sample projects more words than that, up to
    // signatureAttemptUpTo candidates, the signature filter goes before the
    // box tree on signatureAttemptBeforeBoxes words per candidate (negative:
    // not at all), giving up early once the last signatureWindow candidates'
    // rate of words would pass that.
    std::int32_t signatureAttemptBeforeBoxes = 128;
    std::int32_t signatureWindow = 1024;
};

// markFirstFrontWithScratch with these settings in place of the defaults.
void markFirstFrontTuned(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* front, void* scratch,
                         std::size_t scratchBytes, const FrontTuning& tuning);

#endif
