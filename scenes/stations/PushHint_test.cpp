// The wok and the pot show once in a run that the food can be pushed about:
// a finger on the food pushes it, again and again, until the child's first
// push; later visits show nothing, and neither does a station whose
// first-play hint is showing. Neither layer is raised: screen points are
// layer points.

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "tests/StationTest.h"

using nlohmann::json;

namespace {

struct Station {
    const char* name;
    float foodX, foodY;  // where the food starts
};
const Station kStations[] = {
    {"SceneMasakWajan", 321, 355 + 142},
    {"SceneMasakPanci", 343, 358 + 142},
};

using PushHintTest = testing_support::StationTest;

std::function<void()> withFood(bool firstPlay, bool firstPush) {
    return [firstPlay, firstPush] {
        CustomVar::selectedBahan = 0;
        // The tool selection seen; the ingredient selection not yet on a
        // first play (its hint then blinks over the ingredient button).
        CustomVar::_firstPilihAlat = false;
        CustomVar::_firstPilihBahan = firstPlay;
        CustomVar::_firstDorongBahan = firstPush;
    };
}

}  // namespace

TEST_F(PushHintTest, AFingerPushesTheFoodUntilTheFirstPushAndNotAgainThatRun) {
    for (const Station& s : kStations) {
        const std::string food = at(s.foodX, s.foodY);
        auto out = open(s.name,
                        "frames 2\nnode hintSprite\nwait 0.9\nnode hintSprite\n"
                        "drag " +
                            food + " " + at(s.foodX + 60, s.foodY) +
                            " 0.2\nwait 0.5\nnode hintSprite\nwait 2\nnode hintSprite\n",
                        withFood(false, true));
        ASSERT_EQ(out.size(), 4u) << s.name;
        // Down on the food (the fingertip 35 left of and 50 above the
        // picture's middle), then pushing it to the right.
        EXPECT_EQ(out[0]["visible"], true) << s.name;
        EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png") << s.name;
        EXPECT_NEAR(out[0]["x"].get<float>() - 35, s.foodX, 1) << s.name;
        EXPECT_NEAR(out[0]["y"].get<float>() + 50, s.foodY, 1) << s.name;
        EXPECT_GT(out[1]["x"].get<float>(), out[0]["x"].get<float>() + 30) << s.name;
        // Pushed: gone for good.
        for (int i : {2, 3}) {
            EXPECT_EQ(out[i]["visible"], false) << s.name;
            EXPECT_EQ(out[i]["actions"], 0) << s.name;
        }
        EXPECT_FALSE(CustomVar::_firstDorongBahan) << s.name;
        game::tearDown();
    }
}

TEST_F(PushHintTest, NoFingerOnceTheFoodWasPushedOrWhileTheFirstPlayHintBlinks) {
    for (const Station& s : kStations) {
        for (bool firstPlay : {false, true}) {
            const bool firstPush = firstPlay;  // pushed already, or a first play
            auto out = open(s.name, "wait 0.7\nnode hintSprite\nwait 0.6\nnode hintSprite\n",
                            withFood(firstPlay, firstPush));
            ASSERT_EQ(out.size(), 2u) << s.name;
            if (firstPlay) {
                // The hint blinks over the ingredient button, and stays.
                EXPECT_EQ(out[0]["x"], 589) << s.name;
                EXPECT_EQ(out[0]["y"], 150) << s.name;
                EXPECT_EQ(out[1]["x"], out[0]["x"]) << s.name;
            } else {
                EXPECT_EQ(out[0]["visible"], false) << s.name;
                EXPECT_EQ(out[1]["visible"], false) << s.name;
                EXPECT_EQ(out[1]["actions"], 0) << s.name;
            }
            game::tearDown();
        }
    }
}
