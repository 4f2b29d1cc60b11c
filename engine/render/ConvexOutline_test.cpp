// Convex outlines: which point lists make one, and what cutting keeps.

#include "engine/render/ConvexOutline.h"

#include <gtest/gtest.h>

using namespace engine;

// The refused shapes reach different checks in set(). The star bends the same way at each corner
// and has area, so only its total turning rules it out; the bow tie already fails for bending both
// ways.
TEST(ConvexOutlineTest, OnlyConvexPolygonsOfSomeAreaMakeAnOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool convex;
    };
    const Case cases[] = {
        {"a square, counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"a square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"a triangle with a point on an edge", {{0, 0}, {5, 0}, {10, 0}, {5, 8}}, true},
        {"two points", {{0, 0}, {10, 0}}, false},
        {"all on a line", {{0, 0}, {5, 0}, {10, 0}}, false},
        {"bent both ways", {{0, 0}, {10, 0}, {5, 3}, {10, 10}, {0, 10}}, false},
        {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
        {"a star winding twice", {{0, 10}, {6, -8}, {-9.5f, 3}, {9.5f, 3}, {-6, -8}}, false},
    };
    for (const Case& c : cases) {
        ConvexOutline o;
        EXPECT_EQ(o.set(c.points.data(), c.points.size()), c.convex) << c.what;
        // A refused outline holds no points, so there is no winding to check.
        if (!c.convex) continue;
        // Kept counter-clockwise.
        float twice = 0;
        const auto& p = o.points();
        // Twice the signed area, positive only for counter-clockwise order; this shows that the
        // clockwise square was reversed.
        for (size_t i = 0; i < p.size(); ++i)
            twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
        EXPECT_GT(twice, 0) << c.what;
    }
}

TEST(ConvexOutlineTest, CuttingKeepsWhatLiesInsideWithItsAttributesInterpolated) {
    ConvexOutline o;
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(o.set(square, 4));
    // A triangle reaching out to the right: u and red run along x.
    auto vertex = [](float x, float y) {
        // Both attributes are linear in x, so a correctly interpolated corner still obeys the same
        // formula. Red reaches 200 at x = 20, which fits a byte.
        return Vertex{x, y, x / 20, 0, static_cast<uint8_t>(x * 10), 0, 0, 255};
    };
    std::vector<Vertex> p = {vertex(5, 2), vertex(20, 5), vertex(5, 8)};
    o.cut(p);
    // The tip at x = 20 is replaced by two corners on x = 10, at y = 3 and y = 7.
    ASSERT_EQ(p.size(), 4u);
    // The triangle is 6 high at x = 5 and 6 * 10 / 15 = 4 high at x = 10, so the piece left has
    // area 5 * (6 + 4) / 2 = 25.
    EXPECT_NEAR(polygonArea(p), 6 * 5 - 0.5f * 5 * (6 - 6 * 10.0f / 15) * 2 / 2, 1e-3);
    for (const Vertex& v : p) {
        EXPECT_LE(v.x, 10 + 1e-4f);
        EXPECT_NEAR(v.u, v.x / 20, 1e-5);
        // Red is rounded to a whole number, up to 0.5 off, hence the wider tolerance.
        EXPECT_NEAR(v.r, v.x * 10, 0.6);
    }
    // Wholly outside: nothing left.
    p = {vertex(11, 2), vertex(20, 5), vertex(11, 8)};
    // The right edge of the square drops all three vertices.
    o.cut(p);
    EXPECT_TRUE(p.empty());
    // Wholly inside: untouched.
    p = {vertex(1, 1), vertex(9, 1), vertex(5, 9)};
    o.cut(p);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[1].x, 9);
}
