// The grater and grinder serving scenes serve what their station made: the food in the
// catch bowl, and its copy in the pet's bowl after the pour, is a heap of
// the grater's shreds (fried shreds for fried food), not the heap of bits
// the chopper serves; food the grater has no shreds for keeps that heap.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/DrawnRows.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::drawnRows;
using testing_support::screenX;
using testing_support::screenY;
using testing_support::Ticket;

namespace {

class CatchBowlFoodTest : public testing_support::ServingTest {};

}  // namespace

TEST_F(CatchBowlFoodTest, TheFoodIsAHeapOfTheGratersShreds) {
    struct Case {
        Ticket ticket;
        const char* shred;  // the first shred's picture; null: no shreds
        const char* food;
    } cases[] = {
        {{.bahan = 0, .isFried = false},
         "gfx/SceneMasakParut/IkanParut1.png",
         "gfx/BahanTuang/Ikan1.png"},
        {{.bahan = 2, .isFried = true},
         "gfx/SceneMasakParut/UdangParut3.png",
         "gfx/BahanTuang/Udang2.png"},
        {{.bahan = 1, .isFried = false}, nullptr, "gfx/BahanTuang/Cumi1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        game::tearDown();  // each case in a fresh game
        std::filesystem::remove_all(dataDir);
        // The pour: on the pet's bowl, and 2 s for the food to land there.
        auto out =
            serve("SceneTuangParutan", c.ticket,
                  std::string("node vesselFood\nnode vesselFoodShred0\nnode vesselFoodShred13\n") +
                      drag({480, 198}, {220, 220}) + "wait 2\n" +
                      "node bowlFood\nnode bowlFoodShred0\nnode bowlFoodShred1\n");
        ASSERT_EQ(out.size(), 6u);
        EXPECT_EQ(out[0]["picture"], std::string(c.food));
        EXPECT_TRUE(out[3]["visible"]);
        if (!c.shred) {
            EXPECT_EQ(out[0]["opacity"], 255);
            EXPECT_EQ(out[3]["opacity"], 255);
            EXPECT_FALSE(out[1]["found"]);
            EXPECT_FALSE(out[4]["found"]);
            continue;
        }
        // The heap of bits stays unseen under the shreds.
        EXPECT_EQ(out[0]["opacity"], 0);
        EXPECT_EQ(out[3]["opacity"], 0);
        for (int i : {1, 2, 4, 5}) {
            ASSERT_TRUE(out[i]["found"]) << i;
            EXPECT_EQ(out[i]["opacity"], 255) << i;
            EXPECT_TRUE(out[i]["visible"]) << i;
        }
        EXPECT_EQ(out[1]["picture"], std::string(c.shred));
        EXPECT_EQ(out[4]["picture"], std::string(c.shred));
        std::string second = c.shred;
        second[second.size() - 5] += 1;  // the other shred picture
        EXPECT_EQ(out[5]["picture"], second);
        // The shreds lie within the food's picture.
        const auto& food = out[0]["box"];
        for (int i : {1, 2}) {
            const auto& b = out[i]["box"];
            const float x = b[0].get<float>() + b[2].get<float>() / 2;
            const float y = b[1].get<float>() + b[3].get<float>() / 2;
            EXPECT_GT(x, food[0].get<float>());
            EXPECT_LT(x, food[0].get<float>() + food[2].get<float>());
            EXPECT_GT(y, food[1].get<float>());
            EXPECT_LT(y, food[1].get<float>() + food[3].get<float>());
        }
    }
}

TEST_F(CatchBowlFoodTest, TheGrindersFoodIsAMoundOfItsCrumbs) {
    struct Case {
        Ticket ticket;
        const char* crumbs;  // the mound's picture
    } cases[] = {
        {{.bahan = 0, .isFried = false}, "gfx/SceneMasakChopper/Ikan1E.png"},
        {{.bahan = 4, .isFried = true}, "gfx/SceneMasakChopper/Daging2E.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crumbs);
        game::tearDown();
        std::filesystem::remove_all(dataDir);
        auto out = serve("SceneTuangGilingan", c.ticket,
                         std::string("node vesselFood\nnode vesselFoodCrumbs0\n"
                                     "node vesselFoodCrumbs1\nnode vesselFoodCrumbs2\n") +
                             drag({485, 212}, {220, 220}) + "wait 2\n" +
                             "node bowlFood\nnode bowlFoodCrumbs0\nnode bowlFoodCrumbs2\n");
        ASSERT_EQ(out.size(), 7u);
        EXPECT_TRUE(out[4]["visible"]);
        for (int i : {1, 2, 3, 5, 6}) {
            ASSERT_TRUE(out[i]["found"]) << i;
            EXPECT_EQ(out[i]["picture"], std::string(c.crumbs)) << i;
            EXPECT_EQ(out[i]["opacity"], 255) << i;
            EXPECT_TRUE(out[i]["visible"]) << i;
        }
        // The crumbs hide the heap of bits: the mound's drawing reaches as
        // high as the bits' and as far to either side.
        const auto bits = drawnRows(out[0]["picture"]);
        const auto crumbs = drawnRows(c.crumbs);
        ASSERT_TRUE(bits.found && crumbs.found);
        const json &food = out[0], &left = out[1], &right = out[2], &top = out[3];
        EXPECT_GE(screenY(top, crumbs.top), screenY(food, bits.top));
        EXPECT_LE(screenX(left, crumbs.left), screenX(food, bits.left));
        EXPECT_GE(screenX(right, crumbs.right), screenX(food, bits.right));
    }
}
