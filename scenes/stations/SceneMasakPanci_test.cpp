// The pot station end to end through the script driver: the empty pot that
// still boils, the hint, the cross-fade into the boiled look, the flags
// every way out clears, and a physics check that the food stays inside the
// pot. The pot's layer is not raised: its screen points are its layer
// points.

#include "scenes/stations/SceneMasakPanci.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomVar.h"
#include "engine/node/ParticleSystem.h"
#include "engine/physics/PhysicsSprite.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kPot = "SceneMasakPanci";
// The food starts at (343, 358 + J).
const float kFoodX = 343, kFoodY = 358 + 142;

class SceneMasakPanciTest : public testing_support::StationTest {
  protected:
    // Opens the pot station, with `before` setting the CustomVar state the scene is to start from.
    // The result holds one entry for each dump or node line of the script, in order; wait, tap and
    // key lines add none.
    std::vector<json> pot(const std::string& script, std::function<void()> before = nullptr) {
        return open(kPot, script, std::move(before));
    }
};

}  // namespace

TEST_F(SceneMasakPanciTest, WithNoIngredientTheEmptyPotStillBoilsAndStaysFrozen) {
    auto out =
        pot("wait 1\ndump\nnode foodTemplate\nnode foodSprite\nnode waterSprite\n"
            "node bubbleEmitter\nnode buttonNext\nwait 3\nnode buttonNext\n");
    // One dump and six node lines. The next button is asked for twice, so its last entry comes
    // after about four seconds.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(countSounds(out[0], "loop", "sfx/mendidih"), 1);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/panci"), 0);
    EXPECT_EQ(out[1]["visible"], false);
    // addFood is never reached without an ingredient, so there is no food sprite to find.
    EXPECT_EQ(out[2]["found"], false);
    EXPECT_EQ(out[3]["actions"], 1);  // the water pulses
    EXPECT_EQ(out[4]["found"], true);
    EXPECT_EQ(out[4]["x"], 319);
    EXPECT_EQ(out[4]["y"], 388 + 142);
    // Even after four seconds the next button has not slid in, because only the branch with food
    // calls slideNextButtonIn.
    EXPECT_EQ(out[6]["x"], 589 + 200);
    auto* pot = front<SceneMasakPanci>();
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(pot->bubbleEmitter, nullptr);
    EXPECT_GT(pot->bubbleEmitter->getParticleCount(), 0);
    EXPECT_LE(pot->bubbleEmitter->getParticleCount(), 20);
    // 22 points give 22 walls, so the ring is closed: the last point is joined back to the first.
    EXPECT_EQ(pot->pan.walls.size(), 22u);
}

TEST_F(SceneMasakPanciTest, TheHintShowsOnlyOnceTheToolSelectionWasSeen) {
    struct Case {
        // The two flags as they stand on entry, and whether the hint is expected. Only tool flag
        // off with ingredient flag on brings it up.
        bool firstAlat, firstBahan, shows;
    } cases[] = {{true, true, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        auto out = pot("wait 0.2\nnode hintSprite\n", [c] {
            CustomVar::_firstPilihAlat = c.firstAlat;
            CustomVar::_firstPilihBahan = c.firstBahan;
        });
        ASSERT_EQ(out.size(), 1u);
        // No food is chosen here, so showPushHint is not called and a running action can come only
        // from showFirstPlayHint.
        EXPECT_EQ(out[0]["actions"], c.shows ? 1 : 0);
        if (c.shows) {
            EXPECT_EQ(out[0]["x"], 589);
            EXPECT_EQ(out[0]["y"], 150);
        }
        // Each case opens its own game, so the last one has to be closed before the loop goes
        // round.
        game::tearDown();
    }
}

TEST_F(SceneMasakPanciTest, TheLookBeforeBoilingFadesIntoTheBoiledLook) {
    struct Case {
        // The flags on entry, then the picture expected on the food itself and the one on the
        // overlay above it. Freezing changes the folder of the raw look only, never the boiled
        // one.
        bool chop, fried, chopFried, freeze;
        const char* boiled;
        const char* raw;
    } cases[] = {
        {false, false, false, false, "gfx/BahanMasak/Ikan1.png", "gfx/BahanMasak/Ikan1.png"},
        {false, true, false, false, "gfx/BahanMasak/Ikan1.png", "gfx/BahanMasak/Ikan2.png"},
        {true, false, false, false, "gfx/BahanMasak/Ikan3.png", "gfx/BahanMasak/Ikan3.png"},
        {true, true, false, false, "gfx/BahanMasak/Ikan3.png", "gfx/BahanMasak/Ikan4.png"},
        {true, true, true, false, "gfx/BahanMasak/Ikan3.png", "gfx/BahanMasak/Ikan5.png"},
        {false, false, false, true, "gfx/BahanMasak/Ikan1.png", "gfx/SceneTuangFreezer/Ikan1.png"},
    };
    for (const Case& c : cases) {
        auto out =
            pot("frames 1\ndump\nnode foodSprite\nnode foodOverlay\nwait 5\n"
                "node foodOverlay\nwait 5.1\nnode foodOverlay\n",
                [c] {
                    // Ingredient 0 is the one whose pictures are named Ikan.
                    CustomVar::selectedBahan = 0;
                    CustomVar::isChop = c.chop;
                    CustomVar::isFried = c.fried;
                    CustomVar::isChopFried = c.chopFried;
                    CustomVar::isFreeze = c.freeze;
                });
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]["frozen"], false);
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/panci"), 1);
        EXPECT_EQ(out[1]["picture"], c.boiled) << c.raw;
        EXPECT_EQ(out[2]["picture"], c.raw) << c.raw;
        // Halfway through the ten-second fade the opacity is about 255 / 2. It drops 25.5 a
        // second, so the tolerance of 8 allows roughly 0.3 seconds of drift.
        EXPECT_NEAR(out[3]["opacity"].get<int>(), 128, 8) << c.raw;
        // 5 and 5.1 seconds make 10.1, just past the end of the fade.
        EXPECT_EQ(out[4]["opacity"], 0) << c.raw;
        EXPECT_EQ(out[1]["x"], kFoodX);
        // Food from the freezer sits 15 lower: 485 instead of 500.
        EXPECT_EQ(out[1]["y"], c.freeze ? kFoodY - 15 : kFoodY);
        game::tearDown();
    }
}

TEST_F(SceneMasakPanciTest, EveryWayOutClearsFriedFrozenAndChopFriedAndWritesThePot) {
    struct Case {
        // What the script does to leave. The next button needs a longer wait, as it slides in only
        // after the opening.
        std::string press;
        std::vector<std::string> stack;  // empty: the serving scene, if built
        bool leavesPlay;                 // home and the back key: the food is forgotten
    } cases[] = {
        {"tap " + home(), {"SceneMenu"}, true},
        {"wait 2.5\ntap " + next(), {}, false},
        {"tap " + alat(), {kPot, "ScenePilihAlat"}, false},
        {"tap " + bahan(), {kPot, "ScenePilihBahan"}, false},
        {"key back", {"ScenePilihKarakter"}, true},
    };
    // Each exit is tried with food and without. Five exits twice, less the next button without
    // food, make nine runs.
    for (int bahan : {0, -1}) {
        for (const Case& c : cases) {
            if (bahan < 0 && c.stack.empty()) continue;  // no next without food
            // Every flag is set beforehand, so a false one afterwards was cleared by leaving. The
            // first dump follows the press at once and shows the ticket; the second, a second
            // later, shows where the game ended up.
            auto out = pot("wait 0.5\n" + c.press + "\ndump\nwait 1\ndump\n", [bahan] {
                CustomVar::selectedBahan = bahan;
                CustomVar::isChop = true;
                CustomVar::isFried = true;
                CustomVar::isFreeze = true;
                CustomVar::isChopFried = true;
            });
            ASSERT_EQ(out.size(), 2u) << c.press;
            const json& t = out[0]["ticket"];
            // The pot's own toolIndex, written on every exit, food or no food.
            EXPECT_EQ(t["selectedAlat"], 2) << c.press;
            EXPECT_EQ(t["isFried"], false) << c.press;
            EXPECT_EQ(t["isFreeze"], false) << c.press;
            EXPECT_EQ(t["isChopFried"], false) << c.press;
            // Home and the back key reset the choice to -1; the other exits keep it.
            EXPECT_EQ(t["selectedBahan"], c.leavesPlay ? -1 : bahan) << c.press;
            EXPECT_EQ(t["isChop"], !c.leavesPlay) << c.press;  // boiling does not unchop
            EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
            if (!c.stack.empty()) {
                // Tool and ingredient selection are pushed on top of the pot, which stays in the
                // stack beneath them. Home and back leave a single scene.
                EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
            } else {
                EXPECT_EQ(out[1]["stack"], json({"SceneTuangPanci"}));
            }
            game::tearDown();
            logLines.clear();
        }
    }
}

TEST_F(SceneMasakPanciTest, TheFoodNeverLeavesThePotHoweverItIsFlung) {
    auto out = pot("wait 0.2\n", [] { CustomVar::selectedBahan = 5; });
    // The script only waits, so it reports nothing; the checks below work on the live layer.
    ASSERT_EQ(out.size(), 0u);
    SceneMasakPanci* layer = front<SceneMasakPanci>();
    ASSERT_NE(layer, nullptr);
    StirredFood& pan = layer->pan;
    ASSERT_NE(pan.foodBody, nullptr);
    // The same offset initPhysics gives the ring, 142 - 54 = 88, so the test compares against the
    // walls where they really stand.
    const float lift = static_cast<float>(CustomVar::jarakY - 54);
    for (int k = 0; k < 12; ++k) {
        // Twelve directions 30 degrees apart, turned by 0.1 radian so that none runs exactly along
        // an axis.
        const double a = k * 2 * M_PI / 12 + 0.1;
        const engine::Vec2 start = pan.foodSprite->getPosition();
        ASSERT_TRUE(pan.beginDrag(start));
        // 3000 units is several times the pot's width of about 520, so each pull aims far beyond
        // the wall.
        pan.drag(start + engine::Vec2{static_cast<float>(std::cos(a) * 3000),
                                      static_cast<float>(std::sin(a) * 3000)});
        pan.endDrag();
        // Checked after every single frame, because a body that slipped out and came back would go
        // unnoticed in a check at the end.
        for (int f = 0; f < 90; ++f) {
            frames(1);
            ASSERT_TRUE(insideRing(SceneMasakPanci::kPotRing, lift, pan.foodBody->getPosition(), 0))
                << "drag " << k << " frame " << f;
        }
    }
}
