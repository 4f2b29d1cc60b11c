// The chopper station end to end through the script driver: four downward
// swipes on the plunger chop the food through its stages with the bounce,
// the loose copy and the sparkles, then bring the next button; swipes that
// do not go down, start off the plunger or catch it moving do nothing; how a
// frozen, fried or long food lies before the first stroke; the empty
// chopper; and where every way out leads. The layer is raised by J: a
// layer point is J higher on the screen.

#include "scenes/stations/SceneMasakChopper.h"

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/node/ParticleSystem.h"
#include "tests/PictureInk.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kChopper = "SceneMasakChopper";
enum { kIkan = 0, kCumi = 1, kUdang = 2, kDaging = 4 };
// The food rests here after a stroke.
constexpr float kRestY = 183;
// The plunger stands at (320, 562), 150 × 260.
constexpr float kPlungerX = 320, kPlungerY = 562;

class SceneMasakChopperTest : public testing_support::StationTest {
  protected:
    std::vector<json> chopper(const std::string& script, std::function<void()> before = nullptr) {
        return open(kChopper, script, std::move(before));
    }
    static std::function<void()> with(int bahan, bool fried = false, bool frozen = false) {
        return [=] {
            CustomVar::selectedBahan = bahan;
            CustomVar::isFried = fried;
            CustomVar::isFreeze = frozen;
        };
    }
    // A layer point on the screen.
    static std::string layer(float x, float y) { return at(x, y + kJ); }
    // A swipe over the plunger from (x, y) by (dx, dy) in 0.1 s.
    static std::string swipe(float dx, float dy, float x = kPlungerX, float y = kPlungerY) {
        return "drag " + layer(x, y) + " " + layer(x + dx, y + dy) + " 0.1\n";
    }
    // A full stroke and the time for the plunger to come back up.
    static std::string stroke() { return swipe(0, -100) + "wait 0.6\n"; }
};

}  // namespace

TEST_F(SceneMasakChopperTest, FourStrokesChopThroughTheStagesThenSparklesAndTheNextButton) {
    std::string script = "frames 1\nnode foodSprite\nnode foodCopy\nnode pumpSprite\n";
    for (int i = 0; i < 4; ++i)
        script += stroke() + "node foodSprite\nnode foodCopy\nnode pumpSprite\ndump\n";
    script += "node sparkles\nnode buttonNext\nwait 0.5\nnode buttonNext\n";
    auto out = chopper(script, with(kDaging));
    ASSERT_EQ(out.size(), 3u + 4 * 4 + 3);
    EXPECT_EQ(out[0]["picture"], "gfx/BahanMasak/Daging1.png");
    EXPECT_EQ(out[0]["rotation"], -55);
    EXPECT_EQ(out[0]["y"], 203 + 50);  // meat lies higher
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMasakChopper/Daging1B.png");
    EXPECT_EQ(out[1]["visible"], false);
    EXPECT_EQ(out[2]["tag"], SceneMasakChopper::kPlungerReadyTag);

    const char* stages[] = {"A", "B", "C", "E"};
    for (int k = 1; k <= 4; ++k) {
        const json* s = &out[3 + 4 * (k - 1)];
        const std::string stage = std::string("gfx/SceneMasakChopper/Daging1") + stages[k - 1];
        EXPECT_EQ(s[0]["picture"], stage + ".png") << k;
        EXPECT_EQ(s[0]["rotation"], 0) << k;
        EXPECT_EQ(s[0]["x"], 324) << k;
        EXPECT_EQ(s[0]["y"], kRestY) << k;
        EXPECT_EQ(s[0]["actions"], 0) << k;
        // The loose copy shows the current stage from the second stroke, until the last.
        EXPECT_EQ(s[1]["picture"], stage + ".png") << k;
        EXPECT_EQ(s[1]["visible"], k == 2 || k == 3) << k;
        EXPECT_EQ(s[1]["x"], 324) << k;
        EXPECT_EQ(s[1]["y"], 150) << k;
        EXPECT_EQ(s[2]["y"], kPlungerY) << k;  // back up
        EXPECT_EQ(s[2]["tag"],
                  k < 4 ? SceneMasakChopper::kPlungerReadyTag : SceneMasakChopper::kPlungerDoneTag)
            << k;
        EXPECT_EQ(countSounds(s[3], "effect", "sfx/chop"), 1) << k;  // one per stroke
        EXPECT_EQ(s[3]["ticket"]["isChop"], true) << k;
    }
    const json* end = &out[3 + 16];
    EXPECT_EQ(end[0]["found"], true);
    EXPECT_EQ(end[0]["type"], "ParticleSystem");
    EXPECT_EQ(end[0]["x"], 324);
    EXPECT_EQ(end[0]["y"], kRestY);
    EXPECT_EQ(end[1]["tag"], 100);
    EXPECT_LT(end[1]["x"].get<double>(), 789);  // sliding in since the fourth chop
    EXPECT_EQ(end[2]["x"], 589);
    ASSERT_NE(front<SceneMasakChopper>(), nullptr);
    EXPECT_EQ(front<SceneMasakChopper>()->chopCount, 4);
}

TEST_F(SceneMasakChopperTest, EachStrokeChopsAtTheBottomAndTheFoodBouncesAfter) {
    // The chop comes 0.35 s into the stroke; the food is placed back at
    // (324, 203) then settles 20 lower with a hop by 0.55 s.
    auto out = chopper("down " + layer(kPlungerX, 600) + "\nframes 1\nup " + layer(kPlungerX, 590) +
                           "\nwait 0.32\nnode foodSprite\nnode pumpSprite\ndump\n"
                           "wait 0.1\nnode foodSprite\nnode pumpSprite\ndump\n"
                           "wait 0.2\nnode foodSprite\nnode pumpSprite\n",
                       with(kIkan));
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["picture"], "gfx/BahanMasak/Ikan1.png");  // not chopped yet
    EXPECT_EQ(out[0]["y"], 253);
    EXPECT_EQ(out[1]["y"], kPlungerY - 172);  // at the bottom
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/chop"), 0);
    EXPECT_EQ(out[3]["picture"], "gfx/SceneMasakChopper/Ikan1A.png");
    EXPECT_LT(out[3]["y"].get<double>(), 203);  // settling from 203
    EXPECT_GT(out[3]["y"].get<double>(), kRestY);
    EXPECT_GT(out[4]["y"].get<double>(), kPlungerY - 172);  // on its way up
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/chop"), 1);
    EXPECT_EQ(out[6]["y"], kRestY);
    EXPECT_EQ(out[7]["y"], kPlungerY);
    EXPECT_EQ(out[7]["actions"], 0);
}

TEST_F(SceneMasakChopperTest, OnlyADownwardSwipeStartedOnAStillPlungerIsAStroke) {
    struct Case {
        const char* what;
        std::string touches;
        int strokes;
    } cases[] = {
        {"one unit down",
         "down " + layer(kPlungerX, 600) + "\nframes 1\nup " + layer(kPlungerX, 599) + "\n", 1},
        {"far to the side and one unit down", swipe(400, -1), 1},
        {"up", swipe(0, 100), 0},
        {"level", swipe(-60, 0), 0},
        {"begun beside the plunger", swipe(0, -100, 150, 600), 0},
        {"begun above the plunger", swipe(0, -200, kPlungerX, 700), 0},
        {"again while the plunger moves", swipe(0, -100) + "wait 0.1\n" + swipe(0, -100, 320, 450),
         1},
        {"again once it is back up", swipe(0, -100) + "wait 0.6\n" + swipe(0, -100), 2},
    };
    for (const Case& c : cases) {
        auto out =
            chopper("frames 1\n" + c.touches + "wait 1\ndump\nnode foodSprite\n", with(kUdang));
        ASSERT_EQ(out.size(), 2u) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/chop"), c.strokes) << c.what;
        EXPECT_EQ(out[0]["ticket"]["isChop"], c.strokes > 0) << c.what;
        const char* pictures[] = {"gfx/BahanMasak/Udang1.png", "gfx/SceneMasakChopper/Udang1A.png",
                                  "gfx/SceneMasakChopper/Udang1B.png"};
        EXPECT_EQ(out[1]["picture"], pictures[c.strokes]) << c.what;
        ASSERT_NE(front<SceneMasakChopper>(), nullptr);
        EXPECT_EQ(front<SceneMasakChopper>()->chopCount, c.strokes) << c.what;
        EXPECT_FALSE(front<SceneMasakChopper>()->isPressing) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakChopperTest, HowTheFoodLiesBeforeTheFirstStrokeAndAfterIt) {
    struct Case {
        int bahan;
        bool fried, frozen;
        const char* before;
        float scale, y;
        const char* after;
    } cases[] = {
        {kIkan, false, false, "gfx/BahanMasak/Ikan1.png", 1, 253,
         "gfx/SceneMasakChopper/Ikan1A.png"},
        {kUdang, false, false, "gfx/BahanMasak/Udang1.png", 1, 203,
         "gfx/SceneMasakChopper/Udang1A.png"},
        {kCumi, true, false, "gfx/BahanMasak/Cumi2.png", 1, 253,
         "gfx/SceneMasakChopper/Cumi2A.png"},
        {kIkan, false, true, "gfx/SceneTuangFreezer/Ikan1.png", 1.65f, 253,
         "gfx/SceneMasakChopper/Ikan1A.png"},
        {kUdang, true, true, "gfx/SceneTuangFreezer/Udang2.png", 1.65f, 203,
         "gfx/SceneMasakChopper/Udang2A.png"},
    };
    for (const Case& c : cases) {
        auto out =
            chopper("wait 2\nnode foodSprite\nnode foodCopy\n" + stroke() + "node foodSprite\n",
                    with(c.bahan, c.fried, c.frozen));
        ASSERT_EQ(out.size(), 3u) << c.before;
        EXPECT_EQ(out[0]["picture"], c.before);
        EXPECT_NEAR(out[0]["scale_x"].get<double>(), c.scale, 1e-3) << c.before;
        EXPECT_EQ(out[0]["rotation"], -55) << c.before;
        EXPECT_EQ(out[0]["y"], c.y) << c.before;
        EXPECT_EQ(out[1]["visible"], false) << c.before;
        EXPECT_EQ(out[2]["picture"], c.after) << c.before;
        EXPECT_EQ(out[2]["scale_x"], 1) << c.before;
        EXPECT_EQ(out[2]["rotation"], 0) << c.before;
        EXPECT_EQ(out[2]["y"], kRestY) << c.before;
        game::tearDown();
    }
}

TEST_F(SceneMasakChopperTest, TheSwipeHintRunsOverThePlungerUntilTheFirstStroke) {
    auto out = chopper(
        "frames 1\nnode hintSprite\nwait 0.25\nnode hintSprite\nwait 0.3\n"
        "node hintSprite\n" +
            stroke() + "node hintSprite\nwait 1\nnode hintSprite\n",
        with(kIkan));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["visible"], true);
    EXPECT_EQ(out[0]["x"], 320);
    EXPECT_NEAR(out[0]["y"].get<double>(), 704, 4);
    EXPECT_NEAR(out[1]["y"].get<double>(), 654, 4);  // half way down its swipe
    EXPECT_EQ(out[2]["visible"], false);             // going back up, hidden
    EXPECT_EQ(out[3]["visible"], false);
    EXPECT_EQ(out[3]["actions"], 0);
    EXPECT_EQ(out[4]["visible"], false);
}

TEST_F(SceneMasakChopperTest, WithNoIngredientThePlungerIsInertAndNextNeverComes) {
    auto out =
        chopper("frames 1\nnode foodSprite\nnode pumpSprite\nnode hintSprite\n" + stroke() +
                    stroke() + stroke() + stroke() +
                    "dump\nnode pumpSprite\nnode buttonNext\ntap " + next() + "\nframes 1\ndump\n",
                with(-1));
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["visible"], false);
    EXPECT_EQ(out[1]["tag"], engine::Node::kInvalidTag);
    EXPECT_EQ(out[2]["actions"], 0);  // no swipe hint
    EXPECT_EQ(out[3]["frozen"], false);
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/chop"), 0);
    EXPECT_EQ(out[3]["ticket"]["isChop"], false);
    EXPECT_EQ(out[4]["y"], kPlungerY);
    EXPECT_EQ(out[4]["actions"], 0);
    EXPECT_EQ(out[5]["x"], 789);
    EXPECT_EQ(out[6]["scene"], kChopper);  // next is off the screen
    EXPECT_EQ(out[6]["transition"], false);
}

TEST_F(SceneMasakChopperTest, AFoodWithoutChopPicturesLeavesTheChopperEmptyAndSaysSo) {
    auto out = chopper("frames 1\nnode foodSprite\nnode pumpSprite\n" + stroke() + "dump\n",
                       with(6));  // bread
    ASSERT_EQ(out.size(), 3u);
    // Bread is not for the chopper: it is forgotten as the station opens.
    EXPECT_TRUE(logged("SceneMasakChopper cannot take Roti; the station opens empty"));
    EXPECT_EQ(out[2]["ticket"]["selectedBahan"], -1);
    EXPECT_EQ(out[0]["visible"], false);
    EXPECT_EQ(out[1]["tag"], engine::Node::kInvalidTag);
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/chop"), 0);
}

TEST_F(SceneMasakChopperTest, TheSparklesBurstForASecondAndThenGo) {
    auto out = chopper(stroke() + stroke() + stroke() + swipe(0, -100) + "wait 0.4\n", with(kIkan));
    ASSERT_EQ(out.size(), 0u);
    auto* station = front<SceneMasakChopper>();
    ASSERT_NE(station, nullptr);
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(station->getChildByName("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getTotalParticles(), 20);
    EXPECT_EQ(sparkles->getEmissionRate(), 62.5f);
    EXPECT_EQ(sparkles->getDuration(), 1);
    EXPECT_TRUE(sparkles->isBlendAdditive());
    EXPECT_EQ(sparkles->getScale(), 0.75f);
    EXPECT_EQ(sparkles->getSpeed(), 150);
    EXPECT_EQ(sparkles->getRadialAccel(), -60);
    EXPECT_EQ(sparkles->getAngleVar(), 360);
    frames(30);
    EXPECT_GT(sparkles->getParticleCount(), 5);
    EXPECT_LE(sparkles->getParticleCount(), 20);
    frames(180);  // emission ends at 1 s, the last sparkle dies within 2 s more
    EXPECT_EQ(station->getChildByName("sparkles"), nullptr);
}

TEST_F(SceneMasakChopperTest, EveryWayOutWritesTheChopperAndLeadsByTheTable) {
    struct Case {
        std::string press;
        int strokes;
        std::vector<std::string> stack;
        bool mainTheme;
    } cases[] = {
        {"tap " + home(), 0, {"SceneMenu"}, true},
        {"tap " + alat(), 1, {kChopper, "ScenePilihAlat"}, false},
        {"tap " + bahan(), 0, {kChopper, "ScenePilihBahan"}, false},
        {"key back", 2, {"ScenePilihKarakter"}, true},
        {"wait 0.5\ntap " + next(), 4, {"SceneTuangChopper"}, false},
    };
    for (const Case& c : cases) {
        std::string script;
        for (int i = 0; i < c.strokes; ++i) script += stroke();
        auto out = chopper(script + c.press + "\ndump\nwait 1\ndump\n", with(kIkan));
        ASSERT_EQ(out.size(), 2u) << c.press;
        const json& t = out[0]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 8) << c.press;
        // Home and the back key leave play, and the food with it.
        EXPECT_EQ(t["selectedBahan"], c.mainTheme ? -1 : kIkan) << c.press;
        EXPECT_EQ(t["isChop"], !c.mainTheme && c.strokes > 0) << c.press;  // only a stroke sets it
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
        EXPECT_EQ(countSounds(out[0], "music_stop"), c.mainTheme ? 1 : 0) << c.press;
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakChopperTest, TheNextButtonCannotBePressedBeforeTheFourthStroke) {
    auto out = chopper(stroke() + stroke() + stroke() + "tap " + next() + "\nframes 1\ndump\n",
                       with(kIkan));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], kChopper);
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);
}

TEST_F(SceneMasakChopperTest, ASelectionPushedOverTheChopperPopsBackToTheStageItWasAt) {
    auto out = chopper(stroke() + stroke() + "tap " + bahan() + "\nwait 0.7\ntap " +
                           selectionBack() + "\nframes 1\ndump\nnode foodSprite\nnode foodCopy\n" +
                           stroke() + stroke() + "node foodSprite\nnode buttonNext\n",
                       with(kIkan));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["stack"], json({kChopper}));
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMasakChopper/Ikan1B.png");
    EXPECT_EQ(out[2]["visible"], true);
    EXPECT_EQ(out[3]["picture"], "gfx/SceneMasakChopper/Ikan1E.png");
    EXPECT_EQ(out[4]["tag"], 100);
}

// What shows: at every stage the food and, from the second stroke, its copy
// lie inside the glass (from its floor to the lid), not under it over the
// base, whatever the ingredient and however it was cooked.
TEST_F(SceneMasakChopperTest, TheChoppedFoodAndItsCopyLieInsideTheGlassAtEveryStage) {
    struct Case {
        int bahan;
        bool fried;
    } cases[] = {{kIkan, false}, {kDaging, true}, {kUdang, false}, {kCumi, true}};
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    for (const Case& c : cases) {
        std::string script = "wait 0.6\nnode chopperFront\n";
        for (int k = 0; k < 4; ++k) script += stroke() + "node foodSprite\nnode foodCopy\n";
        auto out = chopper(script, with(c.bahan, c.fried));
        ASSERT_EQ(out.size(), 9u);
        const auto jar = ink.onScreen(out[0]);
        ASSERT_FALSE(jar.empty);
        for (int k = 0; k < 4; ++k) {
            const auto food = ink.onScreen(out[1 + 2 * k]);
            ASSERT_FALSE(food.empty) << c.bahan << " stroke " << k + 1;
            EXPECT_TRUE(food.inside(jar)) << c.bahan << " stroke " << k + 1 << ": "
                                          << describe(food) << " in " << describe(jar);
            if (out[2 + 2 * k]["visible"] == true) {
                const auto copy = ink.onScreen(out[2 + 2 * k]);
                EXPECT_TRUE(copy.inside(jar)) << c.bahan << " copy at stroke " << k + 1 << ": "
                                              << describe(copy) << " in " << describe(jar);
            }
        }
    }
}
