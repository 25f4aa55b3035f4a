// Writes seed inputs for the fuzz targets from the generated corpus: the
// first small problems of each kind, as kernel problems and as conforming
// gateway calls.
//
//   make_seeds DIR    writes DIR/<target>/<seed>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "corpus.h"
#include "host_arrays.h"
#include "kernel_problems.h"

namespace {

// Quota for each of the four counters in main, not for each directory: one front problem fills a
// slot for both mark_first_front and rank_fronts.
const int SEEDS_PER_TARGET = 5;

// Creates no directories, so a missing target directory makes fopen fail and the result false.
bool write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail to reach the disk only at this point.
    return std::fclose(file) == 0 && ok;
}

// Compares bytes, not values: a NaN matches the same NaN, while -0 and +0 differ. The empty test
// keeps memcmp from getting a null pointer.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The seed must decode to the problem it was made from.
std::vector<std::uint8_t> encoded(const corpus::ConeProblem& p)
{
    std::vector<std::uint8_t> bytes = fuzz::encodeConeProblem(p);
    fuzz::ByteSource source(bytes.data(), bytes.size());
    const corpus::ConeProblem q = fuzz::decodeConeProblem(source);
    // maxAngle is wrapped in one-element vectors so that it gets the same bitwise comparison as
    // the arrays.
    FUZZ_CHECK(q.M == p.M && q.N == p.N && sameBits(q.objectives, p.objectives) && sameBits(q.directions, p.directions)
                   && sameBits(q.ideal, p.ideal) && sameBits(q.nadir, p.nadir) && sameBits({q.maxAngle}, {p.maxAngle}),
               "cone problem M %d N %d does not round-trip", p.M, p.N);
    return bytes;
}

std::vector<std::uint8_t> encoded(const corpus::FrontProblem& p)
{
    std::vector<std::uint8_t> bytes = fuzz::encodeFrontProblem(p);
    fuzz::ByteSource source(bytes.data(), bytes.size());
    const corpus::FrontProblem q = fuzz::decodeFrontProblem(source);
    FUZZ_CHECK(q.M == p.M && q.N == p.N && sameBits(q.objectives, p.objectives),
               "front problem M %d N %d does not round-trip", p.M, p.N);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    int cone = 0, front = 0, coneCall = 0, frontCall = 0;
    // Stops once both quotas are full or after 10000 seeds. Ending with a quota unfilled is no
    // error; only a failed write changes the exit status.
    for (std::uint64_t seed = 0; seed < 10000 && (cone < SEEDS_PER_TARGET || coneCall < SEEDS_PER_TARGET); ++seed) {
        const corpus::ConeProblem p = corpus::coneProblem(seed);
        const std::string name = "/corpus" + std::to_string(seed);
        if (cone < SEEDS_PER_TARGET && p.M >= 1 && p.M < fuzz::CONE_ROWS && p.N >= 2 && p.N < fuzz::CONE_COLUMNS) {
            // &= keeps an earlier failure but still evaluates the right side, so the remaining
            // seeds are written after one fails.
            ok &= write(dir + "/select_in_cone" + name, encoded(p));
            ++cone;
        }
        if (coneCall < SEEDS_PER_TARGET && p.M >= 1 && p.M < 13 && p.N >= 1 && p.N < 13) {
            const auto M = static_cast<std::uint8_t>(p.M), N = static_cast<std::uint8_t>(p.N);
            // Each entry is rows, columns, data. The ideal goes in as a 1 x M row and the nadir as
            // an M x 1 column, so both vector shapes occur.
            ok &= write(dir + "/conepick_gateway" + name, fuzz::encodeCall({{M, N, p.objectives},
                                                                            {M, N, p.directions},
                                                                            {1, M, p.ideal},
                                                                            {M, 1, p.nadir},
                                                                            {1, 1, {p.maxAngle}}}));
            ++coneCall;
        }
    }
    for (std::uint64_t seed = 0; seed < 10000 && (front < SEEDS_PER_TARGET || frontCall < SEEDS_PER_TARGET); ++seed) {
        const corpus::FrontProblem p = corpus::frontProblem(seed);
        const std::string name = "/corpus" + std::to_string(seed);
        // N stops at 32 here, below the 64 columns that the encoding can hold.
        if (front < SEEDS_PER_TARGET && p.M >= 1 && p.M < fuzz::FRONT_ROWS && p.N >= 2 && p.N < 33) {
            ok &= write(dir + "/mark_first_front" + name, encoded(p));
            // The same bytes serve both targets: rank_fronts decodes the problem first and takes
            // the largest int32 as its stop count if no bytes remain.
            ok &= write(dir + "/rank_fronts" + name, encoded(p));
            ++front;
        }
        if (frontCall < SEEDS_PER_TARGET && p.M >= 1 && p.M < 13 && p.N >= 1 && p.N < 13) {
            const auto M = static_cast<std::uint8_t>(p.M), N = static_cast<std::uint8_t>(p.N);
            ok &= write(dir + "/frontmark_gateway" + name, fuzz::encodeCall({{M, N, p.objectives}}));
            // Integer division before the conversion: N = 7 gives 3.0, and N = 1 gives a count of
            // 0.
            const double half = static_cast<double>(p.N / 2);
            ok &= write(dir + "/frontrank_gateway" + name, fuzz::encodeCall({{M, N, p.objectives}, {1, 1, {half}}}));
            ++frontCall;
        }
    }
    if (!ok)
        std::fprintf(stderr, "could not write every seed under %s\n", dir.c_str());
    return ok ? 0 : 1;
}
