#pragma once
// The physics world of a scene (Scene::createWithPhysics): the bodies carried
// by the scene's nodes (PhysicsWorldBody.h), stepped by the director after
// every frame's actions and updates by the frame's interval, in equal
// sub-steps, and the queries a scene asks of them.
//
// Public API
//   scene->getPhysicsWorld()            nullptr for a scene made without one
//   setGravity(g)                       (0, -98) at first: 9.8 m/s² at 10 units a metre
//   setSubSteps(n)                      a frame is n equal steps (kDefaultSubSteps)
//   setSpeedLimit(v)                    caps every body's speed (0 = none, the default)
//   step(seconds)                       nodes moved by hand carry their bodies,
//                                       the sub-steps, then the nodes follow
//   rayCast(start, end, callback, data) every shape the segment crosses, each once
//   getShapesAtPoint(p)                 every shape that holds the point
//   getBodies()                         the bodies of the scene's nodes, in joining order
//
// The ray cast reports the shapes in the order the segment meets them, each
// once (an edge box crossed twice included), with where the segment enters
// and leaves it: `entry` is the start point itself for a shape that holds it,
// `exit` the end point for a shape that holds that. A cast of no length
// reports the shapes that hold its point. The callback returns true to go on
// and false to stop. It may add, remove, disable and re-cut bodies: the
// shapes it is still to hear about are those the segment crossed when the
// cast began and that are still in the simulation; bodies added meanwhile
// are not reported. It must not destroy the world.
//
// Queries first take up nodes moved by hand since the last step.
//
// Usage (a cut from where the finger went down to where it came up):
//   auto* scene = engine::Scene::createWithPhysics();
//   ...
//   world->rayCast(touchStart, touchEnd,
//                  [&](engine::PhysicsWorld&, const engine::PhysicsRayCastInfo& info, void*) {
//                      if (info.shape->containsPoint(info.start)) return true;
//                      cutAcross(info.shape, info.entry, info.exit);
//                      return true;
//                  });

#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorldBody.h"

namespace engine {

class Node;

struct PhysicsRayCastInfo {
    PhysicsWorldShape* shape = nullptr;
    // The cast's own two ends.
    Vec2 start, end;
    // Where the segment enters the shape and where it leaves it.
    Vec2 entry, exit;
    // Fraction of the way from start to end at which it enters.
    float fraction = 0;
    // The shape's outward normal at the entry; (0, 0) when the cast starts
    // in the shape.
    Vec2 normal;
};

class PhysicsWorld {
  public:
    static constexpr int kDefaultSubSteps = 10;
    using RayCastCallback =
        std::function<bool(PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data)>;

    // The scene owns its world.
    explicit PhysicsWorld(Node* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Node* getScene() const { return scene_; }

    void setGravity(Vec2 gravity) { space_.setGravity(gravity); }
    Vec2 getGravity() const { return space_.getGravity(); }
    void setSubSteps(int subSteps) { space_.setSubSteps(subSteps); }
    int getSubSteps() const { return space_.getSubSteps(); }
    void setSpeedLimit(double unitsPerSecond) { space_.setSpeedLimit(unitsPerSecond); }
    double getSpeedLimit() const { return space_.getSpeedLimit(); }

    // One frame of `seconds`; logged and ignored unless finite and positive.
    void step(double seconds);

    void rayCast(Vec2 start, Vec2 end, const RayCastCallback& callback, void* data = nullptr);
    // In the order their bodies joined the world.
    std::vector<PhysicsWorldShape*> getShapesAtPoint(Vec2 point);

    const std::vector<PhysicsWorldBody*>& getBodies() const { return bodies_; }
    // body->removeFromWorld() for a body of this world; others are ignored.
    void removeBody(PhysicsWorldBody* body);
    void removeAllBodies();

  private:
    friend class PhysicsWorldBody;
    void takeNodePoses();

    Node* scene_;
    PhysicsSpace space_;
    std::vector<PhysicsWorldBody*> bodies_;
};

}  // namespace engine
