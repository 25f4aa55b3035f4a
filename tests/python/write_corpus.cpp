// Writes the generated corpus of the results digest, with the kernels'
// results as the plug-ins compute them (the scratch each gateway takes), to
// one file for the Python package's tests:
//
//   write_corpus FILE
//
// Little-endian, in this order: the 8 bytes "CFCORP01"; the number of cone
// problems and of front problems (int32 each); per cone problem M, N
// (int32), maxAngle (double), objectives, directions (M x N doubles each,
// column by column: an (N, M) array in C order), ideal, nadir (M doubles
// each), the picks (N int32); per front problem M, N, objectives, the front
// (N int32), then for count = N and count = N / 2 the ranks (N int32) and the
// number of the last front (int32). The counts of problems are those of
// results_digest, so that the same digests can be formed from it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "corpus.h"
#include "mark_first_front.h"
#include "rank_fronts.h"
#include "select_in_cone.h"

namespace {

const std::int32_t CONE_PROBLEMS = 4000;
const std::int32_t FRONT_PROBLEMS = 4000;

struct Out {
    std::FILE* file;
    bool ok = true;

    void bytes(const void* data, std::size_t size)
    {
        if (size > 0 && std::fwrite(data, 1, size, file) != size)
            ok = false;
    }

    // Every value least significant byte first, whatever the CPU's byte order.
    void int32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        bytes(b, 4);
    }

    void int32s(const std::vector<std::int32_t>& values)
    {
        for (std::int32_t v : values)
            int32(v);
    }

    void doubles(const std::vector<double>& values)
    {
        for (double v : values) {
            std::uint64_t u;
            static_assert(sizeof u == sizeof v, "64-bit doubles");
            std::memcpy(&u, &v, sizeof u);
            unsigned char b[8];
            for (int k = 0; k < 8; ++k)
                b[k] = static_cast<unsigned char>(u >> (8 * k));
            bytes(b, 8);
        }
    }
};

std::vector<std::int32_t> picksOf(const corpus::ConeProblem& p)
{
    std::vector<std::int32_t> picks(static_cast<std::size_t>(p.N), 0);
    std::vector<unsigned char> scratch(coneScratchAdvised(p.M, p.N, p.objectives.data(), p.directions.data(),
                                                          p.ideal.data(), p.nadir.data(), p.maxAngle));
    selectInConeWithScratch(p.M, p.N, picks.data(), p.objectives.data(), p.directions.data(), p.ideal.data(),
                            p.nadir.data(), p.maxAngle, scratch.data(), scratch.size());
    return picks;
}

std::vector<std::int32_t> frontOf(const corpus::FrontProblem& p)
{
    std::vector<std::int32_t> front(static_cast<std::size_t>(p.N), 0);
    std::vector<unsigned char> scratch(frontScratchAdvised(p.N, p.M));
    markFirstFrontWithScratch(p.N, p.M, p.objectives.data(), front.data(), scratch.data(), scratch.size());
    return front;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    Out out{std::fopen(argv[1], "wb")};
    if (!out.file) {
        std::perror(argv[1]);
        return 1;
    }
    out.bytes("CFCORP01", 8);
    out.int32(CONE_PROBLEMS);
    out.int32(FRONT_PROBLEMS);
    for (std::int32_t seed = 0; seed < CONE_PROBLEMS; ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(static_cast<std::uint64_t>(seed));
        out.int32(p.M);
        out.int32(p.N);
        out.doubles({p.maxAngle});
        out.doubles(p.objectives);
        out.doubles(p.directions);
        out.doubles(p.ideal);
        out.doubles(p.nadir);
        out.int32s(picksOf(p));
    }
    for (std::int32_t seed = 0; seed < FRONT_PROBLEMS; ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(static_cast<std::uint64_t>(seed));
        out.int32(p.M);
        out.int32(p.N);
        out.doubles(p.objectives);
        out.int32s(frontOf(p));
        for (const std::int32_t count : {p.N, p.N / 2}) {
            std::vector<std::int32_t> ranks(static_cast<std::size_t>(p.N), 0);
            std::vector<unsigned char> scratch(rankScratchBytes(p.N, p.M));
            const std::int32_t last = rankFrontsWithScratch(p.N, p.M, p.objectives.data(), ranks.data(), count,
                                                            scratch.data(), scratch.size());
            out.int32s(ranks);
            out.int32(last);
        }
    }
    const bool closed = std::fclose(out.file) == 0;
    if (!out.ok || !closed) {
        std::fprintf(stderr, "%s: write failed\n", argv[1]);
        return 1;
    }
    return 0;
}
