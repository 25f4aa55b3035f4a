// Prints one 64-bit digest of every result vector that the kernels give over
// the generated corpus, for the shipped kernels and for the reference
// kernels. Builds on other compilers and CPUs must print the same value.
//
//   results_digest [--expect FILE]
//
// With --expect, FILE holds the digest as 16 hex digits and the exit status
// is 0 only when both kernels give exactly that digest. Without it, the exit
// status is 0 when the shipped and reference digests agree.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "corpus.h"
#include "mark_first_front.h"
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

} // namespace

int main(int argc, char** argv)
{
    const char* expectFile = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--expect") == 0) {
        expectFile = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--expect FILE]\n", argv[0]);
        return 2;
    }

    const std::uint64_t shipped = digest({selectInCone, markFirstFront});
    const std::uint64_t expected = digest({reference::selectInCone, reference::markFirstFront});
    std::printf("shipped   %016" PRIx64 "\nreference %016" PRIx64 "\n", shipped, expected);
    if (shipped != expected) {
        std::printf("FAIL: the shipped kernels differ from the reference kernels\n");
        return 1;
    }
    if (!expectFile)
        return 0;

    std::FILE* file = std::fopen(expectFile, "r");
    std::uint64_t committed = 0;
    const bool read = file && std::fscanf(file, "%" SCNx64, &committed) == 1;
    if (file)
        std::fclose(file);
    if (!read) {
        std::printf("FAIL: no digest in %s\n", expectFile);
        return 1;
    }
    if (shipped != committed) {
        std::printf("FAIL: the digest differs from the committed %016" PRIx64 " (%s)\n", committed, expectFile);
        return 1;
    }
    std::printf("ok: equals the committed digest\n");
    return 0;
}
