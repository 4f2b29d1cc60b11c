/*
 * Sets up and steers a small physics world in which one box of food slides about inside a closed
 * ring of walls. The owner builds the ring and adds the food; after that beginDrag, drag and
 * endDrag turn the finger's path into gravity, and stepFrame carries it out. A drag can't take
 * hold before addFood, because beginDrag refuses while there is no food sprite.
 */
#include "scenes/stations/StirredFood.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsSprite.h"

using namespace engine;

StirredFood::StirredFood() {
    space.setSubSteps(PhysicsSpace::kDefaultSubSteps);
    space.setFrameInterval(Director::instance().getAnimationInterval());
    space.setGravity({0, 0});
}

void StirredFood::buildRing(std::span<const Vec2> points, float lift) {
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const Vec2 a = points[k] + Vec2{0, lift};
        // The modulo closes the ring: with 4 points, k = 3 joins point 3 to point 0.
        const Vec2 b = points[(k + 1) % n] + Vec2{0, lift};
        if (PhysicsShape* wall = space.addStaticSegment(a, b, 0, kWall)) walls.push_back(wall);
    }
}

std::vector<Vec2> StirredFood::boxCorners(Size size) {
    const float w = size.width / 2, h = size.height / 2;
    return {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
}

void StirredFood::addFood(Node* layer, const Sprite* foodTemplate,
                          const std::string& overlayPicture, bool fromFreezer) {
    const Size size = foodTemplate->getContentSize();
    const std::vector<Vec2> corners = boxCorners(size);
    foodBody = space.addBody(kFoodMass, PhysicsSpace::momentForPolygon(kFoodMass, corners),
                             foodTemplate->getPosition());
    foodShape = foodBody->addPolygonShape(corners, kFood);
    // The walls have no thickness: keep the food slower than half its
    // smallest extent per sub-step, however hard it is flung.
    const double halfExtent = std::min(size.width, size.height) / 2.0;
    // For a 100 by 60 picture halfExtent is 30, so 15 units are allowed per sub-step; dividing by
    // the sub-step's seconds makes that a speed.
    if (halfExtent > 0) space.setSpeedLimit(halfExtent / 2 / space.getSubStepSeconds());

    foodSprite = PhysicsSprite::createWithFrame(foodTemplate->getSpriteFrame());
    foodSprite->setName("foodSprite");
    layer->addChild(foodSprite, 1);
    foodSprite->setBody(foodBody);

    foodOverlay = PhysicsSprite::create(overlayPicture);
    foodOverlay->setName("foodOverlay");
    layer->addChild(foodOverlay, 1);
    foodOverlay->setBody(foodBody);
    if (fromFreezer) {
        const Size cooked = foodSprite->getContentSize();
        const Size frozen = foodOverlay->getContentSize();
        if (frozen.width > 0 && frozen.height > 0) {
            foodOverlay->setScaleX(cooked.width / frozen.width);
            // The extra 0.5 is half the frozen picture's own height: 120 over 60 gives 2.5, so the
            // overlay is 150 high.
            foodOverlay->setScaleY(cooked.height / frozen.height + 0.5f);
        }
        foodOverlay->setPosition(foodOverlay->getPosition() - Vec2{0, 15});
    } else {
        foodOverlay->setScale(1);
    }
}

bool StirredFood::beginDrag(Vec2 point) {
    if (!foodSprite || !foodSprite->getBoundingBox().containsPoint(point)) return false;
    isDragging = true;
    touchStart = point;
    return true;
}

void StirredFood::drag(Vec2 point) {
    if (!isDragging) return;
    // Measured from the start of the drag, not from the last move: 30 right and 40 up gives (30,
    // 40).
    space.setGravity(point - touchStart);
}
