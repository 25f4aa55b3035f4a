// What the table programs that time methods in turns at every point share:
// comma-separated lists, warm-call calibration, a call timed alone, medians
// and the estimate that leaves a call out where it would take too long.
#ifndef CONEFRONT_TABLE_TIMING_H
#define CONEFRONT_TABLE_TIMING_H

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tabletiming {

using Clock = std::chrono::steady_clock;

inline std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A time as "12.3 us" below a millisecond, else "1.23 ms".
inline std::string timeText(double seconds)
{
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

// The counts of a list such as "1000,10000"; calls fail(message) on a part
// that is not a count from 1 to 10^8.
inline std::vector<std::int32_t> counts(const std::string& list, void (*fail)(const char*))
{
    std::vector<std::int32_t> values;
    for (const std::string& part : split(list)) {
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (*end != '\0' || v < 1 || v > 100000000)
            fail(("not a count: " + part).c_str());
        values.push_back(static_cast<std::int32_t>(v));
    }
    return values;
}

// The option at argv[a] as its name and value: "--name=value", "--name
// value" (a moves on to the value) or the flag `flag` alone, which takes no
// value; calls fail(message) where a value is missing.
inline void option(int argc, char** argv, int& a, const char* flag, std::string& name, std::string& value,
                   void (*fail)(const char*))
{
    name = argv[a];
    value.clear();
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
    } else if (name != flag) {
        if (a + 1 >= argc)
            fail(("no value for " + name).c_str());
        value = argv[++a];
    }
}

// One method of a point: what it runs, how many calls make one sample, and
// the time per call of each sample.
struct Method {
    std::string name;
    std::function<void()> call;
    bool enabled = true;
    bool once = false; // its first call took longer than the limit: the only sample
    long calls = 1;
    double warm = 0.0;      // a warm call's time, from calibrate
    double estimated = 0.0; // where left out by an estimate: that estimate
    std::vector<double> perCall;
    double median = NAN; // of perCall, once taken
};

inline double seconds(Method& m)
{
    const auto start = Clock::now();
    for (long c = 0; c < m.calls; ++c)
        m.call();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls per sample so that a sample lasts at least `span`, counted from warm
// calls: the first calls of a point (cold caches, allocator, a core's clock
// still rising) took two to three times as long as later ones at N = 1000,
// so a count taken from the first call alone left samples of 2 to 3 ms when
// 5 ms were asked. The method runs for `span` to warm up, then for `span`
// more to time a call. When the first call takes longer than `limit`
// seconds it stands as the only sample.
inline void calibrate(Method& m, double limit, double span)
{
    m.calls = 1;
    const double first = seconds(m);
    if (first > limit) {
        m.once = true;
        m.perCall.push_back(first);
        return;
    }
    auto perCallOver = [&m](double s) {
        const auto start = Clock::now();
        long calls = 0;
        double spent = 0.0;
        do {
            m.call();
            ++calls;
            spent = std::chrono::duration<double>(Clock::now() - start).count();
        } while (spent < s);
        return spent / static_cast<double>(calls);
    };
    perCallOver(span);
    m.warm = perCallOver(span);
    while (m.warm * static_cast<double>(m.calls) < span && m.calls < (1L << 22))
        m.calls *= 2;
}

// What a reading of Clock costs, and the smallest step between two
// readings: the median and the least nonzero difference of 10^4 pairs of
// back-to-back readings.
struct ClockCost {
    double reading = 0.0;
    double step = 0.0;
};

inline ClockCost clockCost()
{
    std::vector<double> differences(10000);
    for (double& d : differences) {
        const auto a = Clock::now();
        const auto b = Clock::now();
        d = std::chrono::duration<double>(b - a).count();
    }
    std::sort(differences.begin(), differences.end());
    ClockCost cost;
    cost.reading = differences[differences.size() / 2];
    const auto nonzero = std::upper_bound(differences.begin(), differences.end(), 0.0);
    cost.step = nonzero != differences.end() ? *nonzero : 0.0;
    return cost;
}

// One call timed alone, less `reading` (the readings around it add one).
inline double timeCall(Method& m, double reading)
{
    const auto start = Clock::now();
    m.call();
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    return spent > reading ? spent - reading : 0.0;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

// A call's estimated time at N from its times at the two previous N,
// taking its growth between them as the growth to come (at least linear).
inline double estimate(double previous, double beforeThat, std::int32_t previousN, std::int32_t N)
{
    const double growth = static_cast<double>(N) / previousN;
    const double seen = beforeThat > 0.0 ? previous / beforeThat : growth;
    return previous * (seen > growth ? seen : growth);
}

} // namespace tabletiming

#endif
