// The grinder station end to end through the script driver: holding the
// handle turns it through its eight pictures and heights with the sawing
// loop, the food sinks and is cut off at the hopper's mouth, the bits fall
// through their windows and the mound rises; the steps add up over several
// holds to the next button; lifting the finger (a short tap too) writes the
// cook flags and silences the loop, on every way out as well; the pictures
// for each cook state; the empty grinder. The layer is raised by J: a layer
// point is J higher on the screen.

#include "scenes/stations/SceneMasakGilingan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "tests/DrawnRows.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kGrinder = "SceneMasakGilingan";
constexpr float kHandleX = 469, kHandleY = 400;
// One turning step is six frames.
constexpr int kFramesPerStep = 6;

struct Ticket {
    int bahan = 0;
    bool fried = false, chop = false, chopFried = false, freeze = false;
};

class SceneMasakGilinganTest : public testing_support::StationTest {
  protected:
    std::vector<json> grinder(const std::string& script, const Ticket& t = {}) {
        return open(kGrinder, script, [t] {
            CustomVar::selectedBahan = t.bahan;
            CustomVar::isFried = t.fried;
            CustomVar::isChop = t.chop;
            CustomVar::isChopFried = t.chopFried;
            CustomVar::isFreeze = t.freeze;
        });
    }
    static std::string layer(float x, float y) { return at(x, y + kJ); }
    static std::string grab() { return "down " + layer(kHandleX, kHandleY) + "\n"; }
    static std::string letGo() { return "up " + layer(kHandleX, kHandleY) + "\n"; }
    // Holds the handle for `steps` turning steps (and a frame more).
    static std::string hold(int steps) {
        return grab() + "frames " + std::to_string(steps * kFramesPerStep + 1) + "\n" + letGo();
    }
    static SceneMasakGilingan* station() { return front<SceneMasakGilingan>(); }
};

bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

}  // namespace

TEST_F(SceneMasakGilinganTest, HoldingTheHandleTurnsItThroughEightPicturesThatBob) {
    std::string script = "frames 1\nnode handleSprite\n" + grab() + "frames 1\ndump\n";
    for (int step = 0; step < 9; ++step)
        script += "frames " + std::to_string(kFramesPerStep) + "\nnode handleSprite\n";
    script += letGo() + "frames 1\ndump\nwait 1\nnode handleSprite\n";
    auto out = grinder(script);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakGilingan/Gilingan2.png");
    EXPECT_EQ(out[0]["y"], kHandleY);
    EXPECT_EQ(countSounds(out[1], "loop", "sfx/gergaji2"), 1);
    EXPECT_TRUE(loops(out[1], "sfx/gergaji2"));
    const int frames[] = {2, 3, 4, 5, 6, 7, 8, 9, 2};
    const int lifts[] = {0, 25, 30, 25, 0, -25, -30, -25, 0};
    for (int step = 0; step < 9; ++step) {
        const json& h = out[2 + step];
        EXPECT_EQ(h["picture"],
                  "gfx/SceneMasakGilingan/Gilingan" + std::to_string(frames[step]) + ".png")
            << "step " << step + 1;
        EXPECT_EQ(h["x"], kHandleX) << "step " << step + 1;
        EXPECT_EQ(h["y"], kHandleY + lifts[step]) << "step " << step + 1;
    }
    // The second picture comes with the first step (frame 1 → 2 shows no change).
    EXPECT_EQ(out[11]["playing"]["loops"].size(), 0u);
    EXPECT_EQ(countSounds(out[11], "stop"), 1);
    EXPECT_EQ(out[12]["picture"], out[10]["picture"]);  // it stays where it stopped
    ASSERT_NE(station(), nullptr);
    EXPECT_EQ(station()->handleFrame, 2);
    EXPECT_FALSE(station()->isTurning);
}

TEST_F(SceneMasakGilinganTest, NineStepsOverAnyNumberOfHoldsBringNextInASecondLater) {
    struct Case {
        const char* what;
        std::vector<int> holds;
        bool reveals;
    } cases[] = {
        {"one long hold", {9}, true},
        {"three short holds", {3, 3, 3}, true},
        {"nine very short holds", {1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {"eight steps", {4, 4}, false},
    };
    for (const Case& c : cases) {
        std::string script;
        for (int steps : c.holds) script += hold(steps) + "frames 3\n";
        script += "node buttonNext\nwait 0.9\nnode buttonNext\nwait 0.65\nnode buttonNext\n";
        auto out = grinder(script);
        ASSERT_EQ(out.size(), 3u) << c.what;
        EXPECT_EQ(out[0]["tag"] == 100, c.reveals) << c.what;
        EXPECT_EQ(out[0]["x"], 789) << c.what;
        EXPECT_EQ(out[1]["x"], 789) << c.what;  // it waits a second
        EXPECT_EQ(out[2]["x"], c.reveals ? 589 : 789) << c.what;
        if (c.reveals) {
            EXPECT_GE(out[2]["scale_x"].get<double>(), 1.0) << c.what;  // pulsing
            EXPECT_GT(out[2]["actions"].get<int>(), 0) << c.what;
        }
        ASSERT_NE(station(), nullptr);
        EXPECT_EQ(station()->handleFrame, c.reveals ? 2 : 9) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakGilinganTest, LiftingTheFingerMarksTheFoodMincedEvenAfterAShortTap) {
    struct Case {
        const char* what;
        std::string touches;
        int steps;
    } cases[] = {
        {"a tap", "tap " + layer(kHandleX, kHandleY) + "\n", 0},
        {"a hold", hold(2), 2},
        {"a finger that wanders off the handle",
         grab() + "frames 13\nmove " + layer(100, 700) + "\nframes 6\nup " + layer(100, 700) + "\n",
         3},
    };
    for (const Case& c : cases) {
        Ticket t;
        t.fried = true;
        t.chopFried = true;
        t.freeze = true;
        auto out = grinder("frames 1\n" + c.touches + "frames 1\ndump\n", t);
        ASSERT_EQ(out.size(), 1u) << c.what;
        const json& ticket = out[0]["ticket"];
        EXPECT_EQ(ticket["isChop"], true) << c.what;
        EXPECT_EQ(ticket["isFreeze"], false) << c.what;
        EXPECT_EQ(ticket["isChopFried"], false) << c.what;
        EXPECT_EQ(ticket["isFried"], true) << c.what;  // kept
        EXPECT_EQ(countSounds(out[0], "loop", "sfx/gergaji2"), 1) << c.what;
        EXPECT_FALSE(loops(out[0], "sfx/gergaji2")) << c.what;
        ASSERT_NE(station(), nullptr);
        EXPECT_EQ(station()->handleFrame, 1 + c.steps) << c.what;
        EXPECT_EQ(station()->loopSoundId, KivoAudio::kNoSound) << c.what;
        game::tearDown();
    }
    // A touch beside the handle turns nothing and writes nothing.
    auto out = grinder("frames 1\ntap " + layer(200, 400) + "\nframes 10\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["ticket"]["isChop"], false);
    EXPECT_EQ(countSounds(out[0], "loop"), 0);
}

TEST_F(SceneMasakGilinganTest, TheFoodSinksIntoTheHopperAndIsCutOffAtItsMouth) {
    auto out = grinder("frames 1\n");
    ASSERT_EQ(out.size(), 0u);
    SceneMasakGilingan* g = station();
    ASSERT_NE(g, nullptr);
    engine::ProgressTimer* food = g->foodTimer;
    const float c = food->getContentSize().height;
    ASSERT_EQ(c, 170);
    EXPECT_EQ(food->getPercentage(), 100);
    EXPECT_EQ(food->getPositionY(), SceneMasakGilingan::kMouthY + c / 2);
    EXPECT_EQ(food->getBarChangeRate(), (engine::Vec2{0, 1}));
    EXPECT_EQ(food->getMidpoint(), (engine::Vec2{1, 1}));
    game::tearDown();

    // The lower edge of what shows stays at the mouth while the food sinks,
    // until it is all gone.
    for (int steps : {1, 5, 14, 20}) {
        grinder(hold(steps));
        g = station();
        ASSERT_NE(g, nullptr);
        food = g->foodTimer;
        EXPECT_NEAR(food->getPositionY(), SceneMasakGilingan::kMouthY + c / 2 - 12 * steps, 1e-3)
            << steps;
        EXPECT_NEAR(food->getPercentage(), std::max(0.0f, 100 - steps * 1200 / c), 1e-3) << steps;
        if (food->getPercentage() > 0) {
            const engine::Rect shown = food->shownFraction();
            EXPECT_NEAR(food->getPositionY() - c / 2 + shown.minY() * c,
                        SceneMasakGilingan::kMouthY, 1e-3)
                << steps;
        }
        game::tearDown();
    }
}

TEST_F(SceneMasakGilinganTest, BitsFallThroughTheirWindowsAndTheMoundRisesByThemAll) {
    auto out = grinder("frames 1\nnode mincePile\nnode mincePiece0\n");
    ASSERT_EQ(out.size(), 2u);
    SceneMasakGilingan* g = station();
    ASSERT_NE(g, nullptr);
    const float h = g->pieceHeight;
    EXPECT_EQ(h, 140);                  // a bit under the tall band that makes its window
    EXPECT_EQ(out[0]["y"], 160 - 140);  // sunk below its final place
    EXPECT_EQ(out[0]["scale_x"], 0.75);
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i) {
        const engine::Vec2 target =
            SceneMasakGilingan::kPieceBase[i] + engine::Vec2{0, (225 - h) / 2};
        EXPECT_EQ(g->pieceTargets[i], target) << i;
        const float above = g->mincePieces[i]->getPositionY() - target.y;
        EXPECT_GE(above, h + 50 - 50) << i;
        EXPECT_LE(above, h + 150) << i;
        EXPECT_EQ(g->mincePieces[i]->getPositionX(), target.x) << i;
        // Each bit in its own window, a little below where it lands.
        ASSERT_NE(g->pieceClippers[i], nullptr);
        EXPECT_EQ(g->pieceClippers[i]->getStencil(), g->pieceStencils[i]) << i;
        EXPECT_EQ(g->pieceClippers[i]->getAlphaThreshold(), 0.05f);
        EXPECT_EQ(g->pieceStencils[i]->getPosition(), (target + engine::Vec2{0, -30})) << i;
        EXPECT_EQ(g->pieceStencils[i]->getScaleY(), 1.25f) << i;
        EXPECT_EQ(g->mincePieces[i]->getParent(), g->pieceClippers[i]) << i;
    }
    // The mound shows only within its final outline.
    ASSERT_EQ(g->pileStencil->getChildren().size(), 1u);
    const engine::Node* outline = g->pileStencil->getChildren()[0];
    EXPECT_EQ(outline->getPosition(), (engine::Vec2{320, 160}));
    EXPECT_EQ(outline->getScale(), 0.75f);
    game::tearDown();

    // Mid-turn some bits have landed and the mound is on its way up; after a
    // long turn all have landed and it stands at its place.
    out = grinder(grab() + "wait 5\nnode mincePile\n" + "wait 6\n" + letGo() +
                  "wait 0.6\nnode mincePile\n");
    ASSERT_EQ(out.size(), 2u);
    const double midway = out[0]["y"];
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 160);
    EXPECT_EQ(out[1]["y"], 160);
    g = station();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i) {
        EXPECT_FALSE(g->mincePieces[i]->isVisible()) << i;
        EXPECT_EQ(g->mincePieces[i]->getTag(), 100) << i;
    }
}

// Where each bit shows is its window's ink (alpha over the clipping
// threshold): tall enough to see the bit fall from the grinder's plate (its
// lower edge at layer y 328) into the bowl, opening no higher than the
// plate, and holding the whole bit until it lands.
TEST_F(SceneMasakGilinganTest, EachBitIsSeenFallingFromThePlateIntoTheBowl) {
    auto out = grinder("frames 1\nnode mincePiece0\n");
    ASSERT_EQ(out.size(), 1u);
    SceneMasakGilingan* g = station();
    ASSERT_NE(g, nullptr);
    // Stencils are not in the scene's tree: asked of the station itself.
    const auto window = testing_support::drawnRows(g->pieceStencils[0]->getPicture(), 13);
    const auto bit = testing_support::drawnRows(out[0]["picture"], 128);
    ASSERT_TRUE(window.found && bit.found);
    ASSERT_GE(window.top, 0);
    ASSERT_GE(bit.top, 0);
    const float h = g->pieceHeight;
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i) {
        const engine::Sprite* w = g->pieceStencils[i];
        const float sy = w->getScaleY();
        const float top = w->getPositionY() + w->getContentSize().height * sy / 2;  // layer
        const float windowTop = top - window.top * sy,
                    windowBottom = top - (window.bottom + 1) * sy;
        EXPECT_GE(windowTop - windowBottom, 100) << i;
        EXPECT_LE(windowTop, 345) << i;
        // The bit just before it lands (at its target) is wholly in sight.
        const float bitTop = g->pieceTargets[i].y + h / 2;
        EXPECT_LE(bitTop - bit.top, windowTop) << i;
        EXPECT_GE(bitTop - bit.bottom - 1, windowBottom) << i;
        // It waits out of sight above its window.
        EXPECT_GE(g->mincePieces[i]->getPositionY() + h / 2 - (bit.bottom + 1), windowTop - 1) << i;
    }
}

// The mound is minced food: heaps of crumbs ride on the pile (whose chunks
// are not drawn) and join its outline, and once every bit has landed it
// stands over the bowl's front rim.
TEST_F(SceneMasakGilinganTest, TheMoundIsAHeapOfCrumbsThatRisesOverTheBowl) {
    struct Case {
        Ticket ticket;
        const char* crumbs;
    } cases[] = {
        {{}, "gfx/SceneMasakChopper/Ikan1E.png"},
        {{.bahan = 4, .fried = true}, "gfx/SceneMasakChopper/Daging2E.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crumbs);
        auto out = grinder(grab() + "wait 11\n" + letGo() +
                               "wait 0.6\nnode mincePile\nnode minceMound0\nnode minceMound1\n"
                               "node minceMound2\nnode bowlFront\n",
                           c.ticket);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]["y"], 160);
        EXPECT_EQ(out[0]["opacity"], 0);
        float moundTop = -1e9f;
        const auto ink = testing_support::drawnRows(c.crumbs);
        ASSERT_GE(ink.top, 0);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(out[i]["found"]) << i;
            EXPECT_EQ(out[i]["picture"], std::string(c.crumbs)) << i;
            EXPECT_EQ(out[i]["opacity"], 255) << i;
            EXPECT_TRUE(out[i]["visible"]) << i;
            const auto& b = out[i]["box"];
            moundTop = std::max(moundTop, b[1].get<float>() + b[3].get<float>() -
                                              ink.top * out[i]["scale_y"].get<float>());
        }
        // The outline the mound shows through holds the same heaps.
        SceneMasakGilingan* g = station();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->pileStencil->getChildren().size(), 1u);
        const engine::Node* outline = g->pileStencil->getChildren()[0];
        ASSERT_EQ(outline->getChildren().size(), 3u);
        for (const engine::Node* heap : outline->getChildren()) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(heap);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPicture(), c.crumbs);
        }
        const auto front = testing_support::drawnRows(out[4]["picture"]);
        const auto& fb = out[4]["box"];
        const float rim = fb[1].get<float>() + fb[3].get<float>() - front.top;
        EXPECT_GT(moundTop, rim + 50);
        game::tearDown();
    }
}

TEST_F(SceneMasakGilinganTest, BitsFinishTheirStepAfterTheFingerLiftsThenWait) {
    // Where the bits wait at the start (the same in every run: the seed is fixed).
    grinder("frames 1\n");
    ASSERT_NE(station(), nullptr);
    std::vector<float> start;
    for (engine::Sprite* bit : station()->mincePieces) start.push_back(bit->getPositionY());
    game::tearDown();

    grinder(hold(1) + "frames 1\n");
    SceneMasakGilingan* g = station();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i) {
        EXPECT_EQ(g->mincePieces[i]->getNumberOfRunningActions(), 1) << i;  // falling
        EXPECT_LT(g->mincePieces[i]->getPositionY(), start[i]) << i;
    }
    frames(40);
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i) {
        EXPECT_EQ(g->mincePieces[i]->getNumberOfRunningActions(), 0) << i;
        EXPECT_FLOAT_EQ(g->mincePieces[i]->getPositionY(), start[i] - 25) << i;  // one whole step
    }
    frames(60);
    for (int i = 0; i < SceneMasakGilingan::kPieceCount; ++i)
        EXPECT_FLOAT_EQ(g->mincePieces[i]->getPositionY(), start[i] - 25) << i;
}

TEST_F(SceneMasakGilinganTest, ThePicturesFollowTheCookFlags) {
    struct Case {
        Ticket ticket;
        const char* hopper;
        float scale;
        const char* pile;
        const char* bit;
    } cases[] = {
        {{},
         "gfx/SceneMasakGilingan/Ikan3.png",
         1,
         "gfx/BahanMasak/Ikan3.png",
         "gfx/SceneMasakGilingan/Ikan1.png"},
        {{.bahan = 4, .fried = true},
         "gfx/SceneMasakGilingan/Daging4.png",
         1,
         "gfx/BahanMasak/Daging4.png",
         "gfx/SceneMasakGilingan/Daging2.png"},
        {{.bahan = 2, .chop = true},
         "gfx/BahanMasak/Udang3.png",
         1,
         "gfx/BahanMasak/Udang3.png",
         "gfx/SceneMasakGilingan/Udang1.png"},
        {{.bahan = 5, .fried = true, .chop = true, .chopFried = true},
         "gfx/BahanMasak/Sosis5.png",
         1,
         "gfx/BahanMasak/Sosis5.png",
         "gfx/SceneMasakGilingan/Sosis2.png"},
        {{.bahan = 0, .freeze = true},
         "gfx/SceneTuangFreezer/Ikan1.png",
         1.75f,
         "gfx/BahanMasak/Ikan3.png",
         "gfx/SceneMasakGilingan/Ikan1.png"},
        {{.bahan = 1, .fried = true, .freeze = true},
         "gfx/SceneTuangFreezer/Cumi2.png",
         1.75f,
         "gfx/BahanMasak/Cumi4.png",
         "gfx/SceneMasakGilingan/Cumi2.png"},
    };
    for (const Case& c : cases) {
        auto out =
            grinder("frames 1\nnode mincePile\nnode mincePiece7\nnode pileOutline\n", c.ticket);
        ASSERT_EQ(out.size(), 3u) << c.hopper;
        SceneMasakGilingan* g = station();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->foodTimer->getSprite()->getPicture(), c.hopper);
        EXPECT_NEAR(g->foodTimer->getScale(), c.scale, 1e-4) << c.hopper;
        // Placed with its lower edge at the mouth before any scaling.
        EXPECT_EQ(g->foodTimer->getPositionY(),
                  SceneMasakGilingan::kMouthY + g->foodTimer->getContentSize().height / 2)
            << c.hopper;
        EXPECT_EQ(out[0]["picture"], c.pile) << c.hopper;
        EXPECT_EQ(out[1]["picture"], c.bit) << c.hopper;
        // The outline the mound shows through is the same picture.
        ASSERT_EQ(g->pileStencil->getChildren().size(), 1u) << c.hopper;
        auto* outline = dynamic_cast<const engine::Sprite*>(g->pileStencil->getChildren()[0]);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->getPicture(), c.pile) << c.hopper;
        game::tearDown();
    }
}

TEST_F(SceneMasakGilinganTest, WithNoIngredientTheHandleStillTurnsButNothingElseShows) {
    Ticket t;
    t.bahan = -1;
    auto out = grinder(
        "frames 1\nnode mincePile\nnode mincePiece3\nnode buttonNext\n"
        "node hintSprite\n" +
            hold(9) + "wait 2\ndump\nnode buttonNext\nnode handleSprite\ntap " + next() +
            "\nframes 1\ndump\n",
        t);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["visible"], false);
    EXPECT_EQ(out[1]["visible"], false);
    EXPECT_EQ(out[2]["visible"], false);
    EXPECT_EQ(out[3]["visible"], false);
    ASSERT_NE(station(), nullptr);
    EXPECT_FALSE(station()->foodTimer->isVisible());
    EXPECT_EQ(countSounds(out[4], "loop", "sfx/gergaji2"), 1);
    EXPECT_EQ(out[4]["ticket"]["isChop"], true);
    EXPECT_EQ(out[5]["visible"], false);  // slid in, but never seen
    EXPECT_EQ(out[6]["picture"], "gfx/SceneMasakGilingan/Gilingan2.png");
    EXPECT_EQ(out[6]["y"], kHandleY);
    EXPECT_EQ(out[7]["scene"], kGrinder);  // next cannot be pressed
    EXPECT_EQ(out[7]["transition"], false);
}

TEST_F(SceneMasakGilinganTest, AFoodWithoutGrinderPicturesLeavesTheGrinderEmptyAndSaysSo) {
    Ticket t;
    t.bahan = 3;  // bone
    auto out = grinder("frames 1\nnode mincePile\nnode buttonNext\n", t);
    ASSERT_EQ(out.size(), 2u);
    // Bone is not for the grinder: it is forgotten as the station opens.
    EXPECT_TRUE(logged("SceneMasakGilingan cannot take Tulang; the station opens empty"));
    EXPECT_EQ(out[0]["visible"], false);
    EXPECT_EQ(out[1]["visible"], false);
}

TEST_F(SceneMasakGilinganTest, TheHintBlinksOverTheHandleUntilItIsTurned) {
    auto out = grinder("frames 1\nnode hintSprite\nwait 0.5\nnode hintSprite\n" + hold(1) +
                       "wait 1\nnode hintSprite\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["x"], 573);
    EXPECT_EQ(out[0]["y"], 488);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakGilingan/PetunjukPerintah.png");
    EXPECT_EQ(out[0]["actions"], 1);
    EXPECT_NE(out[0]["visible"], out[1]["visible"]);  // blinking
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(out[2]["visible"], false);
    ASSERT_NE(station(), nullptr);
    EXPECT_TRUE(station()->hintSprite->isFlippedY());
    game::tearDown();

    // On a first play it stands upright over the ingredient button instead.
    out = open(kGrinder, "frames 1\nnode hintSprite\n", [] {
        CustomVar::selectedBahan = 0;
        CustomVar::_firstPilihAlat = false;
    });
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png");
    EXPECT_EQ(out[0]["x"], 589);
    EXPECT_EQ(out[0]["y"], 50 - kJ + 100);
    ASSERT_NE(station(), nullptr);
    EXPECT_FALSE(station()->hintSprite->isFlippedY());
}

TEST_F(SceneMasakGilinganTest, EveryWayOutWritesTheGrinderAndSilencesTheSawing) {
    struct Case {
        std::string before;
        std::string press;
        std::vector<std::string> stack;
        bool minced;
        bool leavesPlay;  // home and the back key: the food is forgotten
    } cases[] = {
        {"", "tap " + home(), {"SceneMenu"}, false, true},
        {hold(2), "tap " + alat(), {kGrinder, "ScenePilihAlat"}, true, false},
        {"", "tap " + bahan(), {kGrinder, "ScenePilihBahan"}, false, false},
        // The back key while the finger still turns the handle.
        {grab() + "frames 20\n", "key back", {"ScenePilihKarakter"}, true, true},
        {hold(9) + "wait 1.6\n", "tap " + next(), {"SceneTuangGilingan"}, true, false},
    };
    for (const Case& c : cases) {
        auto out = grinder(c.before + c.press + "\ndump\nwait 1\ndump\n");
        ASSERT_EQ(out.size(), 2u) << c.press;
        const json& t = out[0]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 5) << c.press;
        EXPECT_EQ(t["selectedBahan"], c.leavesPlay ? -1 : 0) << c.press;
        EXPECT_EQ(t["isChop"], c.minced && !c.leavesPlay) << c.press;
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
        EXPECT_FALSE(loops(out[0], "sfx/gergaji2")) << c.press;
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        EXPECT_FALSE(loops(out[1], "sfx/gergaji2")) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakGilinganTest, AfterASelectionPopsTheHandleRestsAndTheStepsCountOn) {
    auto out = grinder(hold(5) + "tap " + bahan() + "\nwait 0.7\ntap " + selectionBack() +
                       "\nframes 1\ndump\nwait 1\nnode handleSprite\nnode buttonNext\n" + hold(4) +
                       "wait 1.6\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["stack"], json({kGrinder}));
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMasakGilingan/Gilingan6.png");  // not turning
    EXPECT_NE(out[2]["tag"], 100);
    EXPECT_EQ(out[3]["x"], 589);
}
