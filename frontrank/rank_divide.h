// Ranking by divide and conquer, for three rows and more: M. T. Jensen,
// "Reducing the run-time complexity of multiobjective EAs: the NSGA-II and
// other algorithms", IEEE TEVC 7(5), 2003; F.-A. Fortin, S. Grenier and
// M. Parizeau, "Generalizing the improved run-time complexity algorithm for
// non-dominated sorting", GECCO 2013; M. Buzdalov and A. Shalyto, "A
// provably asymptotically fast version of the generalized Jensen algorithm
// for non-dominated sorting", PPSN 2014. O(N log^(M-1) N) comparisons.
//
// The NaN-free columns are sorted lexicographically and equal columns taken
// as one group (rank_groups.h). A group g reached before h (g < h) then
// dominates h exactly when it is no larger in rows 1..M - 1, and h's front
// is one more than the highest front among such g. Every front starts at 1
// and only rises, by front[h] = max(front[h], front[g] + 1), taken from g
// only once front[g] is final:
//  - settle(S, k): the pairs within S, where every pair is equal in rows
//    above k. S is split at a value of row k into S1 (below) and S2 (the
//    rest), or where row k takes one value in S, row k - 1 is the next to
//    look at: settle(S1, k), then carry(S1, S2, k - 1), then settle(S2, k).
//  - carry(L, H, k): what the final fronts of L give H, where every l in L
//    is no larger than every h in H in the rows above k. L and H are split
//    at one value of row k; the part of L above it gives nothing to the
//    part of H below it, and the part below to the part above only needs
//    rows 1..k - 1.
//  - With row 1 left, one sweep in group order over a Fenwick tree of the
//    highest front by rank of row 1 (ties by group) finishes either; small
//    sets compare their pairs.
// Sets are held as group numbers in increasing order; a split partitions
// them stably and merges them back on return, so every call sees its sets
// in group order. Only ordered comparisons decide a front: how the sets are
// split only decides what is looked at.
#ifndef CONEFRONT_RANK_DIVIDE_H
#define CONEFRONT_RANK_DIVIDE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "front_comparisons.h"
#include "rank_fronts.h"
#include "rank_groups.h"
#include "rank_tuning.h"
#include "scratch_layout.h"

namespace ranking {

using front::Index;

struct Divide {
    const double* y;   // group g's rows 1..M - 1 at y + g d
    std::int32_t d;    // M - 1
    Index* front;      // front[g] >= 1, final once every group before g is
    Index* pos1;       // rank of group g in the order of (row 1, g), once ranked1
    Index* fenwick;    // prefix maxima of front by pos1, [1, groups]; all 0 between sweeps
    Index groups;
    Index* spare;           // room for `groups` numbers
    double* keys;           // room for `groups` values
    Index leaf;             // settle compares pairs up to this many groups
    std::int64_t leafPairs; // carry compares pairs up to this many
    bool ranked1 = false;

    double at(Index g, std::int32_t k) const
    {
        return y[static_cast<std::size_t>(g) * static_cast<std::size_t>(d) + static_cast<std::size_t>(k - 1)];
    }

    // g no larger than h in rows 1..k (k >= 1): row 1 by itself, then the
    // others two to a register, stopping after every four.
    bool below(Index g, Index h, std::int32_t k) const
    {
        const double* a = y + static_cast<std::size_t>(g) * static_cast<std::size_t>(d);
        const double* b = y + static_cast<std::size_t>(h) * static_cast<std::size_t>(d);
        return a[0] <= b[0] && front::weaklyDominates(k - 1, a + 1, b + 1);
    }

    void raise(Index h, Index from) { front[h] = std::max(front[h], from + 1); }

    // Ranks row 1 for the sweeps over the Fenwick tree, on their first use:
    // with the leaves as shipped, up to 128 groups are settled by pairs alone
    // and never sort it (unless over 64 of them tie in rows 2 and up). No
    // split is under way then, so `spare` is free.
    void rankRow1()
    {
        if (ranked1)
            return;
        ranked1 = true;
        for (Index g = 0; g < groups; ++g)
            spare[g] = g;
        std::sort(spare, spare + groups, [this](Index a, Index b) {
            return at(a, 1) < at(b, 1) || (!(at(b, 1) < at(a, 1)) && a < b);
        });
        for (Index p = 0; p < groups; ++p)
            pos1[spare[p]] = p + 1;
    }

    Index highestUpTo(Index p) const
    {
        Index best = 0;
        for (; p > 0; p -= p & -p)
            best = std::max(best, fenwick[p]);
        return best;
    }
    void record(Index p, Index f)
    {
        for (; p <= groups; p += p & -p)
            fenwick[p] = std::max(fenwick[p], f);
    }
    void erase(Index p)
    {
        for (; p <= groups && fenwick[p] != 0; p += p & -p)
            fenwick[p] = 0;
    }

    // Splits s[0, n) stably into the groups whose row k is below v (or at
    // most v) and the rest; returns how many come first.
    Index partition(Index* s, Index n, std::int32_t k, double v, bool atMost) const
    {
        Index first = 0;
        Index second = 0;
        for (Index p = 0; p < n; ++p) {
            const double x = at(s[p], k);
            if (atMost ? x <= v : x < v)
                s[first++] = s[p];
            else
                spare[second++] = s[p];
        }
        std::copy_n(spare, second, s + first);
        return first;
    }

    // s[0, a) and s[a, n), each increasing, merged.
    void merge(Index* s, Index a, Index n) const
    {
        std::merge(s, s + a, s + a, s + n, spare);
        std::copy_n(spare, n, s);
    }

    // A value of row k over a[0, na) and b[0, nb) that splits them as evenly
    // as ties allow, and whether the first part is "at most" it (else
    // "below"); false where row k takes one value.
    bool splitValue(const Index* a, Index na, const Index* b, Index nb, std::int32_t k, double& v, bool& atMost) const
    {
        const Index n = na + nb;
        for (Index p = 0; p < na; ++p)
            keys[p] = at(a[p], k);
        for (Index p = 0; p < nb; ++p)
            keys[na + p] = at(b[p], k);
        std::nth_element(keys, keys + n / 2, keys + n);
        v = keys[n / 2];
        Index less = 0;
        Index atMostCount = 0;
        for (Index p = 0; p < n; ++p) {
            less += keys[p] < v;
            atMostCount += keys[p] <= v;
        }
        if (less == 0 && atMostCount == n)
            return false;
        // Of the two cuts, the one nearer the middle that leaves both parts
        // non-empty.
        atMost = less == 0 || (atMostCount < n && atMostCount - n / 2 < n / 2 - less);
        return true;
    }

    void settle(Index* s, Index n, std::int32_t k, std::int32_t depth)
    {
        while (true) {
            if (n < 2)
                return;
            if (n <= leaf || depth >= DIVIDE_DEPTH) {
                // The nearest groups first: along a chain they give the
                // highest front, and the others then fail the first test.
                for (Index q = 1; q < n; ++q)
                    for (Index p = q - 1; p >= 0; --p)
                        if (front[s[p]] >= front[s[q]] && below(s[p], s[q], k))
                            raise(s[q], front[s[p]]);
                return;
            }
            if (k == 1) {
                rankRow1();
                for (Index p = 0; p < n; ++p) {
                    raise(s[p], highestUpTo(pos1[s[p]]));
                    record(pos1[s[p]], front[s[p]]);
                }
                for (Index p = 0; p < n; ++p)
                    erase(pos1[s[p]]);
                return;
            }
            double v = 0.0;
            bool atMost = false;
            if (!splitValue(s, n, s, 0, k, v, atMost)) {
                --k;
                continue;
            }
            const Index a = partition(s, n, k, v, atMost);
            settle(s, a, k, depth + 1);
            carry(s, a, s + a, n - a, k - 1, depth + 1);
            settle(s + a, n - a, k, depth + 1);
            merge(s, a, n);
            return;
        }
    }

    void carry(Index* l, Index nl, Index* h, Index nh, std::int32_t k, std::int32_t depth)
    {
        while (true) {
            if (nl == 0 || nh == 0)
                return;
            // Fronts only rise: where every front of H already passes every
            // front of L, L gives nothing.
            Index highL = 0;
            for (Index p = 0; p < nl; ++p)
                highL = std::max(highL, front[l[p]]);
            Index lowH = front[h[0]];
            for (Index p = 1; p < nh; ++p)
                lowH = std::min(lowH, front[h[p]]);
            if (highL < lowH)
                return;
            if (static_cast<std::int64_t>(nl) * nh <= leafPairs || depth >= DIVIDE_DEPTH) {
                Index before = 0; // groups of L before h[q]
                for (Index q = 0; q < nh; ++q) {
                    while (before < nl && l[before] < h[q])
                        ++before;
                    for (Index p = before - 1; p >= 0; --p)
                        if (front[l[p]] >= front[h[q]] && below(l[p], h[q], k))
                            raise(h[q], front[l[p]]);
                }
                return;
            }
            if (k == 1) {
                rankRow1();
                Index p = 0;
                for (Index q = 0; q < nh; ++q) {
                    for (; p < nl && l[p] < h[q]; ++p)
                        record(pos1[l[p]], front[l[p]]);
                    raise(h[q], highestUpTo(pos1[h[q]]));
                }
                for (Index r = 0; r < p; ++r)
                    erase(pos1[l[r]]);
                return;
            }
            double highLk = at(l[0], k);
            double lowLk = highLk;
            for (Index p = 1; p < nl; ++p) {
                highLk = std::max(highLk, at(l[p], k));
                lowLk = std::min(lowLk, at(l[p], k));
            }
            double highHk = at(h[0], k);
            double lowHk = highHk;
            for (Index p = 1; p < nh; ++p) {
                highHk = std::max(highHk, at(h[p], k));
                lowHk = std::min(lowHk, at(h[p], k));
            }
            if (lowLk > highHk)
                return;
            if (highLk <= lowHk) {
                --k;
                continue;
            }
            double v = 0.0;
            bool atMost = false;
            splitValue(l, nl, h, nh, k, v, atMost); // row k takes several values here
            const Index al = partition(l, nl, k, v, atMost);
            const Index ah = partition(h, nh, k, v, atMost);
            carry(l, al, h, ah, k, depth + 1);
            carry(l, al, h + ah, nh - ah, k - 1, depth + 1);
            carry(l + al, nl - al, h + ah, nh - ah, k, depth + 1);
            merge(l, al, nl);
            merge(h, ah, nh);
            return;
        }
    }
};

// Scratch of the divide and conquer for N columns, after at most
// alignof(double) bytes of padding: N doubles of keys, the groups' rows
// 1..M - 1 (N (M - 1) doubles, lending their room to the start's sort), and
// N + 1 each of column numbers, group starts, group sets, spare numbers,
// fronts, ranks of row 1, the Fenwick tree and front sizes.
inline std::size_t divideScratchBytes(std::int32_t N, std::int32_t M)
{
    const auto n = static_cast<std::size_t>(N);
    return alignof(double) + std::max(n * static_cast<std::size_t>(M - 1) * sizeof(double), groupSortBytes(N, M))
           + n * sizeof(double) + 8 * (n + 1) * sizeof(Index);
}

// M >= 3; scratch holds divideScratchBytes(N, M) bytes.
inline Index rankByDivide(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks, Index count,
                          void* scratch, const RankTuning& tuning = RankTuning())
{
    unsigned char* at = alignedFor<double>(scratch);
    const auto n = static_cast<std::size_t>(N);
    const std::int32_t d = M - 1;
    double* keys = take<double>(at, n);
    // The start's sort may leave its room at any multiple of 4 bytes, so
    // the doubles come before it.
    unsigned char* block =
        take<unsigned char>(at, std::max(n * static_cast<std::size_t>(d) * sizeof(double), groupSortBytes(N, M)));
    Index* numbers = take<Index>(at, n + 1);
    Index* starts = take<Index>(at, n + 1);
    Index* set = take<Index>(at, n + 1);
    Index* spare = take<Index>(at, n + 1);
    Index* front = take<Index>(at, n + 1);
    Index* pos1 = take<Index>(at, n + 1);
    Index* fenwick = take<Index>(at, n + 1);
    Tally tally{take<Index>(at, n + 1), count};

    const Index groups = sortIntoGroups(N, M, objectives, ranks, numbers, starts, tally, block);
    if (groups == 0)
        return tally.last();
    double* y = reinterpret_cast<double*>(block);
    for (Index g = 0; g < groups; ++g) {
        std::copy_n(columnOf(objectives, M, numbers[starts[g]]) + 1, d,
                    y + static_cast<std::size_t>(g) * static_cast<std::size_t>(d));
        set[g] = g;
        front[g] = 1;
        fenwick[g + 1] = 0;
    }
    Divide divide{y, d, front, pos1, fenwick, groups, spare, keys, tuning.divideLeaf, tuning.divideLeafPairs};
    divide.settle(set, groups, d, 0);

    // The fronts' sizes, then the stop, front by front.
    Index fronts = 0;
    std::fill_n(spare, groups, 0);
    for (Index g = 0; g < groups; ++g) {
        spare[front[g] - 1] += starts[g + 1] - starts[g];
        fronts = std::max(fronts, front[g]);
    }
    for (Index f = 1; f <= fronts && f <= tally.limit; ++f)
        tally.add(f, spare[f - 1]);
    const Index last = tally.last();
    for (Index g = 0; g < groups; ++g)
        for (Index p = starts[g]; p < starts[g + 1]; ++p)
            ranks[numbers[p]] = front[g] <= last ? front[g] : UNRANKED;
    return last;
}

} // namespace ranking

#endif
