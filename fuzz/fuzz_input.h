// Decoding of fuzzer input bytes into counts and values. Short inputs read as
// zeros past their end, so every byte string is a valid problem. Values come
// mostly from a small per-problem pool, a table of special values and a coarse
// grid, so that NaN, signed zeros, infinities, subnormals, duplicates and ties
// are common; the rest are raw 64-bit patterns.
#ifndef CONEFRONT_FUZZ_INPUT_H
#define CONEFRONT_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace fuzz {

// Reports a failed check and aborts, which libFuzzer records as a crash.
#define FUZZ_CHECK(condition, ...)                                                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n  ", #condition, __FILE__, __LINE__);                      \
            std::fprintf(stderr, __VA_ARGS__);                                                                         \
            std::fprintf(stderr, "\n");                                                                                \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::uint64_t bits64()
    {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return v;
    }

    double rawDouble()
    {
        const std::uint64_t bits = bits64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    bool exhausted() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline double special(std::uint8_t which)
{
    const double table[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -0.0,
        0.0,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::denorm_min() * 3,
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        1.0,
        -1.0,
        0x1.0000000000001p0,  // next double above 1
        0x1.fffffffffffffp-1, // next double below 1
        0.5,
        2.0,
        1e-300,
        1e300,
        0.1,
    };
    return table[which % (sizeof table / sizeof table[0])];
}

// Values of one problem: a pool of up to 8 values decoded once, which the
// matrices then draw from.
class ValueSource {
public:
    explicit ValueSource(ByteSource& bytes) : bytes_(bytes)
    {
        poolSize_ = 1 + bytes_.byte() % 8;
        for (int i = 0; i < poolSize_; ++i)
            pool_[i] = fresh();
    }

    double next()
    {
        const std::uint8_t selector = bytes_.byte();
        if (selector < 96)
            return pool_[selector % poolSize_];
        return fresh(selector);
    }

private:
    double fresh() { return fresh(static_cast<std::uint8_t>(96 + bytes_.byte() % 160)); }

    double fresh(std::uint8_t selector)
    {
        if (selector < 128)
            return special(bytes_.byte());
        if (selector < 200)
            return static_cast<double>(bytes_.byte() % 17) / 16.0 - (selector & 1 ? 0.25 : 0.0);
        return bytes_.rawDouble();
    }

    ByteSource& bytes_;
    int poolSize_ = 1;
    double pool_[8] = {};
};

} // namespace fuzz

#endif
