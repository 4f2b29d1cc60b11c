// The blender serving scene end to end: its pictures by ticket, the pieces'
// suffixes drawn at each creation, the spoon taking the lid away while the
// glass cannot be lifted, milk poured with the stream, the level pictures
// and its sound, the pieces flying out for other foods, the edge of the
// bowl, and Back to the blender station from either caller. The miss is in
// ServingScenes_test.cpp.

#include "scenes/serving/SceneTuangBlender.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CustomVar.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"
#include "tests/PictureInk.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

const Vec2 kGlassHome{485, 311};
const Vec2 kBowl{160, 175};
const Vec2 kOnTheBowl{200, 200};
const Vec2 kAway{480, 600};
constexpr float kNextWaiting = 789;
constexpr float kNextPlace = 589;
// The spoon has taken the lid away.
const std::string kOpened = "wait 2.55\n";

const Ticket kMilk{.bahan = 7, .jenisPet = 0, .isFried = false, .alat = 7};
const Ticket kFish{.bahan = 0, .jenisPet = 1, .isFried = true, .alat = 7};

class SceneTuangBlenderTest : public testing_support::ServingTest {
  protected:
    std::vector<json> blender(const Ticket& t, const std::string& script) {
        return serve("SceneTuangBlender", t, script);
    }
    static std::string dropOnTheBowl() { return drag(kGlassHome, kOnTheBowl); }
};

double num(const json& j, const char* key) {
    return j[key].get<double>();
}

std::string suffixOf(const std::string& picture) {
    return picture.substr(picture.size() - 5, 1);
}

}  // namespace

TEST_F(SceneTuangBlenderTest, TheSceneIsLaidOutForMilkOrForBlendedFood) {
    struct Case {
        Ticket ticket;
        const char* back;
        const char* front;
        const char* bowlFood;
        Vec2 bowlFoodAt;
        bool milk;
        const char* pieceStem;
    } cases[] = {
        {kMilk,
         "gfx/Wadah1Belakang.png",
         "gfx/Wadah1Depan.png",
         "gfx/Susu.png",
         {162, 170},
         true,
         ""},
        {kFish,
         "gfx/Wadah2Belakang.png",
         "gfx/Wadah2Depan.png",
         "gfx/SceneTuangBlender/IkanHasilMasak2.png",
         {160, 200},
         false,
         "gfx/SceneTuangBlender/IkanHasilMasak2"},
        {{.bahan = 5, .jenisPet = 0, .isFried = false},
         "gfx/Wadah1Belakang.png",
         "gfx/Wadah1Depan.png",
         "gfx/SceneTuangBlender/SosisHasilMasak1.png",
         {160, 200},
         false,
         "gfx/SceneTuangBlender/SosisHasilMasak1"},
    };
    for (const Case& c : cases) {
        auto out = blender(c.ticket,
                           "node background\nnode table\nnode shadow\nnode spoon\nnode bowlBack\n"
                           "node bowlFood\nnode stream\nnode bowlFront\nnode glass\nnode level\n"
                           "node piece0\nnode piece9\nnode glassPicture\nnode base\nnode lid\n"
                           "node hint\ndump\n");
        ASSERT_EQ(out.size(), 17u);
        EXPECT_EQ(out[0]["picture"], "gfx/BG1.jpg");
        EXPECT_EQ(out[1]["picture"], "gfx/Meja.png");
        EXPECT_EQ(out[1]["y"], 39);
        EXPECT_EQ(out[2]["x"], 471);
        EXPECT_EQ(out[2]["y"], 123);
        EXPECT_EQ(out[3]["picture"], "gfx/SceneTuangBlender/BlenderSendok.png");
        EXPECT_EQ(out[3]["y"], 407);
        EXPECT_EQ(out[4]["picture"], c.back);
        EXPECT_EQ(out[4]["x"], kBowl.x);
        EXPECT_EQ(out[4]["y"], kBowl.y);
        EXPECT_EQ(out[5]["picture"], c.bowlFood);
        EXPECT_EQ(out[5]["x"], c.bowlFoodAt.x);
        EXPECT_EQ(out[5]["y"], c.bowlFoodAt.y);
        EXPECT_EQ(out[5]["scale_x"], 0.5);
        EXPECT_EQ(out[5]["visible"], false);  // the bowl is empty until the pour
        EXPECT_EQ(out[6]["picture"], "gfx/SusuAnim.png");
        EXPECT_EQ(out[6]["visible"], false);
        EXPECT_EQ(out[6]["scale_x"], 0.8);
        EXPECT_NEAR(out[6]["box"][2].get<double>(), 72 * 0.8, 0.01);  // one frame of the sheet
        EXPECT_EQ(out[7]["picture"], c.front);
        EXPECT_EQ(out[7]["x"], 162);
        EXPECT_EQ(out[8]["picture"], "gfx/SceneTuangBlender/BlenderKaca.png");
        EXPECT_EQ(out[8]["opacity"], 0);
        EXPECT_EQ(out[8]["x"], kGlassHome.x);
        EXPECT_EQ(out[8]["y"], kGlassHome.y);
        EXPECT_EQ(out[9]["picture"], "gfx/SceneTuangBlender/Susu1.png");
        EXPECT_EQ(out[9]["x"], 16);
        EXPECT_EQ(out[9]["y"], 60);
        EXPECT_EQ(out[9]["visible"], c.milk);
        // In the glass's frame (240 × 320, from its lower-left corner).
        EXPECT_EQ(out[10]["x"], 400 - 485 + 120);
        EXPECT_EQ(out[10]["y"], 290 - 311 + 160);
        EXPECT_EQ(out[11]["x"], 400 + 180 - 485 + 120);
        const std::string piece = out[10]["picture"];
        if (c.milk) {
            EXPECT_EQ(piece, "");
        } else {
            EXPECT_EQ(piece.rfind(c.pieceStem, 0), 0u) << piece;
        }
        EXPECT_EQ(out[12]["x"], 120);
        EXPECT_EQ(out[12]["y"], 160);
        EXPECT_EQ(out[12]["opacity"], 255);
        EXPECT_EQ(out[13]["picture"], "gfx/SceneTuangBlender/BlenderDudukan.png");
        EXPECT_EQ(out[13]["y"], 191);
        // On the spoon (90 × 200).
        EXPECT_EQ(out[14]["x"], 45);
        EXPECT_EQ(out[14]["y"], 459 - 407 + 100);
        EXPECT_EQ(out[15]["x"], 400);
        EXPECT_EQ(out[15]["y"], 333);
        EXPECT_EQ(out[16]["frozen"], true);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangBlenderTest, ThePiecesSuffixesAreDrawnAgainAtEveryCreation) {
    auto out = blender(kFish, [] {
        std::string s;
        for (int i = 0; i < SceneTuangBlender::kPieceCount; ++i)
            s += "node piece" + std::to_string(i) + "\n";
        return s;
    }());
    ASSERT_EQ(out.size(), 10u);
    std::set<std::string> suffixes;
    for (const json& p : out) {
        const std::string picture = p["picture"];
        EXPECT_EQ(picture.rfind("gfx/SceneTuangBlender/IkanHasilMasak2", 0), 0u) << picture;
        suffixes.insert(suffixOf(picture));
    }
    for (const std::string& s : suffixes) EXPECT_TRUE(s == "A" || s == "B" || s == "C") << s;
    EXPECT_GT(suffixes.size(), 1u);  // one scene mixes them

    // Two more scenes, made one after the other, draw their own.
    auto draw = [] {
        engine::Scene* scene = scenes::create("SceneTuangBlender");
        auto* layer = dynamic_cast<SceneTuangBlender*>(scene->getChildByTag(SceneBase::kLayerTag));
        std::string drawn;
        for (engine::Sprite* piece : layer->pieces) drawn += suffixOf(piece->getPicture());
        return drawn;
    };
    const std::string first = draw(), second = draw();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_NE(first, second);
}

TEST_F(SceneTuangBlenderTest, TheSpoonTakesTheLidAwayAndTheGlassWaitsForIt) {
    auto out = blender(kFish, "wait 0.95\ndump\nwait 0.1\ndump\nwait 1.2\n" +
                                  drag(kGlassHome, kOnTheBowl, 0.1f) +
                                  "node glass\nnode shadow\nwait 0.2\nnode spoon\ndump\n" +
                                  drag(kGlassHome, kAway, 0.1f) + "node glass\nnode shadow\n");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/klek"), 0);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/klek"), 1);
    // 2.4 s: frozen, the glass stays on its base.
    EXPECT_EQ(out[1]["frozen"], true);
    EXPECT_EQ(out[2]["x"], kGlassHome.x);
    EXPECT_EQ(out[2]["y"], kGlassHome.y);
    EXPECT_EQ(out[2]["tag"], -1);
    EXPECT_EQ(out[3]["visible"], true);
    // 2.5 s: the spoon has swung the lid away, up by 75 and over by 800.
    EXPECT_EQ(out[4]["x"], 485 + 800);
    EXPECT_EQ(out[4]["y"], 407 + 75);
    EXPECT_EQ(out[4]["rotation"], 180);
    EXPECT_EQ(out[5]["frozen"], false);
    // Now the glass can be lifted; the shadow stays behind, hidden.
    EXPECT_EQ(out[6]["actions"], 1);  // dropped away from the bowl: going back
    EXPECT_GT(num(out[6], "y"), kGlassHome.y + 200);
    EXPECT_EQ(out[7]["visible"], false);
}

TEST_F(SceneTuangBlenderTest, MilkPoursAsAStreamWhileTheLevelDropsPictureByPicture) {
    auto out = blender(kMilk, kOpened + dropOnTheBowl() +
                                  "frames 1\ndump\nnode buttonNext\nwait 0.5\nnode glass\n"
                                  "node level\nwait 0.12\nnode level\nwait 0.1\nnode level\n"
                                  "dump\nnode stream\nwait 0.28\nnode level\nnode glass\n"
                                  "node stream\nwait 0.5\nnode level\nnode bowlFood\nwait 0.5\n"
                                  "node level\nwait 0.4\nnode level\nnode stream\nnode bowlFood\n"
                                  "dump\n");
    ASSERT_EQ(out.size(), 18u);
    EXPECT_EQ(out[0]["frozen"], true);  // until the glass is back
    EXPECT_EQ(out[1]["tag"], ServingBase::kServedTag);
    EXPECT_EQ(out[1]["x"], kNextWaiting);
    // 0.52 s: over the bowl, about to tip.
    EXPECT_EQ(out[2]["x"], 293);
    EXPECT_EQ(out[2]["y"], 467);
    EXPECT_EQ(out[3]["picture"], "gfx/SceneTuangBlender/Susu1.png");
    // 0.64 s: two, in its place in the glass; 0.74 s: three, no sound yet.
    EXPECT_EQ(out[4]["picture"], "gfx/SceneTuangBlender/Susu2.png");
    EXPECT_EQ(out[4]["x"], 16);
    EXPECT_EQ(out[4]["y"], 60);
    EXPECT_EQ(out[5]["picture"], "gfx/SceneTuangBlender/Susu3.png");
    EXPECT_EQ(countSounds(out[6], "effect", "sfx/tuang_air"), 0);
    EXPECT_EQ(out[7]["visible"], false);
    // 1.02 s: tipped; the stream runs.
    EXPECT_EQ(out[8]["picture"], "gfx/SceneTuangBlender/Susu6.png");
    EXPECT_EQ(out[9]["rotation"], -120);
    EXPECT_EQ(out[10]["visible"], true);
    EXPECT_EQ(out[10]["actions"], 1);
    // 1.52 s: seven, and the bowl fills.
    EXPECT_EQ(out[11]["picture"], "gfx/SceneTuangBlender/Susu7.png");
    EXPECT_GT(num(out[12], "scale_x"), 0.5);
    EXPECT_LT(num(out[12], "scale_x"), 1);
    EXPECT_EQ(out[13]["picture"], "gfx/SceneTuangBlender/Susu8.png");  // 2.02 s
    // 2.42 s: poured; the level gone, the stream and the sound stopped.
    EXPECT_EQ(out[14]["visible"], false);
    EXPECT_EQ(out[14]["picture"], "gfx/SceneTuangBlender/Susu8.png");
    EXPECT_EQ(out[15]["visible"], false);
    EXPECT_EQ(out[15]["actions"], 0);
    EXPECT_EQ(out[16]["scale_x"], 1);
    EXPECT_EQ(out[16]["y"], 170 + 15);
    const json& poured = out[17];
    EXPECT_EQ(countSounds(poured, "effect", "sfx/tuang_air"), 1);
    EXPECT_EQ(countSounds(poured, "effect", "sfx/tuang_adonan"), 0);
    ASSERT_EQ(countSounds(poured, "stop"), 1);
    long started = -1, stopped = -2;
    for (const auto& s : poured["sounds"]) {
        if (s["op"] == "effect" && s["name"] == "sfx/tuang_air") started = s["id"];
        if (s["op"] == "stop") stopped = s["id"];
    }
    EXPECT_EQ(started, stopped);
}

TEST_F(SceneTuangBlenderTest, TheGlassComesBackAndNextWorksOnlyWhenItIsHome) {
    auto out = blender(kMilk, kOpened + dropOnTheBowl() + "wait 3.55\nnode buttonNext\ntap " +
                                  nextButton() + "\ndump\nwait 0.35\nnode glass\ndump\ntap " +
                                  nextButton() + "\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["x"], kNextPlace);  // in place at 3.5 s
    EXPECT_EQ(out[1]["scene"], "SceneTuangBlender");
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 0);
    EXPECT_EQ(out[2]["x"], kGlassHome.x);
    EXPECT_EQ(out[2]["y"], kGlassHome.y);
    EXPECT_EQ(out[2]["rotation"], 0);
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(out[3]["frozen"], false);  // 3.9 s
    EXPECT_EQ(out[4]["scene"], "SceneMakan");
    EXPECT_EQ(out[4]["ticket"]["selectedBahan"], 7);
}

TEST_F(SceneTuangBlenderTest, OtherFoodsPourTenPiecesOutOfTheGlassMouth) {
    auto out =
        blender(kFish, kOpened + dropOnTheBowl() +
                           "wait 0.55\nnode piece0\nnode piece9\nwait 0.9\nnode piece0\n"
                           "node piece9\nnode bowlFood\ndump\nwait 0.1\nnode bowlFood\n"
                           "wait 0.85\nnode piece9\nnode piece8\nnode bowlFood\nnode stream\n"
                           "node level\ndump\n");
    ASSERT_EQ(out.size(), 13u);
    // 0.57 s: piece 0 turned and at the glass's middle at once; piece 9
    // only starting its 0.9 s slide.
    EXPECT_EQ(out[0]["rotation"], 180);
    EXPECT_EQ(out[0]["x"], 45);
    EXPECT_LT(num(out[1], "rotation"), 30);
    EXPECT_GT(num(out[1], "x"), 45 + 150);
    // 1.47 s: piece 0 has left (1.5 s); piece 9 is still in the glass.
    EXPECT_EQ(out[2]["visible"], true);
    EXPECT_EQ(out[3]["visible"], true);
    EXPECT_EQ(out[3]["rotation"], 180);
    EXPECT_EQ(out[4]["visible"], false);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/tuang_adonan"), 1);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/tuang_air"), 0);
    // 1.57 s: the food shows in the bowl and grows.
    EXPECT_EQ(out[6]["visible"], true);
    EXPECT_LT(num(out[6], "scale_x"), 0.6);
    // 2.42 s: the last piece has gone out (2.4 s), the one before it too;
    // no stream, no level.
    EXPECT_EQ(out[7]["visible"], false);
    EXPECT_EQ(out[8]["visible"], false);
    EXPECT_GT(num(out[9], "scale_x"), 0.9);
    EXPECT_EQ(out[10]["visible"], false);
    EXPECT_EQ(out[10]["actions"], 0);
    EXPECT_EQ(out[11]["visible"], false);
    EXPECT_EQ(countSounds(out[12], "stop"), 1);
    EXPECT_EQ(out[12]["frozen"], true);
}

TEST_F(SceneTuangBlenderTest, AFewUnitsOfOverlapWithTheBowlHitAnAirGapMisses) {
    // The glass is 240 × 320, the bowl's back 230 × 130: their boxes meet
    // when the centres are 235 across or 225 up.
    struct Case {
        Vec2 dropAt;
        bool hit;
    } cases[] = {
        {{kBowl.x + 233, kBowl.y}, true},
        {{kBowl.x + 237, kBowl.y}, false},
        {{kBowl.x + 100, kBowl.y + 223}, true},
        {{kBowl.x + 100, kBowl.y + 227}, false},
    };
    for (const Case& c : cases) {
        auto out = blender(kFish, kOpened + drag(kGlassHome, c.dropAt) + "node glass\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["tag"] == ServingBase::kServedTag, c.hit)
            << c.dropAt.x << ", " << c.dropAt.y;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangBlenderTest, BackReturnsToTheBlenderFromEitherCaller) {
    for (int alat : {7, 3}) {  // the blender station, the knife station
        for (bool served : {false, true}) {
            Ticket t = kFish;
            t.alat = alat;
            auto out = blender(t, "wait 0.5\nkey back\ndump\n" + kOpened +
                                      (served ? dropOnTheBowl() + "wait 4\n" : "") +
                                      "key back\nframes 1\ndump\nwait 0.6\ndump\n");
            ASSERT_EQ(out.size(), 3u);
            // Frozen while the spoon works: nothing.
            EXPECT_EQ(out[0]["scene"], "SceneTuangBlender");
            EXPECT_EQ(out[0]["transition"], false);
            EXPECT_EQ(out[1]["transition"], true);
            EXPECT_EQ(out[1]["ticket"]["selectedBahan"], -1);
            EXPECT_EQ(out[1]["ticket"]["selectedAlat"], alat);
            EXPECT_EQ(countSounds(out[1], "stop_all"), 1);
            // A pour sound is stopped once, by its pour; none when none began.
            EXPECT_EQ(countSounds(out[1], "stop"), served ? 1 : 0);
            EXPECT_EQ(out[2]["scene"], "SceneMasakBlender");
            game::tearDown();
            logLines.clear();
        }
    }
}

TEST_F(SceneTuangBlenderTest, AFoodWithoutBlendedPicturesSaysSoAndPoursFish) {
    auto out = blender({.bahan = 6, .isFried = false}, "node piece0\nnode bowlFood\n");  // bread
    ASSERT_EQ(out.size(), 2u);
    const std::string piece = out[0]["picture"];
    EXPECT_EQ(piece.rfind("gfx/SceneTuangBlender/IkanHasilMasak1", 0), 0u) << piece;
    EXPECT_EQ(out[1]["picture"], "gfx/SceneTuangBlender/IkanHasilMasak1.png");  // its purée
    EXPECT_TRUE(logged("No blended pieces of Roti; pouring fish"));
}

// What shows: the ten blended pieces are the glass's purée, standing on its
// base inside its walls with no gap between them; milk is not in the bowl
// before it is poured.
TEST_F(SceneTuangBlenderTest, ThePiecesFillTheGlassToItsBaseAndMilkAppearsInTheBowlOnlyAsItPours) {
    std::string script;
    for (int i = 0; i < 10; ++i) script += "node piece" + std::to_string(i) + "\n";
    auto out = blender(kFish, script + "node glassPicture\nnode base\n");
    ASSERT_EQ(out.size(), 12u);
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    const auto glassInk = ink.onScreen(out[10]);
    const auto baseInk = ink.onScreen(out[11]);
    ASSERT_FALSE(glassInk.empty);
    ASSERT_FALSE(baseInk.empty);
    for (int i = 0; i < 10; ++i) {
        const auto piece = ink.onScreen(out[i]);
        ASSERT_FALSE(piece.empty) << i;
        EXPECT_TRUE(piece.inside(glassInk, 3))
            << i << ": " << describe(piece) << " in " << describe(glassInk);
        EXPECT_LE(piece.bottom, baseInk.top) << i << ": floats over the base";
        if (i > 0) {
            EXPECT_LE(piece.left, ink.onScreen(out[i - 1]).right) << i << ": a gap";
        }
    }

    auto milk = blender(kMilk, kOpened + "node bowlFood\n" + dropOnTheBowl() +
                                   "wait 0.9\nnode bowlFood\nwait 0.2\nnode bowlFood\n");
    ASSERT_EQ(milk.size(), 3u);
    EXPECT_EQ(milk[0]["visible"], false);
    EXPECT_EQ(milk[1]["visible"], false);
    EXPECT_EQ(milk[2]["visible"], true);
}
