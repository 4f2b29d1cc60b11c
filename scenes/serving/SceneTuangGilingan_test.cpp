// The grinder serving scene end to end: the invisible carrier holding the
// catch bowl and its food where they were placed, a drag from the first
// frame, the tip over the pet's bowl with the food sliding out and its
// sound, the copy in the pet's bowl, and the shadow coming back after the
// pour. A miss, and Back while the bowl is still tipped, are in
// ServingScenes_test.cpp.

#include "scenes/serving/SceneTuangGilingan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

const Vec2 kHome{485, 212};
const Vec2 kOnTheBowl{220, 220};

class SceneTuangGilinganTest : public testing_support::ServingTest {
  protected:
    std::vector<json> grinder(const Ticket& t, const std::string& script) {
        return serve("SceneTuangGilingan", t, script);
    }
};

// The centre of a node's box on the screen.
Vec2 centre(const json& node) {
    const auto& b = node["box"];
    return {b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
}

}  // namespace

TEST_F(SceneTuangGilinganTest, TheCatchBowlRidesOnAnInvisibleCopyOfItsFront) {
    struct Case {
        Ticket ticket;
        const char* bowl;
        const char* food;
    } cases[] = {
        {{.bahan = 1, .jenisPet = 0, .isFried = false},
         "gfx/Wadah1Depan.png",
         "gfx/BahanTuang/Cumi1.png"},
        {{.bahan = 5, .jenisPet = 1, .isFried = true},
         "gfx/Wadah2Depan.png",
         "gfx/BahanTuang/Sosis2.png"},
    };
    for (const Case& c : cases) {
        auto out = grinder(c.ticket,
                           "node table\nnode bowlBack\nnode bowlFood\nnode bowlFront\nnode shadow\n"
                           "node carrier\nnode vesselBack\nnode vesselFood\nnode vesselFront\n"
                           "node hint\n");
        ASSERT_EQ(out.size(), 10u);
        EXPECT_EQ(out[0]["y"], 39);
        EXPECT_EQ(out[1]["x"], 175);
        EXPECT_EQ(out[1]["y"], 191);
        EXPECT_EQ(out[2]["picture"], c.food);
        EXPECT_EQ(out[2]["visible"], false);
        EXPECT_EQ(out[2]["y"], 215);
        EXPECT_EQ(out[2]["rotation"], 0);
        EXPECT_EQ(out[3]["picture"], c.bowl);
        EXPECT_EQ(out[4]["picture"], "gfx/Wadah2Bayangan.png");
        EXPECT_EQ(out[4]["x"], 483);
        EXPECT_EQ(out[4]["y"], 147);
        EXPECT_EQ(out[5]["picture"], "gfx/SceneTuangGilingan/Wadah3Depan.png");
        EXPECT_EQ(out[5]["opacity"], 0);
        EXPECT_EQ(out[5]["x"], kHome.x);
        EXPECT_EQ(out[5]["y"], kHome.y);
        // The three it carries stay where they were placed, and show.
        EXPECT_EQ(out[6]["picture"], "gfx/SceneTuangGilingan/Wadah3Belakang.png");
        EXPECT_EQ(centre(out[6]), (Vec2{485, 283 + kJarakY}));
        EXPECT_EQ(out[7]["picture"], c.food);
        EXPECT_EQ(centre(out[7]), (Vec2{487, 249 + kJarakY}));
        EXPECT_EQ(centre(out[8]), (Vec2{485, 212 + kJarakY}));
        for (int i = 6; i <= 8; ++i) {
            EXPECT_EQ(out[i]["opacity"], 255);
            EXPECT_EQ(out[i]["visible"], true);
        }
        EXPECT_EQ(out[9]["x"], 400);
        EXPECT_EQ(out[9]["y"], 200);
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(SceneTuangGilinganTest, ThePourTipsTheFoodInAndTheShadowComesBackWithTheBowl) {
    auto out = grinder(
        {}, "frames 1\n" + drag(kHome, kOnTheBowl) +
                "node shadow\nnode carrier\n"
                "wait 0.5\nnode carrier\n"                            // 0.5 s: over the bowl
                "wait 0.45\ndump\nnode vesselFood\nwait 0.1\ndump\n"  // 0.95, 1.05 s
                "wait 0.4\nnode bowlFood\nwait 0.1\nnode bowlFood\nnode vesselFood\n"  // 1.45, 1.55
                "wait 0.8\nnode shadow\nnode buttonNext\nnode carrier\n"               // 2.35 s
                "wait 0.2\nnode shadow\nnode buttonNext\nnode carrier\n");             // 2.55 s
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(out[0]["visible"], false);
    EXPECT_EQ(out[1]["tag"], 100);
    // Over the pet's bowl back, (175, 191) + (100, 200).
    EXPECT_NEAR(out[2]["x"].get<double>(), 275, 0.01);
    EXPECT_NEAR(out[2]["y"].get<double>(), 391, 0.01);
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/jatuh"), 0);
    EXPECT_EQ(out[3]["frozen"], false);
    EXPECT_GT(out[4]["rotation"].get<double>(), 45);  // sliding out
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/jatuh"), 1);
    EXPECT_EQ(out[6]["visible"], false);
    EXPECT_EQ(out[7]["visible"], true);
    EXPECT_EQ(out[8]["visible"], false);  // out of the catch bowl
    EXPECT_EQ(out[9]["visible"], false);
    EXPECT_GT(out[10]["x"].get<double>(), 589);
    EXPECT_GT(out[11]["x"].get<double>(), 300);  // on its way home
    EXPECT_LT(out[11]["x"].get<double>(), kHome.x);
    EXPECT_EQ(out[12]["visible"], true);
    EXPECT_EQ(out[13]["x"], 589);
    EXPECT_EQ(out[14]["x"], kHome.x);
    EXPECT_EQ(out[14]["y"], kHome.y);
    EXPECT_EQ(out[14]["rotation"], 0);
}

TEST_F(SceneTuangGilinganTest, TheFrontOfThePetsBowlIsTheTarget) {
    // The carrier is 240 × 140; the pet's bowl front spans x 60 to 290.
    struct Case {
        float x;
        bool hit;
    } cases[] = {{290 + 120 - 1, true}, {290 + 120 + 1, false}};
    for (const Case& c : cases) {
        auto out = grinder({}, drag(kHome, {c.x, 191}) + "node carrier\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["tag"] == 100, c.hit) << c.x;
        game::tearDown();
        logLines.clear();
    }
}
