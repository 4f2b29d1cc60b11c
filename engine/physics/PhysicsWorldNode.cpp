/*
 * Hands a node's moves, arrivals and departures on to its bodySlot_, so that the body keeps up
 * with the node. The setters let Node store the new value first, since the slot is told only that
 * something moved, not where to.
 */
#include "engine/physics/PhysicsWorldNode.h"

namespace engine {

PhysicsWorldNode* PhysicsWorldNode::create() {
    return make<PhysicsWorldNode>();
}

void PhysicsWorldNode::setPosition(Vec2 position) {
    Node::setPosition(position);
    bodySlot_.moved();
}

void PhysicsWorldNode::setRotation(float degrees) {
    Node::setRotation(degrees);
    bodySlot_.moved();
}

void PhysicsWorldNode::onEnter() {
    Node::onEnter();
    bodySlot_.entered();
}

void PhysicsWorldNode::onExit() {
    // The reverse of onEnter: there the slot hears last, here first, before the base class has
    // begun its own exit.
    bodySlot_.exited();
    Node::onExit();
}

PhysicsWorldSprite* PhysicsWorldSprite::create(const std::string& picture) {
    return make<PhysicsWorldSprite>(SpriteFrame::fromFile(picture));
}

PhysicsWorldSprite* PhysicsWorldSprite::createWithFrame(const SpriteFrame& frame) {
    return make<PhysicsWorldSprite>(frame);
}

void PhysicsWorldSprite::setPosition(Vec2 position) {
    Node::setPosition(position);
    bodySlot_.moved();
}

void PhysicsWorldSprite::setRotation(float degrees) {
    Node::setRotation(degrees);
    bodySlot_.moved();
}

void PhysicsWorldSprite::onEnter() {
    Sprite::onEnter();
    bodySlot_.entered();
}

void PhysicsWorldSprite::onExit() {
    bodySlot_.exited();
    Sprite::onExit();
}

}  // namespace engine
