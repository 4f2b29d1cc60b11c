// What every serving scene shares, end to end through the script driver on
// the wok and the pot: the opening, the hit path, the Next reveal, Back
// clearing the ingredient, Next keeping the ticket, and the way each
// destination is found by class name. The miss, scene by scene, is in
// ServingScenes_test.cpp.

#include "scenes/serving/ServingBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "scenes/SceneRegistry.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

// The two scenes the frame is tried on: where the item is grabbed (its
// place at the start, in layer points), the bowl, a place well away from the
// bowl, and the scene's wait before the Next button slides.
struct Member {
    const char* scene;
    const char* station;
    const char* item;
    Vec2 grab;
    float nextDelay;
};
const Member kMembers[] = {
    {"SceneTuangWajan", "SceneMasakWajan", "wok", {440, 450}, 1.0f},
    {"SceneTuangPanci", "SceneMasakPanci", "food", {400, 550}, 0.0f},
};
const Vec2 kOnTheBowl{200, 200};
const Vec2 kAwayFromTheBowl{560, 150};
constexpr float kNextPlace = 589;
constexpr float kNextWaiting = 789;

class ServingBaseTest : public testing_support::ServingTest {};

}  // namespace

TEST(ServingRoutes, EveryDestinationIsARegisteredScene) {
    std::vector<std::string> named = {ServingBase::kFeedingScene};
    for (const ServingBase::Route& r : ServingBase::routes()) {
        named.push_back(r.serving);
        named.push_back(r.station);
        EXPECT_STREQ(ServingBase::stationOf(r.serving), r.station);
    }
    EXPECT_EQ(ServingBase::routes().size(), 7u);
    for (const std::string& name : named) EXPECT_TRUE(scenes::exists(name)) << name;
    EXPECT_STREQ(ServingBase::stationOf("SceneTuangWajan"), "SceneMasakWajan");
    EXPECT_STREQ(ServingBase::stationOf("SceneTuangPanci"), "SceneMasakPanci");
    EXPECT_STREQ(ServingBase::stationOf("SceneTuangBlender"), "SceneMasakBlender");
    EXPECT_EQ(ServingBase::stationOf("SceneMenu"), nullptr);
}

TEST_F(ServingBaseTest, OpensAtOnceButtonsGrowNextWaitsOffTheScreenTheHandLoops) {
    for (const Member& m : kMembers) {
        auto out = serve(m.scene, {},
                         "dump\nnode buttonBack\nnode buttonNext\nnode hint\n"
                         "wait 0.5\nnode buttonBack\nnode buttonNext\nnode hint\n"
                         "wait 0.55\nnode hint\nwait 0.1\nnode hint\n");
        ASSERT_EQ(out.size(), 9u) << m.scene;
        EXPECT_EQ(out[0]["scene"], m.scene);
        EXPECT_EQ(out[0]["frozen"], false);  // takes input while the buttons grow
        EXPECT_EQ(countHostCalls(out[0], "logEvent"), 1);
        EXPECT_EQ(out[0]["host"][0]["arg"], m.scene);
        EXPECT_EQ(out[1]["scale_x"], 0);
        EXPECT_EQ(out[1]["x"], 51);
        EXPECT_EQ(out[1]["y"], 801 + kJarakY);
        EXPECT_EQ(out[1]["picture"], "gfx/ButtonBack1.png");
        EXPECT_EQ(out[2]["scale_x"], 0);
        EXPECT_EQ(out[2]["x"], kNextWaiting);
        EXPECT_EQ(out[2]["picture"], "gfx/ButtonNext1.png");
        EXPECT_EQ(out[3]["x"], 256);
        EXPECT_EQ(out[3]["y"], 423);
        EXPECT_EQ(out[3]["rotation"], -75);
        EXPECT_EQ(out[3]["visible"], true);
        EXPECT_EQ(out[3]["picture"], "gfx/SceneMasakBlender/PetunjukPerintah.png");
        EXPECT_EQ(out[4]["scale_x"], 1);
        EXPECT_EQ(out[5]["scale_x"], 1);
        EXPECT_EQ(out[5]["x"], kNextWaiting);
        // Half way along its step of (−100, −300) in 1 s.
        EXPECT_NEAR(out[6]["x"].get<double>(), 206, 0.01);
        EXPECT_NEAR(out[6]["y"].get<double>(), 273, 0.01);
        EXPECT_EQ(out[7]["visible"], false);  // hidden on the way back
        EXPECT_EQ(out[8]["visible"], true);   // and from the start again
        EXPECT_NEAR(out[8]["x"].get<double>(), 256 - 100 * (0.05 / 1.0), 0.5);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ServingBaseTest, ADropOnTheBowlServesTheItemAndRevealsNextAfterTheScenesDelay) {
    for (const Member& m : kMembers) {
        const std::string item = std::string("node ") + m.item + "\n";
        const double beforeSlide = std::max(0.0, m.nextDelay - 0.1);
        auto out = serve(m.scene, {},
                         "wait 0.5\n" + drag(m.grab, kOnTheBowl) + "node hint\n" + item +
                             "node buttonNext\nwait " + std::to_string(beforeSlide) +
                             "\nnode buttonNext\nwait " +
                             std::to_string(m.nextDelay - beforeSlide + 0.25) +
                             "\nnode buttonNext\nwait 0.3\nnode buttonNext\nwait 0.25\n"
                             "node buttonNext\n");
        ASSERT_EQ(out.size(), 7u) << m.scene;
        EXPECT_EQ(out[0]["visible"], false);  // the hand went when the drag began
        EXPECT_EQ(out[0]["actions"], 0);
        EXPECT_EQ(out[1]["tag"], ServingBase::kServedTag);
        EXPECT_EQ(out[2]["tag"], ServingBase::kServedTag);
        if (m.nextDelay > 0) {
            EXPECT_EQ(out[3]["x"], kNextWaiting) << m.scene;
        }
        // A quarter of a second into its half-second slide.
        const double sliding = out[4]["x"];
        EXPECT_LT(sliding, kNextWaiting - 50) << m.scene;
        EXPECT_GT(sliding, kNextPlace + 50) << m.scene;
        EXPECT_EQ(out[5]["x"], kNextPlace);
        // Pulsing between 1 and 1.1.
        const double s1 = out[5]["scale_x"], s2 = out[6]["scale_x"];
        EXPECT_NE(s1, s2);
        EXPECT_GE(std::min(s1, s2), 1.0);
        EXPECT_LE(std::max(s1, s2), 1.1);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ServingBaseTest, BackAndTheBackKeyClearTheIngredientAndReturnToTheStation) {
    struct Way {
        const char* name;
        std::string press;
    };
    const Way ways[] = {{"button", "tap " + backButton() + "\n"}, {"key", "key back\n"}};
    for (const Member& m : kMembers) {
        for (const Way& w : ways) {
            // Also while the drop plays: nothing is frozen then.
            for (bool duringDrop : {false, true}) {
                const Ticket t{.bahan = 4, .jenisPet = 1, .isChop = true, .isFried = true};
                auto out = serve(m.scene, t,
                                 std::string(duringDrop ? drag(m.grab, kOnTheBowl) : "") +
                                     "wait 0.1\n" + w.press + "frames 1\ndump\nwait 0.6\ndump\n");
                ASSERT_EQ(out.size(), 2u) << m.scene << " " << w.name;
                const json& left = out[0];
                EXPECT_EQ(left["ticket"]["selectedBahan"], -1) << m.scene << " " << w.name;
                EXPECT_EQ(left["ticket"]["isChop"], true);  // nothing else changes
                EXPECT_EQ(left["ticket"]["isFried"], true);
                EXPECT_EQ(left["ticket"]["jenisPet"], 1);
                EXPECT_EQ(left["ticket"]["selectedAlat"], 1);
                EXPECT_EQ(left["transition"], true);
                EXPECT_EQ(countSounds(left, "stop_all"), 1);
                EXPECT_EQ(countSounds(left, "effect", "sfx/touch"), 1);
                EXPECT_EQ(out[1]["scene"], m.station);
                EXPECT_EQ(out[1]["transition"], false);
                game::tearDown();
                logLines.clear();
            }
        }
    }
}

TEST_F(ServingBaseTest, NextIsOutOfReachUntilAHitThenOpensFeedingWithTheTicketUnchanged) {
    for (const Member& m : kMembers) {
        const Ticket t{.bahan = 6, .jenisPet = 0, .isChop = false, .isFried = true, .alat = 2};
        auto out = serve(m.scene, t,
                         "wait 0.5\ntap " + nextButton() + "\ndump\n" + drag(m.grab, kOnTheBowl) +
                             "wait " + std::to_string(m.nextDelay + 0.6) + "\ntap " + nextButton() +
                             "\ndump\nwait 0.6\ndump\n");
        ASSERT_EQ(out.size(), 3u) << m.scene;
        // Before the hit the tap at Next's place lands on the scene: nothing.
        EXPECT_EQ(out[0]["scene"], m.scene);
        EXPECT_EQ(out[0]["transition"], false);
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);
        EXPECT_EQ(out[1]["transition"], true);
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1);
        EXPECT_EQ(out[2]["scene"], "SceneMakan");
        const json& ticket = out[2]["ticket"];
        EXPECT_EQ(ticket["selectedBahan"], 6);
        EXPECT_EQ(ticket["selectedAlat"], 2);
        EXPECT_EQ(ticket["isFried"], true);
        EXPECT_EQ(ticket["isChop"], false);
        EXPECT_EQ(ticket["jenisPet"], 0);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ServingBaseTest, ADestinationNotBuiltYetIsLoggedAndTheSceneStaysFrozenInPlace) {
    for (const Member& m : kMembers) {
        unbuilt(ServingBase::kFeedingScene);
        auto out = serve(m.scene, {},
                         drag(m.grab, kOnTheBowl) + "wait " + std::to_string(m.nextDelay + 0.6) +
                             "\ntap " + nextButton() + "\ndump\nkey back\ndump\n");
        ASSERT_EQ(out.size(), 2u) << m.scene;
        EXPECT_TRUE(logged("SceneMakan is not built yet")) << m.scene;
        EXPECT_EQ(out[0]["scene"], m.scene);
        EXPECT_EQ(out[0]["frozen"], true);
        EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 0);  // Next keeps it
        // Frozen: the back key does nothing now.
        EXPECT_EQ(out[1]["scene"], m.scene);
        EXPECT_EQ(out[1]["ticket"]["selectedBahan"], 0);
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 0);
        EXPECT_EQ(out[1]["transition"], false);
        game::tearDown();
        logLines.clear();
    }
    for (const Member& m : kMembers) {
        unbuilt(m.station);
        const std::string item = std::string("node ") + m.item + "\n";
        auto out =
            serve(m.scene, {},
                  "key back\ndump\n" + drag(m.grab, kAwayFromTheBowl) + item + "key back\ndump\n");
        ASSERT_EQ(out.size(), 3u) << m.scene;
        EXPECT_TRUE(logged(std::string(m.station) + " is not built yet")) << m.scene;
        EXPECT_EQ(out[0]["scene"], m.scene);
        EXPECT_EQ(out[0]["frozen"], true);
        EXPECT_EQ(out[0]["ticket"]["selectedBahan"], -1);
        // No drag starts while frozen: the item is nowhere near the finger.
        EXPECT_LT(out[1]["x"].get<double>(), 460) << m.scene;
        EXPECT_NE(out[1]["tag"], ServingBase::kServedTag);
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/touch"), 0);
        EXPECT_EQ(out[2]["frozen"], true);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ServingBaseTest, DuringTheDropTheItemCannotBeTakenAgainThoughNothingIsFrozen) {
    // Where each item is half a second after the drop: the wok over the bowl
    // to tip, the pot's food in the bowl.
    const Vec2 halfASecondOn[] = {{165 + 100, 146 - 100}, {165, 147 + 25}};
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        const Member& m = kMembers[i];
        const std::string item = std::string("node ") + m.item + "\n";
        // 0.2 s into the drop a finger goes down on the item (on its way from
        // the drop point) and drags far away; 0.5 s after the drop it is
        // where the drop animation has put it.
        auto out = serve(m.scene, {},
                         drag(m.grab, kOnTheBowl) + "wait 0.183\ndown " + at(210, 180) +
                             "\nframes 1\nmove " + at(600, 700) + "\nframes 1\nup " + at(600, 700) +
                             "\nwait 0.267\n" + item + "node hint\ndump\n");
        ASSERT_EQ(out.size(), 3u) << m.scene;
        EXPECT_NEAR(out[0]["x"].get<double>(), halfASecondOn[i].x, 0.01) << m.scene;
        EXPECT_NEAR(out[0]["y"].get<double>(), halfASecondOn[i].y, 0.01) << m.scene;
        EXPECT_EQ(out[1]["visible"], false);  // no miss: the hand stays away
        EXPECT_EQ(out[2]["frozen"], false);
        game::tearDown();
        logLines.clear();
    }
}
