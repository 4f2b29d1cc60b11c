/*
 * Keeps a sprite and its physics body at one pose. While bound, the setters write to the body and
 * followBody() copies its pose back; unbound, they move only the node. The stored followed pose
 * lets a later difference reveal a move by hand.
 */
#include "engine/physics/PhysicsSprite.h"

#include <cmath>

#include "engine/physics/PhysicsSpace.h"

namespace engine {

PhysicsSprite* PhysicsSprite::create(const std::string& picture) {
    return make<PhysicsSprite>(SpriteFrame::fromFile(picture));
}

PhysicsSprite* PhysicsSprite::createWithFrame(const SpriteFrame& frame) {
    return make<PhysicsSprite>(frame);
}

PhysicsSprite::~PhysicsSprite() {
    // If the body went first, letGo() has already nulled body_.
    if (body_) body_->detachSprite(this);
}

void PhysicsSprite::setBody(PhysicsBody* body) {
    if (body == body_) return;
    if (body_) body_->detachSprite(this);
    body_ = body;
    if (!body_) return;
    body_->attachSprite(this);
    followBody();
}

void PhysicsSprite::setPosition(Vec2 position) {
    if (body_)
        body_->setPosition(position);  // every sprite of the body follows
    else
        Node::setPosition(position);
}

void PhysicsSprite::setRotation(float degrees) {
    if (!body_) {
        Node::setRotation(degrees);
        return;
    }
    body_->setAngle(angleForRotation(degrees));  // logs and ignores a non-finite angle
    if (!std::isfinite(degrees)) return;
    // Exactly as asked, not as it comes back from radians.
    Node::setRotation(degrees);
    // Must match the node's rotation exactly, or rounding through radians would pass for a move by
    // hand.
    followedRotation_ = degrees;
}

void PhysicsSprite::followBody() {
    followedPosition_ = body_->getPosition();
    followedRotation_ = rotationForAngle(body_->getAngle());
    // Node's setters, because this class's own would write back to the body.
    Node::setPosition(followedPosition_);
    Node::setRotation(followedRotation_);
}

}  // namespace engine
