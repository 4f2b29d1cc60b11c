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

// The outline of a piece as it is drawn and simulated: corners closer than
// half a unit to the one before become one, and a corner where the outline
// runs on (nearly) straight goes. Cut after cut would otherwise pile up
// specks of edges whose turns no longer agree, and the outline would no
// longer read as convex.
std::vector<engine::Vec2> tidyOutline(const std::vector<engine::Vec2>& polygon);

// The area of a polygon (its corners in order), and how thick a convex one is
// at its narrowest: the least distance between two parallel lines that hold it.
float outlineArea(const std::vector<engine::Vec2>& polygon);
float narrowestWidth(const std::vector<engine::Vec2>& polygon);

// What still counts as a piece of food. A cut splits a piece only when both
// parts would be pieces a child can pick up: each at least one
// kMostPieces-th of the whole food and, at its narrowest, at least a tenth
// of the food's shorter side thick. Otherwise the knife passes over that
// piece and it stays whole: a little piece is too small to cut again, and no
// cut shaves a sliver off a big one. As every piece holds at least one
// kMostPieces-th of the food, the board never holds more than kMostPieces.
struct PieceRule {
    static constexpr int kMostPieces = 40;
    static constexpr float kThinnestShare = 0.1f;

    float smallestArea = 0;
    float thinnest = 0;

    // The rule for a whole food of this size.
    static PieceRule forFood(engine::Size food);
    // Whether the outline makes a piece of food.
    bool holds(const std::vector<engine::Vec2>& part) const;
};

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
