// The plug-ins as Windows loads them: found by LoadLibrary and
// GetProcAddress, giving the kernels' results through the DLL boundary, and
// unloaded and loaded again.
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "mark_first_front.h"
#include "plugin_library.h"
#include "rank_fronts.h"
#include "select_in_cone.h"
#include "test_host.h"

namespace {

using testhost::doubles;

const int CORPUS_SEEDS = 300;

// conepick through `entry` on corpus problem `seed`, against selectInCone.
void expectConepickMatchesKernel(testhost::MexFunction entry, std::uint64_t seed)
{
    const corpus::ConeProblem p = corpus::coneProblem(seed);
    const mwSize M = static_cast<mwSize>(p.M);
    const mwSize N = static_cast<mwSize>(p.N);
    auto objectives = doubles(M, N, p.objectives);
    auto directions = doubles(M, N, p.directions);
    auto ideal = doubles(M, 1, p.ideal);
    auto nadir = doubles(M, 1, p.nadir);
    auto maxAngle = doubles(1, 1, {p.maxAngle});
    const auto outcome =
        testhost::callEntry(entry, 1, {objectives.get(), directions.get(), ideal.get(), nadir.get(), maxAngle.get()});
    ASSERT_FALSE(outcome.raised) << "seed " << seed << ": " << outcome.error.message;
    ASSERT_NE(outcome.result, nullptr) << "seed " << seed;

    std::vector<std::int32_t> expected(N);
    selectInCone(p.M, p.N, expected.data(), p.objectives.data(), p.directions.data(), p.ideal.data(), p.nadir.data(),
                 p.maxAngle);
    EXPECT_EQ(testhost::entries(outcome.result), expected) << "seed " << seed;
}

// A plug-in of the objectives alone (frontmark, frontrank) through `entry`
// on corpus problem `seed`, against `kernel`, which writes its N entries.
template <typename Kernel>
void expectFrontPluginMatches(testhost::MexFunction entry, std::uint64_t seed, Kernel kernel)
{
    const corpus::FrontProblem p = corpus::frontProblem(seed);
    auto objectives = doubles(static_cast<mwSize>(p.M), static_cast<mwSize>(p.N), p.objectives);
    const auto outcome = testhost::callEntry(entry, 1, {objectives.get()});
    ASSERT_FALSE(outcome.raised) << "seed " << seed << ": " << outcome.error.message;
    ASSERT_NE(outcome.result, nullptr) << "seed " << seed;

    std::vector<std::int32_t> expected(static_cast<std::size_t>(p.N));
    kernel(p, expected.data());
    EXPECT_EQ(testhost::entries(outcome.result), expected) << "seed " << seed;
}

void expectFrontmarkMatchesKernel(testhost::MexFunction entry, std::uint64_t seed)
{
    expectFrontPluginMatches(entry, seed, [](const corpus::FrontProblem& p, std::int32_t* front) {
        markFirstFront(p.N, p.M, p.objectives.data(), front);
    });
}

// Every column ranked.
void expectFrontrankMatchesKernel(testhost::MexFunction entry, std::uint64_t seed)
{
    expectFrontPluginMatches(entry, seed, [](const corpus::FrontProblem& p, std::int32_t* ranks) {
        rankFronts(p.N, p.M, p.objectives.data(), ranks, p.N);
    });
}

struct PluginCase {
    const char* file;
    void (*expectMatchesKernel)(testhost::MexFunction entry, std::uint64_t seed);
};

void PrintTo(const PluginCase& plugin, std::ostream* out) { *out << plugin.file; }

class LoadedPlugin : public testing::TestWithParam<PluginCase> {};

TEST_P(LoadedPlugin, GivesTheKernelsResults)
{
    const loader::Plugin plugin = loader::load(GetParam().file);
    ASSERT_NE(plugin.module, nullptr) << "LoadLibrary failed, error " << GetLastError();
    ASSERT_NE(plugin.entry, nullptr) << "no mexFunction";
    for (int seed = 0; seed < CORPUS_SEEDS; ++seed)
        GetParam().expectMatchesKernel(plugin.entry, static_cast<std::uint64_t>(seed));
    EXPECT_TRUE(FreeLibrary(plugin.module));
}

TEST_P(LoadedPlugin, UnloadsAndLoadsAgain)
{
    for (int round = 0; round < 3; ++round) {
        const loader::Plugin plugin = loader::load(GetParam().file);
        ASSERT_NE(plugin.entry, nullptr) << "round " << round << ", error " << GetLastError();
        GetParam().expectMatchesKernel(plugin.entry, static_cast<std::uint64_t>(round));
        ASSERT_TRUE(FreeLibrary(plugin.module)) << "round " << round;
        // Nothing keeps the plug-in loaded once the host lets it go.
        EXPECT_EQ(GetModuleHandleA(GetParam().file), nullptr) << "round " << round;
    }
}

TEST_P(LoadedPlugin, WorksWhileOtherThreadsStartAndEnd)
{
    // MinGW's run time gives a plug-in a TLS directory, and the loader
    // refuses DisableThreadLibraryCalls for such a DLL: threads that the
    // host starts and ends still reach the plug-in's entry, which must take
    // them in its stride.
    const loader::Plugin plugin = loader::load(GetParam().file);
    ASSERT_NE(plugin.entry, nullptr) << "error " << GetLastError();
    for (int round = 0; round < 4; ++round) {
        std::thread([] {}).join();
        GetParam().expectMatchesKernel(plugin.entry, static_cast<std::uint64_t>(round));
    }
    EXPECT_TRUE(FreeLibrary(plugin.module));
}

INSTANTIATE_TEST_SUITE_P(Plugins, LoadedPlugin,
                         testing::Values(PluginCase{"conepick.mexw64", expectConepickMatchesKernel},
                                         PluginCase{"frontmark.mexw64", expectFrontmarkMatchesKernel},
                                         PluginCase{"frontrank.mexw64", expectFrontrankMatchesKernel}),
                         [](const testing::TestParamInfo<PluginCase>& instance) {
                             const std::string file = instance.param.file;
                             return file.substr(0, file.find('.'));
                         });

} // namespace
