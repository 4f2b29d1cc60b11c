/*
 * Checks that the parental gate's first question follows the launch seed. Each case makes two
 * launches with the same options but its own pair of entropy values, and compares the two
 * questions.
 */
#include "app/LaunchSeed.h"

#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "host/ParentalGate.h"
#include "tests/EngineTest.h"

using host::ParentalGate;

namespace {

class LaunchSeedTest : public testing_support::EngineTest {
  protected:
    // The first question the gate asks in a launch seeded as `options` say,
    // with the system's entropy giving `entropy`.
    std::string firstQuestion(const RunOptions& options, unsigned entropy) {
        // The lambda stands in for the system's entropy, so the unseeded cases give the same
        // result on each test run.
        engine::Random::seed(game::launchSeed(options, [entropy] { return entropy; }));
        ParentalGate* gate = ParentalGate::show("showRate", [] {});
        // The empty string marks a gate that did not open; the test asserts against it before
        // comparing.
        if (!gate) return "";
        const std::string first = gate->question();
        // Closed again so that the second launch of a case shows a gate of its own.
        gate->dismiss();
        return first;
    }
};

}  // namespace

TEST_F(LaunchSeedTest, RealLaunchesAskDifferentFirstQuestionsAndSeededOnesTheSame) {
    // The seed 0 case shows that hasSeed decides, not the seed's value: 0 is a seed like another.
    const struct {
        const char* name;
        bool hasSeed;
        unsigned seed;
        unsigned entropy[2];
        bool same;
    } cases[] = {
        {"no seed, different entropy", false, 0, {12345u, 987654321u}, false},
        {"no seed, other entropy", false, 0, {1u, 2u}, false},
        {"same seed, different entropy", true, 7, {12345u, 987654321u}, true},
        {"same seed 0, different entropy", true, 0, {1u, 2u}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.hasSeed = c.hasSeed;
        options.seed = c.seed;
        const std::string first = firstQuestion(options, c.entropy[0]);
        const std::string second = firstQuestion(options, c.entropy[1]);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first == second, c.same) << first << " / " << second;
    }
}
