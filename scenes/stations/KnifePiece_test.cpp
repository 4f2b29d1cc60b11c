// The knife's geometry: one side of a line cut from a convex polygon, and a
// piece built only from points that make a proper body.

#include "scenes/stations/KnifePiece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/node/ClippingNode.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "tests/EngineTest.h"

using engine::Vec2;

namespace {

// The corners run counter-clockwise with y upwards, so area() gives +100 for this square and not
// -100. The expected areas below rely on that order.
const std::vector<Vec2> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Shoelace sum: each edge adds the cross product of its two corners, and half the total is the
// signed area. For kSquare the edges add 0, 100, 100 and 0, so 200 / 2 = 100. A polygon whose
// corners came back in reverse order would give a negative area and fail the comparison, so the
// turning direction is tested too.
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

// Opposite sides of one line are asked for by negating both n and c: y < 4 keeps 10 × 4 = 40, and
// -y < -4 keeps the other 60. For x + y < 5 the outline is crossed at (5, 0) and (0, 5), which
// with (0, 0) makes a triangle of 12.5.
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
        // One or two points enclose nothing, so for them only the count is compared.
        if (half.size() >= 3) {
            EXPECT_NEAR(area(half), c.area, 1e-4) << c.what;
        }
        // Crossing points lie on the line itself and may round to either side of it, hence a small
        // tolerance instead of a strict comparison with 0.
        for (Vec2 p : half) EXPECT_LT(c.n.x * p.x + c.n.y * p.y - c.c, 1e-4) << c.what;
    }
    EXPECT_TRUE(clipHalfPlane({}, {0, 1}, 0).empty());
}

// The sliver has three corners that are not on one line, yet its area is only 10 × 0.001 / 2 =
// 0.005, so counting corners is not enough to accept a piece.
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
        // Both pointers are compared with the same flag, so a half-built piece, a clipper without
        // a sprite for instance, fails.
        EXPECT_EQ(made.sprite != nullptr, c.built) << c.what;
        EXPECT_EQ(made.clipper != nullptr, c.built) << c.what;
        if (!made.sprite) continue;
        engine::PhysicsWorldBody* body = made.sprite->getPhysicsBody();
        ASSERT_NE(body, nullptr) << c.what;
        EXPECT_FALSE(body->isGravityEnabled());
        EXPECT_EQ(body->getTag(), 0);
        EXPECT_FLOAT_EQ(body->getShape()->getMaterial().restitution, 0.5f);
        // The sprite hangs under the clipper, so adding the clipper to a layer brings the sprite
        // along.
        EXPECT_EQ(made.sprite->getParent(), made.clipper);
        EXPECT_FLOAT_EQ(made.sprite->getRotation(), 30);
        EXPECT_NE(made.sprite->getChildByTag(KnifePiece::kOverlayTag), nullptr);
        // The stencil is the same polygon and stands where its piece stands.
        auto* stencil = dynamic_cast<PieceStencil*>(made.clipper->getStencil());
        ASSERT_NE(stencil, nullptr);
        // The vertices must be there straight after build, before the stencil has been visited
        // once.
        EXPECT_EQ(stencil->vertices().empty(), false);
    }
}

// Points that end up enclosing nothing give an empty outline, not the one or two corners left
// over: the speck's corners are all about 0.22 apart, under the half unit.
TEST(TidyOutline, MergesCornersThatNearlyMeetAndDropsThoseWhereTheOutlineRunsStraightOn) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        size_t corners;
    } cases[] = {
        {"a square stays", kSquare, 4},
        {"a speck of an edge", {{0, 0}, {10, 0}, {10.2f, 0.1f}, {10, 10}, {0, 10}}, 4},
        {"the last corner on the first", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.1f, -0.2f}}, 4},
        {"a corner half way along an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 4},
        {"a corner a hair off the edge", {{0, 0}, {5, -0.001f}, {10, 0}, {10, 10}, {0, 10}}, 4},
        {"a real corner stays", {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}}, 5},
        {"all on one line", {{0, 0}, {5, 0}, {10, 0}}, 0},
        {"a speck", {{0, 0}, {0.2f, 0}, {0.1f, 0.2f}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> tidy = tidyOutline(c.points);
        EXPECT_EQ(tidy.size(), c.corners) << c.what;
        // Each case that ends with four corners starts from the 10 × 10 square. Keeping either
        // corner of a merged pair changes its area by at most about 0.5, so 1.5 is room enough.
        // The five-cornered case really encloses 105 and is left out.
        if (c.corners == 4) {
            EXPECT_NEAR(outlineArea(tidy), 100, 1.5f) << c.what;
        }
    }
}

TEST(PieceRule, APartIsAPieceOfFoodWhenItIsBigAndThickEnough) {
    // The fish: 250 × 182, so at least 1137.5 square units and 18.2 thick.
    const PieceRule rule = PieceRule::forFood({250, 182});
    EXPECT_FLOAT_EQ(rule.smallestArea, 250.0f * 182 / PieceRule::kMostPieces);
    EXPECT_FLOAT_EQ(rule.thinnest, 18.2f);
    // A box is as thick as its shorter side. 38 × 30 = 1140 just passes the area limit and 37 × 30
    // = 1110 does not, while the 250 × 10 strip has area to spare but fails on thickness.
    auto box = [](float w, float h) { return std::vector<Vec2>{{0, 0}, {w, 0}, {w, h}, {0, h}}; };
    struct Case {
        const char* what;
        std::vector<Vec2> part;
        float width;
        bool piece;
    } cases[] = {
        {"half the fish", box(250, 91), 91, true},
        {"a chunk", box(40, 30), 30, true},
        {"just big enough", box(38, 30), 30, true},
        {"too little", box(37, 30), 30, false},
        {"a strip along the fish", box(250, 10), 10, false},
        {"a strip just thick enough", box(250, 18.5f), 18.5f, true},
        // A long thin wedge, like a shard of glass: big enough, too thin.
        {"a shard", {{0, 0}, {250, 0}, {250, 16}}, 250 * 16 / std::hypot(250.0f, 16.0f), false},
        {"a wedge", {{0, 0}, {120, 0}, {60, 80}}, 80, true},
        {"nothing", {}, 0, false},
    };
    for (const Case& c : cases) {
        // For a triangle the narrowest width is its smallest height: the wedge has heights 80, 96
        // and 96, so 80, and the shard comes to about 15.97, under the 18.2 it would need.
        EXPECT_NEAR(narrowestWidth(c.part), c.width, 1e-3f) << c.what;
        EXPECT_EQ(rule.holds(c.part), c.piece) << c.what;
    }
    // A smaller food keeps the same share.
    const PieceRule frozen = PieceRule::forFood({140, 104});
    // 140 × 104 / 40 = 364, and the thickness follows the shorter side, 104.
    EXPECT_FLOAT_EQ(frozen.smallestArea, 140.0f * 104 / PieceRule::kMostPieces);
    EXPECT_FLOAT_EQ(frozen.thinnest, 10.4f);
}
