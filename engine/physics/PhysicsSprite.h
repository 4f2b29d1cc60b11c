#pragma once
// A sprite that shows a physics body: its position and rotation follow the
// body after every step of the body's space, and moving the sprite by hand
// moves the body.
//
// Public API
//   PhysicsSprite::create(picture) / createWithFrame(frame)
//   setBody(body)          binds the sprite (it jumps to the body's pose);
//                          nullptr unbinds. Several sprites may share a body.
//   getBody()              nullptr when unbound, or once the body or its space is gone
//   setPosition(p)         moves the body at once, keeping its velocity;
//                          every sprite of the body follows
//   setRotation(degrees)   turns the body at once, keeping its spin
//
// Conventions: the body's position is the sprite's anchor point (its centre
// unless changed) in the sprite's parent's frame; the engine turns nodes
// clockwise in degrees and Chipmunk turns bodies counter-clockwise in
// radians, so rotation = -angle * 180 / pi.
//
// Moves made through a Node pointer (Node::setPosition, a MoveBy action, a
// RotateBy action) cannot be seen at once: the space picks them up at the
// start of its next stepFrame() and carries the body there. To drag a body,
// set its sprite's position each move and zero the body's velocity
// (getBody()->setVelocity({0, 0})) if it should not fly off when let go.
//
// Lifetime: the sprite does not own its body. A sprite released first leaves
// its body; a body removed first, or its space destroyed first, leaves the
// sprite unbound where it last stood.
//
// Usage (two sprites on one body: a cooked look under a raw look that fades):
//   PhysicsBody* body = space.addBox(1, template->getContentSize(), {0, 0.5});
//   auto* cooked = PhysicsSprite::createWithFrame(template->getSpriteFrame());
//   layer->addChild(cooked, 1);
//   cooked->setBody(body);
//   auto* raw = PhysicsSprite::create("gfx/BahanMasak/Daging1.png");
//   layer->addChild(raw, 1);
//   raw->setBody(body);
//   raw->setPosition(template->getPosition());  // moves the body and both sprites

#include <string>

#include "engine/node/Sprite.h"

namespace engine {

class PhysicsBody;

class PhysicsSprite : public Sprite {
    friend class Node;

  public:
    static PhysicsSprite* create(const std::string& picture);
    static PhysicsSprite* createWithFrame(const SpriteFrame& frame);
    ~PhysicsSprite() override;
    const char* typeName() const override { return "PhysicsSprite"; }

    void setBody(PhysicsBody* body);
    PhysicsBody* getBody() const { return body_; }

    // Hide Node's setters so that moving this sprite moves its body.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setRotation(float degrees);

  protected:
    PhysicsSprite() = default;

  private:
    friend class PhysicsBody;
    // Takes the body's pose.
    void followBody();
    // The body or its space is going away.
    void letGo() { body_ = nullptr; }

    PhysicsBody* body_ = nullptr;
    // The pose last taken from the body: a sprite that no longer stands so
    // was moved by hand.
    Vec2 followedPosition_;
    float followedRotation_ = 0;
};

}  // namespace engine
