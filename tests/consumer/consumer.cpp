// Calls the kernels of an installed conefront and checks what they return.
#include <conefront/mark_first_front.h>
#include <conefront/rank_fronts.h>
#include <conefront/select_in_cone.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

// Counts a mismatch and carries on, so one run reports every failing check. The printed numbers
// are the ones received.
void expect(const char* what, const std::vector<std::int32_t>& got, const std::vector<std::int32_t>& want)
{
    if (got == want) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL: %s:", what);
    for (std::int32_t v : got)
        std::printf(" %d", v);
    std::printf("\n");
}

} // namespace

int main()
{
    // Three candidates of two objectives, one per column: (0.1, 0.9), (0.5, 0.5), (0.9, 0.1).
    const std::vector<double> objectives = {0.1, 0.9, 0.5, 0.5, 0.9, 0.1};
    // With ideal 0 and nadir 1 normalising changes nothing, so angles can be worked out from the
    // raw columns.
    const std::vector<double> ideal = {0, 0};
    const std::vector<double> nadir = {1, 1};
    // 99 is no column number here, so an entry the kernel leaves unwritten fails the check.
    std::vector<std::int32_t> picks(3, 99);

    const std::vector<double> directions = {0, 1, 1, 1, 1, 0};
    // Column 1 is about 0.11 rad from (0, 1) and the next candidate about 0.79, so a maxAngle of
    // 0.2 leaves each direction one candidate.
    selectInCone(2, 3, picks.data(), objectives.data(), directions.data(), ideal.data(), nadir.data(), 0.2);
    expect("each direction picks the candidate on its line", picks, {1, 2, 3});

    // The zero direction makes the cosine 0/0, a NaN that no angle test accepts.
    const std::vector<double> zeroFirst = {0, 0, 1, 1, 1, 0};
    selectInCone(2, 3, picks.data(), objectives.data(), zeroFirst.data(), ideal.data(), nadir.data(), 0.2);
    expect("a zero direction gets NO_COLUMN", picks, {NO_COLUMN, 2, 3});

    // Two columns at exactly equal distances from the line: the first stays,
    // unless the library was built with fused multiply-adds.
    const std::vector<double> tie = {0.78, 0.18, 0.76, 0.18};
    // Both columns lie about 0.23 rad from this direction, inside 0.5. The first is greater in
    // only one of two rows, so distance decides.
    const std::vector<double> tieDirections = {0.6, 0, 0.6, 0};
    std::vector<std::int32_t> tiePicks(2, 99);
    selectInCone(2, 2, tiePicks.data(), tie.data(), tieDirections.data(), ideal.data(), nadir.data(), 0.5);
    expect("equal distances keep the first column", tiePicks, {1, 1});

    // (0, 3), (1, 1), (3, 0), (2, 2): the last is dominated by (1, 1).
    const std::vector<double> population = {0, 3, 1, 1, 3, 0, 2, 2};
    std::vector<std::int32_t> front(4, 99);
    // N comes before M here, the reverse of selectInCone.
    markFirstFront(4, 2, population.data(), front.data());
    expect("the first front", front, {1, 2, 3, NO_COLUMN});

    std::vector<std::int32_t> ranks(4, 99);
    const std::int32_t fronts = rankFronts(4, 2, population.data(), ranks.data(), 4);
    expect("every front", ranks, {1, 1, 1, 2});
    expect("the number of fronts", {fronts}, {2});
    // Fronts are completed whole: the first already ranks 3 columns, which reaches the count of 2,
    // so column 4 stays unranked.
    rankFronts(4, 2, population.data(), ranks.data(), 2);
    expect("an early stop", ranks, {1, 1, 1, UNRANKED});

    std::printf("consumer: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
