/*
 * Checks the progress bar's geometry first as plain fractions, then as vertices in a rendered
 * frame, and last its percentage under running actions. The fixture's bar() builds the bars on a
 * picture that resolves to the placeholder. A bar has to be added to the scene before frames() or
 * wait() can draw or advance it.
 */
#include "engine/node/ProgressTimer.h"

#include <gtest/gtest.h>

#include "engine/node/Sprite.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "tests/EngineTest.h"

using namespace engine;

class ProgressTimerTest : public testing_support::EngineTest {
  protected:
    ProgressTimer* bar(Vec2 midpoint, Vec2 rate, float percentage) {
        // A missing picture is a 64 × 64 placeholder; its rectangle sets the size.
        Sprite* s = Sprite::create("missing-food.png", Rect(0, 0, 100, 50));
        ProgressTimer* p = ProgressTimer::create(s);
        p->setMidpoint(midpoint);
        p->setBarChangeRate(rate);
        p->setPercentage(percentage);
        return p;
    }
};

TEST_F(ProgressTimerTest, ShownPartGrowsFromTheMidpointAlongTheRate) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect want;  // fractions of the box
    };
    // The third case worked through: 40 percent at rate (0, 1) gives width 1 and height 0.4, and
    // midpoint y 1 puts the origin at 1 * (1 - 0.4) = 0.6.
    const Case cases[] = {
        {{1, 1}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},  // keeps the right edge
        {{0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},      // keeps the left edge
        {{1, 1}, {0, 1}, 40, {0, 0.6f, 1, 0.4f}},    // keeps the top edge
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{3, -2}, {1, 0}, 50, {0.5f, 0, 0.5f, 1}},  // midpoint clamped to (1, 0)
        {{1, 1}, {1, 0}, 150, {0, 0, 1, 1}},        // percentage clamped to 100
        {{1, 1}, {1, 0}, -5, {1, 0, 0, 1}},         // and to 0
    };
    for (const Case& c : cases) {
        ProgressTimer* p = bar(c.midpoint, c.rate, c.percentage);
        const Rect f = p->shownFraction();
        SCOPED_TRACE(testing::Message()
                     << c.percentage << "% rate " << c.rate.x << "," << c.rate.y);
        EXPECT_NEAR(f.origin.x, c.want.origin.x, 1e-5);
        EXPECT_NEAR(f.origin.y, c.want.origin.y, 1e-5);
        EXPECT_NEAR(f.size.width, c.want.size.width, 1e-5);
        EXPECT_NEAR(f.size.height, c.want.size.height, 1e-5);
    }
}

TEST_F(ProgressTimerTest, DrawsTheShownPartWithMatchingTextureCoordinates) {
    ProgressTimer* p = bar({1, 1}, {1, 0}, 25);
    p->setPosition(200, 100);  // box x 150..250, y 75..125
    scene->addChild(p);
    EXPECT_EQ(p->getContentSize(), Size(100, 50));
    frames(1);
    const RenderQueue& q = Director::instance().lastFrame();
    // One quad in total: the sprite is not a child of the bar, so it does not draw itself as well.
    ASSERT_EQ(q.quads(), 1);
    const auto& v = q.vertices();
    // The box starts at 150 and is 100 wide; the shown part starts at 0.75 of it, 150 + 75 = 225.
    // The vertex order is bottom-left, bottom-right, top-left, top-right.
    EXPECT_FLOAT_EQ(v[0].x, 225);  // bottom-left
    EXPECT_FLOAT_EQ(v[0].y, 75);
    EXPECT_FLOAT_EQ(v[3].x, 250);  // top-right
    EXPECT_FLOAT_EQ(v[3].y, 125);
    // Texture: the right quarter of the frame's rectangle, which spans 100 of
    // the 64 × 64 placeholder's pixels (the placeholder repeats).
    const float uRight = 100.0f / TextureCache::kPlaceholderSize;
    // 100 / 64 = 1.5625 is the right edge, and 0.75 of it, 1.171875, is where the cut falls.
    EXPECT_NEAR(v[0].u, uRight * 0.75f, 1e-5);
    EXPECT_NEAR(v[3].u, uRight, 1e-5);
    EXPECT_NEAR(v[0].v, 50.0f / TextureCache::kPlaceholderSize, 1e-5);  // bottom
    EXPECT_NEAR(v[3].v, 0, 1e-5);                                       // top
}

TEST_F(ProgressTimerTest, EmptyBarDrawsNothing) {
    // At 0 percent and rate 1 the width is 0, and draw() returns before it adds a quad.
    scene->addChild(bar({1, 1}, {1, 0}, 0));
    frames(1);
    EXPECT_EQ(Director::instance().lastFrame().quads(), 0);
}

TEST_F(ProgressTimerTest, ProgressToRunsThePercentageOverItsDuration) {
    ProgressTimer* p = bar({1, 1}, {1, 0}, 100);
    scene->addChild(p);
    p->runAction(ProgressTo::create(1, 0));
    wait(0.5);
    EXPECT_NEAR(p->getPercentage(), 50, 0.01);
    wait(0.5);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0);
    // The bar stands at 0 here, yet the run starts at 20: halfway it is 20 + 40 * 0.5 = 40.
    p->runAction(ProgressFromTo::create(0.5f, 20, 60));
    wait(0.25);
    EXPECT_NEAR(p->getPercentage(), 40, 0.01);
}
