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
        testing_support::DrawnRows backInk, frontInk;
        ASSERT_NO_FATAL_FAILURE(testing_support::expectOneRim(back, front, backInk, frontInk));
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
