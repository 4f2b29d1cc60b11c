// The blender station end to end through the script driver: the food
// dropping in and the lid coming down, the pictures by cook flags, holding
// power (the blade, the sinking food, the scrolling band, the bubbles and
// their fade), milk's own opening and swirl, the locked power with no food,
// touches off the button, what leaving writes and where it leads, and the
// motor and the pour never outliving the station. The layer is not raised:
// its screen points are its layer points.

#include "scenes/stations/SceneMasakBlender.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CustomVar.h"
#include "tests/PictureInk.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

const std::string kBlender = "SceneMasakBlender";
constexpr float J = 142;
// The power button, 108 across, at (320, 237 + J).
const std::string kPower = "320 379";
constexpr float kFoodRest = 424 + J;
constexpr float kFoodGone = 243 + J;
constexpr float kLidRest = 664 + J;
constexpr float kBladeRest = 577 + J;
constexpr float kContentLow = 235 + J;
constexpr float kContentTop = 385 + J;
constexpr float kMilkFull = 485 + J;

struct Food {
    int bahan = 0;
    bool fried = false;
    bool chop = false;
    bool freeze = false;
    bool chopFried = false;
};

class SceneMasakBlenderTest : public testing_support::StationTest {
  protected:
    std::vector<json> blender(const std::string& script, Food f = {}) {
        return open(kBlender, script, [f] { use(f); });
    }
    static void use(const Food& f) {
        CustomVar::selectedBahan = f.bahan;
        CustomVar::isFried = f.fried;
        CustomVar::isChop = f.chop;
        CustomVar::isFreeze = f.freeze;
        CustomVar::isChopFried = f.chopFried;
    }
    // Until the lid has landed and the power takes touches.
    static std::string ready() { return "wait 1.6\n"; }
    static std::string press() { return "down " + kPower + "\n"; }
    static std::string release() { return "up " + kPower + "\n"; }
};

bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

double num(const json& j, const char* key) {
    return j[key].get<double>();
}

}  // namespace

TEST_F(SceneMasakBlenderTest, TheFoodDropsInTheLidAndBladeComeDownAndPowerWaitsForTheLid) {
    auto out = blender(
        "frames 1\ndump\nnode foodSprite\nnode lidSprite\nnode bladeSprite\n"
        "node bottleBack\nnode milkLevel\nnode contentSprite1\nnode buttonNext\n"
        "wait 0.25\ndump\nwait 1.1\ntap " +
        kPower +
        "\ndump\nnode lidSprite\nwait 0.2\ndump\nnode foodSprite\nnode lidSprite\n"
        "node bladeSprite\nnode hintSprite\n");
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[0]["host"][0]["arg"], kBlender);
    // Everything waits above the screen, the milk below the jar.
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMasakBlender/Ikan1.png");
    EXPECT_EQ(out[1]["x"], 320);
    EXPECT_LT(num(out[1], "y"), kFoodRest + 800);
    EXPECT_GT(num(out[1], "y"), kFoodRest + 700);
    EXPECT_EQ(out[2]["y"], kLidRest + 800);
    EXPECT_EQ(out[3]["y"], kBladeRest + 800);
    EXPECT_EQ(out[4]["y"], 485 + J + 1136);
    EXPECT_EQ(out[5]["y"], kMilkFull - 300);
    EXPECT_EQ(out[6]["picture"], "gfx/SceneMasakBlender/Ikan3.png");
    EXPECT_EQ(out[6]["x"], 320);
    EXPECT_EQ(out[6]["y"], kContentLow);
    EXPECT_EQ(out[7]["x"], 589 + 200);
    // Half way down it lands on the jar's floor with a thud.
    EXPECT_EQ(countSounds(out[8], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(countSounds(out[8], "effect", "sfx/klek"), 0);
    // 1.35 s: the lid is still coming down; the power does nothing yet.
    EXPECT_EQ(out[9]["frozen"], true);
    EXPECT_EQ(countSounds(out[9], "loop", "sfx/mixer"), 0);
    EXPECT_GT(num(out[10], "y"), kLidRest);
    // 1.55 s: landed with a click, and the station takes touches.
    EXPECT_EQ(out[11]["frozen"], false);
    EXPECT_EQ(countSounds(out[11], "effect", "sfx/klek"), 1);
    EXPECT_EQ(out[12]["y"], kFoodRest);
    EXPECT_EQ(out[13]["y"], kLidRest);
    EXPECT_EQ(out[14]["y"], kBladeRest);
    EXPECT_EQ(out[15]["actions"], 1);  // blinking beside the power button
    EXPECT_EQ(out[15]["x"], 425);
    EXPECT_EQ(out[15]["y"], 238 + J);
}

TEST_F(SceneMasakBlenderTest, TheFoodAndTheBandFollowTheCookFlags) {
    struct Case {
        Food food;
        const char* piece;
        const char* band;
    } cases[] = {
        {{.bahan = 0}, "gfx/SceneMasakBlender/Ikan1.png", "gfx/SceneMasakBlender/Ikan3.png"},
        {{.bahan = 0, .freeze = true},
         "gfx/SceneTuangFreezer/Ikan1.png",
         "gfx/SceneMasakBlender/Ikan3.png"},
        {{.bahan = 0, .fried = true},
         "gfx/SceneMasakBlender/Ikan2.png",
         "gfx/SceneMasakBlender/Ikan4.png"},
        {{.bahan = 0, .fried = true, .freeze = true},
         "gfx/SceneTuangFreezer/Ikan2.png",
         "gfx/SceneMasakBlender/Ikan4.png"},
        {{.bahan = 0, .chop = true}, "gfx/BahanTuang/Ikan1.png", "gfx/SceneMasakBlender/Ikan3.png"},
        {{.bahan = 0, .fried = true, .chop = true},
         "gfx/BahanTuang/Ikan2.png",
         "gfx/SceneMasakBlender/Ikan4.png"},
        {{.bahan = 0, .chop = true, .freeze = true},
         "gfx/SceneTuangFreezer/Ikan3.png",
         "gfx/SceneMasakBlender/Ikan3.png"},
        {{.bahan = 0, .fried = true, .chop = true, .freeze = true},
         "gfx/SceneTuangFreezer/Ikan4.png",
         "gfx/SceneMasakBlender/Ikan4.png"},
        // Chopped and then fried overrides the rest.
        {{.bahan = 2, .chop = true, .freeze = true, .chopFried = true},
         "gfx/SceneTuangFreezer/Udang5.png",
         "gfx/SceneMasakBlender/Udang4.png"},
        {{.bahan = 2, .chop = true, .chopFried = true},
         "gfx/BahanMasak/Udang4.png",
         "gfx/SceneMasakBlender/Udang4.png"},
    };
    for (const Case& c : cases) {
        auto out = blender("frames 1\nnode foodSprite\nnode contentSprite0\nnode contentSprite2\n",
                           c.food);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0]["picture"], c.piece) << c.piece;
        // A frozen piece is smaller: it is shown larger.
        EXPECT_EQ(out[0]["scale_x"], c.food.freeze ? 1.75 : 1.0) << c.piece;
        EXPECT_EQ(out[1]["picture"], c.band) << c.piece;
        EXPECT_EQ(out[2]["picture"], c.band) << c.piece;
        game::tearDown();
        logLines.clear();
    }
}

TEST(SceneMasakBlenderTables, TheBubbleColourFollowsTheFoodAndTheFrying) {
    const char* const raw[] = {"EfekBiruA",  "EfekBiruA", "EfekMerahA", "",           "EfekMerahA",
                               "EfekMerahA", "",          "",           "EfekCoklatA"};
    const char* const fried[] = {"EfekBiruB",   "EfekBiruB",  "EfekMerahB", "",
                                 "EfekCoklatB", "EfekMerahB", "",           "",
                                 "EfekCoklatB"};
    for (int bahan = 0; bahan < 9; ++bahan) {
        CustomVar::selectedBahan = bahan;
        CustomVar::isFried = false;
        EXPECT_EQ(SceneMasakBlender::effectStem(), raw[bahan]) << bahan;
        CustomVar::isFried = true;
        EXPECT_EQ(SceneMasakBlender::effectStem(), fried[bahan]) << bahan;
    }
    CustomVar::selectedBahan = -1;
    CustomVar::isFried = false;
}

TEST_F(SceneMasakBlenderTest, HoldingPowerSpinsTheBladeSinksTheFoodAndScrollsTheBand) {
    auto out =
        blender(ready() + press() +
                "frames 1\ndump\nnode bladeSprite\nnode buttonNext\nnode powerSprite\n"
                "node hintSprite\nnode foodSprite\nnode contentSprite1\n"
                "wait 0.5\nnode buttonNext\n"
                // 1 + 30 frames: the food still above its line.
                "frames 5\nnode foodSprite\nframes 1\nnode foodSprite\nnode contentSprite1\n" +
                release() + "frames 1\nnode foodSprite\n" + press() +
                "frames 1\nnode foodSprite\nnode contentSprite1\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 15u);
    EXPECT_TRUE(loops(out[0], "sfx/mixer"));
    EXPECT_EQ(out[0]["ticket"]["isChop"], true);  // blended counts as chopped
    EXPECT_EQ(out[1]["actions"], 1);
    EXPECT_EQ(out[2]["tag"], 100);
    EXPECT_EQ(out[3]["picture"], "gfx/ButtonPower2.png");
    EXPECT_EQ(out[4]["visible"], false);
    EXPECT_EQ(out[4]["actions"], 0);
    // The press itself is one step, then one per frame: 5 each.
    EXPECT_EQ(out[5]["y"], kFoodRest - 10);
    // The band rises by 5 a step until it is level with its top, and
    // scrolls by 10.
    EXPECT_EQ(out[6]["y"], kContentLow + 10);
    EXPECT_EQ(out[6]["x"], 320 - 20);
    EXPECT_EQ(out[7]["x"], 589);  // slid in by half a second
    // 2 + 30 + 5 = 37 steps: 185 down, just below the line, then hidden.
    EXPECT_EQ(out[8]["y"], kFoodRest - 185);
    EXPECT_LT(num(out[8], "y"), kFoodGone);
    EXPECT_EQ(out[8]["visible"], true);
    EXPECT_EQ(out[9]["visible"], false);
    EXPECT_EQ(out[9]["y"], kFoodRest - 185);
    EXPECT_EQ(out[10]["y"], kContentTop);  // risen all the way and stays
    // Gone for good, also when the power is pressed again.
    EXPECT_EQ(out[11]["visible"], false);
    EXPECT_EQ(out[12]["visible"], false);
    EXPECT_EQ(out[12]["y"], kFoodRest - 185);
    EXPECT_EQ(out[13]["y"], kContentTop);
    EXPECT_EQ(out[14]["x"], 589);  // slid in once only
    EXPECT_EQ(out[14]["actions"], 1);
}

TEST_F(SceneMasakBlenderTest, TheBandWrapsRoundAsItScrolls) {
    // Whatever the scrolling, the three pieces of the band stay 400 apart
    // in some order, and together cover the jar.
    auto out =
        blender(ready() + press() +
                "frames 17\nnode contentSprite0\nnode contentSprite1\nnode contentSprite2\n"
                "frames 23\nnode contentSprite0\nnode contentSprite1\nnode contentSprite2\n"
                "frames 40\nnode contentSprite0\nnode contentSprite1\nnode contentSprite2\n");
    ASSERT_EQ(out.size(), 9u);
    for (int at = 0; at < 3; ++at) {
        std::set<double> xs;
        for (int i = 0; i < 3; ++i) xs.insert(num(out[at * 3 + i], "x"));
        ASSERT_EQ(xs.size(), 3u);
        const double first = *xs.begin();
        EXPECT_EQ(*std::next(xs.begin()), first + 400) << at;
        EXPECT_EQ(*xs.rbegin(), first + 800) << at;
        EXPECT_LT(first, 120) << at;
        EXPECT_GT(*xs.rbegin(), 520) << at;
    }
    // 18 steps: A runs on off the left edge while B is still right of 100;
    // 41 steps: B passed it and A came round behind C.
    EXPECT_EQ(out[0]["x"], -80 - 180);
    EXPECT_EQ(out[1]["x"], 320 - 180);
    EXPECT_EQ(out[3]["x"], 710);
    EXPECT_EQ(out[3]["y"], kContentTop);
}

TEST_F(SceneMasakBlenderTest, ABubbleEveryFortyFramesFadingOneAFrameHiddenAtNine) {
    auto out = blender(
        ready() + press() +
            "frames 39\nnode effect0\nframes 1\nnode effect0\nframes 10\nnode effect0\n"
            "frames 180\nnode effect0\nframes 1\nnode effect0\nnode effect4\nnode effect5\n",
        {.bahan = 4, .fried = true});  // fried meat: brown
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["found"], false);
    const json& born = out[1];
    ASSERT_EQ(born["found"], true);
    EXPECT_EQ(born["opacity"], 199);  // made at 200, and this frame's fade
    EXPECT_TRUE(born["visible"]);
    const std::string picture = born["picture"];
    EXPECT_EQ(picture.rfind("gfx/SceneMasakBlender/EfekCoklatB", 0), 0u) << picture;
    const char n = picture[picture.size() - 5];
    EXPECT_TRUE(n >= '1' && n <= '4') << picture;
    EXPECT_GE(num(born, "x"), 150);
    EXPECT_LE(num(born, "x"), 500);
    EXPECT_GE(num(born, "y"), 568 - 142 + J);
    EXPECT_LE(num(born, "y"), 700 - 142 + J);
    EXPECT_EQ(out[2]["opacity"], 189);
    EXPECT_EQ(out[3]["opacity"], 9);
    EXPECT_EQ(out[3]["visible"], true);
    EXPECT_EQ(out[4]["opacity"], 9);  // no lower
    EXPECT_EQ(out[4]["visible"], false);
    EXPECT_EQ(out[5]["found"], true);  // one every 40 frames: 231 frames, 5 bubbles
    EXPECT_EQ(out[6]["found"], false);
}

TEST_F(SceneMasakBlenderTest, ReleasingStopsTheMotorAndFadesTheBubblesThenPowerGoesOn) {
    auto out = blender(ready() + press() + "frames 50\n" + release() +
                           "frames 1\ndump\nnode powerSprite\nnode bladeSprite\nnode effect0\n"
                           "wait 0.5\nnode effect0\nwait 0.55\nnode effect0\n" +
                           press() +
                           "frames 29\nnode effect1\nframes 1\nnode effect1\nnode effect0\ndump\n",
                       {.bahan = 0});
    ASSERT_EQ(out.size(), 10u);
    EXPECT_FALSE(loops(out[0], "sfx/mixer"));
    EXPECT_EQ(countSounds(out[0], "stop"), 1);
    EXPECT_EQ(out[1]["picture"], "gfx/ButtonPower1.png");
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(out[2]["scale_x"], 1);
    EXPECT_EQ(out[3]["actions"], 1);  // fading out over a second
    EXPECT_LT(out[4]["opacity"].get<int>(), 120);
    EXPECT_GT(out[4]["opacity"].get<int>(), 60);
    EXPECT_EQ(out[5]["opacity"], 0);
    // The count goes on from 10 frames: the next bubble 30 frames later.
    EXPECT_EQ(out[6]["found"], false);
    EXPECT_EQ(out[7]["found"], true);
    EXPECT_EQ(out[8]["visible"], false);  // faded, hidden now the blade runs
    EXPECT_TRUE(loops(out[9], "sfx/mixer"));
    EXPECT_EQ(countSounds(out[9], "loop", "sfx/mixer"), 1);
}

TEST_F(SceneMasakBlenderTest, FoodsWithoutBubblesBlendWithoutThem) {
    // Milk has its own swirl; an ingredient the blender has no bubble for
    // (were it to come) makes none. Fish has them.
    auto out = blender(ready() + press() + "frames 45\nnode effect0\n", {.bahan = 0});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["found"], true);
    game::tearDown();
    logLines.clear();
    out = blender("wait 5.1\n" + press() + "frames 100\nnode effect0\n", {.bahan = 7});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["found"], false);
}

TEST_F(SceneMasakBlenderTest, MilkIsPouredFromTheBottleAndFillsTheJarFromOneAndAHalfSeconds) {
    auto out = blender(
        "frames 1\nnode foodSprite\nnode contentSprite0\nwait 1.05\nnode pourStream\n"
        "wait 0.1\nnode pourStream\nwait 0.3\nnode milkLevel\nnode pourAnim\ndump\n"
        "wait 0.1\nnode milkLevel\nnode pourAnim\ndump\nnode bottleBack\nwait 1\n"
        "node milkLevel\nwait 0.9\nnode pourAnim\nnode pourStream\ndump\nwait 0.1\n"
        "node milkLevel\nnode pourAnim\nnode pourStream\ndump\nwait 1.4\ndump\nwait 0.1\ndump\n"
        "node bottleBack\nwait 1\nnode lidSprite\nnode foodSprite\ndump\n",
        {.bahan = 7});
    ASSERT_EQ(out.size(), 25u);
    // No food drops, no band.
    EXPECT_GT(num(out[0], "y"), kFoodRest + 700);
    EXPECT_EQ(out[1]["visible"], false);
    // 1.07 s: a full bottle; 1.17 s: the first lighter picture.
    EXPECT_EQ(out[2]["picture"], "gfx/SceneMasakBlender/SusuTuang1.png");
    EXPECT_EQ(out[3]["picture"], "gfx/SceneMasakBlender/SusuTuang2.png");
    EXPECT_EQ(out[3]["x"], 13);
    EXPECT_EQ(out[3]["y"], 13);
    // 1.47 s: nothing in the jar yet.
    EXPECT_EQ(out[4]["y"], kMilkFull - 300);
    EXPECT_EQ(out[5]["visible"], false);
    EXPECT_EQ(countSounds(out[6], "effect", "sfx/tuang_air"), 0);
    // 1.57 s: the stream and the sound, the milk on its way up, the bottle
    // tipped over the jar.
    EXPECT_GT(num(out[7], "y"), kMilkFull - 300);
    EXPECT_EQ(out[8]["visible"], true);
    EXPECT_EQ(out[8]["scale_x"], 2);
    EXPECT_EQ(out[8]["picture"], "gfx/SusuAnim.png");
    EXPECT_EQ(countSounds(out[9], "effect", "sfx/tuang_air"), 1);
    EXPECT_EQ(out[10]["rotation"], -90);
    EXPECT_EQ(out[10]["x"], 550);
    EXPECT_EQ(out[10]["y"], 800 + J);
    // 2.57 s: a little over half full.
    EXPECT_NEAR(num(out[11], "y"), kMilkFull - 140, 3);
    // 3.47 s: still pouring, the bottle nearly empty.
    EXPECT_EQ(out[12]["visible"], true);
    EXPECT_EQ(out[13]["picture"], "gfx/SceneMasakBlender/SusuTuang9.png");
    EXPECT_EQ(countSounds(out[14], "stop"), 0);
    // 3.57 s: full; the stream and its sound stopped, the bottle empty.
    EXPECT_EQ(out[15]["y"], kMilkFull);
    EXPECT_EQ(out[16]["visible"], false);
    EXPECT_EQ(out[16]["actions"], 0);
    EXPECT_EQ(out[17]["visible"], false);
    EXPECT_EQ(countSounds(out[18], "stop"), 1);
    // Frozen until the bottle has gone back up at 5 s.
    EXPECT_EQ(out[19]["frozen"], true);
    EXPECT_EQ(out[20]["frozen"], false);
    EXPECT_GT(num(out[21], "y"), 1136);
    EXPECT_EQ(out[21]["rotation"], 0);
    // The lid lands at 6 s with its click.
    EXPECT_EQ(out[22]["y"], kLidRest);
    EXPECT_GT(num(out[23], "y"), kFoodRest + 700);
    EXPECT_EQ(countSounds(out[24], "effect", "sfx/klek"), 1);
}

TEST_F(SceneMasakBlenderTest, PowerSwirlsTheMilkThroughThreePicturesAndReleasingStillsIt) {
    auto out = blender("wait 5.1\n" + press() +
                           "frames 1\nnode milkBlend\nnode milkLevel\nnode buttonNext\ndump\n"
                           "wait 0.2\nnode milkBlend\nwait 0.2\nnode milkBlend\nwait 0.2\n"
                           "node milkBlend\nwait 0.2\nnode milkBlend\n" +
                           release() +
                           "frames 1\nnode milkBlend\nnode milkLevel\ndump\nwait 0.5\n"
                           "node milkBlend\nnode milkLevel\nwait 0.3\nnode milkBlend\n",
                       {.bahan = 7});
    ASSERT_EQ(out.size(), 14u);
    EXPECT_EQ(out[0]["visible"], true);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakBlender/Blender/SusuBlender1.png");
    EXPECT_EQ(out[0]["actions"], 1);  // bobbing
    EXPECT_EQ(out[1]["visible"], false);
    EXPECT_EQ(out[2]["tag"], 100);
    EXPECT_TRUE(loops(out[3], "sfx/mixer"));
    EXPECT_EQ(out[3]["ticket"]["isChop"], false);
    EXPECT_EQ(out[4]["picture"], "gfx/SceneMasakBlender/Blender/SusuBlender1.png");
    EXPECT_EQ(out[5]["picture"], "gfx/SceneMasakBlender/Blender/SusuBlender2.png");
    EXPECT_EQ(out[6]["picture"], "gfx/SceneMasakBlender/Blender/SusuBlender3.png");
    EXPECT_EQ(out[7]["picture"], "gfx/SceneMasakBlender/Blender/SusuBlender1.png");
    // Released: it settles and goes, and the still milk comes back.
    EXPECT_EQ(out[8]["visible"], true);
    EXPECT_EQ(out[8]["actions"], 1);
    EXPECT_EQ(out[9]["visible"], false);
    EXPECT_FALSE(loops(out[10], "sfx/mixer"));
    EXPECT_EQ(out[11]["visible"], false);
    EXPECT_EQ(out[11]["y"], 450 + J);
    EXPECT_EQ(out[12]["visible"], true);
    // No more swirling.
    EXPECT_EQ(out[13]["picture"], out[11]["picture"]);
}

TEST_F(SceneMasakBlenderTest, PressingAgainSoonAfterAReleaseKeepsTheMilkSwirling) {
    // Released and pressed again within the half second the still milk
    // takes to come back: the swirl goes on and the still milk stays away.
    auto out = blender("wait 5.1\n" + press() + "frames 10\n" + release() + "wait 0.2\n" + press() +
                           "wait 0.5\nnode milkBlend\nnode milkLevel\n",
                       {.bahan = 7});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["visible"], true);
    EXPECT_EQ(out[0]["actions"], 1);
    EXPECT_EQ(out[1]["visible"], false);
}

TEST_F(SceneMasakBlenderTest, WithNoFoodThePowerIsLockedAndTheJarStaysEmpty) {
    for (int bahan : {-1, 3, 9}) {  // none, bone (the blender has no pictures), outside
        auto out =
            blender("frames 1\ndump\nnode powerSprite\nnode contentSprite1\nwait 2\n" + press() +
                        "frames 5\n" + release() + "dump\nnode buttonNext\nnode lidSprite\ntap " +
                        home() + "\nwait 0.6\ndump\n",
                    {.bahan = bahan});
        ASSERT_EQ(out.size(), 7u) << bahan;
        EXPECT_EQ(out[0]["frozen"], false) << bahan;
        EXPECT_EQ(out[1]["tag"], SceneMasakBlender::kPowerLockedTag) << bahan;
        EXPECT_EQ(out[2]["visible"], false) << bahan;  // no band in an empty jar
        EXPECT_EQ(countSounds(out[3], "loop", "sfx/mixer"), 0) << bahan;
        EXPECT_EQ(out[4]["x"], 589 + 200) << bahan;
        EXPECT_EQ(out[5]["y"], kLidRest + 800) << bahan;
        EXPECT_EQ(out[6]["stack"], json({"SceneMenu"})) << bahan;
        EXPECT_EQ(out[6]["ticket"]["selectedAlat"], 7) << bahan;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneMasakBlenderTest, TouchesOffThePowerButtonDoNothing) {
    // The button's box runs from 266 to 374 across.
    for (const char* off : {"376 379", "264 379", "320 435", "100 600"}) {
        auto out = blender(ready() + "down " + off + "\nframes 10\nup " + off +
                               "\nframes 1\ndump\nnode foodSprite\nnode buttonNext\n"
                               "node contentSprite1\nnode hintSprite\n",
                           {.bahan = 0});
        ASSERT_EQ(out.size(), 5u) << off;
        EXPECT_EQ(countSounds(out[0], "loop", "sfx/mixer"), 0) << off;
        EXPECT_EQ(out[0]["ticket"]["isChop"], false) << off;
        EXPECT_EQ(out[1]["y"], kFoodRest) << off;
        EXPECT_EQ(out[2]["x"], 589 + 200) << off;
        EXPECT_EQ(out[3]["x"], 320) << off;
        EXPECT_EQ(out[4]["actions"], 1) << off;  // still blinking
        game::tearDown();
        logLines.clear();
    }
    auto out = blender(ready() + "down 372 379\nframes 1\ndump\n", {.bahan = 0});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(loops(out[0], "sfx/mixer"));  // just inside
}

TEST_F(SceneMasakBlenderTest, EveryWayOutWritesTheBlenderAndClearsFrozenAndChopFried) {
    struct Case {
        std::string press;
        std::vector<std::string> stack;
        bool mainTheme;
    } cases[] = {
        {"tap " + home(), {"SceneMenu"}, true},
        {"tap " + next(), {"SceneTuangBlender"}, false},
        {"tap " + alat(), {kBlender, "ScenePilihAlat"}, false},
        {"tap " + bahan(), {kBlender, "ScenePilihBahan"}, false},
        {"key back", {"ScenePilihKarakter"}, true},
    };
    for (const Case& c : cases) {
        auto out = blender(ready() + press() + "frames 3\n" + release() + "wait 0.6\n" + c.press +
                               "\ndump\nwait 0.6\ndump\n",
                           {.bahan = 2, .chop = true, .freeze = true, .chopFried = true});
        ASSERT_EQ(out.size(), 2u) << c.press;
        const json& t = out[0]["ticket"];
        EXPECT_EQ(t["selectedAlat"], 7) << c.press;
        EXPECT_EQ(t["isFreeze"], false) << c.press;
        EXPECT_EQ(t["isChopFried"], false) << c.press;
        // Home and the back key (the main theme's ways) leave play, and the
        // food with it.
        EXPECT_EQ(t["selectedBahan"], c.mainTheme ? -1 : 2) << c.press;
        EXPECT_EQ(t["isChop"], !c.mainTheme) << c.press;
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
        EXPECT_EQ(countSounds(out[0], "music_stop"), c.mainTheme ? 1 : 0) << c.press;
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneMasakBlenderTest, TheButtonsWaitForTheLidButTheBackKeyDoesNot) {
    auto out = blender("wait 0.5\ntap " + home() + "\ntap " + alat() + "\ntap " + bahan() +
                       "\ndump\nkey back\ndump\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["scene"], kBlender);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 0);
    EXPECT_EQ(out[1]["ticket"]["selectedAlat"], 7);
    EXPECT_EQ(out[2]["stack"], json({"ScenePilihKarakter"}));
}

TEST_F(SceneMasakBlenderTest, TheMotorAndThePourNeverOutliveTheStation) {
    // The back key while the power is held, and while the milk pours.
    auto out = blender(ready() + press() + "frames 5\nkey back\ndump\nwait 0.6\ndump\n" +
                           release() + "frames 1\ndump\n",
                       {.bahan = 0});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(countSounds(out[0], "stop_all"), 1);
    EXPECT_FALSE(loops(out[0], "sfx/mixer"));
    EXPECT_EQ(out[1]["stack"], json({"ScenePilihKarakter"}));
    EXPECT_EQ(countSounds(out[2], "loop"), 0);
    game::tearDown();
    logLines.clear();

    // Leaving just before the milk's sound would start: it never starts.
    out = blender("wait 1.2\nkey back\ndump\nwait 0.6\ndump\n", {.bahan = 7});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(countSounds(out[0], "stop_all"), 1);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/tuang_air"), 0);
    EXPECT_EQ(out[1]["stack"], json({"ScenePilihKarakter"}));
    game::tearDown();
    logLines.clear();

    // Leaving while it pours: everything stops with the station.
    out = blender("wait 2\nkey back\ndump\nwait 0.6\ndump\n", {.bahan = 7});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/tuang_air"), 1);
    EXPECT_EQ(countSounds(out[0], "stop_all"), 1);
    EXPECT_EQ(countSounds(out[1], "effect"), 0);
    EXPECT_EQ(countSounds(out[1], "stop"), 0);
}

TEST_F(SceneMasakBlenderTest, TheFirstPlayHintStandsOverTheIngredientButtonOnceToolsWereSeen) {
    struct Case {
        bool firstAlat, firstBahan;
        bool shown;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        auto out = open(kBlender, "frames 1\nnode hintSprite\n", [c] {
            CustomVar::selectedBahan = -1;
            CustomVar::_firstPilihAlat = c.firstAlat;
            CustomVar::_firstPilihBahan = c.firstBahan;
        });
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["actions"], c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(out[0]["x"], 589);
            EXPECT_EQ(out[0]["y"], 150);
            EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png");
        } else {
            EXPECT_EQ(out[0]["visible"], false);
        }
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneMasakBlenderTest, MilkFromTheFridgeOpensTheBlenderWithMilk) {
    auto out = blender("wait 0.2\ntap " + bahan() + "\nwait 0.7\ntap 522 248\nwait 1.5\ndump\n",
                       {.bahan = -1});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["stack"], json({kBlender}));
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 7);
    EXPECT_EQ(out[0]["frozen"], true);  // the bottle is on its way
}

TEST_F(SceneMasakBlenderTest, BlendedFoodIsServedAndBackComesToAnEmptyBlender) {
    auto out = blender(ready() + press() + "frames 2\n" + release() + "wait 0.6\ntap " + next() +
                           "\nwait 0.6\ndump\nwait 2.5\nkey back\nwait 0.6\ndump\n"
                           "node powerSprite\n",
                       {.bahan = 5});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["stack"], json({"SceneTuangBlender"}));
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 7);
    EXPECT_EQ(out[1]["stack"], json({kBlender}));
    EXPECT_EQ(out[1]["ticket"]["selectedBahan"], -1);
    EXPECT_EQ(out[2]["tag"], SceneMasakBlender::kPowerLockedTag);
}

// On a phone, a tablet and a long phone the milk bottle lying on its side to
// pour, with its label, is drawn inside the screen.
TEST_F(SceneMasakBlenderTest, TheMilkBottlePoursInsideTheScreenOnEveryScreen) {
    struct Case {
        int width, height;
    } cases[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    for (const Case& c : cases) {
        options.frameWidth = c.width;
        options.frameHeight = c.height;
        auto out = blender("wait 2.5\ndump\nnode bottleBack\nnode bottleFront\n", {.bahan = 7});
        ASSERT_EQ(out.size(), 3u);
        const float top = 852 + 2 * out[0]["jarakY"].get<float>();
        const testing_support::InkBox screen{0, 0, 640, top, false};
        EXPECT_EQ(out[1]["rotation"], -90);
        for (int i : {1, 2}) {
            const auto bottle = ink.onScreen(out[i], i == 2 ? -90 : 0);  // the front turns with it
            ASSERT_FALSE(bottle.empty);
            EXPECT_TRUE(bottle.inside(screen))
                << c.width << "x" << c.height << " " << out[i]["name"] << ": " << describe(bottle)
                << " on " << describe(screen);
        }
    }
}
