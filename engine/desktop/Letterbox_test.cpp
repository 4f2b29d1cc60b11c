#include "engine/desktop/Letterbox.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LetterboxTest, FramesFitUniformlyAndCentred) {
    struct Case {
        int ww, wh, fw, fh;
        Letterbox want;
    };
    const Case cases[] = {
        {720, 1280, 720, 1280, {0, 0, 720, 1280, 1.0f}},  // exact
        {360, 640, 720, 1280, {0, 0, 360, 640, 0.5f}},    // half size
        {1000, 1280, 720, 1280, {140, 0, 720, 1280, 1}},  // bars left and right
        {720, 1500, 720, 1280, {0, 110, 720, 1280, 1}},   // bars top and bottom
        {0, 100, 720, 1280, {0, 0, 0, 0, 1}},             // minimised
    };
    for (const Case& c : cases) {
        const Letterbox b = fitFrame(c.ww, c.wh, c.fw, c.fh);
        SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh);
        EXPECT_EQ(b.x, c.want.x);
        EXPECT_EQ(b.y, c.want.y);
        EXPECT_EQ(b.width, c.want.width);
        EXPECT_EQ(b.height, c.want.height);
        if (c.want.width) {
            EXPECT_FLOAT_EQ(b.scale, c.want.scale);
        }
    }
}

TEST(LetterboxTest, WindowPointsBecomeDesignUnitsFromTheBottomLeft) {
    const Size frame{720, 1280};
    const float zoom = 720.0f / 640.0f;
    // Window of half the frame's size: the top-left corner is the design
    // screen's top-left (0, 1280 / zoom).
    Vec2 p = windowToDesign(0, 0, 360, 640, frame, zoom);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_NEAR(p.y, 1280 / zoom, 1e-3);
    p = windowToDesign(180, 320, 360, 640, frame, zoom);
    EXPECT_NEAR(p.x, 320, 1e-3);
    EXPECT_NEAR(p.y, 640 / zoom, 1e-3);
    // With bars left and right (window 1000 × 1280), the bar maps to the edge.
    p = windowToDesign(140 + 360, 1280, 1000, 1280, frame, zoom);
    EXPECT_NEAR(p.x, 320, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    p = windowToDesign(10, 640, 1000, 1280, frame, zoom);
    EXPECT_FLOAT_EQ(p.x, 0);
}

TEST(LetterboxTest, WindowZoomFitsTheDesktop) {
    EXPECT_FLOAT_EQ(fitZoom(720, 1280, 1920, 1400), 1.0f);
    EXPECT_FLOAT_EQ(fitZoom(720, 1280, 720, 1280), 1.0f);
    EXPECT_NEAR(fitZoom(720, 1280, 1920, 1040), 1040.0f / 1280 * 0.95f, 1e-5);
    EXPECT_NEAR(fitZoom(1080, 1920, 1000, 4000), 1000.0f / 1080 * 0.95f, 1e-5);
}
