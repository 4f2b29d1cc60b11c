// The freezer station end to end through the script driver: the empty
// fridge, the door sliding shut after a second with the ticking and the
// controller's glide, the bell with the ice coat, the swipe that opens the
// door only from the door, after the bell and to the right, both sparkle
// bursts, the next button, what every way out writes (the food counts as
// frozen), that the ticking never outlives the scene, and that a selection
// opened over the fridge, before the door shut or while it ticks, holds the
// run up without ending it. The freezer's layer is not raised: its screen
// points are its layer points.

#include "scenes/stations/SceneMasakFreezer.h"

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "tests/PictureInk.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kFreezer = "SceneMasakFreezer";
constexpr float kJ = 142;
// The door shut at (320, 353 + J), 440 × 560; waiting at x = 910.
constexpr float kDoorX = 320, kDoorY = 353 + kJ, kDoorAwayX = 910;
// The controller starts at (293, 569 + J) and glides 300 to the right.
constexpr float kThermoX = 293, kThermoY = 569 + kJ;

class SceneMasakFreezerTest : public testing_support::StationTest {
  protected:
    std::vector<json> freezer(const std::string& script, std::function<void()> before = nullptr) {
        return open(kFreezer, script, std::move(before));
    }
    static std::function<void()> with(int bahan, bool fried = false, bool chop = false,
                                      bool freeze = false) {
        return [=] {
            CustomVar::selectedBahan = bahan;
            CustomVar::isFried = fried;
            CustomVar::isChop = chop;
            CustomVar::isFreeze = freeze;
        };
    }
    // A swipe between two screen points.
    static std::string swipe(float x1, float y1, float x2, float y2) {
        return "drag " + at(x1, y1) + " " + at(x2, y2) + " 0.2\n";
    }
    // From the middle of the door to its right.
    static std::string swipeDoorRight() { return swipe(kDoorX, kDoorY, kDoorX + 150, kDoorY); }
};

bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

}  // namespace

TEST_F(SceneMasakFreezerTest, WithNoIngredientTheFridgeStaysOpenAndNothingRuns) {
    auto out = freezer("wait 5\ndump\nnode foodSprite\nnode doorSprite\nnode thermostatSprite\n" +
                           swipeDoorRight() + swipe(700, kDoorY, 900, kDoorY) +
                           "wait 1\nnode buttonNext\nnode hintSprite\n",
                       with(-1));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0]["frozen"], false);  // the buttons work
    EXPECT_EQ(out[0]["sounds"].size(), 0u);
    EXPECT_EQ(out[0]["playing"]["loops"].size(), 0u);
    EXPECT_EQ(out[1]["visible"], false);
    EXPECT_EQ(out[2]["x"], kDoorAwayX);
    EXPECT_EQ(out[3]["visible"], false);
    EXPECT_EQ(out[3]["actions"], 0);
    EXPECT_EQ(out[4]["x"], 589 + 200);  // never comes in
    EXPECT_NE(out[4]["tag"], 100);
    EXPECT_EQ(out[5]["visible"], false);
}

TEST_F(SceneMasakFreezerTest, TheDoorShutsAfterOneSecondTheClockTicksForThreeThenTheBellRings) {
    auto out = freezer(
        "wait 0.95\ndump\nnode doorSprite\nnode thermostatSprite\nnode iceSprite\n"
        "wait 0.1\ndump\nnode doorSprite\nnode thermostatSprite\n"
        "wait 1.45\nnode thermostatSprite\ndump\n"
        "wait 1.55\ndump\nnode thermostatSprite\nnode iceSprite\nnode hintSprite\n"
        "wait 0.25\nnode hintSprite\n",
        with(0));
    ASSERT_EQ(out.size(), 14u);
    // Still open.
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/klek"), 0);
    EXPECT_FALSE(loops(out[0], "sfx/waktuOven"));
    EXPECT_EQ(out[1]["x"], kDoorAwayX);
    EXPECT_EQ(out[2]["visible"], false);
    EXPECT_EQ(out[3]["visible"], false);
    // Shut: the click, the ticking, the controller on its way.
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/klek"), 1);
    EXPECT_EQ(countSounds(out[4], "loop", "sfx/waktuOven"), 1);
    EXPECT_TRUE(loops(out[4], "sfx/waktuOven"));
    EXPECT_EQ(out[5]["x"], kDoorX);
    EXPECT_EQ(out[5]["y"], kDoorY);
    EXPECT_EQ(out[6]["visible"], true);
    EXPECT_GT(out[6]["x"].get<double>(), kThermoX);
    EXPECT_LT(out[6]["x"].get<double>(), kThermoX + 10);
    // Half way through the glide, still ticking.
    EXPECT_NEAR(out[7]["x"].get<double>(), kThermoX + 150, 2);
    EXPECT_EQ(out[7]["y"], kThermoY);
    EXPECT_TRUE(loops(out[8], "sfx/waktuOven"));
    EXPECT_EQ(countSounds(out[8], "effect", "sfx/bel_oven"), 0);
    // The bell: the ticking stops, the coat shows, the hand mimes the swipe.
    EXPECT_EQ(countSounds(out[9], "effect", "sfx/bel_oven"), 1);
    EXPECT_EQ(countSounds(out[9], "stop", "sfx/waktuOven"), 1);
    EXPECT_FALSE(loops(out[9], "sfx/waktuOven"));
    EXPECT_EQ(out[10]["x"], kThermoX + 300);
    EXPECT_EQ(out[11]["visible"], true);
    EXPECT_EQ(out[11]["picture"], "gfx/SceneMasakFreezer/IkanEs1.png");
    EXPECT_EQ(out[12]["actions"], 1);
    EXPECT_EQ(out[12]["picture"], "gfx/SceneMasakFreezer/PetunjukPerintah.png");
    EXPECT_GT(out[12]["x"].get<double>(), 143);  // moving right
    EXPECT_LT(out[12]["x"].get<double>(), 243);
    EXPECT_GT(out[13]["x"].get<double>(), out[12]["x"].get<double>());
}

TEST_F(SceneMasakFreezerTest, OnlyASwipeFromTheDoorAfterTheBellToTheRightOpensIt) {
    struct Case {
        const char* what;
        std::string gestures;
        bool opens;
    } cases[] = {
        {"right after the door shut", "wait 1.5\n" + swipeDoorRight(), false},
        {"just before the bell", "wait 3.7\n" + swipeDoorRight(), false},
        {"a tap on the door, then a swipe from off the door",
         "wait 4.2\ntap " + at(kDoorX, kDoorY) + "\n" + swipe(60, kDoorY, 400, kDoorY), false},
        {"to the left", "wait 4.2\n" + swipe(kDoorX, kDoorY, kDoorX - 150, kDoorY), false},
        {"straight up", "wait 4.2\n" + swipe(kDoorX, kDoorY, kDoorX, kDoorY + 200), false},
        {"from the door, a tap first",
         "wait 4.2\ntap " + at(kDoorX, kDoorY) + "\n" + swipeDoorRight(), true},
        {"one unit right and far down", "wait 4.2\n" + swipe(kDoorX, kDoorY, kDoorX + 1, 300),
         true},
        {"from the door's edge to beyond the screen",
         "wait 4.2\n" + swipe(535, kDoorY, 800, kDoorY + 100), true},
    };
    for (const Case& c : cases) {
        // Whatever came before, the child waits and looks.
        auto out =
            freezer(c.gestures + "wait 1.2\ndump\nnode doorSprite\nnode buttonNext\n", with(4));
        ASSERT_EQ(out.size(), 3u) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/blink"), c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(out[1]["x"], c.opens ? kDoorAwayX : kDoorX) << c.what;
        EXPECT_EQ(out[2]["x"], c.opens ? 589 : 789) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakFreezerTest, TheOpenedDoorGoesTheSparklesBurstAtTheFoodAndNextSlidesIn) {
    auto out = freezer("wait 4.2\n" + swipeDoorRight() +
                           "dump\nnode doorSprite\nnode thermostatSprite\nnode hintSprite\n"
                           "node buttonNext\nwait 0.25\nnode doorSprite\nnode buttonNext\n"
                           "wait 0.3\nnode doorSprite\nnode thermostatSprite\nnode buttonNext\n"
                           "node sparkleEmitter\n" +
                           swipe(kDoorAwayX - 200, kDoorY, kDoorAwayX, kDoorY) + "dump\n",
                       with(0));
    ASSERT_EQ(out.size(), 12u);
    // The click then the twinkle, last of all the sounds so far.
    const json& s = out[0]["sounds"];
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[s.size() - 2]["name"], "sfx/klek");
    EXPECT_EQ(s[s.size() - 1]["name"], "sfx/blink");
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/klek"), 2);  // shut, then opened
    EXPECT_LT(out[1]["opacity"].get<int>(), 255);             // fading out
    EXPECT_EQ(out[2]["actions"], 1);
    EXPECT_EQ(out[3]["visible"], false);  // the hand has gone for good
    EXPECT_EQ(out[3]["actions"], 0);
    EXPECT_EQ(out[4]["tag"], 100);
    EXPECT_EQ(out[4]["actions"], 2);  // sliding and pulsing
    // Back at its waiting place, faded in again; the next button half in.
    EXPECT_EQ(out[5]["x"], kDoorAwayX);
    EXPECT_NEAR(out[6]["x"].get<double>(), 689, 15);
    EXPECT_EQ(out[7]["opacity"], 255);
    EXPECT_EQ(out[8]["opacity"], 0);
    EXPECT_EQ(out[9]["x"], 589);
    EXPECT_EQ(out[9]["y"], 802 + 2 * kJ);
    // The second burst stands at the fish.
    EXPECT_EQ(out[10]["x"], 306);
    EXPECT_EQ(out[10]["y"], 267 + kJ);
    // The door cannot be swiped again, not even where it waits.
    EXPECT_EQ(out[11]["sounds"].size(), 0u);
    auto* layer = front<SceneMasakFreezer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isPressing);
}

TEST_F(SceneMasakFreezerTest, TheSparklesBurstAtTheControllersEndForASecondThenDie) {
    freezer("wait 3.9\n", with(2));
    auto* layer = front<SceneMasakFreezer>();
    ASSERT_NE(layer, nullptr);
    engine::ParticleSystem* sparkles = layer->sparkleEmitter;
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getParent(), layer);
    // Silent until the bell, at the shrimp.
    EXPECT_EQ(sparkles->getEmissionRate(), 0);
    EXPECT_EQ(sparkles->getParticleCount(), 0);
    EXPECT_EQ(sparkles->getPosition(), (engine::Vec2{306, 330 + kJ}));
    EXPECT_EQ(sparkles->getTotalParticles(), 20);
    frames(12);  // the bell at 4 s
    EXPECT_TRUE(layer->timerDone);
    EXPECT_EQ(sparkles->getPosition(), (engine::Vec2{kThermoX + 300, kThermoY}));
    EXPECT_EQ(sparkles->getEmissionRate(), 20);
    EXPECT_GT(sparkles->getParticleCount(), 0);
    EXPECT_TRUE(sparkles->isBlendAdditive());
    frames(60);
    EXPECT_FALSE(sparkles->isActive());  // one second of emission
    frames(121);                         // every particle lives at most two seconds
    EXPECT_EQ(sparkles->getParticleCount(), 0);
    frames(60);
    EXPECT_EQ(sparkles->getParticleCount(), 0);
}

TEST_F(SceneMasakFreezerTest, TheFoodAndItsCoatFollowTheIngredientAndWhatWasDoneToIt) {
    struct Case {
        int bahan;
        bool fried, chop;
        const char* food;
        const char* ice;
        engine::Vec2 foodAt, iceAt;
    } cases[] = {
        {0,
         false,
         false,
         "gfx/BahanMasak/Ikan1.png",
         "gfx/SceneMasakFreezer/IkanEs1.png",
         {306, 267},
         {306, 267}},
        {1,
         true,
         false,
         "gfx/BahanMasak/Cumi2.png",
         "gfx/SceneMasakFreezer/CumiEs1.png",
         {306, 267},
         {340, 255}},
        {5,
         false,
         true,
         "gfx/BahanMasak/Sosis3.png",
         "gfx/SceneMasakFreezer/SosisEs2.png",
         {306, 330},
         {306, 320}},
        {4,
         true,
         true,
         "gfx/BahanMasak/Daging4.png",
         "gfx/SceneMasakFreezer/DagingEs2.png",
         {306, 330},
         {306, 320}},
        {7,
         false,
         false,
         "gfx/BahanMasak/Susu1.png",
         "gfx/SceneMasakFreezer/SusuEs1.png",
         {306, 360},
         {306, 330}},
        {8,
         false,
         false,
         "gfx/BahanMasak/Biskuit1.png",
         "gfx/SceneMasakFreezer/BiskuitEs1.png",
         {306, 330},
         {306, 320}},
        // Bread was never drawn chopped: its first pictures, at the chopped places.
        {6,
         false,
         true,
         "gfx/BahanMasak/Roti1.png",
         "gfx/SceneMasakFreezer/RotiEs1.png",
         {306, 330},
         {306, 320}},
    };
    for (const Case& c : cases) {
        auto out =
            freezer("frames 1\nnode foodSprite\nnode iceSprite\n", with(c.bahan, c.fried, c.chop));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0]["picture"], c.food) << c.bahan;
        EXPECT_EQ(out[0]["visible"], true) << c.bahan;
        EXPECT_EQ(out[0]["x"], c.foodAt.x) << c.bahan;
        EXPECT_EQ(out[0]["y"], c.foodAt.y + kJ) << c.bahan;
        EXPECT_EQ(out[1]["picture"], c.ice) << c.bahan;
        EXPECT_EQ(out[1]["visible"], false) << c.bahan;  // not frozen yet
        EXPECT_EQ(out[1]["x"], c.iceAt.x) << c.bahan;
        EXPECT_EQ(out[1]["y"], c.iceAt.y + kJ) << c.bahan;
        EXPECT_EQ(logged("No gfx/BahanMasak/Roti3.png"), c.bahan == 6) << c.bahan;
        game::tearDown();
        logLines.clear();
    }
    EXPECT_EQ(SceneMasakFreezer::posBahan(3), (engine::Vec2{306, 267}));
    EXPECT_EQ(SceneMasakFreezer::posEs(5), (engine::Vec2{300, 260}));
}

TEST_F(SceneMasakFreezerTest, AFoodFrozenBeforeShowsItsCoatAtOnceAndFreezesAllOverAgain) {
    auto out = freezer("frames 1\nnode iceSprite\nwait 1.05\ndump\nwait 3\ndump\n" +
                           swipeDoorRight() + "wait 0.6\nnode buttonNext\n",
                       with(3, false, false, true));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["visible"], true);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakFreezer/TulangEs1.png");
    EXPECT_TRUE(loops(out[1], "sfx/waktuOven"));
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/bel_oven"), 1);
    EXPECT_EQ(out[3]["x"], 589);
}

TEST_F(SceneMasakFreezerTest, EveryWayOutMarksTheFoodFrozenAndSilencesTheClock) {
    struct Way {
        std::string press;
        std::vector<std::string> stack;
        bool mainTheme, touchSound;
    } ways[] = {
        {"tap " + home(), {"SceneMenu"}, true, true},
        {"tap " + alat(), {kFreezer, "ScenePilihAlat"}, false, true},
        {"tap " + bahan(), {kFreezer, "ScenePilihBahan"}, false, true},
        {"key back", {"ScenePilihKarakter"}, true, false},
    };
    // Before the door shut, while the clock ticks (the back key also during
    // the buttons' growing), and with no food at all.
    struct When {
        const char* what;
        std::string wait;
        int bahan;
    } whens[] = {{"open", "wait 0.5\n", 1}, {"ticking", "wait 2\n", 1}, {"empty", "wait 2\n", -1}};
    for (const Way& w : ways) {
        for (const When& when : whens) {
            auto out = freezer(when.wait + "dump\n" + w.press + "\ndump\nwait 1\ndump\n",
                               with(when.bahan, true));
            ASSERT_EQ(out.size(), 3u) << w.press << " " << when.what;
            const bool ticking = std::string(when.what) == "ticking";
            EXPECT_EQ(loops(out[0], "sfx/waktuOven"), ticking) << when.what;
            const json& left = out[1];
            EXPECT_EQ(left["ticket"]["selectedAlat"], 6) << w.press << " " << when.what;
            // Home and the back key (the main theme's ways) leave play, and
            // the food with it.
            const bool kept = !w.mainTheme;
            EXPECT_EQ(left["ticket"]["selectedBahan"], kept ? when.bahan : -1) << w.press;
            EXPECT_EQ(left["ticket"]["isFreeze"], kept && when.bahan >= 0)
                << w.press << " " << when.what;
            EXPECT_EQ(left["ticket"]["isFried"], kept);  // nothing else changes
            EXPECT_EQ(countSounds(left, "stop_all"), 1);
            EXPECT_EQ(left["playing"]["loops"].size(), 0u) << w.press << " " << when.what;
            EXPECT_EQ(countSounds(left, "effect", "sfx/touch"), w.touchSound ? 1 : 0);
            EXPECT_EQ(countSounds(left, "music_stop"), w.mainTheme ? 1 : 0) << w.press;
            EXPECT_EQ(out[2]["stack"], json(w.stack)) << w.press << " " << when.what;
            // Nothing starts ticking again later.
            EXPECT_EQ(countSounds(out[2], "loop", "sfx/waktuOven"), 0) << w.press;
            EXPECT_EQ(out[2]["playing"]["loops"].size(), 0u) << w.press << " " << when.what;
            game::tearDown();
        }
    }
}

TEST_F(SceneMasakFreezerTest, TheBackKeyLeavesEvenWhileTheButtonsGrow) {
    auto out = freezer("frames 2\nkey back\ndump\nwait 1\ndump\n", with(0));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 6);    // the closing ran
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], -1);  // and play was left
    EXPECT_EQ(out[1]["stack"], json({"ScenePilihKarakter"}));
}

TEST_F(SceneMasakFreezerTest, ASelectionOpenedInTheFirstSecondLetsTheDoorShutASecondAfterItPops) {
    const std::string backAgain = "\nwait 0.7\ntap " + selectionBack() + "\nframes 1\n";
    struct Row {
        const char* what;
        std::string cover;  // the selections opened and left before the door shut
    } rows[] = {
        {"tool", "wait 0.5\ntap " + alat() + backAgain},
        {"ingredient, just before it shuts", "wait 0.95\ntap " + bahan() + backAgain},
        {"tool, then ingredient",
         "wait 0.5\ntap " + alat() + backAgain + "wait 0.5\ntap " + bahan() + backAgain},
    };
    for (const Row& r : rows) {
        auto out = freezer(r.cover + "dump\nnode doorSprite\nwait 1.1\ndump\nnode doorSprite\n" +
                               "wait 3.1\ndump\nnode iceSprite\n" + swipeDoorRight() +
                               "wait 0.6\nnode buttonNext\n",
                           with(0));
        ASSERT_EQ(out.size(), 7u) << r.what;
        EXPECT_EQ(out[0]["stack"], json({kFreezer})) << r.what;
        EXPECT_EQ(out[1]["x"], kDoorAwayX) << r.what;  // still open
        // A second later it shuts, once, and the clock ticks.
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/klek"), 1) << r.what;
        EXPECT_EQ(countSounds(out[2], "loop", "sfx/waktuOven"), 1) << r.what;
        EXPECT_TRUE(loops(out[2], "sfx/waktuOven")) << r.what;
        EXPECT_EQ(out[3]["x"], kDoorX) << r.what;
        // Then the bell, the ice coat, and the door opens to the next button.
        EXPECT_EQ(countSounds(out[4], "effect", "sfx/bel_oven"), 1) << r.what;
        EXPECT_EQ(out[4]["playing"]["loops"].size(), 0u) << r.what;
        EXPECT_EQ(out[5]["visible"], true) << r.what;
        EXPECT_EQ(out[6]["x"], 589) << r.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakFreezerTest, AFreezingRunUnderASelectionWaitsAndGoesOnTickingWhenItPops) {
    auto out = freezer("wait 2\ntap " + bahan() + "\ndump\nwait 0.7\ntap " + selectionBack() +
                           "\nframes 1\ndump\nnode thermostatSprite\nwait 2.5\ndump\n"
                           "node iceSprite\n" +
                           swipeDoorRight() + "wait 0.6\nnode buttonNext\n",
                       with(0));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0]["stack"], json({kFreezer, "ScenePilihBahan"}));
    EXPECT_EQ(out[0]["playing"]["loops"].size(), 0u);
    EXPECT_EQ(out[1]["stack"], json({kFreezer}));
    EXPECT_EQ(out[1]["playing"]["loops"], json::array({"sfx/waktuOven"}));
    // The controller went a third of its way before the selection came (a
    // few frames more for the taps), and waited under it.
    EXPECT_NEAR(out[2]["x"].get<float>(), kThermoX + 100, 10);
    EXPECT_EQ(countSounds(out[3], "loop", "sfx/waktuOven"), 0);
    EXPECT_EQ(out[3]["playing"]["loops"].size(), 0u);
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/bel_oven"), 1);
    EXPECT_EQ(out[4]["visible"], true);
    EXPECT_EQ(out[5]["x"], 589);
}

TEST_F(SceneMasakFreezerTest, TheFirstPlayHintBlinksOverTheIngredientButtonOnly) {
    struct Case {
        bool firstAlat, firstBahan, shows;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        auto out = freezer("wait 0.2\nnode hintSprite\n", [c] {
            CustomVar::_firstPilihAlat = c.firstAlat;
            CustomVar::_firstPilihBahan = c.firstBahan;
        });
        ASSERT_EQ(out.size(), 1u);
        if (c.shows) {
            EXPECT_EQ(out[0]["x"], 589);
            EXPECT_EQ(out[0]["y"], 150);
            EXPECT_EQ(out[0]["actions"], 1);
            EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png");
        } else {
            EXPECT_EQ(out[0]["visible"], false);
            EXPECT_EQ(out[0]["actions"], 0);
            EXPECT_EQ(out[0]["x"], 143);
        }
        game::tearDown();
    }
}

TEST_F(SceneMasakFreezerTest, NextServesTheFrozenFoodAndItsBackReturnsToAnEmptyFridge) {
    // The serving scene's Back sits at (51, 801 + J) in a layer raised by J.
    auto out = freezer("wait 4.2\n" + swipeDoorRight() + "wait 0.6\ntap " + next() +
                           "\ndump\nwait 0.6\ndump\nwait 0.5\ntap " + at(51, 801 + 2 * kJ) +
                           "\nwait 0.6\ndump\nnode foodSprite\nwait 5\ndump\n",
                       with(2, true, true));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["ticket"]["isFreeze"], true);
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 6);
    EXPECT_EQ(countSounds(out[0], "music_stop"), 0);
    EXPECT_EQ(out[1]["stack"], json({"SceneTuangFreezer"}));
    EXPECT_EQ(out[1]["ticket"]["selectedBahan"], 2);
    EXPECT_EQ(out[2]["stack"], json({kFreezer}));
    EXPECT_EQ(out[2]["ticket"]["selectedBahan"], -1);
    EXPECT_EQ(out[3]["visible"], false);
    EXPECT_EQ(out[4]["playing"]["loops"].size(), 0u);
}

// What the pictures show, not only where the sprites stand: the shut door is
// drawn over the fridge and no higher than its top, and the controller's
// knob stays on the fridge through its whole glide.
TEST_F(SceneMasakFreezerTest, TheShutDoorAndTheGlidingControllerAreDrawnOnTheFridge) {
    auto out = freezer(
        "wait 1.05\nnode fridgeSprite\nnode doorSprite\nnode thermostatSprite\n"
        "wait 1.5\nnode thermostatSprite\nwait 2\nnode thermostatSprite\n",
        with(0));
    ASSERT_EQ(out.size(), 5u);
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    const auto fridge = ink.onScreen(out[0]);
    ASSERT_FALSE(fridge.empty);
    const auto door = ink.onScreen(out[1]);
    ASSERT_FALSE(door.empty);
    EXPECT_TRUE(door.inside(fridge, 2)) << describe(door) << " on " << describe(fridge);
    EXPECT_EQ(out[4]["x"], kThermoX + 300);  // the glide is over
    for (int i : {2, 3, 4}) {
        const auto knob = ink.onScreen(out[i]);
        ASSERT_FALSE(knob.empty);
        EXPECT_TRUE(knob.inside(fridge))
            << "at x " << out[i]["x"] << ": " << describe(knob) << " on " << describe(fridge);
    }
}
