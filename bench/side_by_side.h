// Timing for the benchmark tables: medians of the time per call, and
// several calls timed in turns so that they meet the same machine state.
#ifndef CONEFRONT_SIDE_BY_SIDE_H
#define CONEFRONT_SIDE_BY_SIDE_H

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Median over several samples of the time per call; each sample runs enough
// calls to last at least 20 ms.
inline double medianSeconds(const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    auto time = [&](long calls) {
        const auto start = Clock::now();
        for (long c = 0; c < calls; ++c)
            call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    long calls = 1;
    double once = time(1);
    while (once * static_cast<double>(calls) < 0.02 && calls < (1L << 24))
        calls *= 2;
    const int samples = once > 1.0 ? 3 : 5;
    std::vector<double> perCall;
    for (int s = 0; s < samples; ++s)
        perCall.push_back(time(calls) / static_cast<double>(calls));
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// medianSeconds for several calls side by side: they take turns within
// every sample, so that the machine's drift (clock ramp, neighbours) touches
// them alike.
inline std::vector<double> medianSecondsTogether(const std::vector<std::function<void()>>& calls)
{
    using Clock = std::chrono::steady_clock;
    auto time = [](const std::function<void()>& call, long count) {
        const auto start = Clock::now();
        for (long c = 0; c < count; ++c)
            call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<long> counts;
    double slowest = 0.0;
    for (const auto& call : calls) {
        time(call, 1);
        const double once = time(call, 1);
        long count = 1;
        while (once * static_cast<double>(count) < 0.02 && count < (1L << 24))
            count *= 2;
        counts.push_back(count);
        slowest = std::max(slowest, once);
    }
    const int samples = slowest > 1.0 ? 3 : 7;
    std::vector<std::vector<double>> perCall(calls.size());
    for (int s = 0; s < samples; ++s)
        for (std::size_t m = 0; m < calls.size(); ++m)
            perCall[m].push_back(time(calls[m], counts[m]) / static_cast<double>(counts[m]));
    std::vector<double> medians;
    for (std::vector<double>& v : perCall) {
        std::sort(v.begin(), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    return medians;
}

#endif
