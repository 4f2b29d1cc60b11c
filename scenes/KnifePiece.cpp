/*
 * Cuts convex polygons along a line and turns a cut half into a drifting picture masked to its
 * outline. KnifePiece::build gives the same points to the physics body and to the stencil, so what
 * collides and what shows agree. At each draw PieceStencil::visit copies the sprite's placement,
 * which keeps the mask on the moving piece.
 */
#include "scenes/KnifePiece.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"

using namespace engine;

namespace {

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& polygon, Vec2 n, float c) {
    std::vector<Vec2> out;
    const size_t k = polygon.size();
    if (k == 0) return out;
    // A line that crosses a convex outline adds two points and drops at least one corner, so k + 1
    // is enough.
    out.reserve(k + 1);
    // Starts with the closing edge, from the last corner to the first; each corner is then tested
    // once as the start of an edge.
    size_t prev = k - 1;
    for (size_t cur = 0; cur < k; ++cur) {
        const Vec2 a = polygon[prev];
        const float da = dot(n, a) - c;
        if (da < 0) out.push_back(a);
        const Vec2 b = polygon[cur];
        const float db = dot(n, b) - c;
        // Negative only for ends strictly on opposite sides; a corner on the line gives 0 and adds
        // no crossing.
        if (da * db < 0) {
            // For the edge (10,0) to (10,10) and the line y = 4, da is -4 and db is 6, so t is 0.4
            // and the point is (10,4).
            const float t = std::fabs(da) / (std::fabs(da) + std::fabs(db));
            out.push_back(a * (1 - t) + b * t);
        }
        prev = cur;
    }
    return out;
}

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

void PieceStencil::visit(RenderQueue& queue, const DrawState& parent) {
    if (piece_) {
        // Done before the base class draws, or the mask would lag behind the piece.
        setPosition(piece_->getPosition());
        setRotation(piece_->getRotation());
        setScaleX(piece_->getScaleX());
        setScaleY(piece_->getScaleY());
    }
    DrawNode::visit(queue, parent);
}

KnifePiece KnifePiece::build(const SpriteFrame& frame, Vec2 position, float rotation,
                             const std::vector<Vec2>& points, Vec2 velocity) {
    KnifePiece made;
    // The count is tested first, so isValidPolygon never gets fewer than three points.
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
    Sprite* overlay = Sprite::createWithFrame(SpriteFrame{});
    // Half the picture's size puts the overlay at its centre.
    overlay->setPosition(size.width / 2, size.height / 2);
    overlay->setName("overlay");
    sprite->addChild(overlay, 0, kOverlayTag);
    sprite->setPhysicsBody(body);

    PieceStencil* stencil = PieceStencil::create(points);
    stencil->follow(sprite);
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setName("pieceClipper");
    clipper->addChild(sprite);
    // Both pointers are set only here, so every early return hands back a pair of nulls.
    made.clipper = clipper;
    made.sprite = sprite;
    return made;
}
