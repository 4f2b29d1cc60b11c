// Grater serving end to end through the script driver: the catch bowl and
// the pet's bowl in place, the drag that may start at once, a hit on the
// bowl's front half (a few units of overlap count), the tip with the food
// sliding out and its sound, the copy in the bowl, the vessel and its shadow
// coming home, and Next. A miss, and Back while the vessel is still tipped,
// are in ServingScenes_test.cpp. Points are layer points; the layer is
// raised by jarakY.

#include "scenes/serving/SceneTuangParutan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

const std::string kServing = "SceneTuangParutan";
const Vec2 kHome{480, 198};
// Where the carrier tips: the bowl back (175, 177) + (100, 200).
const Vec2 kTipAt{275, 377};
// The carrier (240 wide) over the bowl front (230 wide, x 60 to 290).
const Vec2 kOnTheBowl{300, 198};
const Vec2 kAway{480, 500};

class SceneTuangParutanTest : public testing_support::ServingTest {
  protected:
    std::vector<json> serveGrated(const std::string& script, const Ticket& ticket = {}) {
        return serve(kServing, ticket, script);
    }
    static std::string wait(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }
    // The centre of a node's screen box, back in layer points.
    static Vec2 centre(const json& node) {
        const auto& b = node["box"];
        return {b[0].get<float>() + b[2].get<float>() / 2,
                b[1].get<float>() + b[3].get<float>() / 2 - kJarakY};
    }
};

}  // namespace

TEST_F(SceneTuangParutanTest, TheCatchBowlWithItsFoodStandsOnTheTableBesideThePetsBowl) {
    struct Case {
        int jenisPet;
        bool fried;
        const char* bowl;
        const char* food;
    } cases[] = {{0, false, "gfx/Wadah1", "gfx/BahanTuang/Ikan1.png"},
                 {1, true, "gfx/Wadah2", "gfx/BahanTuang/Ikan2.png"}};
    for (const Case& c : cases) {
        auto out = serveGrated(
            "frames 1\nnode background\nnode table\nnode bowlBack\nnode bowlFood\n"
            "node bowlFront\nnode shadow\nnode carrier\nnode vesselBack\nnode vesselFood\n"
            "node vesselFront\nnode hint\ndump\n",
            {.bahan = 0, .jenisPet = c.jenisPet, .isFried = c.fried, .alat = 4});
        ASSERT_EQ(out.size(), 12u);
        const struct {
            std::string picture;
            Vec2 at;
        } parts[] = {
            {"gfx/BG1.jpg", {320, 426}},
            {"gfx/Meja.png", {320, 67}},
            {std::string(c.bowl) + "Belakang.png", {175, 177}},
            {c.food, {175, 200}},
            {std::string(c.bowl) + "Depan.png", {175, 177}},
            {"gfx/Wadah2Bayangan.png", {483, 132}},
            {"gfx/SceneTuangParutan/Wadah3Depan.png", {480, 198}},
            {"gfx/SceneTuangParutan/Wadah3Belakang.png", {482, 270}},
            {c.food, {486, 236}},
            {"gfx/SceneTuangParutan/Wadah3Depan.png", {480, 198}},
            {"gfx/SceneMasakBlender/PetunjukPerintah.png", {400, 173}},
        };
        for (size_t i = 0; i < std::size(parts); ++i) {
            EXPECT_EQ(out[i]["picture"], parts[i].picture) << i;
            const Vec2 at = centre(out[i]);
            // The hand has made one frame of its step to the left.
            EXPECT_NEAR(at.x, parts[i].at.x, i == 10 ? 4 : 0.5) << parts[i].picture;
            EXPECT_NEAR(at.y, parts[i].at.y, 0.5) << parts[i].picture;
        }
        EXPECT_EQ(out[3]["visible"], false);  // the bowl's food waits hidden
        EXPECT_EQ(out[6]["opacity"], 0);      // the carrier is invisible
        EXPECT_EQ(out[7]["opacity"], 255);
        EXPECT_EQ(out[10]["actions"], 1);
        EXPECT_EQ(out[11]["frozen"], false);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangParutanTest, AHitTipsTheFoodIntoTheBowlAndEverythingComesHomeOnTime) {
    // At once: nothing is frozen at the opening.
    auto out = serveGrated(drag(kHome, kOnTheBowl, 0.3f) + "node shadow\n" + wait(0.25) +
                           "node carrier\n" + wait(0.25) + "node carrier\n" + wait(0.25) +
                           "node carrier\nnode vesselFood\n" + wait(0.2) + "dump\n" + wait(0.1) +
                           "dump\n" + wait(0.2) + "node carrier\nnode bowlFood\nnode vesselFood\n" +
                           wait(0.3) + "node bowlFood\nnode vesselFood\nnode buttonNext\n" +
                           wait(0.4) + "node carrier\nnode buttonNext\nnode shadow\n" + wait(0.6) +
                           "node carrier\nnode shadow\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 19u);
    EXPECT_EQ(out[0]["visible"], false);  // the shadow went with the lift
    // Half way to the tipping place (within a frame: the drop comes with the
    // last frame of the drag).
    const Vec2 mid = (kOnTheBowl + kTipAt) * 0.5f;
    EXPECT_NEAR(out[1]["x"].get<double>(), mid.x, 6.5);
    EXPECT_NEAR(out[1]["y"].get<double>(), mid.y, 6.5);
    EXPECT_EQ(out[1]["tag"], 100);
    EXPECT_NEAR(out[2]["x"].get<double>(), kTipAt.x, 0.01);
    EXPECT_NEAR(out[2]["y"].get<double>(), kTipAt.y, 0.01);
    // Tipping over the bowl; the food slides in the tipped vessel.
    EXPECT_NEAR(out[3]["rotation"].get<double>(), -52.5, 4);
    EXPECT_NEAR(out[4]["rotation"].get<double>(), 30, 2.5);
    EXPECT_NEAR(out[4]["x"].get<double>(), 486 - 480 + 120 - 12.5, 1.5);  // in the carrier
    // The sound comes once the food has slid its first step, at 1 s.
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/jatuh"), 0);
    EXPECT_EQ(countSounds(out[6], "effect", "sfx/jatuh"), 1);
    // At 1.25 s: fully tipped; the copy is not in the bowl yet.
    EXPECT_NEAR(out[7]["rotation"].get<double>(), -105, 0.01);
    EXPECT_EQ(out[8]["visible"], false);
    EXPECT_EQ(out[9]["visible"], true);
    // At 1.55 s the food has left the vessel and lies in the bowl.
    EXPECT_EQ(out[10]["visible"], true);
    EXPECT_EQ(out[11]["visible"], false);
    EXPECT_EQ(out[12]["x"], 789);  // Next still waits
    // At 1.95 s: on the way home, the shadow still away, Next just starting.
    EXPECT_NE(out[13]["x"], kHome.x);
    EXPECT_EQ(out[15]["visible"], false);
    // At 2.55 s: home, the shadow back, Next in place.
    EXPECT_EQ(out[16]["x"], kHome.x);
    EXPECT_EQ(out[16]["y"], kHome.y);
    EXPECT_EQ(out[16]["rotation"], 0);
    EXPECT_EQ(out[17]["visible"], true);
    EXPECT_EQ(out[18]["x"], 589);
}

TEST_F(SceneTuangParutanTest, AServedVesselCannotBeLiftedAgain) {
    auto out = serveGrated(drag(kHome, kOnTheBowl) + wait(3) + "dump\n" + drag(kHome, kAway) +
                           "node carrier\nnode shadow\nnode hint\ndump\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(out[1]["x"], kHome.x);
    EXPECT_EQ(out[1]["y"], kHome.y);
    EXPECT_EQ(out[2]["visible"], true);
    EXPECT_EQ(out[3]["visible"], false);  // no miss: the hand stays away
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/jatuh"), 0);
}

TEST_F(SceneTuangParutanTest, AFewUnitsOfOverlapWithTheBowlsFrontHalfCount) {
    // The carrier's left edge at 285 overlaps the bowl front (up to x 290);
    // at 295 it does not, though the finger is the same distance away.
    for (const auto& [x, hit] : {std::pair{405.0f, true}, std::pair{415.0f, false}}) {
        auto out = serveGrated(drag(kHome, {x, kHome.y}) + "node carrier\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["tag"] == 100, hit) << x;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangParutanTest, NextIsReachableOnlyOnceTheVesselIsHomeAndOpensFeeding) {
    const Ticket t{.bahan = 5, .jenisPet = 1, .isChop = true, .isFried = true, .alat = 4};
    auto out =
        serveGrated(drag(kHome, kOnTheBowl) + wait(1.9) + "tap " + nextButton() + "\ndump\n" +
                        wait(0.7) + "tap " + nextButton() + "\ndump\n" + wait(0.6) + "dump\n",
                    t);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["transition"], false);  // still off the screen
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);
    EXPECT_EQ(out[1]["transition"], true);
    EXPECT_EQ(out[2]["scene"], "SceneMakan");
    EXPECT_EQ(out[2]["ticket"]["selectedBahan"], 5);
    EXPECT_EQ(out[2]["ticket"]["selectedAlat"], 4);
}
