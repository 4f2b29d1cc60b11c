/*
 * Cuts an outline in two, judges whether a part is big enough to keep, and turns a kept part into
 * a picture with a body and a mask. Outlines are plain lists of corners: clipHalfPlane makes one
 * side of a cut, tidyOutline removes corners that add nothing, and PieceRule weighs the result by
 * area and width. KnifePiece::build then gives the same points to the physics body and to the
 * PieceStencil, so that what is seen and what collides agree. The stencil copies the sprite's
 * placement at each draw.
 */
#include "scenes/stations/KnifePiece.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"

using namespace engine;

namespace {

// As used below, tells how far a point lies along a cut's normal.
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Twice the signed area of the triangle the two vectors span; zero when they run along one line.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// Corners nearer than this to the one before are one corner.
constexpr float kSameCorner = 0.5f;
// A turn whose sine is below this is no corner (about a tenth of a degree).
constexpr float kStraightOn = 2e-3f;

}  // namespace

// Keeps the part where dot(n, p) is less than c, walking the edges in order so the corners stay in
// order. For the square (0,0), (10,0), (10,10), (0,10) with n = (1,0) and c = 4, the result is
// (0,10), (0,0), (4,0), (4,10). The other part comes from the same call with n and c negated.
std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& polygon, Vec2 n, float c) {
    std::vector<Vec2> out;
    const size_t k = polygon.size();
    if (k == 0) return out;
    out.reserve(k + 1);
    size_t prev = k - 1;
    for (size_t cur = 0; cur < k; ++cur) {
        const Vec2 a = polygon[prev];
        const float da = dot(n, a) - c;
        if (da < 0) out.push_back(a);
        const Vec2 b = polygon[cur];
        const float db = dot(n, b) - c;
        if (da * db < 0) {
            // Opposite signs mean neither distance is zero, so the division holds. From (0,0) to
            // (10,0) the distances are -4 and 6, t is 0.4 and the new corner is (4,0).
            const float t = std::fabs(da) / (std::fabs(da) + std::fabs(db));
            out.push_back(a * (1 - t) + b * t);
        }
        prev = cur;
    }
    return out;
}

// Returns an empty list when fewer than three corners are left, which PieceRule::holds and
// KnifePiece::build both turn down.
std::vector<Vec2> tidyOutline(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> merged;
    merged.reserve(polygon.size());
    for (Vec2 p : polygon)
        if (merged.empty() || length(p - merged.back()) >= kSameCorner) merged.push_back(p);
    // The outline is a loop, so its last corner can also lie too near the first.
    while (merged.size() > 1 && length(merged.front() - merged.back()) < kSameCorner)
        merged.pop_back();
    // Dropping a corner changes the turns beside it: go round until none is
    // straight any more.
    for (bool dropped = true; dropped && merged.size() >= 3;) {
        dropped = false;
        for (size_t i = 0; i < merged.size() && merged.size() >= 3; ++i) {
            const size_t n = merged.size();
            const Vec2 a = merged[(i + n - 1) % n], b = merged[i], c = merged[(i + 1) % n];
            const Vec2 in = b - a, out = c - b;
            // The cross product is the sine times both lengths, so comparing it with the scaled
            // limit makes the test independent of size. For (0,0), (5,0), (10,0) it is 0 and the
            // middle corner goes.
            if (std::fabs(cross(in, out)) < kStraightOn * length(in) * length(out)) {
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                // The next corner has moved into this place and must be tested too. At i = 0 the
                // unsigned value wraps round, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (merged.size() < 3) merged.clear();
    return merged;
}

// Sums the cross products of neighbouring corners. The absolute value makes the direction of the
// corners irrelevant: a 10 by 10 square gives 200 or -200, and so 100.
float outlineArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::fabs(twice) / 2;
}

// For a 10 by 4 rectangle the long edges give 4 and the short ones 10, so the answer is 4. Holds
// for convex outlines only.
float narrowestWidth(const std::vector<Vec2>& polygon) {
    // A convex polygon is narrowest across one of its own edges: the width
    // there is how far its farthest corner stands from that edge's line.
    const size_t n = polygon.size();
    if (n < 3) return 0;
    float narrowest = INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], edge = polygon[(i + 1) % n] - a;
        const float len = length(edge);
        // An edge without length has no direction to measure from. If every edge is like that,
        // narrowest stays infinite and the result is 0.
        if (!(len > 0)) continue;
        float farthest = 0;
        for (Vec2 p : polygon) farthest = std::fmax(farthest, std::fabs(cross(edge, p - a)) / len);
        narrowest = std::fmin(narrowest, farthest);
    }
    return std::isfinite(narrowest) ? narrowest : 0;
}

// Both limits grow with the food's size, so large and small foods are cut by the same measure.
PieceRule PieceRule::forFood(Size food) {
    PieceRule rule;
    rule.smallestArea = food.width * food.height / kMostPieces;
    rule.thinnest = std::fmin(food.width, food.height) * kThinnestShare;
    return rule;
}

// Area alone is not enough: a strip of 100 by 1 has the area of a 10 by 10 square but is only 1
// wide.
bool PieceRule::holds(const std::vector<Vec2>& part) const {
    return part.size() >= 3 && outlineArea(part) >= smallestArea &&
           narrowestWidth(part) >= thinnest;
}

// The stencil is autoreleased, so it lasts only if something retains it, as the clipping node does
// in build.
PieceStencil* PieceStencil::create(const std::vector<Vec2>& points) {
    auto* stencil = new PieceStencil();
    stencil->init();
    stencil->autorelease();
    // Fully transparent and without a border: the stencil masks by the
    // piece's own outline and is never seen.
    stencil->drawPolygon(points.data(), static_cast<int>(points.size()), {0, 0, 0, 0}, 0,
                         {0, 0, 0, 0});
    return stencil;
}

// The placement is copied just before drawing, so the mask also follows moves made by physics,
// turns and the smaller scale on the board. Both nodes sit in the same clipper, which is why the
// values can be taken over unchanged.
void PieceStencil::visit(RenderQueue& queue, const DrawState& parent) {
    if (piece_) {
        setPosition(piece_->getPosition());
        setRotation(piece_->getRotation());
        setScaleX(piece_->getScaleX());
        setScaleY(piece_->getScaleY());
    }
    DrawNode::visit(queue, parent);
}

// On failure it returns the KnifePiece without a clipper or sprite set, so a caller has to check
// before using it. On success the caller adds the clipper to the scene, not the sprite, which is
// already its child.
KnifePiece KnifePiece::build(const SpriteFrame& frame, Vec2 position, float rotation,
                             const std::vector<Vec2>& points, Vec2 velocity) {
    KnifePiece made;
    if (points.size() < 3 || !PhysicsWorldBody::isValidPolygon(points, kDensity)) {
        log("A cut left a sliver of no area; no piece for that side");
        return made;
    }
    PhysicsWorldBody* body =
        PhysicsWorldBody::createPolygon(points, {kDensity, kRestitution, kFriction});
    if (!body) return made;
    body->setGravityEnabled(false);
    body->setVelocity(velocity);
    body->setTag(0);

    PhysicsWorldSprite* sprite = PhysicsWorldSprite::createWithFrame(frame);
    sprite->setName("piece");
    sprite->setPosition(position);
    sprite->setRotation(rotation);
    const Size size = sprite->getContentSize();
    // Starts with an empty frame and shows nothing until the pot or the wok finds it by
    // kOverlayTag and gives it a cooked picture. It is centred on the piece so that both pictures
    // line up.
    Sprite* overlay = Sprite::createWithFrame(SpriteFrame{});
    overlay->setPosition(size.width / 2, size.height / 2);
    overlay->setName("overlay");
    sprite->addChild(overlay, 0, kOverlayTag);
    sprite->setPhysicsBody(body);

    PieceStencil* stencil = PieceStencil::create(points);
    stencil->follow(sprite);
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setName("pieceClipper");
    clipper->addChild(sprite);
    made.clipper = clipper;
    made.sprite = sprite;
    return made;
}
