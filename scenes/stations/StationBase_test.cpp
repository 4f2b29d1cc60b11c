// Every cooking station's table of destinations names registered scenes.
// Where each way out leads is tested end to end with each station; here, what
// every station with a loop does when a selection pushed over it pops, and
// that a station made to come back to is silent until it comes in.

#include "scenes/stations/StationBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/CustomVar.h"
#include "tests/StationTest.h"

namespace {

const char* const kStations[] = {"SceneMasakWajan",   "SceneMasakPanci",    "SceneMasakPisau",
                                 "SceneMasakParut",   "SceneMasakGilingan", "SceneMasakFreezer",
                                 "SceneMasakBlender", "SceneMasakChopper"};

using StationBaseTest = testing_support::StationTest;
using nlohmann::json;
using testing_support::countSounds;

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

namespace {

std::string point(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// A drag between two screen points.
std::string swipe(float x1, float y1, float x2, float y2) {
    return "drag " + point(x1, y1) + " " + point(x2, y2) + " 0.2\n";
}

// The knife cuts the fish (at (320, 426 + J)) in four, then the tool
// selection takes the pieces to its pot (111, 365) or its wok (535, 620).
std::string cutAndCookIn(float x, float y, float seconds) {
    const float foodY = 426 + 142;
    return "wait 0.5\n" + swipe(70, foodY, 570, foodY) + swipe(320, foodY + 200, 320, foodY - 200) +
           "wait 0.6\ntap " + point(51, 50) + "\nframes 2\ntap " + point(x, y + 142) + "\nwait " +
           std::to_string(seconds) + "\nframes 3\n";
}

}  // namespace

TEST_F(StationBaseTest, ASelectionThatPopsBringsBackTheLoopThatSoundedWhenItCameOver) {
    auto fish = [] { CustomVar::selectedBahan = 0; };
    auto fishAndEveryStation = [] {
        CustomVar::selectedBahan = 0;
        for (int a = 2; a < 8; ++a) CustomVar::setStatusBeliAlat(a);
    };
    // The power button of the blender (320, 237 + J), held for a while.
    const std::string blend = "wait 2\ndown 320 379\nframes 20\nup 320 379\nframes 1\n";
    struct Row {
        const char* what;
        const char* station;
        std::function<void()> ticket;
        std::string before;  // what goes on before the selection comes
        std::string press;
        const char* selection;
        const char* loop;  // what sounds then, "" for nothing
    } rows[] = {
        {"the empty wok", "SceneMasakWajan", nullptr, "wait 1\n", alat(), "ScenePilihAlat",
         "sfx/minyak"},
        {"the wok frying", "SceneMasakWajan", fish, "wait 1\n", bahan(), "ScenePilihBahan",
         "sfx/minyak"},
        {"the pot boiling", "SceneMasakPanci", fish, "wait 1\n", alat(), "ScenePilihAlat",
         "sfx/mendidih"},
        {"the freezer ticking", "SceneMasakFreezer", fish, "wait 2\n", alat(), "ScenePilihAlat",
         "sfx/waktuOven"},
        {"the knife's pot", "SceneMasakPisau", fishAndEveryStation, cutAndCookIn(111, 365, 1.3f),
         bahan(), "ScenePilihBahan", "sfx/mendidih"},
        {"the knife's wok", "SceneMasakPisau", fishAndEveryStation, cutAndCookIn(535, 620, 1.6f),
         bahan(), "ScenePilihBahan", "sfx/minyak"},
        // The mixer sounds only while power is held: nothing comes back.
        {"the blender let go", "SceneMasakBlender", fish, blend, alat(), "ScenePilihAlat", ""},
    };
    for (const Row& r : rows) {
        const json sounding = *r.loop ? json::array({r.loop}) : json::array();
        auto out = open(r.station,
                        r.before + "dump\ntap " + r.press + "\nwait 0.7\ndump\ntap " +
                            selectionBack() + "\nframes 1\ndump\nnode buttonHome\nwait 1\ndump\n",
                        r.ticket);
        ASSERT_EQ(out.size(), 5u) << r.what;
        EXPECT_EQ(out[0]["playing"]["loops"], sounding) << r.what;
        EXPECT_EQ(out[1]["stack"], json({r.station, r.selection})) << r.what;
        EXPECT_TRUE(out[1]["playing"]["loops"].empty()) << r.what;
        // Uncovered: the same loop again, started once, and no new opening.
        EXPECT_EQ(out[2]["stack"], json({r.station})) << r.what;
        EXPECT_EQ(out[2]["frozen"], false) << r.what;
        EXPECT_EQ(out[2]["playing"]["loops"], sounding) << r.what;
        EXPECT_EQ(countSounds(out[2], "loop"), *r.loop ? 1 : 0) << r.what;
        EXPECT_EQ(out[3]["actions"], 0) << r.what;
        EXPECT_EQ(out[3]["scale_x"], 1) << r.what;
        EXPECT_EQ(countSounds(out[4], "loop"), 0) << r.what;
        EXPECT_EQ(out[4]["playing"]["loops"], sounding) << r.what;
        game::tearDown();
    }
}

TEST_F(StationBaseTest, AStationMadeForTheBackKeyOfItsServingSceneIsSilentUntilItComesIn) {
    // The food served, the back key of the serving scene makes the station
    // again; until the fade brings it in, the serving scene is on show and
    // the station's loop must not sound over it.
    auto fish = [] { CustomVar::selectedBahan = 0; };
    struct Row {
        const char* station;
        const char* serving;
        const char* loop;
    } rows[] = {
        {"SceneMasakWajan", "SceneTuangWajan", "sfx/minyak"},
        {"SceneMasakPanci", "SceneTuangPanci", "sfx/mendidih"},
    };
    for (const Row& r : rows) {
        auto out =
            open(r.station,
                 "wait 2.6\ntap " + next() +
                     "\nwait 1\ndump\nkey back\nframes 0\ndump\nframes 1\ndump\nwait 1\ndump\n",
                 fish);
        ASSERT_EQ(out.size(), 4u) << r.station;
        EXPECT_EQ(out[0]["scene"], r.serving) << r.station;
        EXPECT_TRUE(out[0]["playing"]["loops"].empty()) << r.station;
        // The back key has made the station; the serving scene still shows.
        EXPECT_EQ(out[1]["scene"], r.serving) << r.station;
        EXPECT_EQ(out[1]["frozen"], true) << r.station;
        EXPECT_TRUE(out[1]["playing"]["loops"].empty()) << r.station;
        EXPECT_EQ(countSounds(out[1], "loop"), 0) << r.station;
        // The fade brings the station in: its loop, once.
        EXPECT_EQ(out[2]["transition"], true) << r.station;
        EXPECT_EQ(out[2]["playing"]["loops"], json::array({r.loop})) << r.station;
        EXPECT_EQ(countSounds(out[2], "loop", r.loop), 1) << r.station;
        EXPECT_EQ(out[3]["scene"], r.station) << r.station;
        EXPECT_EQ(out[3]["stack"], json::array({r.station})) << r.station;
        EXPECT_EQ(out[3]["playing"]["loops"], json::array({r.loop})) << r.station;
        EXPECT_EQ(countSounds(out[3], "loop"), 0) << r.station;
        game::tearDown();
    }
}
