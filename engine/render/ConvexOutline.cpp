/*
 * Accepts a point list as a convex outline, stores it counter-clockwise, and clips convex polygons
 * against it edge by edge, as in the Sutherland-Hodgman method. cut() relies on the winding that
 * set() establishes: inside is to the left of each edge. After a refused set() the outline is
 * empty and cut() leaves a polygon of three or more vertices as it was. Cutting reuses a scratch
 * buffer although it is const, so one outline must not cut on two threads at once.
 */
#include "engine/render/ConvexOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Positive when b points counter-clockwise of a, zero when they are parallel.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

Vertex between(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.r = mix(a.r, b.r, t);
    v.g = mix(a.g, b.g, t);
    v.b = mix(a.b, b.b, t);
    v.a = mix(a.a, b.a, t);
    v.mu = a.mu + (b.mu - a.mu) * t;
    v.mv = a.mv + (b.mv - a.mv) * t;
    return v;
}
}  // namespace

bool ConvexOutline::set(const Vec2* points, size_t count) {
    points_.clear();
    if (count < 3) return false;
    // Every turn the same way, and the turns adding up to one full circle.
    float area = 0, turning = 0;
    int left = 0, right = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count], c = points[(i + 2) % count];
        area += cross(a, b);
        const Vec2 e1 = b - a, e2 = c - b;
        const float turn = cross(e1, e2);
        // A straight continuation gives 0 and counts for neither side, so points along an edge are
        // allowed.
        if (turn > 0) ++left;
        if (turn < 0) ++right;
        turning += std::atan2(turn, e1.x * e2.x + e1.y * e2.y);
    }
    if ((left > 0 && right > 0) || std::fabs(area) < 1e-6f) return false;
    // One trip round turns by 2π; a five-pointed star bends one way throughout but turns by 4π. A
    // corner given twice in a row is refused as well, because its zero-length edge hides the turn
    // there.
    if (std::fabs(std::fabs(turning) - 2.0f * static_cast<float>(M_PI)) > 1e-3f) return false;
    points_.assign(points, points + count);
    if (area < 0) std::reverse(points_.begin(), points_.end());
    return true;
}

void ConvexOutline::cut(std::vector<Vertex>& polygon) const {
    // One edge of the outline at a time keeps what lies on its inner side.
    for (size_t e = 0; e < points_.size() && polygon.size() >= 3; ++e) {
        const Vec2 a = points_[e], edge = points_[(e + 1) % points_.size()] - a;
        auto side = [&](const Vertex& v) { return cross(edge, Vec2{v.x, v.y} - a); };
        scratch_.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& p = polygon[i];
            const Vertex& q = polygon[(i + 1) % polygon.size()];
            const float sp = side(p), sq = side(q);
            // A vertex exactly on the edge counts as inside.
            if (sp >= 0) scratch_.push_back(p);
            // The signs differ, so the divisor is not zero. Against the edge x = 10 of a 10 × 10
            // square, p at x = 5 has side 50 and q at x = 20 has -100: t = 50 / 150, and the new
            // corner lies at 5 + 15 / 3 = 10.
            if ((sp >= 0) != (sq >= 0)) scratch_.push_back(between(p, q, sp / (sp - sq)));
        }
        // Swapping keeps both buffers' storage for the next edge.
        polygon.swap(scratch_);
    }
    // One or two leftover vertices enclose nothing; clearing them lets callers test empty().
    if (polygon.size() < 3) polygon.clear();
}

// Shoelace sum; the absolute value makes either winding give the same area.
float polygonArea(const std::vector<Vertex>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace engine
