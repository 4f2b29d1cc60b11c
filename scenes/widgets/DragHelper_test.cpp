// The drag helper on plain nodes: hit tests and overlaps in the layer's
// frame (also for nodes inside other nodes), when a drag may start, the
// grab offset while following the finger, and the end of a drag.

#include "scenes/widgets/DragHelper.h"

#include <gtest/gtest.h>

#include "engine/node/Node.h"
#include "tests/EngineTest.h"

using namespace engine;

namespace {

// A layer raised by 142 as the scenes' layers are, holding nodes whose
// content is a rectangle around their position.
class DragHelperTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = Node::create();
        layer->setPosition(0, 142);
        scene->addChild(layer);
    }
    Node* box(Node* parent, Vec2 at, Size size) {
        Node* n = Node::create();
        n->setContentSize(size);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }

    Node* layer = nullptr;
    bool frozen = false;
};

}  // namespace

TEST_F(DragHelperTest, HitsTheBoxInTheLayersFrameEdgesIncluded) {
    DragHelper drag{layer, frozen};
    Node* item = box(layer, {100, 100}, {40, 20});  // x 80..120, y 90..110
    // The same size inside a holder at (300, 300) scaled by 2: 80 × 40 around (300, 300).
    Node* holder = box(layer, {300, 300}, {0, 0});
    holder->setScale(2);
    Node* inner = box(holder, {0, 0}, {40, 20});
    struct Case {
        const Node* node;
        Vec2 point;
        bool hit;
    } cases[] = {
        {item, {100, 100}, true},     {item, {120, 110}, true},     {item, {80, 90}, true},
        {item, {120.5f, 100}, false}, {item, {100, 110.5f}, false}, {item, {100, 242}, false},
        {inner, {339, 319}, true},    {inner, {341, 300}, false},   {inner, {300, 321}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drag.hits(c.node, c.point), c.hit) << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(drag.hits(nullptr, {0, 0}));
    const Rect b = drag.boxOf(inner);
    EXPECT_FLOAT_EQ(b.origin.x, 260);
    EXPECT_FLOAT_EQ(b.origin.y, 280);
    EXPECT_FLOAT_EQ(b.size.width, 80);
    EXPECT_FLOAT_EQ(b.size.height, 40);
}

TEST_F(DragHelperTest, StartsOnlyWhenNotFrozenAllowedOnTheItemAndNotAlreadyDragging) {
    DragHelper drag{layer, frozen};
    Node* item = box(layer, {100, 100}, {40, 20});
    Node* other = box(layer, {300, 100}, {40, 20});

    frozen = true;  // read at every begin, not when the helper was made
    EXPECT_FALSE(drag.begin(item, {100, 100}));
    frozen = false;
    EXPECT_FALSE(drag.begin(item, {100, 100}, false));
    EXPECT_FALSE(drag.begin(item, {200, 100}));
    EXPECT_FALSE(drag.isDragging());

    EXPECT_TRUE(drag.begin(item, {110, 95}));
    EXPECT_TRUE(drag.isDragging());
    EXPECT_EQ(drag.item(), item);
    EXPECT_FALSE(drag.begin(other, {300, 100}));  // one drag at a time
    EXPECT_EQ(drag.item(), item);
    EXPECT_EQ(drag.startPoint(), Vec2(110, 95));
    EXPECT_EQ(drag.startPosition(), Vec2(100, 100));
    EXPECT_EQ(drag.touchOffset(), Vec2(10, -5));
}

TEST_F(DragHelperTest, FollowsTheFingerKeepingTheGrabOffsetAlsoInsideAScaledHolder) {
    DragHelper drag{layer, frozen};
    Node* item = box(layer, {100, 100}, {40, 20});
    ASSERT_TRUE(drag.begin(item, {110, 95}));
    drag.follow({210, 395});
    EXPECT_EQ(item->getPosition(), Vec2(200, 400));
    EXPECT_EQ(drag.lastPoint(), Vec2(210, 395));
    EXPECT_TRUE(drag.end());
    EXPECT_FALSE(drag.end());  // only once
    EXPECT_EQ(drag.item(), item);
    drag.follow({0, 0});  // no drag: the item stays
    EXPECT_EQ(item->getPosition(), Vec2(200, 400));

    // Inside a holder at (300, 300) scaled by 2, the point under the finger
    // stays under it: 20 layer units are 10 of the holder's.
    Node* holder = box(layer, {300, 300}, {0, 0});
    holder->setScale(2);
    Node* inner = box(holder, {0, 0}, {40, 20});
    ASSERT_TRUE(drag.begin(inner, {320, 300}));
    EXPECT_EQ(drag.touchOffset(), Vec2(10, 0));
    drag.follow({340, 320});
    EXPECT_EQ(inner->getPosition(), Vec2(10, 10));
    EXPECT_TRUE(drag.hits(inner, {340, 320}));
}

TEST_F(DragHelperTest, OverlapOfAnySizeCountsTouchingIncludedAnAirGapDoesNot) {
    DragHelper drag{layer, frozen};
    Node* bowl = box(layer, {165, 146}, {230, 130});  // x 50..280, y 81..211
    Node* item = box(layer, {0, 0}, {100, 100});
    struct Case {
        Vec2 at;
        bool overlap;
    } cases[] = {
        {{327, 146}, true},      // 3 units across the right edge
        {{330, 146}, true},      // edges touch
        {{330.5f, 146}, false},  // half a unit apart
        {{165, 258}, true},      // 3 units over the top
        {{165, 261.5f}, false}, {{600, 600}, false},
    };
    for (const Case& c : cases) {
        item->setPosition(c.at);
        EXPECT_EQ(drag.overlaps(item, bowl), c.overlap) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(drag.overlaps(bowl, item), c.overlap);
    }
    // A turned item is tested by the box around it: 45° makes 100 × 100 about 141 wide.
    item->setPosition({345, 146});
    EXPECT_FALSE(drag.overlaps(item, bowl));
    item->setRotation(45);
    EXPECT_TRUE(drag.overlaps(item, bowl));
    EXPECT_FALSE(drag.overlaps(item, nullptr));
}
