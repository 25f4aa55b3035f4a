// Prints 64-bit digests of every result vector that the kernels give over
// the generated corpus, for the shipped kernels and for the reference
// kernels: one of conepick's and frontmark's kernels together, one of
// frontrank's. Builds on other compilers and CPUs must print the same values.
//
//   results_digest [--expect FILE] [--expect-ranks FILE]
//
// With --expect, FILE holds the first digest as 16 hex digits, with
// --expect-ranks the second, and the exit status is 0 only when the shipped
// and reference kernels give exactly those digests. Without them, the exit
// status is 0 when the shipped and reference digests agree.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "corpus.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "reference_kernels.h"
#include "select_in_cone.h"

namespace {

const std::uint64_t CONE_PROBLEMS = 4000;
const std::uint64_t FRONT_PROBLEMS = 4000;

// FNV-1a, 64 bits, fed byte by byte.
struct Fnv1a {
    std::uint64_t value = 0xcbf29ce484222325ull;

    void byte(unsigned char b)
    {
        value ^= b;
        value *= 0x100000001b3ull;
    }

    // The four bytes of v, least significant first, whatever the CPU's byte order.
    void int32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<unsigned char>(u >> shift));
    }

    // A result vector, led by its length so that vectors cannot run together.
    void entries(const std::vector<std::int32_t>& result)
    {
        int32(static_cast<std::int32_t>(result.size()));
        for (std::int32_t v : result)
            int32(v);
    }
};

struct Kernels {
    void (*selectInCone)(std::int32_t, std::int32_t, std::int32_t*, ColumnMatrix, ColumnMatrix, const double*,
                         const double*, double);
    void (*markFirstFront)(std::int32_t, std::int32_t, ColumnMatrix, std::int32_t*);
};

using RankKernel = std::int32_t (*)(std::int32_t, std::int32_t, ColumnMatrix, std::int32_t*, std::int32_t);

// The kernel as the plug-in runs it, with the scratch it asks for.
std::int32_t rankWithScratch(std::int32_t N, std::int32_t M, ColumnMatrix objectives, std::int32_t* ranks,
                             std::int32_t count)
{
    std::vector<unsigned char> scratch(rankScratchBytes(N, M));
    return rankFrontsWithScratch(N, M, objectives, ranks, count, scratch.data(), scratch.size());
}

// Every front, then an early stop at half the columns, of each problem: the
// ranks and the number of fronts.
std::uint64_t rankDigest(RankKernel rankFronts)
{
    Fnv1a hash;
    for (std::uint64_t seed = 0; seed < FRONT_PROBLEMS; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        for (const std::int32_t count : {p.N, p.N / 2}) {
            std::vector<std::int32_t> ranks(static_cast<std::size_t>(p.N), 0);
            const std::int32_t fronts = rankFronts(p.N, p.M, p.objectives.data(), ranks.data(), count);
            hash.entries(ranks);
            hash.int32(fronts);
        }
    }
    return hash.value;
}

std::uint64_t digest(const Kernels& kernels)
{
    Fnv1a hash;
    for (std::uint64_t seed = 0; seed < CONE_PROBLEMS; ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(seed);
        std::vector<std::int32_t> picks(static_cast<std::size_t>(p.N), 0);
        kernels.selectInCone(p.M, p.N, picks.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                             p.nadir.data(), p.maxAngle);
        hash.entries(picks);
    }
    for (std::uint64_t seed = 0; seed < FRONT_PROBLEMS; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        std::vector<std::int32_t> front(static_cast<std::size_t>(p.N), 0);
        kernels.markFirstFront(p.N, p.M, p.objectives.data(), front.data());
        hash.entries(front);
    }
    return hash.value;
}

// Compares one digest of the shipped kernels with the reference's and, when
// a file is given, with the committed value; returns whether all agree.
// `prefix` leads both printed lines.
bool agrees(const char* prefix, std::uint64_t shipped, std::uint64_t expected, const char* expectFile)
{
    std::printf("%sshipped   %016" PRIx64 "\n%sreference %016" PRIx64 "\n", prefix, shipped, prefix, expected);
    if (shipped != expected) {
        std::printf("FAIL: the shipped kernels differ from the reference kernels\n");
        return false;
    }
    if (!expectFile)
        return true;

    std::FILE* file = std::fopen(expectFile, "r");
    std::uint64_t committed = 0;
    const bool read = file && std::fscanf(file, "%" SCNx64, &committed) == 1;
    if (file)
        std::fclose(file);
    if (!read) {
        std::printf("FAIL: no digest in %s\n", expectFile);
        return false;
    }
    if (shipped != committed) {
        std::printf("FAIL: the digest differs from the committed %016" PRIx64 " (%s)\n", committed, expectFile);
        return false;
    }
    std::printf("ok: equals the committed digest\n");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const char* expectFile = nullptr;
    const char* expectRanksFile = nullptr;
    for (int a = 1; a < argc; a += 2) {
        if (a + 1 < argc && std::strcmp(argv[a], "--expect") == 0) {
            expectFile = argv[a + 1];
        } else if (a + 1 < argc && std::strcmp(argv[a], "--expect-ranks") == 0) {
            expectRanksFile = argv[a + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--expect FILE] [--expect-ranks FILE]\n", argv[0]);
            return 2;
        }
    }

    const bool kernels = agrees("", digest({selectInCone, markFirstFront}),
                                digest({reference::selectInCone, reference::markFirstFront}), expectFile);
    const bool ranks =
        agrees("ranks ", rankDigest(rankWithScratch), rankDigest(reference::rankFronts), expectRanksFile);
    return kernels && ranks ? 0 : 1;
}
