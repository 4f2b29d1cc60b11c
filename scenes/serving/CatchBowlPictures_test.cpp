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
        testing_support::DrawnRows backInk, frontInk;
        ASSERT_NO_FATAL_FAILURE(testing_support::expectOneRim(back, front, backInk, frontInk));
        // The food stands in the bowl: its middle between the far rim and
        // the bowl's bottom.
        const auto& f = food["box"];
        const float foodMiddle = f[1].get<float>() + f[3].get<float>() / 2;
        EXPECT_LT(foodMiddle, screenY(back, backInk.top));
        EXPECT_GT(foodMiddle, screenY(front, frontInk.bottom));
    }
}
