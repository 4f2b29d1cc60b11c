// Every cooking station's table of destinations names registered scenes.
// Where each way out leads is tested end to end with each station.

#include "scenes/StationBase.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/StationTest.h"

namespace {

const char* const kStations[] = {"SceneMasakWajan",   "SceneMasakPanci",    "SceneMasakPisau",
                                 "SceneMasakParut",   "SceneMasakGilingan", "SceneMasakFreezer",
                                 "SceneMasakBlender", "SceneMasakChopper"};

using StationBaseTest = testing_support::StationTest;

}  // namespace

TEST_F(StationBaseTest, EveryDestinationIsAScene) {
    for (const char* station : kStations) {
        ASSERT_TRUE(scenes::exists(station)) << station;
        open(station, "frames 1\n");
        auto* layer = front<StationBase>();
        ASSERT_NE(layer, nullptr) << station;
        std::set<int> values;
        for (const StationBase::Destination& to : layer->destinations()) {
            values.insert(to.next);
            EXPECT_TRUE(scenes::exists(to.scene)) << station << " leads to " << to.scene;
        }
        EXPECT_EQ(values.size(), layer->destinations().size()) << station << ": a value twice";
        game::tearDown();
    }
}
