#include "kernel_problems.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "front_data.h"

namespace fuzz {
namespace {

std::size_t nonNegative(std::int32_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

// Copies a few columns over others, so equal columns are common.
void duplicateColumns(ByteSource& bytes, std::vector<double>& matrix, std::size_t m, std::size_t n)
{
    const int copies = bytes.byte() % 4;
    for (int c = 0; c < copies && m > 0 && n > 0; ++c) {
        const std::size_t to = bytes.byte() % n;
        const std::size_t from = bytes.byte() % n;
        for (std::size_t k = 0; k < m; ++k)
            matrix[to * m + k] = matrix[from * m + k];
    }
}

void appendBits(std::vector<std::uint8_t>& out, std::uint64_t bits)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

} // namespace

std::int32_t decodeCount(ByteSource& bytes, std::int32_t limit)
{
    const std::uint8_t b = bytes.byte();
    if (b >= 250) {
        const std::int32_t negative[] = {-1, -2, -3, -64, std::numeric_limits<std::int32_t>::min(), -1};
        return negative[b - 250];
    }
    return b % limit;
}

corpus::ConeProblem decodeConeProblem(ByteSource& bytes)
{
    corpus::ConeProblem p;
    p.M = decodeCount(bytes, CONE_ROWS);
    p.N = decodeCount(bytes, CONE_COLUMNS);
    const std::size_t m = nonNegative(p.M), n = nonNegative(p.N);
    ValueSource values(bytes);

    p.objectives.resize(m * n);
    for (double& v : p.objectives)
        v = values.next();
    duplicateColumns(bytes, p.objectives, m, n);

    // Directions: decoded, zero, or along a column (which puts that column
    // on the line), possibly scaled or reversed.
    p.directions.resize(m * n);
    for (std::size_t i = 0; i < n; ++i) {
        double* b = p.directions.data() + i * m;
        const std::uint8_t mode = bytes.byte() % 8;
        if (mode == 0) {
            for (std::size_t k = 0; k < m; ++k)
                b[k] = 0.0;
        } else if (mode == 1 || mode == 2) {
            const double* x = p.objectives.data() + (bytes.byte() % n) * m;
            const double scale = (mode == 1 ? 1.0 : -1.0) * (1 + bytes.byte() % 4);
            for (std::size_t k = 0; k < m; ++k)
                b[k] = x[k] * scale;
        } else {
            for (std::size_t k = 0; k < m; ++k)
                b[k] = values.next();
        }
    }

    p.ideal.assign(m, 0.0);
    p.nadir.assign(m, 1.0);
    switch (bytes.byte() % 6) {
    case 2:
        for (double& v : p.ideal)
            v = values.next();
        for (double& v : p.nadir)
            v = values.next();
        break;
    case 3:
        for (std::size_t k = 0; k < m; ++k)
            if (bytes.byte() & 1)
                std::swap(p.ideal[k], p.nadir[k]);
        break;
    case 4:
        if (m > 0)
            p.nadir[bytes.byte() % m] = 0.0;
        break;
    case 5:
        if (m > 0)
            p.ideal[bytes.byte() % m] = testsupport::NaN;
        break;
    default: break;
    }

    // maxAngle: often exactly the angle of some column to some direction, or
    // the double next to it, where a rounding difference would show.
    const std::uint8_t mode = bytes.byte() % 8;
    if (mode < 4 && m > 0 && n > 0) {
        const auto j = static_cast<std::int32_t>(bytes.byte() % n);
        const auto i = static_cast<std::int32_t>(bytes.byte() % n);
        const double angle = corpus::coneAngle(p, j, i);
        p.maxAngle = mode < 2 ? angle : std::nextafter(angle, mode == 2 ? -testsupport::Inf : testsupport::Inf);
    } else if (mode == 4) {
        p.maxAngle = special(bytes.byte());
    } else if (mode < 7) {
        p.maxAngle = bytes.byte() / 64.0;
    } else {
        p.maxAngle = bytes.rawDouble();
    }
    return p;
}

corpus::FrontProblem decodeFrontProblem(ByteSource& bytes)
{
    corpus::FrontProblem p;
    p.M = decodeCount(bytes, FRONT_ROWS);
    p.N = decodeCount(bytes, FRONT_COLUMNS);
    const std::size_t m = nonNegative(p.M), n = nonNegative(p.N);
    ValueSource values(bytes);

    p.objectives.resize(m * n);
    for (double& v : p.objectives)
        v = values.next();
    duplicateColumns(bytes, p.objectives, m, n);
    // Sometimes a front: the last row makes every column's row sum the same,
    // so no column dominates another unless rounding or specials intervene.
    if (bytes.byte() % 4 == 1 && m >= 2) {
        for (std::size_t j = 0; j < n; ++j) {
            double* x = p.objectives.data() + j * m;
            double sum = 0.0;
            for (std::size_t k = 0; k + 1 < m; ++k)
                sum += x[k];
            x[m - 1] = static_cast<double>(m) - sum;
        }
    }
    // Sometimes one of the benchmarks' kinds of data (fronts, ties, copies,
    // anti-correlated rows, NaN columns) at the decoded counts. Comes last,
    // so that inputs encoded without it decode as before.
    const std::uint8_t kind = bytes.byte();
    if (kind >= 240 && m >= 1 && n >= 1)
        p.objectives = benchdata::points(benchdata::allKinds[kind % 8], p.M, p.N, bytes.byte());
    return p;
}

void encodePool(std::vector<std::uint8_t>& out)
{
    out.push_back(0);   // one pool value
    out.push_back(104); // fresh, raw
    appendBits(out, 0);
}

void encodeValue(std::vector<std::uint8_t>& out, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    out.push_back(255); // raw
    appendBits(out, bits);
}

std::vector<std::uint8_t> encodeConeProblem(const corpus::ConeProblem& p)
{
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(p.M));
    out.push_back(static_cast<std::uint8_t>(p.N));
    encodePool(out);
    for (double v : p.objectives)
        encodeValue(out, v);
    out.push_back(0); // no duplicated columns
    for (std::int32_t i = 0; i < p.N; ++i) {
        out.push_back(7); // decoded direction
        for (std::int32_t k = 0; k < p.M; ++k)
            encodeValue(out, p.directions[static_cast<std::size_t>(i) * p.M + k]);
    }
    out.push_back(2); // decoded ideal and nadir
    for (double v : p.ideal)
        encodeValue(out, v);
    for (double v : p.nadir)
        encodeValue(out, v);
    out.push_back(7); // raw maxAngle
    std::uint64_t bits;
    std::memcpy(&bits, &p.maxAngle, sizeof bits);
    appendBits(out, bits);
    return out;
}

std::vector<std::uint8_t> encodeFrontProblem(const corpus::FrontProblem& p)
{
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(p.M));
    out.push_back(static_cast<std::uint8_t>(p.N));
    encodePool(out);
    for (double v : p.objectives)
        encodeValue(out, v);
    out.push_back(0); // no duplicated columns
    out.push_back(0); // values as given
    return out;
}

std::vector<std::int32_t> unguard(const std::vector<std::int32_t>& buffer, const char* kernel, std::int32_t M,
                                  std::int32_t N)
{
    std::ptrdiff_t written = 0;
    FUZZ_CHECK(testsupport::guardsIntact(buffer, &written), "%s wrote entry %td (M %d, N %d)", kernel, written, M, N);
    return testsupport::unguarded(buffer);
}

} // namespace fuzz
