/*
 * Checks the display helpers, the random functions and the cached screen rectangle. Text is
 * compared exactly, random results are held to statistical bounds under fixed seeds so that runs
 * repeat, and node moves are judged by comparing positions before and after.
 * CustomVar::addChildToParent is covered here as well, next to the related re-parenting helper.
 */
#include "core/GlobalVar.h"

#include <gtest/gtest.h>

#include <map>

#include "core/CustomVar.h"
#include "core/VisibleRect.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/platform/Random.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class DisplayTest : public EngineTest {
  protected:
    // The text "old" shows whether a call left the label untouched.
    Label* label() { return Label::createWithTTF("old", "fonts/KGRedHands.ttf", 30); }
};

TEST_F(DisplayTest, LabelWithValueFormats) {
    // The rows sit on both sides of the limits 9, 99 and 999, with a negative value and one wider
    // than its field.
    struct Case {
        int value, digits;
        const char* text;
    } cases[] = {{7, 3, "007"},     {100, 3, "100"},     {5, 1, "5"},   {-3, 2, "0-3"},
                 {9, 4, "0009"},    {10, 4, "0010"},     {99, 2, "99"}, {999, 4, "0999"},
                 {1000, 4, "1000"}, {12345, 1, "12345"}, {0, 2, "00"},  {50, 3, "050"}};
    for (const Case& c : cases) {
        Label* l = label();
        GlobalVar::setLabelWithValue(l, c.value, c.digits);
        EXPECT_EQ(l->getString(), c.text) << c.value << " with " << c.digits;
    }
    for (int bad : {0, 5, -1}) {
        Label* l = label();
        GlobalVar::setLabelWithValue(l, 3, bad);
        EXPECT_EQ(l->getString(), "old");
    }
}

TEST_F(DisplayTest, LabelTimerFormats) {
    // 671 is 11 * 60 + 11, where neither part needs a zero; 605 pads only the seconds and 61 pads
    // both.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{605, "10:05"}, {59, "00:59"}, {0, "00:00"},
                 {600, "10:00"}, {61, "01:01"}, {671, "11:11"}};
    for (const Case& c : cases) {
        Label* l = label();
        GlobalVar::setLabelTimer(l, c.seconds);
        EXPECT_EQ(l->getString(), c.text) << c.seconds;
    }
}

TEST_F(DisplayTest, GetRandomIsUniformOverItsInclusiveRange) {
    Random::seed(11);
    std::map<int, int> counts;
    const int n = 120000;
    for (int i = 0; i < n; ++i) ++counts[GlobalVar::getRandom(0, 11)];
    ASSERT_EQ(counts.size(), 12u);
    // With 12 distinct values counted, these two ends prove that both limits can be drawn and
    // nothing outside them.
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 11);
    // Each value is expected 10000 times, give or take 500, which is about five standard
    // deviations.
    for (auto& [v, c] : counts) EXPECT_NEAR(c, n / 12.0, n / 12.0 * 0.05) << v;
    EXPECT_EQ(GlobalVar::getRandom(5, 5), 5);
}

TEST_F(DisplayTest, ShuffleIsAPermutationAndSwapsTwoHalfTheTime) {
    Random::seed(3);
    int swapped = 0;
    for (int i = 0; i < 10000; ++i) {
        int v[2] = {1, 2};
        GlobalVar::shuffle(v, 2);
        swapped += v[0] == 2;
    }
    // A fair swap has a standard deviation of 50 over 10000 rounds, so 250 leaves ample room.
    EXPECT_NEAR(swapped, 5000, 250);
    int v[6] = {0, 1, 2, 3, 4, 5};
    GlobalVar::shuffle(v, 6);
    // Sorting must bring back 0 to 5, which fails if the shuffle lost or repeated a value.
    std::sort(v, v + 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], i);
    int one[1] = {9};
    GlobalVar::shuffle(one, 1);
    EXPECT_EQ(one[0], 9);
}

TEST_F(DisplayTest, SameSeedSameSequence) {
    // Mixes both kinds of draw, so the seed has to govern getRandom and shuffle alike.
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(GlobalVar::getRandom(0, 1000));
        int v[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        GlobalVar::shuffle(v, 8);
        out.insert(out.end(), v, v + 8);
        return out;
    };
    Random::seed(99);
    auto a = draw();
    Random::seed(99);
    EXPECT_EQ(a, draw());
}

TEST_F(DisplayTest, ReparentingAndAnchorsKeepThingsInPlace) {
    Sprite* bowl = Sprite::create("gfx/Bowl.png");  // 64 × 64 placeholder
    bowl->setPosition(320, 83);
    Sprite* food = Sprite::create("gfx/Food.png");
    food->setPosition(330, 100);
    scene->addChild(bowl);
    scene->addChild(food);
    // The middle of the 64 × 64 placeholder, taken in world space so that it can be compared
    // across parents.
    const Vec2 before = food->convertToWorldSpace({32, 32});
    // Removal drops the scene's reference; this one keeps the node alive until the bowl holds it.
    food->retain();
    food->removeFromParent();
    CustomVar::addChildToParent(bowl, food);
    food->release();
    const Vec2 after = food->convertToWorldSpace({32, 32});
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);

    Node* child = Node::create();
    child->setPosition(10, -5);
    GlobalVar::addChildFromParent(child, bowl);
    // Half of the bowl's 64 is added to each part: 10 + 32 and -5 + 32.
    EXPECT_EQ(child->getPosition(), Vec2(42, 27));

    Sprite* s = Sprite::create("gfx/Sign.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    const Rect box = s->getBoundingBox();
    GlobalVar::setAnchor(s, {0.8f, 0.75f});
    // The anchor moves from 0.5 to 0.8 across and from 0.5 to 0.75 up, and the position follows by
    // that share of 64.
    EXPECT_NEAR(s->getPositionX(), 100 + 0.3f * 64, 1e-3);
    EXPECT_NEAR(s->getPositionY(), 100 + 0.25f * 64, 1e-3);
    EXPECT_NEAR(s->getBoundingBox().origin.x, box.origin.x, 1e-3);
}

TEST_F(DisplayTest, VisibleRectIsTakenOnceAndKept) {
    // An earlier test may have filled the cache, so it is emptied to force a fresh reading.
    VisibleRect::s_visibleRect = {};
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(640, 1136));
    EXPECT_EQ(VisibleRect::center(), Vec2(320, 568));
    EXPECT_EQ(VisibleRect::leftBottom(), Vec2(0, 0));
    EXPECT_EQ(VisibleRect::bottom(), Vec2(320, 0));
    Director::instance().setFrameSize(1536, 2048);
    // The old width and height still apply after the frame change, because the cache is not
    // refreshed.
    EXPECT_EQ(VisibleRect::top(), Vec2(320, 1136));
    VisibleRect::s_visibleRect = {};
}
