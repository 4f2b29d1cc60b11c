// The chopper serving scene end to end: its pictures by ticket, the lid
// that keeps the bowl out of reach for two seconds, the drop on the pet's
// bowl back (not its front), the tip with the food tumbling into the pet's
// bowl and its sound, and the shadow that goes for good. The miss, and Back
// while the bowl is still tipped, are in ServingScenes_test.cpp.

#include "scenes/serving/SceneTuangChopper.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

const Vec2 kHome{481, 267};
const Vec2 kOnTheBowl{200, 200};
const Vec2 kAway{560, 450};
// Once the lid is off.
const std::string kLidOff = "wait 2.05\n";

class SceneTuangChopperTest : public testing_support::ServingTest {
  protected:
    std::vector<json> chopper(const Ticket& t, const std::string& script) {
        return serve("SceneTuangChopper", t, script);
    }
};

}  // namespace

TEST_F(SceneTuangChopperTest, ShowsTheBowlOfThePetsKindAndTheFoodRawOrFried) {
    struct Case {
        Ticket ticket;
        const char* back;
        const char* front;
        const char* food;
    } cases[] = {
        {{.bahan = 0, .jenisPet = 0, .isFried = false},
         "gfx/Wadah1Belakang.png",
         "gfx/Wadah1Depan.png",
         "gfx/BahanTuang/Ikan1.png"},
        {{.bahan = 4, .jenisPet = 1, .isFried = true},
         "gfx/Wadah2Belakang.png",
         "gfx/Wadah2Depan.png",
         "gfx/BahanTuang/Daging2.png"},
    };
    for (const Case& c : cases) {
        auto out = chopper(c.ticket,
                           "node background\nnode table\nnode bowlBack\nnode bowlFood\n"
                           "node bowlFront\nnode shadow\nnode vesselBack\nnode vesselFood\n"
                           "node vesselFront\nnode lid\nnode pourMarkerBack\nnode pourMarkerFront\n"
                           "node hint\n");
        ASSERT_EQ(out.size(), 13u);
        EXPECT_EQ(out[0]["picture"], "gfx/BG1.jpg");
        EXPECT_EQ(out[1]["picture"], "gfx/Meja.png");
        EXPECT_EQ(out[1]["y"], 67);
        EXPECT_EQ(out[2]["picture"], c.back);
        EXPECT_EQ(out[2]["x"], 159);
        EXPECT_EQ(out[2]["y"], 177);
        EXPECT_EQ(out[3]["picture"], c.food);
        EXPECT_EQ(out[3]["visible"], false);
        EXPECT_EQ(out[3]["rotation"], -30);
        EXPECT_EQ(out[3]["y"], 315);
        EXPECT_EQ(out[4]["picture"], c.front);
        EXPECT_EQ(out[4]["x"], 161);
        EXPECT_EQ(out[5]["picture"], "gfx/SceneTuangChopper/ChopperBayangan.png");
        EXPECT_EQ(out[5]["visible"], true);
        EXPECT_EQ(out[6]["picture"], "gfx/SceneTuangChopper/ChopperBelakang.png");
        EXPECT_EQ(out[6]["x"], kHome.x);
        EXPECT_EQ(out[6]["y"], kHome.y);
        // Inside the vessel, where they were placed on the screen:
        // (480, 210) and (481, 250) in the layer, raised by jarakY.
        EXPECT_EQ(out[7]["picture"], c.food);
        EXPECT_EQ(out[7]["box"][0].get<double>() + out[7]["box"][2].get<double>() / 2, 480);
        EXPECT_EQ(out[7]["box"][1].get<double>() + out[7]["box"][3].get<double>() / 2,
                  210 + kJarakY);
        EXPECT_EQ(out[8]["picture"], "gfx/SceneTuangChopper/ChopperDepan.png");
        EXPECT_EQ(out[8]["box"][1].get<double>() + out[8]["box"][3].get<double>() / 2,
                  250 + kJarakY);
        EXPECT_EQ(out[9]["picture"], "gfx/SceneTuangChopper/ChopperAtas.png");
        EXPECT_EQ(out[9]["y"], 530);
        EXPECT_EQ(out[10]["visible"], false);
        EXPECT_EQ(out[10]["rotation"], -120);
        EXPECT_EQ(out[10]["x"], 293);
        EXPECT_EQ(out[11]["visible"], false);
        EXPECT_EQ(out[11]["rotation"], -120);
        EXPECT_EQ(out[12]["x"], 400);
        EXPECT_EQ(out[12]["y"], 333);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangChopperTest, TheLidClicksOffAndFliesAwayBeforeTheBowlCanBeTaken) {
    auto out = chopper({}, "wait 0.95\ndump\nwait 0.1\ndump\nnode lid\nwait 0.85\n" +
                               drag(kHome, kAway, 0.1) + "node vesselBack\ndump\nnode lid\n" +
                               drag(kHome, kAway, 0.1) + "node vesselBack\n");
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/klek"), 0);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/klek"), 1);
    EXPECT_GT(out[2]["y"].get<double>(), 530);  // jumping
    // At 1.9 s the bowl stays: nothing moves it yet.
    EXPECT_EQ(out[3]["x"], kHome.x);
    EXPECT_EQ(out[3]["y"], kHome.y);
    EXPECT_EQ(out[3]["actions"], 0);
    EXPECT_EQ(out[4]["frozen"], false);
    EXPECT_EQ(out[5]["x"], 482 + 800);
    EXPECT_EQ(out[5]["y"], 530);
    EXPECT_EQ(out[5]["rotation"], 180);
    // Now it is taken, dropped away from the bowl and on its way back.
    EXPECT_EQ(out[6]["actions"], 1);
    EXPECT_GT(out[6]["x"].get<double>(), kHome.x);
}

TEST_F(SceneTuangChopperTest, ThePourTipsTheFoodIntoTheBowlAndTheBowlComesHome) {
    auto out = chopper(
        {}, kLidOff + drag(kHome, kOnTheBowl) + "node shadow\nnode vesselBack\n" +
                "wait 0.5\nnode vesselBack\n"                   // 0.5 s: at the marker
                "wait 0.5\nnode vesselBack\nnode vesselFood\n"  // 1.0 s: tipped
                "wait 0.7\ndump\nwait 0.1\ndump\nnode vesselFood\nnode bowlFood\n"  // 1.7, 1.8 s
                "wait 0.6\nnode bowlFood\n"                                         // 2.4 s: landed
                "wait 0.9\nnode buttonNext\nnode vesselBack\n"                      // 3.3 s
                "wait 0.3\nnode buttonNext\nnode vesselBack\nnode shadow\nnode bowlFood\n");
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[0]["visible"], false);  // gone as soon as it was lifted
    EXPECT_EQ(out[1]["tag"], 100);
    EXPECT_NEAR(out[2]["x"].get<double>(), 293, 0.01);
    EXPECT_NEAR(out[2]["y"].get<double>(), 467, 0.01);
    EXPECT_NEAR(out[3]["rotation"].get<double>(), -120, 0.01);
    EXPECT_NEAR(out[4]["rotation"].get<double>(), 90, 0.01);  // turned out of the bowl
    EXPECT_EQ(out[4]["visible"], true);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/jatuh"), 0);
    EXPECT_EQ(out[5]["frozen"], false);  // nothing is frozen while it pours
    EXPECT_EQ(countSounds(out[6], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(out[7]["visible"], false);
    EXPECT_EQ(out[8]["visible"], true);
    EXPECT_NEAR(out[9]["x"].get<double>(), 160, 0.01);  // upright in the bowl
    EXPECT_NEAR(out[9]["y"].get<double>(), 215, 0.01);
    EXPECT_NEAR(out[9]["rotation"].get<double>(), 0, 0.01);
    EXPECT_GT(out[10]["x"].get<double>(), 589);  // Next still sliding
    EXPECT_GT(out[11]["actions"].get<int>(), 0);
    EXPECT_EQ(out[12]["x"], 589);
    EXPECT_EQ(out[13]["x"], kHome.x);
    EXPECT_EQ(out[13]["y"], kHome.y);
    EXPECT_EQ(out[13]["rotation"], 0);
    EXPECT_EQ(out[13]["actions"], 0);
    EXPECT_EQ(out[14]["visible"], false);  // the shadow does not come back
    EXPECT_EQ(out[15]["visible"], true);   // the food stays in the bowl
}

TEST_F(SceneTuangChopperTest, OnlyTheBowlsBackHalfCountsForTheDrop) {
    // The chopper's bowl is 240 wide; the pet's bowl back reaches x 274, its
    // front 2 further, to 276.
    struct Case {
        float x;
        bool hit;
    } cases[] = {{274 + 120 - 1, true}, {274 + 120 + 1, false}};
    for (const Case& c : cases) {
        auto out = chopper({}, kLidOff + drag(kHome, {c.x, 177}) + "node vesselBack\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["tag"] == 100, c.hit) << c.x;
        game::tearDown();
        logLines.clear();
    }
}
