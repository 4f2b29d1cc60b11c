// The grater station end to end through the script driver: the empty
// grater, the food's look and place, the rubbing band, the wear of a quarter
// percent per move while shreds come at most every 0.15 s, the next button
// at the first touch, the food vanishing for good below 10 percent, the
// rubbing sound on every way out, what leaving writes and where it leads,
// and a physics check that the shreds stay in the bowl. The layer is raised
// by jarakY (142 on the test screen): screen points are layer points + 142.

#include "scenes/stations/SceneMasakParut.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/ProgressTimer.h"
#include "engine/physics/PhysicsSprite.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kGrater = "SceneMasakParut";
// The fish (250 × 182) sits with its left edge at x 300, centred on y 388.
const float kFishWidth = 250;
const float kFoodX = 300 + kFishWidth / 2, kFoodY = 388;
// Where a finger holds the food: on the part that is never worn away.
const float kGripX = 310;

class SceneMasakParutTest : public testing_support::StationTest {
  protected:
    std::vector<json> grater(const std::string& script, std::function<void()> before = nullptr) {
        return open(kGrater, script, std::move(before));
    }
    static std::function<void()> with(int bahan, bool fried = false, bool freeze = false) {
        return [=] {
            CustomVar::selectedBahan = bahan;
            CustomVar::isFried = fried;
            CustomVar::isFreeze = freeze;
        };
    }
    // A layer point on the screen.
    static std::string L(float x, float y) { return at(x, y + kJ); }
    // Finger down on what is left of the food (its left end stays at x
    // 300), then `moves` moves between layer heights 360 and 440 (inside the
    // band), `perFrame` of them before each frame.
    static std::string rub(int moves, int perFrame = 1, bool lift = true) {
        std::string s = "down " + L(kGripX, kFoodY) + "\n";
        for (int i = 0; i < moves; ++i) {
            s += "move " + L(kGripX, i % 2 ? 360.0f : 440.0f) + "\n";
            if ((i + 1) % perFrame == 0) s += "frames 1\n";
        }
        if (lift) s += "up " + L(kGripX, 400) + "\nframes 1\n";
        return s;
    }

    static SceneMasakParut* grating() { return front<SceneMasakParut>(); }
    static std::vector<engine::PhysicsSprite*> shreds() {
        std::vector<engine::PhysicsSprite*> out;
        if (SceneMasakParut* layer = grating())
            for (engine::Node* n : layer->getChildren())
                if (n->getName() == "shred")
                    if (auto* s = dynamic_cast<engine::PhysicsSprite*>(n)) out.push_back(s);
        return out;
    }
    // The left edge of what the bar shows, in the layer.
    static float shownLeftEdge(const engine::ProgressTimer* bar) {
        const float w = bar->getContentSize().width * bar->getScaleX();
        return bar->getPositionX() + w / 2 - w * bar->getPercentage() / 100;
    }
};

bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

}  // namespace

TEST_F(SceneMasakParutTest, EveryPartOfTheStationIsInPlaceAndTheHintMimesARub) {
    auto out = grater(
        "frames 1\nnode background\nnode tableSprite\nnode graterSprite\nnode bowlBack\n"
        "node bowlFront\nnode foodBar\nnode hintSprite\nnode buttonNext\nnode buttonHome\n"
        "wait 0.5\nnode hintSprite\nwait 0.6\nnode hintSprite\ndump\n",
        with(0));
    ASSERT_EQ(out.size(), 12u);
    const struct {
        const char* picture;
        float x, y;
    } parts[] = {{"gfx/BG1.jpg", 320, 426},
                 {"gfx/SceneMasakParut/Meja.png", 320, 67},
                 {"gfx/SceneMasakParut/Parutan.png", 311, 460},
                 {"gfx/SceneMasakParut/MangkokBelakang.png", 334, 114},
                 {"gfx/SceneMasakParut/MangkokDepan.png", 332, 87}};
    for (size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_EQ(out[i]["picture"], parts[i].picture);
        EXPECT_EQ(out[i]["x"], parts[i].x) << parts[i].picture;
        EXPECT_EQ(out[i]["y"], parts[i].y) << parts[i].picture;
        // The layer is raised: the screen box sits 142 higher.
        EXPECT_NEAR(out[i]["box"][1].get<double>() + out[i]["box"][3].get<double>() / 2,
                    parts[i].y + kJ, 0.5);
    }
    EXPECT_EQ(out[5]["type"], "ProgressTimer");
    EXPECT_EQ(out[5]["x"], kFoodX);
    EXPECT_EQ(out[5]["y"], kFoodY);
    EXPECT_EQ(out[5]["visible"], true);
    EXPECT_EQ(out[6]["picture"], "gfx/SceneMasakParut/PetunjukPerintah.png");
    EXPECT_EQ(out[6]["visible"], false);
    EXPECT_EQ(out[7]["x"], 589 + 200);  // next waits off the right edge
    EXPECT_EQ(out[7]["y"], 802 + kJ);
    EXPECT_EQ(out[8]["x"], 51);
    // Half way down its stroke, still hidden; shown again from the top.
    EXPECT_NEAR(out[9]["y"].get<double>(), 506 - 100, 4);
    EXPECT_EQ(out[9]["visible"], false);
    EXPECT_NEAR(out[10]["y"].get<double>(), 506, 4);
    EXPECT_EQ(out[10]["visible"], true);
    EXPECT_EQ(out[11]["frozen"], false);
    EXPECT_EQ(countSounds(out[11], "loop"), 0);  // no sound before rubbing

    SceneMasakParut* layer = grating();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->walls.size(), 5u);
    EXPECT_EQ(layer->space.getGravity(), (engine::Vec2{0, -500}));
    EXPECT_EQ(layer->foodBar->getSprite()->getPicture(), "gfx/BahanMasak/Ikan1.png");
    EXPECT_EQ(layer->foodBar->getMidpoint(), (engine::Vec2{1, 1}));
    EXPECT_EQ(layer->foodBar->getBarChangeRate(), (engine::Vec2{1, 0}));
    EXPECT_EQ(layer->foodBar->getPercentage(), 100);
}

TEST_F(SceneMasakParutTest, TheFoodsLookFollowsItsFlagsAndFrozenFoodIsLargerWithItsLeftEdgeAt300) {
    struct Case {
        bool chop, fried, chopFried, freeze;
        const char* picture;
        float scale;
    } cases[] = {
        {false, false, false, false, "gfx/BahanMasak/Udang1.png", 1},
        {false, true, false, false, "gfx/BahanMasak/Udang2.png", 1},
        {true, false, false, false, "gfx/BahanMasak/Udang3.png", 1},
        {true, true, false, false, "gfx/BahanMasak/Udang4.png", 1},
        {true, true, true, false, "gfx/BahanMasak/Udang5.png", 1},
        {false, false, false, true, "gfx/SceneTuangFreezer/Udang1.png", 1.75f},
    };
    for (const Case& c : cases) {
        grater("frames 1\n", [c] {
            CustomVar::selectedBahan = 2;
            CustomVar::isChop = c.chop;
            CustomVar::isFried = c.fried;
            CustomVar::isChopFried = c.chopFried;
            CustomVar::isFreeze = c.freeze;
        });
        SceneMasakParut* layer = grating();
        ASSERT_NE(layer, nullptr) << c.picture;
        const engine::ProgressTimer* bar = layer->foodBar;
        EXPECT_EQ(bar->getSprite()->getPicture(), c.picture);
        EXPECT_FLOAT_EQ(bar->getScaleX(), c.scale) << c.picture;
        EXPECT_FLOAT_EQ(bar->getPositionX() - bar->getContentSize().width * c.scale / 2, 300)
            << c.picture;
        EXPECT_FLOAT_EQ(bar->getPositionY(), 388);
        game::tearDown();
    }
}

TEST_F(SceneMasakParutTest, WithNoIngredientTheGraterStaysFrozenAndOnlyTheButtonsAndBackLeave) {
    struct Case {
        std::string press;
        std::vector<std::string> stack;
        bool touchSound;
        bool leavesPlay;  // home and the back key: the ticket's flags go too
    } cases[] = {
        {"tap " + home(), {"SceneMenu"}, true, true},
        {"tap " + alat(), {kGrater, "ScenePilihAlat"}, true, false},
        {"tap " + bahan(), {kGrater, "ScenePilihBahan"}, true, false},
        {"key back", {"ScenePilihKarakter"}, false, true},
    };
    for (const Case& c : cases) {
        auto out = grater(
            "wait 0.5\nnode foodBar\n" + rub(20) + "dump\n" + c.press + "\ndump\nwait 1\ndump\n",
            [] {
                CustomVar::selectedBahan = -1;
                CustomVar::isFreeze = true;
                CustomVar::isChopFried = true;
            });
        ASSERT_EQ(out.size(), 4u) << c.press;
        EXPECT_EQ(out[0]["visible"], false) << c.press;  // no food
        EXPECT_EQ(out[1]["frozen"], true);
        EXPECT_EQ(countSounds(out[1], "loop"), 0);
        EXPECT_EQ(out[1]["ticket"]["isChop"], false);  // the rub did nothing
        const json& t = out[2]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 4) << c.press;
        // Nothing of the food's flags changes without a food, unless play is
        // left.
        EXPECT_EQ(t["isFreeze"], !c.leavesPlay) << c.press;
        EXPECT_EQ(t["isChopFried"], !c.leavesPlay) << c.press;
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/touch"), c.touchSound ? 1 : 0) << c.press;
        EXPECT_EQ(out[3]["stack"], json(c.stack)) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakParutTest, TheNextButtonSlidesInAtTheFirstTouchOnTheFoodBeforeAnyGrating) {
    auto out =
        grater("wait 0.5\ntap " + L(150, 600) + "\nnode buttonNext\ntap " + L(kFoodX, kFoodY) +
                   "\nnode buttonNext\nwait 0.6\nnode buttonNext\n"
                   "dump\nwait 0.5\ntap " +
                   next() + "\ndump\nwait 1\ndump\n",
               with(0));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0]["x"], 789);  // a touch off the food does nothing
    EXPECT_NE(out[0]["tag"], 100);
    EXPECT_EQ(out[1]["tag"], 100);
    EXPECT_EQ(out[1]["actions"], 2);  // sliding and pulsing
    EXPECT_EQ(out[2]["x"], 589);
    EXPECT_EQ(countSounds(out[3], "loop"), 0);
    EXPECT_EQ(out[3]["ticket"]["isChop"], true);  // lifting after touching the food
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/touch"), 1);
    EXPECT_EQ(out[4]["ticket"]["selectedAlat"], 4);
    EXPECT_EQ(out[5]["scene"], "SceneTuangParutan");
    EXPECT_EQ(out[5]["ticket"]["selectedBahan"], 0);
}

TEST_F(SceneMasakParutTest, RubbingAboveOrBelowTheBandDoesNothing) {
    for (float y : {500.0f, 520.0f, 300.0f, 250.0f}) {
        std::string script = "wait 0.5\ndown " + L(kFoodX, kFoodY) + "\nframes 1\n";
        for (int i = 0; i < 30; ++i)
            script += "move " + L(kFoodX + (i % 2 ? 20 : -20), y) + "\nframes 1\n";
        script += "dump\nnode foodBar\n";
        auto out = grater(script, with(0));
        ASSERT_EQ(out.size(), 2u) << y;
        EXPECT_EQ(countSounds(out[0], "loop"), 0) << y;
        EXPECT_EQ(out[0]["ticket"]["isChop"], false) << y;
        EXPECT_EQ(out[1]["y"], kFoodY) << y;  // the food does not follow
        EXPECT_EQ(out[1]["x"], kFoodX) << y;
        ASSERT_NE(grating(), nullptr);
        EXPECT_EQ(grating()->remaining, 100) << y;
        EXPECT_TRUE(shreds().empty()) << y;
        game::tearDown();
    }
}

TEST_F(SceneMasakParutTest, EachMoveWearsAQuarterPercentButShredsComeAtMostEveryFifteenHundredths) {
    // The same half second of rubbing, one move a frame and ten a frame.
    struct Case {
        int moves, perFrame;
        float left;
    } cases[] = {{30, 1, 100 - 30 * 0.25f}, {300, 10, 100 - 300 * 0.25f}};
    size_t shredCount[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        auto out = grater("wait 0.5\n" + rub(c.moves, c.perFrame, false) + "dump\nnode foodBar\n",
                          with(0));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(countSounds(out[0], "loop", "sfx/parut1"), 1);  // started once
        EXPECT_TRUE(loops(out[0], "sfx/parut1"));
        EXPECT_EQ(out[0]["ticket"]["isChop"], true);
        // Grabbed at its centre, it follows the finger to the last move's height.
        EXPECT_EQ(out[1]["y"], 360);
        SceneMasakParut* layer = grating();
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->remaining, c.left);
        EXPECT_FLOAT_EQ(layer->foodBar->getPercentage(), c.left);
        // What shows keeps its left edge where it was.
        EXPECT_NEAR(shownLeftEdge(layer->foodBar), 300, 0.01);
        shredCount[i] = shreds().size();
        game::tearDown();
    }
    // 30 frames: a shred at once and one after each 0.15 s pause.
    EXPECT_GE(shredCount[0], 3u);
    EXPECT_LE(shredCount[0], 4u);
    EXPECT_EQ(shredCount[1], shredCount[0]);
}

TEST_F(SceneMasakParutTest, LiftingAndRubbingAgainGoesOnFromWhatIsLeftUntilTheFoodVanishesForGood) {
    auto out = grater("wait 0.5\n" + rub(200, 4) + "dump\n" + rub(160, 4) + "dump\nnode foodBar\n" +
                          rub(1, 1, false) + "dump\nnode foodBar\nmove " + L(kGripX, 380) +
                          "\nframes 1\nup " + L(kGripX, 380) + "\nframes 1\n" + rub(10) +
                          "dump\nnode foodBar\n",
                      with(0));
    ASSERT_EQ(out.size(), 7u);
    // Each rub starts the sound and lifting stops it.
    EXPECT_EQ(countSounds(out[0], "loop", "sfx/parut1"), 1);
    EXPECT_EQ(countSounds(out[0], "stop"), 1);
    EXPECT_FALSE(loops(out[0], "sfx/parut1"));
    EXPECT_EQ(countSounds(out[1], "loop", "sfx/parut1"), 1);
    EXPECT_EQ(out[2]["visible"], true);  // exactly 10 percent is still there
    // The 361st move: below 10, gone, the sound stops with the finger still down.
    EXPECT_EQ(countSounds(out[3], "stop"), 1);
    EXPECT_FALSE(loops(out[3], "sfx/parut1"));
    EXPECT_EQ(out[4]["visible"], false);
    EXPECT_EQ(out[4]["tag"], 100);
    // Touching where it was does nothing any more.
    EXPECT_EQ(countSounds(out[5], "loop"), 0);
    EXPECT_EQ(out[6]["visible"], false);
    ASSERT_NE(grating(), nullptr);
    EXPECT_FLOAT_EQ(grating()->remaining, 9.75f);
}

TEST_F(SceneMasakParutTest, FriedFoodDropsShredPictures3And4AndUnfriedFood1And2) {
    for (bool fried : {false, true}) {
        grater("wait 0.5\n" + rub(180), with(5, fried));
        std::set<std::string> pictures;
        for (engine::PhysicsSprite* s : shreds()) pictures.insert(s->getPicture());
        const std::string stem = "gfx/SceneMasakParut/SosisParut";
        const std::set<std::string> expected = {stem + (fried ? "3" : "1") + ".png",
                                                stem + (fried ? "4" : "2") + ".png"};
        EXPECT_EQ(pictures, expected) << fried;
        game::tearDown();
    }
}

TEST_F(SceneMasakParutTest, LeavingWritesTheGraterAndClearsFrozenAndChoppedFriedOnEveryWayOut) {
    struct Case {
        std::string press;
        std::vector<std::string> stack;
        bool leavesPlay;  // home and the back key: the food is forgotten
    } cases[] = {
        {"tap " + next(), {"SceneTuangParutan"}, false},
        {"tap " + home(), {"SceneMenu"}, true},
        {"tap " + alat(), {kGrater, "ScenePilihAlat"}, false},
        {"tap " + bahan(), {kGrater, "ScenePilihBahan"}, false},
        {"key back", {"ScenePilihKarakter"}, true},
    };
    for (const Case& c : cases) {
        auto out =
            grater("wait 0.5\n" + rub(20) + "wait 0.6\n" + c.press + "\ndump\nwait 1\ndump\n", [] {
                CustomVar::selectedBahan = 4;
                CustomVar::isFreeze = true;
                CustomVar::isChopFried = true;
                CustomVar::isFried = true;
            });
        ASSERT_EQ(out.size(), 2u) << c.press;
        const json& t = out[0]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 4) << c.press;
        EXPECT_EQ(t["isFreeze"], false) << c.press;
        EXPECT_EQ(t["isChopFried"], false) << c.press;
        EXPECT_EQ(t["selectedBahan"], c.leavesPlay ? -1 : 4) << c.press;
        EXPECT_EQ(t["isChop"], !c.leavesPlay) << c.press;
        EXPECT_EQ(t["isFried"], !c.leavesPlay) << c.press;
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        EXPECT_TRUE(out[1]["playing"]["loops"].empty()) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakParutTest, TheBackKeyInTheMiddleOfARubSilencesTheGrater) {
    auto out =
        grater("wait 0.5\n" + rub(30, 1, false) + "dump\nkey back\ndump\nwait 1\ndump\n", with(0));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(loops(out[0], "sfx/parut1"));
    EXPECT_FALSE(loops(out[1], "sfx/parut1"));
    EXPECT_EQ(out[2]["scene"], "ScenePilihKarakter");
    EXPECT_TRUE(out[2]["playing"]["loops"].empty());
}

TEST_F(SceneMasakParutTest, AfterTheToolSelectionPopsBackRubbingSoundsAndShredsAgain) {
    auto out = grater("wait 0.5\n" + rub(3) + "tap " + alat() + "\nwait 1\ndump\ntap " +
                          selectionBack() + "\nwait 1\ndump\n" + rub(30, 1, false) + "dump\n",
                      with(0));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["stack"], json({kGrater, "ScenePilihAlat"}));
    EXPECT_EQ(out[1]["stack"], json({kGrater}));
    EXPECT_TRUE(loops(out[2], "sfx/parut1"));
    EXPECT_GE(shreds().size(), 1u + 3u);
    ASSERT_NE(grating(), nullptr);
    EXPECT_FLOAT_EQ(grating()->remaining, 100 - 33 * 0.25f);
}

TEST_F(SceneMasakParutTest, ShredsFallIntoTheBowlAndStayThereThroughAWholeFood) {
    // Meat, rubbed slowly so that every move makes a shred: the fullest pile.
    grater("wait 0.5\n", with(4));
    SceneMasakParut* layer = grating();
    ASSERT_NE(layer, nullptr);
    auto& input = engine::EventDispatcher::instance();
    const auto screen = [](float x, float y) { return engine::Vec2{x, y + kJ}; };
    input.touchBegan(screen(kGripX, kFoodY));
    int moves = 0, checked = 0;
    while (layer->foodBar->getTag() != SceneMasakParut::kFinishedTag && moves < 1000) {
        input.touchMoved(screen(kGripX, moves % 2 ? 360.0f : 440.0f));
        ++moves;
        for (int f = 0; f < 10; ++f) {
            frames(1);
            for (const engine::PhysicsBody* b : layer->space.getBodies()) {
                const engine::Vec2 p = b->getPosition();
                ASSERT_TRUE(p.x > 195 && p.x < 470 && p.y > 80)
                    << "a shred at " << p.x << ", " << p.y << " after " << moves << " moves";
                ++checked;
            }
        }
    }
    input.touchEnded(screen(kGripX, 400));
    EXPECT_EQ(moves, 361);
    EXPECT_EQ(layer->space.getBodies().size(), 361u);
    EXPECT_EQ(shreds().size(), 361u);
    // Let the pile settle: everything is inside, below the rim.
    frames(300);
    for (const engine::PhysicsBody* b : layer->space.getBodies()) {
        const engine::Vec2 p = b->getPosition();
        EXPECT_TRUE(p.x > 195 && p.x < 470 && p.y > 80 && p.y < 300) << p.x << ", " << p.y;
        EXPECT_LT(b->getVelocity().length(), 50) << p.x << ", " << p.y;
    }
    EXPECT_GT(checked, 100000);
}
