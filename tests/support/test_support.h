// What the kernel tests, the fuzz targets and the benchmarks share: the
// special doubles, the project's random generator, and result vectors with
// guard entries on either side.
//
// Randomness comes from Random alone, never from std::uniform_*_distribution
// or std::shuffle, whose output differs between standard libraries: a trial
// that fails replays from its seed on any platform.
#ifndef CONEFRONT_TEST_SUPPORT_H
#define CONEFRONT_TEST_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace testsupport {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Inf = std::numeric_limits<double>::infinity();

// splitmix64: small, fast, and the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // In [0, n), n > 0 (the remainder's tiny bias does not matter here).
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

    // In [0, n) for a positive 32-bit count.
    std::int32_t index(std::int32_t n) { return static_cast<std::int32_t>(below(static_cast<std::uint32_t>(n))); }

    // Uniform in [0, 1) with 53 random bits: exact on every platform.
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }

    // A bell around 0 (the sum of three uniforms less 1.5, close to a normal
    // of variance 1/4), where std::normal_distribution would differ between
    // standard libraries.
    double bell() { return unit() + unit() + unit() - 1.5; }

    // The elements of v in a random order (Fisher-Yates).
    template <class T>
    void shuffle(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(next() % i)]);
    }

private:
    std::uint64_t state_;
};

// A result vector of N entries (none for N <= 0) between GUARD_ENTRIES guard
// entries on each side; a kernel gets entries(buffer) and must leave every
// guard as it was.
inline constexpr std::size_t GUARD_ENTRIES = 16;
inline constexpr std::int32_t GUARD_VALUE = 0x5eed5eed;

inline std::vector<std::int32_t> guardedResult(std::int32_t N)
{
    const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
    return std::vector<std::int32_t>(n + 2 * GUARD_ENTRIES, GUARD_VALUE);
}

inline std::int32_t* entries(std::vector<std::int32_t>& buffer) { return buffer.data() + GUARD_ENTRIES; }

// True when every guard is as it was; otherwise false, and *where (when
// given) the position of a written guard counted from entry 0: negative
// before the result, N or above after it.
inline bool guardsIntact(const std::vector<std::int32_t>& buffer, std::ptrdiff_t* where = nullptr)
{
    const std::size_t n = buffer.size() - 2 * GUARD_ENTRIES;
    for (std::size_t g = 0; g < GUARD_ENTRIES; ++g) {
        std::ptrdiff_t written = 0;
        if (buffer[g] != GUARD_VALUE)
            written = static_cast<std::ptrdiff_t>(g) - static_cast<std::ptrdiff_t>(GUARD_ENTRIES);
        else if (buffer[GUARD_ENTRIES + n + g] != GUARD_VALUE)
            written = static_cast<std::ptrdiff_t>(n + g);
        else
            continue;
        if (where)
            *where = written;
        return false;
    }
    return true;
}

// The N result entries, without the guards.
inline std::vector<std::int32_t> unguarded(const std::vector<std::int32_t>& buffer)
{
    return std::vector<std::int32_t>(buffer.begin() + static_cast<std::ptrdiff_t>(GUARD_ENTRIES),
                                     buffer.end() - static_cast<std::ptrdiff_t>(GUARD_ENTRIES));
}

} // namespace testsupport

#endif
