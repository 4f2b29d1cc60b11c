#pragma once
// One piece of food on the knife station's board: a picture that shows only
// inside its polygon. The picture is a physics sprite carrying the polygon as
// its body; it sits in a clipping node of its own whose stencil draws the same
// polygon with a transparent fill. The stencil lives in the clipping node's
// frame, so before each draw it takes the piece's position, turn and scale.
//
//   std::vector<Vec2> half = clipHalfPlane(worldCorners, n, c);  // n·p < c
//   KnifePiece made = KnifePiece::build(frame, position, rotation, localPoints);
//   if (made.sprite) layer->addChild(made.clipper, 1);

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/node/DrawNode.h"

namespace engine {
class ClippingNode;
class PhysicsWorldSprite;
class Sprite;
struct SpriteFrame;
}  // namespace engine

// The part of a convex polygon on the side n·p < c of a line (one step of
// Sutherland–Hodgman clipping): the corners on that side and the points where
// the outline crosses the line. A corner exactly on the line belongs to
// neither side, so a line through two corners leaves only those of one side.
std::vector<engine::Vec2> clipHalfPlane(const std::vector<engine::Vec2>& polygon, engine::Vec2 n,
                                        float c);

// A polygon drawn with a transparent fill, as the stencil of a piece: it
// follows the piece sprite it belongs to.
class PieceStencil : public engine::DrawNode {
  public:
    static PieceStencil* create(const std::vector<engine::Vec2>& points);
    const char* typeName() const override { return "PieceStencil"; }
    void follow(const engine::Node* piece) { piece_ = piece; }
    void visit(engine::RenderQueue& queue, const engine::DrawState& parent) override;

  private:
    const engine::Node* piece_ = nullptr;
};

struct KnifePiece {
    engine::ClippingNode* clipper = nullptr;
    engine::PhysicsWorldSprite* sprite = nullptr;

    // Physics of a piece: density 1, restitution 0.5, friction 0.5.
    static constexpr float kDensity = 1, kRestitution = 0.5f, kFriction = 0.5f;
    // The tag of the overlay child that shows a cooked look over the piece.
    static constexpr int kOverlayTag = 1;

    // A piece of `frame` standing at `position` turned by `rotation`, cut
    // to `points` (relative to the picture's centre, unturned), with a
    // gravity-free body drifting at `velocity`. Nothing (both null, a log
    // line) when the points make no body: too few, on one line, or an area
    // too small for a finite mass.
    static KnifePiece build(const engine::SpriteFrame& frame, engine::Vec2 position, float rotation,
                            const std::vector<engine::Vec2>& points, engine::Vec2 velocity);
};
