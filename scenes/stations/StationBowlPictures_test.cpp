// The catch bowls of the grinder and the grater stations, as drawn: the
// bowl's back half (rim and inside) sits 27 units above its front half, and
// the two pictures must meet at one rim, so that the minced bits and the
// shreds fall into one bowl and not into a gap between two rims.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CustomVar.h"
#include "tests/DrawnRows.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::drawnRows;
using testing_support::screenX;
using testing_support::screenY;

namespace {

class StationBowlPicturesTest : public testing_support::StationTest {};

}  // namespace

TEST_F(StationBowlPicturesTest, TheBackRimLiesOnTheFrontRim) {
    for (const char* station : {"SceneMasakGilingan", "SceneMasakParut"}) {
        SCOPED_TRACE(station);
        auto out = open(station, "frames 1\nnode bowlBack\nnode bowlFront\n",
                        [] { CustomVar::selectedBahan = 0; });
        ASSERT_EQ(out.size(), 2u);
        const json &back = out[0], &front = out[1];
        const auto backInk = drawnRows(back["picture"]);
        const auto frontInk = drawnRows(front["picture"]);
        ASSERT_TRUE(backInk.found && frontInk.found);
        ASSERT_GE(backInk.top, 0);
        ASSERT_GE(frontInk.top, 0);
        // The front half's top edge (the rim's near side) cuts through the
        // back half, whose far side of the rim rises above it and whose
        // inside goes down behind it; both are as wide.
        const float frontTop = screenY(front, frontInk.top);
        EXPECT_GT(screenY(back, backInk.top), frontTop + 10);
        EXPECT_LT(screenY(back, backInk.bottom), frontTop - 10);
        EXPECT_LE(std::abs(screenX(back, backInk.left) - screenX(front, frontInk.left)), 4);
        EXPECT_LE(std::abs(screenX(back, backInk.right) - screenX(front, frontInk.right)), 4);
        // Both halves are one rim: where the front's edge is highest (at its
        // sides), the back is as high as its widest point.
        const int sideBack = backInk.left + 2, sideFront = frontInk.left + 2;
        int widestRow = -1;
        for (int y = 0; y < backInk.height && widestRow < 0; ++y)
            if (backInk.alpha[static_cast<size_t>(y * backInk.width + sideBack)]) widestRow = y;
        ASSERT_GE(widestRow, 0);
        EXPECT_LE(
            std::abs(screenY(back, widestRow) - screenY(front, frontInk.topInColumn(sideFront))),
            12);
        game::tearDown();
    }
}
