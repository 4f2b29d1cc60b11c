#pragma once
// Scene: the root of what the director shows. Layer: a full-screen node that
// holds a screen's content. Both span the visible screen with their origin at
// its bottom-left corner.
//
// A scene made with createWithPhysics() owns a physics world
// (engine/physics/PhysicsWorld.h) in its own frame; the director steps it
// every frame while the scene is on show. That half of the scene is defined
// with the physics (engine/physics/PhysicsScene.cpp).

#include <memory>

#include "engine/node/Node.h"

namespace engine {

class PhysicsWorld;

class Scene : public Node {
    friend class Node;

  public:
    static Scene* create();
    static Scene* createWithPhysics();
    ~Scene() override;
    const char* typeName() const override { return "Scene"; }

    // nullptr for a scene made without one.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }
    // One frame of the world, while the scene is running.
    void stepPhysics(double seconds);

  protected:
    Scene();
    bool init() override;
    bool initWithPhysics();

  private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

class Layer : public Node {
    friend class Node;

  public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

  protected:
    bool init() override;
};

// A solid colour rectangle; full screen unless given a size.
class LayerColor : public Layer {
    friend class Node;

  public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    bool init(Color4B color, float width, float height);
};

}  // namespace engine
