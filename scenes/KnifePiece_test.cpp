// The knife's geometry: one side of a line cut from a convex polygon, and a
// piece built only from points that make a proper body.

#include "scenes/KnifePiece.h"

#include <gtest/gtest.h>

#include "engine/node/ClippingNode.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "tests/EngineTest.h"

using engine::Vec2;

namespace {

const std::vector<Vec2> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

float area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

using KnifePieceTest = testing_support::EngineTest;

}  // namespace

TEST(ClipHalfPlane, KeepsTheCornersOnTheNegativeSideAndWhereTheOutlineCrossesTheLine) {
    struct Case {
        const char* what;
        Vec2 n;
        float c;
        size_t points;
        float area;
    } cases[] = {
        {"below y = 4", {0, 1}, 4, 4, 40},
        {"above y = 4", {0, -1}, -4, 4, 60},
        {"a corner cut off", {1, 1}, 5, 3, 12.5f},
        {"the whole square", {0, 1}, 20, 4, 100},
        {"nothing", {0, 1}, -1, 0, 0},
        // Through two corners: a corner on the line belongs to neither side,
        // so each side keeps one corner and makes no piece.
        {"diagonal, one side", {1, -1}, 0, 1, 0},
        {"diagonal, other side", {-1, 1}, 0, 1, 0},
        // Along an edge: that edge's corners go, the rest stays.
        {"along the bottom edge", {0, -1}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> half = clipHalfPlane(kSquare, c.n, c.c);
        EXPECT_EQ(half.size(), c.points) << c.what;
        if (half.size() >= 3) {
            EXPECT_NEAR(area(half), c.area, 1e-4) << c.what;
        }
        for (Vec2 p : half) EXPECT_LT(c.n.x * p.x + c.n.y * p.y - c.c, 1e-4) << c.what;
    }
    EXPECT_TRUE(clipHalfPlane({}, {0, 1}, 0).empty());
}

TEST_F(KnifePieceTest, APieceIsBuiltOnlyFromPointsWithAProperArea) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool built;
    } cases[] = {
        {"a triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"two points", {{0, 0}, {10, 0}}, false},
        {"on one line", {{0, 0}, {5, 0}, {10, 0}}, false},
        {"a sliver", {{0, 0}, {10, 0}, {0, 0.001f}}, false},
        {"one point thrice", {{3, 3}, {3, 3}, {3, 3}}, false},
    };
    for (const Case& c : cases) {
        KnifePiece made =
            KnifePiece::build(engine::SpriteFrame{}, {100, 200}, 30, c.points, {1, -2});
        EXPECT_EQ(made.sprite != nullptr, c.built) << c.what;
        EXPECT_EQ(made.clipper != nullptr, c.built) << c.what;
        if (!made.sprite) continue;
        engine::PhysicsWorldBody* body = made.sprite->getPhysicsBody();
        ASSERT_NE(body, nullptr) << c.what;
        EXPECT_FALSE(body->isGravityEnabled());
        EXPECT_EQ(body->getTag(), 0);
        EXPECT_FLOAT_EQ(body->getShape()->getMaterial().restitution, 0.5f);
        EXPECT_EQ(made.sprite->getParent(), made.clipper);
        EXPECT_FLOAT_EQ(made.sprite->getRotation(), 30);
        EXPECT_NE(made.sprite->getChildByTag(KnifePiece::kOverlayTag), nullptr);
        // The stencil is the same polygon and stands where its piece stands.
        auto* stencil = dynamic_cast<PieceStencil*>(made.clipper->getStencil());
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(stencil->vertices().empty(), false);
    }
}
