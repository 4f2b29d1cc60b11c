/*
 * Checks the geometry of drawn shapes at two stages: the node's own vertex and index lists right
 * after a draw call, and the frame's vertices once position and opacity have been applied.
 */
#include "engine/node/DrawNode.h"

#include <gtest/gtest.h>

#include "engine/render/RenderQueue.h"
#include "tests/EngineTest.h"

using namespace engine;

class DrawNodeTest : public testing_support::EngineTest {};

TEST_F(DrawNodeTest, PolygonFillsAsAFanAndBorderAsARing) {
    DrawNode* d = DrawNode::create();
    const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    d->drawPolygon(square, 4, {1, 0, 0, 1}, 0, {0, 0, 0, 0});
    EXPECT_EQ(d->vertices().size(), 4u);
    EXPECT_EQ(d->indices().size(), 6u);  // two triangles

    d->clear();
    d->drawPolygon(square, 4, {1, 0, 0, 1}, 2, {0, 1, 0, 1});
    // Four fill corners plus two ring points for each corner.
    ASSERT_EQ(d->vertices().size(), 4u + 8u);  // fill + inner and outer ring
    // The fan needs 6 indices, and each of the four sides adds a quad of two triangles, giving 30
    // in all.
    EXPECT_EQ(d->indices().size(), 6u + 4 * 6u);
    // Mitred corners: the ring reaches one unit out on both axes.
    float minX = 1e9, maxX = -1e9;
    // Starts at 4 to skip the fill's corners, which come first and are red.
    for (size_t i = 4; i < d->vertices().size(); ++i) {
        minX = std::min(minX, d->vertices()[i].x);
        maxX = std::max(maxX, d->vertices()[i].x);
        EXPECT_EQ(d->vertices()[i].g, 255);
    }
    // A border of 2 is centred on the outline, so it reaches 1 beyond the edges at 0 and 10.
    EXPECT_NEAR(minX, -1, 1e-4);
    EXPECT_NEAR(maxX, 11, 1e-4);
}

TEST_F(DrawNodeTest, ShapesMoveWithTheNodeAndTransparentOnesAreNotDrawn) {
    DrawNode* d = DrawNode::create();
    d->setPosition(100, 50);
    const Vec2 tri[3] = {{0, 0}, {20, 0}, {0, 20}};
    d->drawPolygon(tri, 3, {1, 0, 0, 1}, 1, {1, 0, 0, 1});
    DrawNode* clear = DrawNode::create();
    clear->drawPolygon(tri, 3, {0, 0, 0, 0}, 1, {0, 0, 0, 0});
    scene->addChild(d);
    scene->addChild(clear);
    frames(1);
    const RenderQueue& q = Director::instance().lastFrame();
    ASSERT_EQ(q.drawCalls(), 1);
    EXPECT_EQ(q.commands()[0].texture, nullptr);
    // The second corner (20, 0) plus the position (100, 50).
    EXPECT_EQ(q.vertices()[1].x, 120);  // moved by the node's position
    EXPECT_EQ(q.vertices()[1].y, 50);
    for (const Vertex& v : q.vertices()) EXPECT_EQ(v.a, 255);  // the clear shape is not there
}

TEST_F(DrawNodeTest, OpacityScalesAlphaAndShapesHaveTheirSize) {
    DrawNode* d = DrawNode::create();
    d->setOpacity(128);
    d->drawDot({0, 0}, 5, {1, 1, 1, 1});
    d->drawSegment({0, 0}, {10, 0}, 2, {1, 1, 1, 1});
    d->drawSolidRect({0, 0}, {4, 3}, {1, 1, 1, 0.5f});
    scene->addChild(d);
    frames(1);
    const auto& v = Director::instance().lastFrame().vertices();
    ASSERT_EQ(v.size(), 24u + 4u + 4u);
    for (size_t i = 0; i < 24; ++i) EXPECT_NEAR(Vec2(v[i].x, v[i].y).length(), 5, 1e-4);
    // Full alpha at opacity 128 is 255 * 128 / 255 = 128.
    EXPECT_EQ(v[0].a, 128);
    // Vertices 0 to 23 are the dot, so 24 is the segment's first corner and 26 the one diagonally
    // opposite.
    EXPECT_NEAR(v[24].y, -2, 1e-5);  // the segment is 2 thick on each side
    EXPECT_NEAR(v[26].y, 2, 1e-5);
    // Alpha 0.5 is stored as 128, and 128 * 128 / 255 is 64.25, which rounds to 64.
    EXPECT_EQ(v[28].a, 64);
    EXPECT_FLOAT_EQ(v[30].x, 4);
    EXPECT_FLOAT_EQ(v[30].y, 3);
}

TEST_F(DrawNodeTest, DegeneratePolygonsAreIgnored) {
    DrawNode* d = DrawNode::create();
    const Vec2 two[2] = {{0, 0}, {1, 1}};
    d->drawPolygon(two, 2, {1, 1, 1, 1}, 1, {1, 1, 1, 1});
    d->drawPolygon(nullptr, 5, {1, 1, 1, 1}, 1, {1, 1, 1, 1});
    // Both calls return before adding a vertex, one for too few points and the other for a null
    // list.
    EXPECT_TRUE(d->vertices().empty());
}
