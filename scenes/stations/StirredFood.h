#pragma once
// Food stirred in a pan seen from above (the wok and the pot): a physics
// space of its own with a ring of static walls along the inside of the pan,
// one box-shaped food body, and gravity steered by dragging on the food. Two
// sprites share the body: the cooked look, and over it the look before
// cooking, which the station fades out.
//
// A drag that begins on the food sets the gravity to the drag vector (design
// units become units per second squared) on every move; when the finger
// lifts the gravity stays, so the food goes on sliding that way until the
// next drag. Every frame is ten equal sub-steps of the frame interval.

#include <span>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsSpace.h"

namespace engine {
class Node;
class PhysicsSprite;
class Sprite;
}  // namespace engine

class StirredFood {
  public:
    static constexpr engine::PhysicsMaterial kWall{1.5, 1.5};
    static constexpr engine::PhysicsMaterial kFood{0, 0.5};
    static constexpr double kFoodMass = 1;

    // The space with gravity (0, 0), stepped in ten sub-steps of the
    // director's frame interval.
    StirredFood();

    // The ring of walls: segment k from point k to point k + 1, the last back
    // to the first, every point raised by `lift`.
    void buildRing(std::span<const engine::Vec2> points, float lift);
    // The food body: a box of the template's size at its position, mass 1
    // and the moment of its four corners. The cooked look (the template's
    // picture) and over it `overlayPicture` join `layer` at z-order 1.
    // Food from the freezer has a smaller picture: its overlay is stretched
    // over the cooked look and the food stands 15 lower.
    void addFood(engine::Node* layer, const engine::Sprite* foodTemplate,
                 const std::string& overlayPicture, bool fromFreezer);

    // Touch steps; `point` in the layer's frame. beginDrag returns whether
    // the point was on the food.
    bool beginDrag(engine::Vec2 point);
    void drag(engine::Vec2 point);
    void endDrag() { isDragging = false; }
    // One frame of physics; the sprites follow the body.
    void stepFrame() { space.stepFrame(); }

    // The four corners of the food box in the body's frame, in this order.
    static std::vector<engine::Vec2> boxCorners(engine::Size size);

    engine::PhysicsSpace space;
    std::vector<engine::PhysicsShape*> walls;
    engine::PhysicsBody* foodBody = nullptr;
    engine::PhysicsShape* foodShape = nullptr;
    engine::PhysicsSprite* foodSprite = nullptr;
    engine::PhysicsSprite* foodOverlay = nullptr;
    bool isDragging = false;
    engine::Vec2 touchStart;
};
