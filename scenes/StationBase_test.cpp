// Every cooking station's table of destinations names scenes that exist, or
// scenes listed here as still to be built (the list shrinks as they come).
// Where each way out leads is tested end to end with each station.

#include "scenes/StationBase.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/StationTest.h"

namespace {

const char* const kStations[] = {"SceneMasakWajan",   "SceneMasakPanci",    "SceneMasakPisau",
                                 "SceneMasakParut",   "SceneMasakGilingan", "SceneMasakFreezer",
                                 "SceneMasakBlender", "SceneMasakChopper"};

// Scenes that stations lead to and that are not built yet. Remove a name
// when its scene arrives: the test then fails if it is still listed.
const std::set<std::string> kStillToBuild = {};

using StationBaseTest = testing_support::StationTest;

}  // namespace

TEST_F(StationBaseTest, EveryDestinationIsAScene) {
    for (const std::string& name : kStillToBuild) {
        EXPECT_FALSE(scenes::exists(name)) << name << " is built: unlist it";
    }
    int built = 0;
    for (const char* station : kStations) {
        if (!scenes::exists(station)) {
            EXPECT_EQ(kStillToBuild.count(station), 1u)
                << station << " is neither built nor listed";
            continue;
        }
        ++built;
        open(station, "frames 1\n");
        auto* layer = front<StationBase>();
        ASSERT_NE(layer, nullptr) << station;
        std::set<int> values;
        for (const StationBase::Destination& to : layer->destinations()) {
            values.insert(to.next);
            const std::string name = to.scene;
            if (!scenes::exists(name)) {
                EXPECT_EQ(kStillToBuild.count(name), 1u)
                    << station << " leads to " << name << ", which is neither built nor listed";
            }
        }
        EXPECT_EQ(values.size(), layer->destinations().size()) << station << ": a value twice";
        game::tearDown();
    }
    EXPECT_GE(built, 2);  // the wok and the pot
}
