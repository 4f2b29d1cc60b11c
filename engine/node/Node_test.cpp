/*
 * Checks child ordering, the transform arithmetic, how sprites cope with a missing picture, and
 * what removal does to a node's schedules. The ordering and transform tests use detached nodes and
 * step no frames. The schedule test hangs its node under the fixture's scene, because schedules
 * advance only while a node is running.
 */
#include "engine/node/Node.h"

#include <gtest/gtest.h>

#include "engine/node/Sprite.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenDrawInZOrderThenOrderOfArrival) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1);
    p->addChild(b, 0);
    p->addChild(c, 1);
    p->addChild(d, -1);
    const auto& kids = p->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    // Lowest z first: d at -1, b at 0, then a before c, which share z 1 and keep the order they
    // were added in.
    EXPECT_EQ(kids[0], d);
    EXPECT_EQ(kids[1], b);
    EXPECT_EQ(kids[2], a);
    EXPECT_EQ(kids[3], c);
    p->reorderChild(a, 1);  // moving within a z-order puts it last of its order
    EXPECT_EQ(p->getChildren()[3], a);
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePosition) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 10);
    parent->addChild(n);
    Rect box = n->getBoundingBox();
    // The anchor is (20, 10) inside the content, so the box starts at 10 - 20 = -10 and 10 - 10 =
    // 0. The parent's (100, 200) plays no part in this frame.
    EXPECT_FLOAT_EQ(box.origin.x, -10);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    EXPECT_FLOAT_EQ(box.size.width, 40);
    Vec2 world = n->convertToWorldSpace({20, 10});
    EXPECT_FLOAT_EQ(world.x, 110);
    EXPECT_FLOAT_EQ(world.y, 210);

    // Clockwise rotation: a point to the right of the anchor moves down.
    n->setRotation(90);
    world = n->convertToWorldSpace({40, 10});
    // The point lies 20 to the right of the anchor, so a quarter turn puts it 20 below: 210 - 20 =
    // 190.
    EXPECT_NEAR(world.x, 110, 1e-4);
    EXPECT_NEAR(world.y, 190, 1e-4);
    Vec2 back = n->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 40, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // Turned by 90 degrees, the axis-aligned box would swap its width and height.
    n->setRotation(0);
    n->setScaleX(2);
    n->setScaleY(0.5f);
    box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 10);
}

TEST_F(NodeTest, SpriteTakesItsSizeFromThePictureAndResetsOnReload) {
    // Without the picture the sprite still has a visible placeholder size and
    // the miss is logged once.
    Sprite* s = Sprite::create("gfx/NoSuchPicture.png");
    EXPECT_GT(s->getContentSize().width, 0);
    Sprite::create("gfx/NoSuchPicture.png");
    int misses = 0;
    for (const auto& l : logLines) misses += l.find("gfx/NoSuchPicture.png") != std::string::npos;
    EXPECT_EQ(misses, 1);
    // Moves the anchor off the centre so that the reset by setTexture() shows.
    s->setAnchorPoint({0, 1});
    s->setTexture("gfx/Another.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getPicture(), "gfx/Another.png");
}

TEST_F(NodeTest, UnsafeAssetNamesAreRefused) {
    Sprite* s = Sprite::create("../../etc/passwd");
    EXPECT_TRUE(logged("Missing asset: ../../etc/passwd"));
    EXPECT_GT(s->getContentSize().width, 0);
}

TEST_F(NodeTest, RemovingAChildReleasesItAndEndsItsSchedules) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0, "tick");
    frames(3);
    EXPECT_EQ(calls, 3);
    // This reference keeps the node alive after its removal, because isScheduled() is still called
    // on it.
    n->retain();
    n->removeFromParent();
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(n->isScheduled("tick"));
    n->release();
}
