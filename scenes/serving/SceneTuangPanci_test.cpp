// The pot serving scene end to end: its pictures, the food bobbing in the
// boiling water, caught only while it moves, and the drop into the bowl with
// its sound at once. The glide back after a miss is in ServingScenes_test.cpp.

#include "scenes/serving/SceneTuangPanci.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/node/Sprite.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

// Written out apart from the scene's own numbers, so moving the food or the bowl there makes these
// tests fail.
const Vec2 kFoodStart{400, 550};
const Vec2 kBowl{165, 147};

class SceneTuangPanciTest : public testing_support::ServingTest {
  protected:
    // Serves the pot scene for a ticket and returns one JSON object for each "node" or "dump" line
    // of the script, in script order; the other lines add none, so the indexes below count only
    // those two.
    std::vector<json> pot(const Ticket& t, const std::string& script) {
        return serve("SceneTuangPanci", t, script);
    }
};

}  // namespace

TEST_F(SceneTuangPanciTest, ShowsThePotTheBowlTheFoodAndNineBubblesOverIt) {
    // bahan picks the word in the food picture, isChop its number (2 when chopped, else 1) and
    // jenisPet the bowl.
    struct Case {
        Ticket ticket;
        const char* bowl;
        const char* food;
    } cases[] = {
        {{.bahan = 0, .jenisPet = 0, .isChop = false},
         "gfx/Wadah1.png",
         "gfx/SceneTuangPanci/Ikan1.png"},
        {{.bahan = 2, .jenisPet = 1, .isChop = true},
         "gfx/Wadah2.png",
         "gfx/SceneTuangPanci/Udang2.png"},
        {{.bahan = 3, .jenisPet = 1, .isChop = false},
         "gfx/Wadah2.png",
         "gfx/SceneTuangPanci/Tulang1.png"},
    };
    // The scales can be compared exactly because 0.5 and 1 have exact binary values.
    const float bubbles[9][3] = {{386, 579, 1},   {404, 555, 0.5}, {406, 574, 1},
                                 {427, 558, 0.5}, {404, 595, 1},   {423, 567, 0.5},
                                 {420, 555, 0.5}, {395, 588, 0.5}, {386, 593, 0.5}};
    for (const Case& c : cases) {
        std::string script = "node background\nnode stove\nnode pot\nnode bowl\nnode food\n";
        for (int i = 1; i <= 9; ++i) script += "node bubble" + std::to_string(i) + "\n";
        auto out = pot(c.ticket, script);
        ASSERT_EQ(out.size(), 14u);
        EXPECT_EQ(out[0]["picture"], "gfx/BG9.jpg");
        EXPECT_EQ(out[1]["picture"], "gfx/SceneTuangPanci/Kompor.png");
        EXPECT_EQ(out[1]["x"], 374);
        EXPECT_EQ(out[2]["picture"], "gfx/SceneTuangPanci/Panci.png");
        EXPECT_EQ(out[2]["x"], 410);
        EXPECT_EQ(out[2]["y"], 558);
        EXPECT_EQ(out[3]["picture"], c.bowl);
        EXPECT_EQ(out[3]["y"], kBowl.y);
        EXPECT_EQ(out[4]["picture"], c.food);
        EXPECT_EQ(out[4]["x"], kFoodStart.x);
        EXPECT_EQ(out[4]["y"], kFoodStart.y);
        EXPECT_EQ(out[4]["actions"], 1);  // bobbing from the start
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(out[5 + i]["picture"], "gfx/SceneTuangPanci/PanciAirMendidih.png");
            EXPECT_EQ(out[5 + i]["x"], bubbles[i][0]) << i;
            EXPECT_EQ(out[5 + i]["y"], bubbles[i][1]) << i;
            EXPECT_EQ(out[5 + i]["scale_x"], bubbles[i][2]) << i;
            EXPECT_EQ(out[5 + i]["actions"], 0);
        }
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangPanciTest, TheFoodBobsInThreeTurningHopsAndIsBackAfterEighteenSeconds) {
    auto out = pot({}, "wait 3\nnode food\nwait 9\nnode food\nwait 6\nnode food\n");
    ASSERT_EQ(out.size(), 3u);
    // The waits of 3, 9 and 6 s end where the hops end. From (400, 550) the steps (25, 25), (25,
    // -50) and (-50, 25) give the three places, and the turns 180, 540 and 360 add up without
    // wrapping at 360.
    struct Stop {
        Vec2 at;
        double turned;
    } stops[] = {{{425, 575}, 180}, {{450, 525}, 720}, {{400, 550}, 1080}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i]["x"].get<double>(), stops[i].at.x, 0.01) << i;
        EXPECT_NEAR(out[i]["y"].get<double>(), stops[i].at.y, 0.01) << i;
        EXPECT_NEAR(out[i]["rotation"].get<double>(), stops[i].turned, 0.01) << i;
        EXPECT_EQ(out[i]["actions"], 1);
    }
}

TEST_F(SceneTuangPanciTest, FoodIsCaughtOnlyWhileItMoves) {
    // Bobbing: caught; it stops bobbing and follows the finger.
    auto out = pot({}, "wait 0.5\ndown " + at(kFoodStart.x, kFoodStart.y) +
                           "\nframes 1\nnode food\nmove " + at(300, 700) +
                           "\nframes 1\nnode food\nnode hint\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["actions"], 0);
    // After half a second the food has bobbed a little away from kFoodStart, so the place where it
    // was caught is read back rather than assumed. It keeps its distance from the finger: a finger
    // going from (400, 550) to (300, 700) moves it by (-100, 150).
    const double grabbedX = out[0]["x"], grabbedY = out[0]["y"];
    EXPECT_NEAR(out[1]["x"].get<double>(), grabbedX + (300 - kFoodStart.x), 0.01);
    EXPECT_NEAR(out[1]["y"].get<double>(), grabbedY + (700 - kFoodStart.y), 0.01);
    EXPECT_EQ(out[2]["visible"], false);
    game::tearDown();

    // Standing still (its bobbing stopped from outside): not caught.
    out = run(
        "wait 0.5\ndown " + at(kFoodStart.x, kFoodStart.y) + "\nframes 1\nmove " + at(300, 700) +
            "\nframes 1\nup " + at(300, 700) + "\nframes 1\nnode food\nnode hint\n",
        [] {
            CustomVar::selectedBahan = 0;
            engine::Scene* s = scenes::create("SceneTuangPanci");
            auto* layer = static_cast<SceneTuangPanci*>(s->getChildByTag(1));
            // Stops the bob at 0.25 s, before the touch at 0.5 s, so the food has no running
            // action when mayStartDrag is asked. It is then only about 10 above its start, well
            // under the 620 checked below; had it been caught, the finger's rise of 150 would have
            // taken it past that.
            layer->scheduleOnce([layer](float) { layer->food->stopAllActions(); }, 0.25f, "still");
            return s;
        });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(out[0]["y"].get<double>(), 620);  // nowhere near the finger at 700
    EXPECT_EQ(out[0]["actions"], 0);
    EXPECT_EQ(out[1]["visible"], true);  // the hand went on
    EXPECT_EQ(out[1]["actions"], 1);
    game::tearDown();

    // Gliding back after a miss: caught again on the way.
    out = pot({}, drag(kFoodStart, {560, 150}) + "wait 0.2\nnode food\ndown " + at(520, 300) +
                      "\nframes 1\nmove " + at(520, 700) + "\nframes 1\nnode food\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["actions"], 1);
    EXPECT_EQ(out[1]["actions"], 0);
    // No frame passes between reading out[0] and the touch, so the food is caught where it was
    // read, and the finger's way from 300 to 700 shows up as a rise of 400.
    EXPECT_NEAR(out[1]["y"].get<double>(), out[0]["y"].get<double>() + 400, 0.01);
}

TEST_F(SceneTuangPanciTest, ADropPutsTheFoodInTheBowlWithTheSoundAtOnceAndItStays) {
    auto out = pot({}, "wait 0.3\n" + drag(kFoodStart, {200, 200}) +
                           "dump\nnode food\nwait 0.5\nnode food\ndump\n"
                           // Served: cannot be caught again.
                           + drag({165, 172}, {500, 600}) + "node food\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[1]["tag"], SceneTuangPanci::kServedTag);
    // The one action is the half-second glide into the bowl; the bob ended when the drag began.
    EXPECT_EQ(out[1]["actions"], 1);
    EXPECT_EQ(out[2]["x"], kBowl.x);
    EXPECT_EQ(out[2]["y"], kBowl.y + 25);
    EXPECT_EQ(out[2]["actions"], 0);  // no more bobbing
    // The sound belongs to the moment of the drop: the food reaching its place in the bowl must
    // not play it again.
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/jatuh"), 0);
    // The last drag begins right on the resting food, at (165, 172). With its glide over and the
    // served tag on it, mayStartDrag refuses on both counts, and the food stays put.
    EXPECT_EQ(out[4]["x"], kBowl.x);
    EXPECT_EQ(out[4]["y"], kBowl.y + 25);
}
