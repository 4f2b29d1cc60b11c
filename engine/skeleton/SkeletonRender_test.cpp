// A skeleton drawn offscreen through the OpenGL ES 2 renderer: each region
// shows its atlas picture the right way up, also when the atlas stores it
// turned, and flips and opacity reach the pixels.

#include <gtest/gtest.h>

#include "engine/gl/HeadlessGL.h"
#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using testing_support::SkeletonTest;

namespace {
struct RGB {
    int r, g, b;
};
const RGB kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};
}  // namespace

class SkeletonRenderTest : public SkeletonTest {
  protected:
    SkeletonAnimation* marks() {
        auto* n =
            SkeletonAnimation::createWithJsonFile("skeleton/marks.json", "skeleton/marks.atlas");
        n->setPosition(200, 300);
        scene->addChild(n);
        return n;
    }
    void render() {
        ASSERT_TRUE(gl::renderCurrentFrame(width, height, pixels));
        ASSERT_EQ(width, 640);  // one pixel per design unit
    }
    // Pixel at design point (x, y), origin bottom-left.
    void expectColor(int x, int y, RGB want) const {
        const unsigned char* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        EXPECT_NEAR(p[0], want.r, 3) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], want.g, 3) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], want.b, 3) << "at " << x << "," << y;
    }
    // The marks picture (red top-left, green top-right, blue bottom-left,
    // white bottom-right) centred at (cx, cy), possibly mirrored left-right.
    void expectMarks(int cx, int cy, bool mirrored) const {
        expectColor(cx - 16, cy + 16, mirrored ? kGreen : kRed);
        expectColor(cx + 16, cy + 16, mirrored ? kRed : kGreen);
        expectColor(cx - 16, cy - 16, mirrored ? kWhite : kBlue);
        expectColor(cx + 16, cy - 16, mirrored ? kBlue : kWhite);
    }
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

TEST_F(SkeletonRenderTest, RegionsShowTheirPicturesUprightEvenWhenStoredTurned) {
    marks();
    render();
    expectMarks(160, 300, false);   // stored upright
    expectMarks(240, 300, false);   // stored turned a quarter in the page
    expectColor(160, 340, kBlack);  // just above: nothing drawn
}

TEST_F(SkeletonRenderTest, FlipsAndOpacityReachThePixels) {
    SkeletonAnimation* n = marks();
    n->setFlippedX(true);
    render();
    expectMarks(240, 300, true);
    expectMarks(160, 300, true);
    n->setFlippedX(false);
    n->setOpacity(128);
    render();
    expectColor(144, 316, {128, 0, 0});
}
