// The wok station end to end through the script driver: the empty wok, the
// first-play hint, the cross-fade from raw to fried, stirring by dragging
// (the gravity stays after the drag), what leaving writes and where it
// leads, the ingredient selection pushed over the wok and popped back, and a
// physics check that the food stays inside the wok however it is flung. The
// wok's layer is not raised: its screen points are its layer points.

#include "scenes/stations/SceneMasakWajan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomVar.h"
#include "engine/physics/PhysicsSprite.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kWok = "SceneMasakWajan";
// The food starts at (321, 355 + J).
const float kFoodX = 321, kFoodY = 355 + 142;

class SceneMasakWajanTest : public testing_support::StationTest {
  protected:
    std::vector<json> wok(const std::string& script, std::function<void()> before = nullptr) {
        return open(kWok, script, std::move(before));
    }
    static std::function<void()> with(int bahan) {
        return [bahan] { CustomVar::selectedBahan = bahan; };
    }
    static std::string onFood(float dx, float dy, float seconds) {
        return "drag " + at(kFoodX, kFoodY) + " " + at(kFoodX + dx, kFoodY + dy) + " " +
               std::to_string(seconds) + "\n";
    }
};

bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

}  // namespace

TEST_F(SceneMasakWajanTest, WithNoIngredientTheEmptyWokSizzlesFrozenAndNextNeverComes) {
    auto out = wok(
        "wait 1\ndump\nnode buttonNext\nnode foodSprite\nnode foodTemplate\n"
        "node oilBubble3\n" +
        onFood(150, 0, 0.2) + "wait 3\ndump\nnode buttonNext\ntap " + next() + "\nwait 1\ndump\n");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(countSounds(out[0], "loop", "sfx/minyak"), 1);
    EXPECT_TRUE(loops(out[0], "sfx/minyak"));
    EXPECT_EQ(out[1]["x"], 589 + 200);  // waits off the right edge
    EXPECT_NE(out[1]["tag"], 100);
    EXPECT_EQ(out[2]["found"], false);  // no food
    EXPECT_EQ(out[3]["opacity"], 0);
    EXPECT_EQ(out[4]["actions"], 2);  // the oil bubbles still grow and wobble
    EXPECT_EQ(out[5]["frozen"], true);
    EXPECT_EQ(out[6]["x"], 589 + 200);
    EXPECT_EQ(out[7]["scene"], kWok);  // next is off the screen and inert
    EXPECT_EQ(out[7]["ticket"]["selectedAlat"], 0);
    ASSERT_NE(front<SceneMasakWajan>(), nullptr);
    EXPECT_EQ(front<SceneMasakWajan>()->pan.space.getGravity(), (engine::Vec2{0, 0}));
}

TEST_F(SceneMasakWajanTest, WithNoIngredientHomeToolIngredientAndBackLeaveWritingOnlyTheTool) {
    struct Case {
        std::string press;
        std::vector<std::string> stack;
        bool mainTheme;
        bool touchSound;
    } cases[] = {
        {"tap " + home(), {"SceneMenu"}, true, true},
        {"tap " + alat(), {kWok, "ScenePilihAlat"}, false, true},
        {"tap " + bahan(), {kWok, "ScenePilihBahan"}, false, true},
        {"key back", {"ScenePilihKarakter"}, true, false},
    };
    for (const Case& c : cases) {
        auto out = wok("wait 0.5\n" + c.press + "\ndump\nwait 1\ndump\n", [] {
            CustomVar::isChop = true;
            CustomVar::isFreeze = true;
        });
        ASSERT_EQ(out.size(), 2u) << c.press;
        const json& t = out[0]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 1) << c.press;
        // Nothing else changes: there was no food to fry. Home and the back
        // key (the main theme's ways) leave play and clear the flags too.
        EXPECT_EQ(t["isFried"], false) << c.press;
        EXPECT_EQ(t["isFreeze"], !c.mainTheme) << c.press;
        EXPECT_EQ(t["isChop"], !c.mainTheme) << c.press;
        EXPECT_EQ(t["isChopFried"], false) << c.press;
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;  // the oil goes quiet
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), c.touchSound ? 1 : 0) << c.press;
        EXPECT_EQ(countSounds(out[0], "music_stop"), c.mainTheme ? 1 : 0) << c.press;
        if (c.mainTheme) {
            EXPECT_EQ(out[0]["playing"]["music"], "sfx/theme") << c.press;
        }
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakWajanTest, OnceHomeWasPressedNoOtherWayOutIsTaken) {
    // The wok's buttons work while it is frozen, so only its having left
    // keeps a second button (or the back key in the same frame) from leaving
    // again.
    auto out =
        wok("wait 0.5\ntap " + home() + "\ntap " + alat() + "\nkey back\nwait 1\ndump\n", with(0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["stack"], json({"SceneMenu"}));
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 1);
    game::tearDown();

    wok("wait 0.5\n", with(-1));
    SceneMasakWajan* layer = front<SceneMasakWajan>();
    ASSERT_NE(layer, nullptr);
    layer->ButtonHomeCallback();
    layer->ButtonAlatCallback();
    layer->ButtonNextCallback();
    frames(60);
    ASSERT_NE(front<SceneBase>(), nullptr);
    EXPECT_STREQ(front<SceneBase>()->className(), "SceneMenu");
    EXPECT_EQ(engine::Director::instance().sceneStack().size(), 1u);
}

TEST_F(SceneMasakWajanTest, AnIngredientOutsideTheCatalogueLeavesTheWokEmpty) {
    auto out = wok("wait 0.5\ndump\nnode foodSprite\ntap " + home() + "\ndump\n", with(9));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[1]["found"], false);
    EXPECT_TRUE(logged("No ingredient 9"));
    EXPECT_EQ(out[2]["ticket"]["selectedAlat"], 1);
    EXPECT_EQ(out[2]["ticket"]["isFried"], false);
}

TEST_F(SceneMasakWajanTest, TheFirstPlayHintBlinksOverTheToolThenTheIngredientButton) {
    struct Case {
        bool firstAlat, firstBahan;
        float x;  // 0: no hint
    } cases[] = {{true, true, 51}, {false, true, 589}, {true, false, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        auto out = wok("wait 0.2\nnode hintSprite\n", [c] {
            CustomVar::_firstPilihAlat = c.firstAlat;
            CustomVar::_firstPilihBahan = c.firstBahan;
        });
        ASSERT_EQ(out.size(), 1u);
        if (c.x > 0) {
            EXPECT_EQ(out[0]["x"], c.x);
            EXPECT_EQ(out[0]["y"], 150);  // 100 above the bottom buttons
            EXPECT_EQ(out[0]["actions"], 1);
            EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png");
        } else {
            EXPECT_EQ(out[0]["actions"], 0);
            EXPECT_EQ(out[0]["visible"], false);
        }
        game::tearDown();
    }
}

TEST_F(SceneMasakWajanTest, TheRawLookFadesIntoTheFriedLookOverTenSeconds) {
    struct Case {
        bool chop, fried, freeze;
        const char* cooked;
        const char* raw;
    } cases[] = {
        {false, false, false, "gfx/BahanMasak/Ikan2.png", "gfx/BahanMasak/Ikan1.png"},
        {false, true, false, "gfx/BahanMasak/Ikan2.png", "gfx/BahanMasak/Ikan2.png"},
        {true, false, false, "gfx/BahanMasak/Ikan4.png", "gfx/BahanMasak/Ikan3.png"},
        {true, true, false, "gfx/BahanMasak/Ikan5.png", "gfx/BahanMasak/Ikan4.png"},
        {false, false, true, "gfx/BahanMasak/Ikan2.png", "gfx/SceneTuangFreezer/Ikan1.png"},
    };
    for (const Case& c : cases) {
        auto out =
            wok("frames 1\nnode foodSprite\nnode foodOverlay\nwait 5\nnode foodOverlay\n"
                "wait 5.1\nnode foodOverlay\nnode foodSprite\n",
                [c] {
                    CustomVar::selectedBahan = 0;
                    CustomVar::isChop = c.chop;
                    CustomVar::isFried = c.fried;
                    CustomVar::isFreeze = c.freeze;
                });
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]["picture"], c.cooked) << c.raw;
        EXPECT_EQ(out[0]["opacity"], 255) << c.raw;
        EXPECT_EQ(out[1]["picture"], c.raw) << c.raw;
        EXPECT_GT(out[1]["opacity"].get<int>(), 250) << c.raw;
        EXPECT_NEAR(out[2]["opacity"].get<int>(), 128, 8) << c.raw;  // half way
        EXPECT_EQ(out[3]["opacity"], 0) << c.raw;
        EXPECT_EQ(out[4]["opacity"], 255) << c.raw;
        EXPECT_EQ(out[0]["x"], kFoodX);
        if (c.freeze) {
            // The smaller freezer picture covers the cooked look, 15 lower.
            EXPECT_NEAR(out[1]["scale_x"].get<double>(), 250.0 / 140, 0.01);
            EXPECT_NEAR(out[1]["scale_y"].get<double>(), 182.0 / 104 + 0.5, 0.01);
            EXPECT_EQ(out[0]["y"], kFoodY - 15);
        } else {
            EXPECT_EQ(out[1]["scale_x"], 1);
            EXPECT_EQ(out[0]["y"], kFoodY);
        }
        game::tearDown();
    }
}

TEST_F(SceneMasakWajanTest, ADragOnTheFoodSteersTheGravityWhichStaysAfterTheFingerLifts) {
    // Right by 100: the food keeps speeding up to the right after the drag,
    // and a drag that begins off the food changes nothing.
    auto out = wok("wait 0.5\nnode foodSprite\n" + onFood(100, 0, 0.2) +
                       "node foodSprite\nwait 0.25\nnode foodSprite\n"
                       "drag 100 300 100 900 0.2\nwait 0.05\nnode foodSprite\n",
                   with(0));
    ASSERT_EQ(out.size(), 4u);
    const double x0 = out[0]["x"], x1 = out[1]["x"], x2 = out[2]["x"], x3 = out[3]["x"];
    EXPECT_EQ(x0, kFoodX);  // nothing moves before the first drag
    EXPECT_GT(x1, x0);
    EXPECT_GT(x2 - x1, x1 - x0);  // accelerating
    EXPECT_GT((x3 - x2) / 0.25, (x2 - x1) / 0.25);
    EXPECT_NEAR(out[3]["y"].get<double>(), kFoodY, 0.5);
    ASSERT_NE(front<SceneMasakWajan>(), nullptr);
    EXPECT_EQ(front<SceneMasakWajan>()->pan.space.getGravity(), (engine::Vec2{100, 0}));
    EXPECT_FALSE(front<SceneMasakWajan>()->pan.isDragging);
    game::tearDown();

    // A new drag from the food replaces the gravity: now upwards.
    out = wok("wait 0.5\n" + onFood(100, 0, 0.2) + onFood(0, 150, 0.2) +
                  "node foodSprite\nwait 0.5\nnode foodSprite\n",
              with(0));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GT(out[1]["y"].get<double>(), out[0]["y"].get<double>() + 10);
    ASSERT_NE(front<SceneMasakWajan>(), nullptr);
    EXPECT_EQ(front<SceneMasakWajan>()->pan.space.getGravity(), (engine::Vec2{0, 150}));
}

TEST_F(SceneMasakWajanTest, NextSlidesInAfterTwoSecondsAndLeavingFriesTheFood) {
    struct Case {
        bool chop, freeze;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        // A tap on next while it is still off the screen does nothing.
        auto out = wok("wait 0.5\n" + onFood(100, 60, 0.3) + "wait 0.5\ntap " + next() +
                           "\ndump\nnode buttonNext\nwait 1.5\nnode buttonNext\ntap " + next() +
                           "\ndump\nwait 1\ndump\n",
                       [c] {
                           CustomVar::selectedBahan = 0;
                           CustomVar::isChop = c.chop;
                           CustomVar::isFreeze = c.freeze;
                       });
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]["frozen"], false);
        EXPECT_EQ(out[0]["ticket"]["isFried"], false);
        EXPECT_EQ(out[1]["tag"], 100);
        EXPECT_GT(out[1]["x"].get<double>(), 589 + 199);  // still waiting
        EXPECT_EQ(out[2]["x"], 589);                      // slid in by 2.5 s
        const json& t = out[3]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 1);
        EXPECT_EQ(t["isFried"], true);
        EXPECT_EQ(t["isChopFried"], c.chop);
        EXPECT_EQ(t["isChop"], c.chop);
        EXPECT_EQ(t["isFreeze"], false);
        EXPECT_EQ(countSounds(out[3], "stop_all"), 1);
        EXPECT_EQ(countSounds(out[3], "effect", "sfx/touch"), 1);
        EXPECT_EQ(countSounds(out[3], "music_stop"), 0);
        EXPECT_EQ(out[4]["stack"], json({"SceneTuangWajan"}));
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneMasakWajanTest, TheIngredientSelectionGoesOverTheWokAndPopsBackToAWokThatTakesDrags) {
    auto out = wok("wait 0.5\ntap " + bahan() + "\ndump\nwait 0.7\ntap " + selectionBack() +
                       "\nframes 1\ndump\nnode buttonNext\n" + onFood(0, 120, 0.2) +
                       "wait 3\nnode buttonNext\n",
                   with(0));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["stack"], json({kWok, "ScenePilihBahan"}));
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 1);
    EXPECT_EQ(out[0]["ticket"]["isFried"], true);  // written on the way out
    EXPECT_EQ(countSounds(out[0], "stop_all"), 1);
    EXPECT_FALSE(loops(out[0], "sfx/minyak"));
    EXPECT_EQ(out[1]["stack"], json({kWok}));
    EXPECT_EQ(out[1]["frozen"], false);  // takes touches at once, no new opening
    // The oil sizzles again, once.
    EXPECT_EQ(out[1]["playing"]["loops"], json::array({"sfx/minyak"}));
    EXPECT_EQ(countSounds(out[1], "loop", "sfx/minyak"), 1);
    EXPECT_EQ(out[2]["tag"], 100);
    EXPECT_EQ(out[3]["x"], 589);  // slid in once, not again
    ASSERT_NE(front<SceneMasakWajan>(), nullptr);
    EXPECT_EQ(front<SceneMasakWajan>()->pan.space.getGravity(), (engine::Vec2{0, 120}));
}

TEST_F(SceneMasakWajanTest, FishChosenInTheFridgeOpensANewWokWithTheFish) {
    // The fridge's door opens within 0.5 s; the fish hops for 0.8 s, then
    // the fade.
    auto out = wok("wait 0.5\ntap " + bahan() +
                   "\nwait 0.7\ntap 462 395\nwait 1.5\ndump\n"
                   "node foodSprite\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["stack"], json({kWok}));
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 0);
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 1);
    EXPECT_EQ(out[0]["store"]["_jumlahBahan-0"], 149);
    // Only the new wok sizzles: the one the selection covered stays quiet.
    EXPECT_EQ(out[0]["playing"]["loops"], json::array({"sfx/minyak"}));
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[1]["picture"], "gfx/BahanMasak/Ikan2.png");
    EXPECT_EQ(out[2]["tag"], 100);
}

TEST_F(SceneMasakWajanTest, TheToolSelectionOpensThePot) {
    // The pot stands at (111, 365) in the raised kitchen; its lid dances
    // for 1.2 s before the fade.
    auto out =
        wok("wait 0.5\ntap " + alat() + "\nwait 0.2\ntap 111 507\nwait 2.5\ndump\n", with(0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["stack"], json({"SceneMasakPanci"}));
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 0);
    EXPECT_EQ(out[0]["ticket"]["isFried"], true);  // the wok fried it on leaving
}

TEST_F(SceneMasakWajanTest, TheFoodNeverLeavesTheWokHoweverItIsFlung) {
    auto out = wok("wait 0.2\n", with(4));  // meat: the largest box
    ASSERT_EQ(out.size(), 0u);
    SceneMasakWajan* layer = front<SceneMasakWajan>();
    ASSERT_NE(layer, nullptr);
    StirredFood& pan = layer->pan;
    ASSERT_NE(pan.foodBody, nullptr);
    EXPECT_EQ(pan.walls.size(), 25u);
    const float lift = static_cast<float>(CustomVar::jarakY - 54);
    const std::vector<engine::Vec2> corners =
        StirredFood::boxCorners(layer->foodTemplate->getContentSize());
    // Drags far longer than the screen, in sixteen directions, each held for
    // a second, then reversed at once.
    int checked = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * 2 * M_PI / 16 + 0.3;
        const float reach = 2000.0f + 1000.0f * (k % 3);
        for (float sign : {1.0f, -1.0f}) {
            const engine::Vec2 start = pan.foodSprite->getPosition();
            ASSERT_TRUE(pan.beginDrag(start));
            pan.drag(start + engine::Vec2{static_cast<float>(std::cos(a)) * reach * sign,
                                          static_cast<float>(std::sin(a)) * reach * sign});
            pan.endDrag();
            for (int f = 0; f < 60; ++f) {
                frames(1);
                const engine::Vec2 c = pan.foodBody->getPosition();
                ASSERT_TRUE(insideRing(SceneMasakWajan::kWokRing, lift, c, 0))
                    << "centre at " << c.x << ", " << c.y << " (drag " << k << ")";
                for (const engine::Vec2& corner : corners)
                    ASSERT_TRUE(insideRing(SceneMasakWajan::kWokRing, lift,
                                           pan.foodBody->localToWorld(corner), 3))
                        << "corner out at drag " << k;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 16 * 2 * 60);
}

TEST_F(SceneMasakWajanTest, TheSpaceGoesWithTheScene) {
    auto out = wok("wait 0.2\n", with(0));
    SceneMasakWajan* layer = front<SceneMasakWajan>();
    ASSERT_NE(layer, nullptr);
    engine::PhysicsSprite* food = layer->pan.foodSprite;
    ASSERT_NE(food->getBody(), nullptr);
    food->retain();
    layer->ButtonHomeCallback();
    frames(60);
    EXPECT_NE(front<SceneBase>(), nullptr);
    EXPECT_STREQ(front<SceneBase>()->className(), "SceneMenu");
    // The wok, its space and the food's body are gone; the sprite held here
    // was let go.
    EXPECT_EQ(food->getBody(), nullptr);
    food->release();
}
