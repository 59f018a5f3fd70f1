#include "platform/common/Log.h"
#include "server/fuzz/CommandEntryHarness.h"
#include "server/fuzz/TextMutator.h"
#include "server/fuzz/WireSeeds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraServer::Fuzzing {
namespace {

// A fixed-seed run of mutated requests through the command entry, under the build's sanitizers: nothing
// may crash or leak, and the server must still answer afterwards.
TEST(CommandEntryFuzzTest, MutatedRequestsLeaveTheServerAnswering) {
    Platform::Log::SetConsoleEnabled(false);
    const std::vector<std::string> seeds = WireSeeds();
    CommandEntryHarness harness;
    for (const std::string& seed : seeds) {
        harness.Feed(seed);
    }
    TextMutator mutator(20261223);
    std::string previous = seeds.front();
    for (int i = 0; i < 4000; ++i) {
        // Half the time a mutation builds on the previous one, so changes pile up.
        const std::string& base =
            i % 2 == 0 ? seeds[static_cast<std::size_t>(i / 2) % seeds.size()] : previous;
        previous = mutator.Mutate(base, seeds);
        harness.Feed(previous);
    }
    Platform::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(harness.AnswersPing());
}

} // namespace
} // namespace TuvraServer::Fuzzing
