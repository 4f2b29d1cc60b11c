// The grater serving scene serves what the grater made: the food in the
// catch bowl, and its copy in the pet's bowl after the pour, is a heap of
// the grater's shreds (fried shreds for fried food), not the heap of bits
// the chopper serves; food the grater has no shreds for keeps that heap.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ServingTest.h"

using nlohmann::json;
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
