// The wok serving scene end to end: its pictures by ticket, the food trailing
// the wok, the tip into the bowl with its sound, the return after a miss
// during which the wok cannot be picked up, and the edge of the bowl.

#include "scenes/serving/SceneTuangWajan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

const Vec2 kWokHome{440, 450};
const Vec2 kFoodHome{415, 556};
const Vec2 kBowl{165, 146};
// Wok minus food, while they rest.
const Vec2 kFoodOffset{25, -106};

class SceneTuangWajanTest : public testing_support::ServingTest {
  protected:
    std::vector<json> wok(const Ticket& t, const std::string& script) {
        return serve("SceneTuangWajan", t, script);
    }
};

}  // namespace

TEST_F(SceneTuangWajanTest, ShowsTheBowlOfThePetsKindAndTheFoodWholeOrChopped) {
    struct Case {
        Ticket ticket;
        const char* bowl;
        const char* food;
    } cases[] = {
        {{.bahan = 0, .jenisPet = 0, .isChop = false},
         "gfx/Wadah1.png",
         "gfx/SceneTuangWajan/Ikan1.png"},
        {{.bahan = 0, .jenisPet = 1, .isChop = true},
         "gfx/Wadah2.png",
         "gfx/SceneTuangWajan/Ikan2.png"},
        {{.bahan = 5, .jenisPet = 1, .isChop = true},
         "gfx/Wadah2.png",
         "gfx/SceneTuangWajan/Sosis2.png"},
        {{.bahan = 6, .jenisPet = 0, .isChop = false},
         "gfx/Wadah1.png",
         "gfx/SceneTuangWajan/Roti1.png"},
    };
    for (const Case& c : cases) {
        auto out = wok(c.ticket,
                       "node background\nnode stove\nnode bowl\nnode wok\nnode food\nnode hint\n");
        ASSERT_EQ(out.size(), 6u);
        EXPECT_EQ(out[0]["picture"], "gfx/BG7.jpg");
        EXPECT_EQ(out[0]["x"], 320);
        EXPECT_EQ(out[0]["y"], 426);
        EXPECT_EQ(out[1]["picture"], "gfx/SceneTuangWajan/Kompor.png");
        EXPECT_EQ(out[1]["x"], 375);
        EXPECT_EQ(out[1]["y"], 541);
        EXPECT_EQ(out[2]["picture"], c.bowl);
        EXPECT_EQ(out[2]["x"], kBowl.x);
        EXPECT_EQ(out[2]["y"], kBowl.y);
        EXPECT_EQ(out[3]["picture"], "gfx/SceneTuangWajan/Wajan.png");
        EXPECT_EQ(out[3]["x"], kWokHome.x);
        EXPECT_EQ(out[3]["y"], kWokHome.y);
        EXPECT_EQ(out[4]["picture"], c.food);
        EXPECT_EQ(out[4]["x"], kFoodHome.x);
        EXPECT_EQ(out[4]["y"], kFoodHome.y);
        EXPECT_EQ(out[5]["x"], 256);  // made at (400, 333), the loop starts here
        EXPECT_EQ(out[5]["y"], 423);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangWajanTest, AChoppedPictureNeverDrawnFallsBackToTheWholeOneAndSaysSo) {
    auto out = wok({.bahan = 6, .isChop = true}, "node food\n");  // bread
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneTuangWajan/Roti1.png");
    EXPECT_TRUE(logged("No gfx/SceneTuangWajan/Roti2.png; showing gfx/SceneTuangWajan/Roti1.png"));
}

TEST_F(SceneTuangWajanTest, WithoutAnIngredientItSaysSoAndShowsFish) {
    auto out = wok({.bahan = -1}, "node food\ndump\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneTuangWajan/Ikan1.png");
    EXPECT_TRUE(logged("Serving without an ingredient (selectedBahan = -1)"));
    EXPECT_EQ(out[1]["ticket"]["selectedBahan"], -1);  // not written
}

TEST_F(SceneTuangWajanTest, TheFoodTrailsTheWokByOneMove) {
    const std::string down = at(kWokHome.x + 10, kWokHome.y - 20);  // grabbed off centre
    auto out = wok({}, "down " + down + "\nframes 1\nmove " + at(400, 430) +
                           "\nframes 1\nnode wok\nnode food\nmove " + at(300, 380) +
                           "\nframes 1\nnode wok\nnode food\nup " + at(300, 380) +
                           "\nframes 1\nnode wok\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["x"], 390);  // finger minus the grab offset (10, −20)
    EXPECT_EQ(out[0]["y"], 450);
    EXPECT_EQ(out[1]["x"], kFoodHome.x);  // where the wok was before this move
    EXPECT_EQ(out[1]["y"], kFoodHome.y);
    EXPECT_EQ(out[2]["x"], 290);
    EXPECT_EQ(out[2]["y"], 400);
    EXPECT_EQ(out[3]["x"], 390 - kFoodOffset.x);
    EXPECT_EQ(out[3]["y"], 450 - kFoodOffset.y);
    EXPECT_EQ(out[4]["actions"], 1);  // dropped away from the bowl: on its way home
}

TEST_F(SceneTuangWajanTest, ADropTipsTheFoodIntoTheBowlWithASoundAndTheWokGoesHome) {
    const Vec2 tip = kBowl + Vec2{100, -100};
    auto out = wok({}, drag(kWokHome, {200, 200}) +
                           "wait 0.483\nnode wok\nnode food\ndump\n"  // 0.5 s after the drop
                           "wait 0.45\ndump\nwait 0.1\ndump\nnode food\n"
                           "wait 0.5\nnode wok\nnode food\n"
                           // Served: the wok cannot be lifted again.
                           + drag(kWokHome, {200, 200}) + "node wok\nnode food\ndump\n");
    ASSERT_EQ(out.size(), 11u);
    EXPECT_NEAR(out[0]["x"].get<double>(), tip.x, 0.01);
    EXPECT_NEAR(out[0]["y"].get<double>(), tip.y, 0.01);
    // The food keeps its place in the wok.
    EXPECT_NEAR(out[1]["x"].get<double>(), tip.x - kFoodOffset.x, 0.01);
    EXPECT_NEAR(out[1]["y"].get<double>(), tip.y - kFoodOffset.y, 0.01);
    EXPECT_EQ(out[2]["frozen"], false);  // nothing is frozen while it pours
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/jatuh"), 0);
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/jatuh"), 0);  // 0.95 s
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/jatuh"), 1);  // 1.05 s
    EXPECT_EQ(out[5]["x"], kBowl.x);                           // in the bowl
    EXPECT_EQ(out[5]["y"], kBowl.y + 25);
    EXPECT_EQ(out[6]["x"], kWokHome.x);
    EXPECT_EQ(out[6]["y"], kWokHome.y);
    EXPECT_EQ(out[6]["actions"], 0);
    EXPECT_EQ(out[7]["x"], kBowl.x);  // and stays there
    EXPECT_EQ(out[8]["x"], kWokHome.x);
    EXPECT_EQ(out[8]["y"], kWokHome.y);
    EXPECT_EQ(out[9]["x"], kBowl.x);
    EXPECT_EQ(countSounds(out[10], "effect", "sfx/jatuh"), 0);
}

TEST_F(SceneTuangWajanTest, AfterAMissTheWokCannotBeLiftedUntilItIsHome) {
    auto out = wok({}, drag(kWokHome, {560, 150}) + "wait 0.2\nnode wok\n" +
                           // Grabbed on its way home: it goes on home.
                           "down " + at(500, 300) + "\nframes 1\nmove " + at(500, 700) +
                           "\nframes 1\nup " + at(500, 700) + "\nwait 0.4\nnode wok\nnode food\n" +
                           // Home and still: it can be lifted.
                           drag(kWokHome, {440, 600}) + "node wok\n");
    ASSERT_EQ(out.size(), 4u);
    const double midX = out[0]["x"], midY = out[0]["y"];
    EXPECT_GT(midX, kWokHome.x);
    EXPECT_LT(midY, kWokHome.y);
    EXPECT_EQ(out[1]["x"], kWokHome.x);
    EXPECT_EQ(out[1]["y"], kWokHome.y);
    EXPECT_EQ(out[2]["x"], kFoodHome.x);
    EXPECT_EQ(out[2]["y"], kFoodHome.y);
    EXPECT_EQ(out[3]["actions"], 1);  // it was lifted and dropped: going home again
    EXPECT_GT(out[3]["y"].get<double>(), kWokHome.y + 100);
}

TEST_F(SceneTuangWajanTest, AFewUnitsOfOverlapWithTheBowlHitAnAirGapMisses) {
    // The wok is 330 × 230, the bowl 230 × 130: their boxes meet when the
    // wok's centre is 280 across from the bowl's.
    struct Case {
        Vec2 dropAt;
        bool hit;
    } cases[] = {
        {{kBowl.x + 278, kBowl.y}, true},   // 2 units over the bowl's right edge
        {{kBowl.x + 282, kBowl.y}, false},  // 2 units short
        {{kBowl.x, kBowl.y + 178}, true},   // 2 units over its top
        {{kBowl.x, kBowl.y + 182}, false},
    };
    for (const Case& c : cases) {
        auto out = wok({}, drag(kWokHome, c.dropAt) + "node wok\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["tag"] == SceneTuangWajan::kServedTag, c.hit)
            << c.dropAt.x << ", " << c.dropAt.y;
        game::tearDown();
        logLines.clear();
    }
}
