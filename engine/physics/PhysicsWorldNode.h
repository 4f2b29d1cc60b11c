#pragma once
// The nodes that carry a body of their scene's physics world
// (PhysicsWorldBody.h): PhysicsWorldNode, a plain node (walls, screen
// bounds), and PhysicsWorldSprite, a picture that moves and turns with its
// body. The body joins the world when the node enters a scene made with one
// and leaves it when the node leaves; a node destroyed lets its body go.
//
// Public API (both)
//   setPhysicsBody(body)   carries the body (taking it off any other node);
//                          nullptr lets it go
//   getPhysicsBody()
//   setPosition(p), setRotation(degrees)   move the body at once, keeping its velocity
//
// Moves made through a Node pointer (Node::setPosition, a MoveBy or RotateBy
// action) are taken up by the world at its next step or query. The nodes'
// parents are expected to stand still in the scene: the bodies live in the
// scene's frame.
//
// Usage (the screen's edges, and a box that falls onto the bottom one):
//   auto* bounds = engine::PhysicsWorldNode::create();
//   bounds->setPhysicsBody(engine::PhysicsWorldBody::createEdgeBox({640, 1136}, {1, 0.1f, 0.1f}));
//   bounds->setPosition(320, 568);
//   layer->addChild(bounds);
//   auto* crate = engine::PhysicsWorldSprite::create("gfx/Crate.png");
//   crate->setPhysicsBody(engine::PhysicsWorldBody::createBox(crate->getContentSize()));
//   crate->setPosition(320, 900);
//   layer->addChild(crate);

#include <string>

#include "engine/node/Node.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldBody.h"

namespace engine {

class PhysicsWorldNode : public Node {
    friend class Node;

  public:
    static PhysicsWorldNode* create();
    const char* typeName() const override { return "PhysicsWorldNode"; }

    void setPhysicsBody(PhysicsWorldBody* body) { bodySlot_.set(body); }
    PhysicsWorldBody* getPhysicsBody() const { return bodySlot_.get(); }

    // Hide Node's setters so that moving this node moves its body.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setRotation(float degrees);

    void onEnter() override;
    void onExit() override;

  protected:
    PhysicsWorldNode() : bodySlot_(this) {}

  private:
    PhysicsBodySlot bodySlot_;
};

class PhysicsWorldSprite : public Sprite {
    friend class Node;

  public:
    static PhysicsWorldSprite* create(const std::string& picture);
    static PhysicsWorldSprite* createWithFrame(const SpriteFrame& frame);
    const char* typeName() const override { return "PhysicsWorldSprite"; }

    void setPhysicsBody(PhysicsWorldBody* body) { bodySlot_.set(body); }
    PhysicsWorldBody* getPhysicsBody() const { return bodySlot_.get(); }

    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setRotation(float degrees);

    void onEnter() override;
    void onExit() override;

  protected:
    PhysicsWorldSprite() : bodySlot_(this) {}

  private:
    PhysicsBodySlot bodySlot_;
};

}  // namespace engine
