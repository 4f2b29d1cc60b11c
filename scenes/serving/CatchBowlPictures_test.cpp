// The grinder's and the grater's catch bowls in their serving scenes, as
// drawn: the bowl's back half (its rim and inside) and its front half are
// separate pictures placed 71 and 72 units apart, and they must meet at one
// rim, so that the food sits inside the bowl and not in a gap between two
// rims.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/DrawnRows.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::drawnRows;
using testing_support::screenX;
using testing_support::screenY;
using testing_support::Ticket;

namespace {

class CatchBowlPicturesTest : public testing_support::ServingTest {};

}  // namespace

TEST_F(CatchBowlPicturesTest, TheBackRimLiesOnTheFrontRim) {
    for (const char* scene : {"SceneTuangGilingan", "SceneTuangParutan"}) {
        SCOPED_TRACE(scene);
        auto out = serve(scene, Ticket{}, "node vesselBack\nnode vesselFront\nnode vesselFood\n");
        ASSERT_EQ(out.size(), 3u);
        const json &back = out[0], &front = out[1], &food = out[2];
        const auto backInk = drawnRows(back["picture"]);
        const auto frontInk = drawnRows(front["picture"]);
        ASSERT_TRUE(backInk.found && frontInk.found);
        ASSERT_GE(backInk.top, 0);
        ASSERT_GE(frontInk.top, 0);
        // One rim: the front half's top edge (the rim's near side) cuts
        // through the back half, whose far side of the rim rises above it
        // and whose inside goes down behind it; both are as wide.
        const float frontTop = screenY(front, frontInk.top);
        EXPECT_GT(screenY(back, backInk.top), frontTop + 10);
        EXPECT_LT(screenY(back, backInk.bottom), frontTop - 10);
        EXPECT_LE(std::abs(screenX(back, backInk.left) - screenX(front, frontInk.left)), 4);
        EXPECT_LE(std::abs(screenX(back, backInk.right) - screenX(front, frontInk.right)), 4);
        // The food stands in the bowl: its middle between the far rim and
        // the bowl's bottom.
        const auto& f = food["box"];
        const float foodMiddle = f[1].get<float>() + f[3].get<float>() / 2;
        EXPECT_LT(foodMiddle, screenY(back, backInk.top));
        EXPECT_GT(foodMiddle, screenY(front, frontInk.bottom));
    }
}
