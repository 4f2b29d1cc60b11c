// The freezer serving scene end to end: its pictures numbered by fried and
// chopped, the frozen piece falling into the bowl behind the bowl's front,
// milk poured from its bottle with the stream, the sinking level and the
// pour sound, which item can be taken for which food, and Back and Next. A
// miss going back to where the item was picked up is in
// ServingScenes_test.cpp.

#include "scenes/serving/SceneTuangFreezer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/node/Sprite.h"
#include "tests/PictureInk.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

constexpr int kSusu = 7;
const Vec2 kPiece{477, 239};
const Vec2 kBottle{477, 300};
const Vec2 kOnTheBowl{160, 220};
// Where the piece comes to rest: the landing marker (145, 247) + (10, 0).
const Vec2 kLanded{155, 247};

class SceneTuangFreezerTest : public testing_support::ServingTest {
  protected:
    std::vector<json> freezer(const Ticket& t, const std::string& script) {
        return serve("SceneTuangFreezer", t, script);
    }
    static SceneTuangFreezer* layer() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s ? dynamic_cast<SceneTuangFreezer*>(s->getChildByTag(SceneBase::kLayerTag))
                 : nullptr;
    }
};

}  // namespace

TEST_F(SceneTuangFreezerTest, ThePiecesPictureIsNumberedByFriedAndChopped) {
    struct Case {
        Ticket ticket;
        const char* piece;
        int bowl;  // the bowl's picture number
    } cases[] = {
        {{.bahan = 0, .jenisPet = 0, .isChop = false, .isFried = false},
         "gfx/SceneTuangFreezer/Ikan1.png",
         1},
        {{.bahan = 0, .jenisPet = 1, .isChop = false, .isFried = true},
         "gfx/SceneTuangFreezer/Ikan2.png",
         2},
        {{.bahan = 2, .isChop = true, .isFried = false}, "gfx/SceneTuangFreezer/Udang3.png", 1},
        {{.bahan = 4, .isChop = true, .isFried = true}, "gfx/SceneTuangFreezer/Daging4.png", 1},
        // Bread was never drawn chopped: its first picture, with a log line.
        {{.bahan = 6, .isChop = true, .isFried = false}, "gfx/SceneTuangFreezer/Roti1.png", 1},
    };
    for (const Case& c : cases) {
        auto out = freezer(c.ticket,
                           "node background\nnode fridge\nnode bowlBack\nnode landingMarker\n"
                           "node bowlMilk\nnode stream\nnode bowlFront\nnode frozenPiece\n"
                           "node bottle\nnode hint\n");
        ASSERT_EQ(out.size(), 10u);
        EXPECT_EQ(out[0]["picture"], "gfx/BG.jpg");
        EXPECT_EQ(out[1]["picture"], "gfx/SceneTuangFreezer/Kulkas.png");
        EXPECT_EQ(out[1]["x"], 319);
        EXPECT_EQ(out[1]["y"], 230);
        const std::string bowl = "gfx/Wadah" + std::to_string(c.bowl);
        EXPECT_EQ(out[2]["picture"], bowl + "Belakang.png") << c.piece;
        EXPECT_EQ(out[2]["x"], 142);
        EXPECT_EQ(out[2]["y"], 198);
        EXPECT_EQ(out[3]["picture"], c.piece);
        EXPECT_EQ(out[3]["visible"], false);
        EXPECT_EQ(out[3]["rotation"], -30);
        EXPECT_EQ(out[4]["picture"], "gfx/Susu.png");
        EXPECT_EQ(out[4]["scale_x"], 0.5);
        EXPECT_EQ(out[5]["visible"], false);
        EXPECT_EQ(out[5]["picture"], "gfx/SusuAnim.png");
        EXPECT_EQ(out[6]["picture"], bowl + "Depan.png");
        EXPECT_EQ(out[7]["picture"], c.piece);
        EXPECT_EQ(out[7]["x"], kPiece.x);
        EXPECT_EQ(out[7]["y"], kPiece.y);
        EXPECT_EQ(out[8]["visible"], false);  // the bottle is for milk
        EXPECT_EQ(out[9]["x"], 400);
        EXPECT_EQ(out[9]["y"], 233);
        EXPECT_EQ(out[9]["rotation"], 0);
        EXPECT_EQ(logged("No gfx/SceneTuangFreezer/Roti3.png"), c.ticket.bahan == 6);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangFreezerTest, MilkComesInItsBottleAndThePieceIsEmpty) {
    auto out = freezer({.bahan = kSusu},
                       "node frozenPiece\nnode bottle\nnode level\nnode bottleFront\n"
                       "node frozenMilk\nnode landingMarker\n");
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0]["picture"], "");
    EXPECT_EQ(out[1]["visible"], true);
    EXPECT_EQ(out[1]["x"], kBottle.x);
    EXPECT_EQ(out[1]["y"], kBottle.y);
    EXPECT_EQ(out[1]["scale_x"], 0.4);
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMasakBlender/SusuBotolBelakang.png");
    EXPECT_EQ(out[2]["picture"], "gfx/SceneMasakBlender/SusuTuang1.png");
    EXPECT_EQ(out[2]["x"], 13);
    EXPECT_EQ(out[3]["x"], 142);
    EXPECT_EQ(out[3]["y"], 265);
    EXPECT_EQ(out[4]["picture"], "gfx/SceneMasakFreezer/SusuEs1.png");
    EXPECT_EQ(out[4]["scale_x"], 1.4);
    EXPECT_EQ(out[5]["picture"], "");
    auto* scene = layer();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->level->getParent(), scene->bottle);
    EXPECT_EQ(scene->level->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(scene->bottle->getLocalZOrder(), 1);
}

TEST_F(SceneTuangFreezerTest, ThePieceFallsIntoTheBowlBehindItsFrontWithAThud) {
    auto out = freezer({.bahan = 5},
                       drag(kPiece, kOnTheBowl) +
                           "dump\nnode frozenPiece\nnode buttonNext\nwait 0.6\nnode frozenPiece\n"
                           "wait 0.15\nnode buttonNext\nwait 0.1\ndump\nnode frozenPiece\n"
                           "wait 0.3\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[1]["tag"], ServingBase::kServedTag);
    EXPECT_EQ(out[2]["tag"], ServingBase::kServedTag);
    EXPECT_EQ(out[2]["x"], 789);
    // Half way down from 100 above the landing place, turning.
    EXPECT_NEAR(out[3]["x"].get<double>(), 150, 1);
    EXPECT_NEAR(out[3]["y"].get<double>(), 297, 10);
    EXPECT_LT(out[3]["rotation"].get<double>(), -5);
    EXPECT_GT(out[3]["rotation"].get<double>(), -25);
    EXPECT_LT(out[4]["x"].get<double>(), 789);  // sliding after its 0.5 s wait
    EXPECT_GT(out[4]["x"].get<double>(), 589);
    // Landed 0.8 s after the drop: the thud, and input again.
    EXPECT_EQ(out[5]["frozen"], false);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(out[6]["x"], kLanded.x);
    EXPECT_EQ(out[6]["y"], kLanded.y);
    EXPECT_EQ(out[6]["rotation"], -30);
    EXPECT_EQ(out[6]["actions"], 0);
    EXPECT_EQ(out[7]["x"], 589);
    // The bowl's front is drawn over the piece now.
    auto* scene = layer();
    ASSERT_NE(scene, nullptr);
    const auto& children = scene->getChildren();
    const auto piece = std::find(children.begin(), children.end(), scene->frozenPiece);
    const auto front = std::find(children.begin(), children.end(), scene->bowlFront);
    ASSERT_NE(piece, children.end());
    ASSERT_NE(front, children.end());
    EXPECT_GT(front - children.begin(), piece - children.begin());
    EXPECT_EQ(scene->bowlFront->getLocalZOrder(), 0);
}

TEST_F(SceneTuangFreezerTest, MilkPoursFromTheTippedBottleWithTheStreamTheSoundAndTheLevel) {
    // Samples after the drop (s): the bottle, the level, the stream, the milk in the bowl.
    const float times[] = {0.55f, 1.1f, 1.9f, 3.1f, 4.05f};
    std::string script = drag(kBottle, kOnTheBowl) + "dump\n";
    float now = 0;
    for (float t : times) {
        script += "wait " + std::to_string(t - now) +
                  "\ndump\nnode bottle\nnode level\nnode stream\nnode bowlMilk\n";
        now = t;
    }
    auto out = freezer({.bahan = kSusu}, script);
    ASSERT_EQ(out.size(), 1u + 5 * 5);
    EXPECT_EQ(out[0]["frozen"], true);
    auto sample = [&](int i, int k) -> const json& { return out[1 + i * 5 + k]; };
    // 0.55 s: over the bowl, tipping, nothing poured yet.
    EXPECT_EQ(sample(0, 1)["x"], 210);
    EXPECT_EQ(sample(0, 1)["y"], 390);
    EXPECT_LT(sample(0, 1)["rotation"].get<double>(), 0);
    EXPECT_GT(sample(0, 1)["rotation"].get<double>(), -30);
    EXPECT_EQ(countSounds(sample(0, 0), "effect", "sfx/tuang_air"), 0);
    EXPECT_EQ(sample(0, 2)["picture"], "gfx/SceneMasakBlender/SusuTuang1.png");
    EXPECT_EQ(sample(0, 3)["visible"], false);
    // 1.1 s: tipped, pouring, the stream shows, the level is down to picture 4.
    EXPECT_EQ(sample(1, 1)["rotation"], -120);
    EXPECT_EQ(countSounds(sample(1, 0), "effect", "sfx/tuang_air"), 1);
    EXPECT_EQ(sample(1, 2)["picture"], "gfx/SceneMasakBlender/SusuTuang4.png");
    EXPECT_EQ(sample(1, 3)["visible"], true);
    EXPECT_EQ(sample(1, 3)["actions"], 2);  // the frames and the show-hide
    EXPECT_GT(sample(1, 4)["y"].get<double>(), 170);
    // 1.9 s: picture 7.
    EXPECT_EQ(sample(2, 2)["picture"], "gfx/SceneMasakBlender/SusuTuang7.png");
    EXPECT_EQ(sample(2, 0)["frozen"], true);
    // 3.1 s: the pour stopped, the stream gone, the level hidden after picture 9.
    const json& stopped = sample(3, 0);
    ASSERT_EQ(countSounds(stopped, "stop"), 1);
    EXPECT_EQ(countSounds(stopped, "effect", "sfx/tuang_air"), 0);
    EXPECT_EQ(sample(3, 2)["picture"], "gfx/SceneMasakBlender/SusuTuang9.png");
    EXPECT_EQ(sample(3, 2)["visible"], false);
    EXPECT_EQ(sample(3, 3)["visible"], false);
    EXPECT_EQ(sample(3, 4)["y"], 200);
    EXPECT_EQ(sample(3, 4)["scale_x"], 0.8);
    EXPECT_EQ(sample(3, 4)["scale_y"], 1);
    // 4.05 s: home again, upright, and the scene takes input.
    EXPECT_EQ(sample(4, 0)["frozen"], false);
    EXPECT_EQ(sample(4, 1)["x"], kBottle.x);
    EXPECT_EQ(sample(4, 1)["y"], kBottle.y);
    EXPECT_EQ(sample(4, 1)["rotation"], 0);
    EXPECT_EQ(sample(4, 1)["tag"], ServingBase::kServedTag);
    EXPECT_EQ(countSounds(sample(4, 0), "effect", "sfx/tuang_air"), 0);  // started once
    auto* scene = layer();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->levelFrame, 9);
    EXPECT_EQ(scene->level->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(scene->pourSoundId, static_cast<unsigned>(-1));
}

TEST_F(SceneTuangFreezerTest, TheStreamShowsItsFourFramesOneFifthOfASecondEach) {
    freezer({.bahan = kSusu}, drag(kBottle, kOnTheBowl));
    auto* scene = layer();
    ASSERT_NE(scene, nullptr);
    std::vector<float> seen;
    for (int f = 0; f < 60; ++f) {
        engine::Director::instance().mainLoop();
        const float x = scene->stream->getSpriteFrame().rect.origin.x;
        if (seen.empty() || seen.back() != x) seen.push_back(x);
    }
    // One second in: frames 0 72 144 216, then around again.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 72);
    EXPECT_EQ(seen[2], 144);
    EXPECT_EQ(seen[3], 216);
    EXPECT_EQ(seen[4], 0);
    EXPECT_EQ(scene->stream->getContentSize().width, 72);
    EXPECT_EQ(scene->stream->getContentSize().height, 198);
}

TEST_F(SceneTuangFreezerTest, OnlyTheBottleCarriesMilkAndOnlyThePieceAnythingElse) {
    // A point in the hidden bottle's box but off the piece.
    const Vec2 bottleOnly{477, 380};
    auto out = freezer({.bahan = 0}, drag(bottleOnly, kOnTheBowl) +
                                         "node frozenPiece\nnode bottle\nnode hint\n"
                                         "node buttonNext\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["x"], kPiece.x);
    EXPECT_NE(out[0]["tag"], ServingBase::kServedTag);
    EXPECT_EQ(out[1]["x"], kBottle.x);
    EXPECT_EQ(out[2]["visible"], true);  // no drag began: the hand goes on
    EXPECT_EQ(out[3]["tag"], -1);
    game::tearDown();
    logLines.clear();

    // Milk: the bottle is taken at its top, where no piece ever was.
    out = freezer({.bahan = kSusu}, drag(bottleOnly, kOnTheBowl) + "node bottle\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["tag"], ServingBase::kServedTag);
}

TEST_F(SceneTuangFreezerTest, TheButtonsWaitForTheLandingThenBackGoesToTheFreezerNextToFeeding) {
    struct Case {
        int bahan;
        float landing;  // seconds frozen after the drop
    } cases[] = {{1, 0.8f}, {kSusu, 4.0f}};
    for (const Case& c : cases) {
        const Vec2 from = c.bahan == kSusu ? kBottle : kPiece;
        for (const std::string& leave : {"tap " + backButton(), std::string("key back")}) {
            auto out = freezer({.bahan = c.bahan, .isChop = true},
                               drag(from, kOnTheBowl) + "wait " + std::to_string(c.landing - 0.2f) +
                                   "\n" + leave + "\nframes 1\ndump\nwait 0.3\n" + leave +
                                   "\nframes 1\ndump\nwait 0.6\ndump\n");
            ASSERT_EQ(out.size(), 3u);
            // Still frozen: nothing.
            EXPECT_EQ(out[0]["transition"], false) << c.bahan << leave;
            EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);
            EXPECT_EQ(out[0]["ticket"]["selectedBahan"], c.bahan);
            EXPECT_EQ(out[1]["transition"], true) << c.bahan << leave;
            EXPECT_EQ(out[1]["ticket"]["selectedBahan"], -1);
            EXPECT_EQ(out[1]["ticket"]["isChop"], true);
            EXPECT_EQ(countSounds(out[1], "stop_all"), 1);
            EXPECT_EQ(out[1]["playing"]["loops"].size(), 0u);
            EXPECT_EQ(out[2]["scene"], "SceneMasakFreezer");
            game::tearDown();
            logLines.clear();
        }
        auto out = freezer({.bahan = c.bahan, .isChop = true, .alat = 6},
                           drag(from, kOnTheBowl) + "wait " +
                               std::to_string(std::max(c.landing, 1.0f) + 0.1f) + "\ntap " +
                               nextButton() + "\ndump\nwait 0.6\ndump\n");
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 1) << c.bahan;
        EXPECT_EQ(out[1]["scene"], "SceneMakan") << c.bahan;
        EXPECT_EQ(out[1]["ticket"]["selectedBahan"], c.bahan);
        EXPECT_EQ(out[1]["ticket"]["selectedAlat"], 6);
        game::tearDown();
        logLines.clear();
    }
}

// What shows: the frozen piece waits inside the fridge's picture, not half
// off its edge.
TEST_F(SceneTuangFreezerTest, TheFrozenPieceWaitsInsideTheFridge) {
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    for (int bahan : {0, 2, 4, 8}) {
        auto out = freezer({.bahan = bahan, .isFried = bahan == 4, .alat = 6},
                           "node fridge\nnode frozenPiece\n");
        ASSERT_EQ(out.size(), 2u);
        const auto fridge = ink.onScreen(out[0]);
        const auto piece = ink.onScreen(out[1]);
        ASSERT_FALSE(fridge.empty);
        ASSERT_FALSE(piece.empty) << bahan;
        EXPECT_TRUE(piece.inside(fridge))
            << bahan << ": " << describe(piece) << " in " << describe(fridge);
    }
}
