// The kernels on matrices whose last column starts beyond element offset
// 2^31 - 1 (three columns of 2^30 + 1 rows), backed by anonymous mappings
// that reserve no memory: untouched pages read as zeros and share one zero
// page, so only the few pages that hold distinguishing values take memory.
// Rows that are zero in every array add exact zeros to every sum and count,
// so the result equals that of the same values in a 3-row matrix, which the
// reference kernel gives. Takes tens of seconds: run it on request only.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "mark_first_front.h"
#include "rank_fronts.h"
#include "reference_kernels.h"
#include "select_in_cone.h"

namespace {

const std::int32_t M = (std::int32_t(1) << 30) + 1; // column 2 starts at offset 2^31 + 2
const std::int32_t N = 3;

// An anonymous read-write mapping of `count` doubles that reads as zeros.
class ZeroDoubles {
public:
    explicit ZeroDoubles(std::size_t count) : bytes_(count * sizeof(double))
    {
        void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) {
            bytes_ = 0;
            return;
        }
        madvise(p, bytes_, MADV_HUGEPAGE); // read faults then map the huge zero page: fewer faults
        data_ = static_cast<double*>(p);
    }
    ~ZeroDoubles()
    {
        if (data_)
            munmap(data_, bytes_);
    }
    ZeroDoubles(const ZeroDoubles&) = delete;
    ZeroDoubles& operator=(const ZeroDoubles&) = delete;

    double* data() const { return data_; }

private:
    std::size_t bytes_;
    double* data_ = nullptr;
};

// `count` doubles that all read as `value`: one shared-memory chunk holding
// the value, mapped again and again over a reserved range.
class RepeatedDoubles {
public:
    RepeatedDoubles(std::size_t count, double value)
    {
        const std::size_t chunk = std::size_t(32) << 20;
        bytes_ = (count * sizeof(double) + chunk - 1) / chunk * chunk;
        void* range = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        const int fd = memfd_create("repeated", 0);
        if (range == MAP_FAILED || fd < 0 || ftruncate(fd, static_cast<off_t>(chunk)) != 0) {
            if (fd >= 0)
                close(fd);
            if (range != MAP_FAILED)
                munmap(range, bytes_);
            return;
        }
        auto* first = static_cast<double*>(mmap(range, chunk, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0));
        for (std::size_t k = 0; k < chunk / sizeof(double); ++k)
            first[k] = value;
        bool ok = true;
        for (std::size_t at = chunk; at < bytes_ && ok; at += chunk)
            ok = mmap(static_cast<char*>(range) + at, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) != MAP_FAILED;
        close(fd);
        if (ok)
            data_ = static_cast<double*>(range);
        else
            munmap(range, bytes_);
        base_ = range;
    }
    ~RepeatedDoubles()
    {
        if (data_)
            munmap(base_, bytes_);
    }
    RepeatedDoubles(const RepeatedDoubles&) = delete;
    RepeatedDoubles& operator=(const RepeatedDoubles&) = delete;

    const double* data() const { return data_; }

private:
    std::size_t bytes_ = 0;
    void* base_ = nullptr;
    double* data_ = nullptr;
};

// A value in row 0 or in the last row of a column.
struct Entry {
    bool lastRow;
    std::int32_t column;
    double value;
};

void place(double* matrix, std::int32_t rows, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries)
        matrix[static_cast<std::size_t>(e.column) * static_cast<std::size_t>(rows) + (e.lastRow ? rows - 1 : 0)] =
            e.value;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Private resident memory (RssAnon): the repeated chunk's mappings would
// count in VmRSS once per mapping although they share one chunk.
long residentKiB()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "RssAnon: %ld", &kib) == 1)
            break;
    if (f)
        std::fclose(f);
    return kib;
}

const std::size_t ELEMENTS = static_cast<std::size_t>(M) * N;

TEST(LargeOffsets, MarkFirstFrontReadsTheLastColumn)
{
    // Column 1 beats column 0 in its first row, the last column beats it in
    // its last row, and neither of those two beats the other.
    const std::vector<Entry> entries = {{false, 1, -1.0}, {true, 2, -1.0}};
    std::vector<double> small(3 * N, 0.0);
    place(small.data(), 3, entries);
    std::vector<std::int32_t> expected(N, 0);
    reference::markFirstFront(N, 3, small.data(), expected.data());
    ASSERT_EQ(expected, (std::vector<std::int32_t>{-1, 2, 3}));

    ZeroDoubles objectives(ELEMENTS);
    ASSERT_NE(objectives.data(), nullptr) << "no room for a mapping of " << ELEMENTS << " doubles";
    place(objectives.data(), M, entries);
    std::vector<std::int32_t> front(N, 0);
    const auto start = std::chrono::steady_clock::now();
    markFirstFront(N, M, objectives.data(), front.data());
    std::printf("markFirstFront, %d x %d: %.1f s, private resident %ld KiB\n", M, N, secondsSince(start),
                residentKiB());
    EXPECT_EQ(front, expected);
}

// The path without scratch (front 1 by markFirstFront, then pairwise): the
// scratch path would copy the matrix.
TEST(LargeOffsets, RankFrontsReadsTheLastColumn)
{
    const std::vector<Entry> entries = {{false, 1, -1.0}, {true, 2, -1.0}};
    std::vector<double> small(3 * N, 0.0);
    place(small.data(), 3, entries);
    std::vector<std::int32_t> expected(N, 0);
    const std::int32_t fronts = reference::rankFronts(N, 3, small.data(), expected.data(), N);
    ASSERT_EQ(expected, (std::vector<std::int32_t>{2, 1, 1}));

    ZeroDoubles objectives(ELEMENTS);
    ASSERT_NE(objectives.data(), nullptr) << "no room for a mapping of " << ELEMENTS << " doubles";
    place(objectives.data(), M, entries);
    std::vector<std::int32_t> ranks(N, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rankFronts(N, M, objectives.data(), ranks.data(), N), fronts);
    std::printf("rankFronts, %d x %d: %.1f s, private resident %ld KiB\n", M, N, secondsSince(start), residentKiB());
    EXPECT_EQ(ranks, expected);
}

TEST(LargeOffsets, SelectInConeReadsTheLastColumn)
{
    // Direction 0 sees columns 0 and 2: the last column, better than column
    // 0 in its first row only, replaces it by distance, so its count and
    // distance read the last column. Directions 1 and 2 each see one column.
    const std::vector<Entry> objectiveEntries = {
        {false, 0, 0.6}, {true, 0, 0.2}, {false, 1, 0.2}, {true, 1, 0.6}, {false, 2, 0.5}, {true, 2, 0.45},
    };
    const std::vector<Entry> directionEntries = {
        {false, 0, 1.0}, {true, 0, 0.6}, {false, 1, 0.3}, {true, 1, 1.0}, {false, 2, 1.0}, {true, 2, 0.3},
    };
    const double maxAngle = 0.4;
    std::vector<double> smallObjectives(3 * N, 0.0), smallDirections(3 * N, 0.0);
    place(smallObjectives.data(), 3, objectiveEntries);
    place(smallDirections.data(), 3, directionEntries);
    const std::vector<double> smallIdeal(3, 0.0), smallNadir(3, 1.0);
    std::vector<std::int32_t> expected(N, 0);
    reference::selectInCone(3, N, expected.data(), smallObjectives.data(), smallDirections.data(), smallIdeal.data(),
                            smallNadir.data(), maxAngle);
    ASSERT_EQ(expected, (std::vector<std::int32_t>{3, 2, 1}));

    ZeroDoubles objectives(ELEMENTS), directions(ELEMENTS), ideal(static_cast<std::size_t>(M));
    RepeatedDoubles nadir(static_cast<std::size_t>(M), 1.0);
    ASSERT_TRUE(objectives.data() && directions.data() && ideal.data() && nadir.data()) << "no room for the mappings";
    place(objectives.data(), M, objectiveEntries);
    place(directions.data(), M, directionEntries);
    std::vector<std::int32_t> picks(N, 0);
    const auto start = std::chrono::steady_clock::now();
    selectInCone(M, N, picks.data(), objectives.data(), directions.data(), ideal.data(), nadir.data(), maxAngle);
    std::printf("selectInCone, %d x %d: %.1f s, private resident %ld KiB\n", M, N, secondsSince(start), residentKiB());
    EXPECT_EQ(picks, expected);
}

} // namespace
