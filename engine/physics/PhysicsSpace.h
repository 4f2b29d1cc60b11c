#pragma once
// A rigid-body world for a scene that simulates things sliding, bouncing and
// piling up (the cooking stations): one Chipmunk2D space with its static
// walls and its dynamic bodies, stepped in fixed sub-steps. Every Chipmunk
// call of the engine lives in PhysicsSpace.cpp; nothing else includes
// Chipmunk's headers.
//
// Public API
//   PhysicsSpace(subSteps = 10)        empty space, gravity (0, 0), library defaults
//   setGravity(g) / getGravity()       units per second squared
//   setSubSteps(n), setFrameInterval(s) a frame is n equal steps of s / n (1/60 s)
//   stepFrame()                        one frame: hand moves, n sub-steps, sprites follow
//   step(seconds)                      one single step of any length
//   setSpeedLimit(v)                   caps every body's speed (0 = no cap)
//   addStaticSegment(a, b, radius, material)    a wall on the space's static body
//   addBox / addPolygon / addCircle(mass, ..., material, position)
//                                      a dynamic body with one shape and that
//                                      shape's moment of inertia for its mass
//   addBody(mass, moment, position)    a dynamic body without a shape; add shapes
//                                      with body->addBoxShape / addPolygonShape /
//                                      addCircleShape (a moment of one kind with a
//                                      shape of another)
//   removeBody(body)                   frees the body and its shapes now
//   momentForBox / momentForPolygon / momentForCircle
//   angleForRotation(degrees), rotationForAngle(radians)   node <-> body turn
//
// The space owns every body and shape: a PhysicsBody* or PhysicsShape* stays
// valid until removeBody() or the space's destruction. Sprites bound to a
// body (PhysicsSprite) are let go when their body goes, so a sprite may
// outlive its space, and a sprite that dies first simply leaves its body.
//
// Coordinates are those of the node that holds the space (the layer): a
// body's position is the position of its sprites in their parent's frame.
// Angles are Chipmunk's: radians, counter-clockwise.
//
// Invalid input (non-positive or non-finite mass, a polygon of fewer than
// three points or no area, a box or circle without size, a body that is not
// this space's) is logged and replaced by a safe fallback, never a crash.
//
// Fast bodies: the walls have no thickness of their own, so a body that moves
// further than its own half-width in one sub-step can pass through one. With
// n sub-steps of a frame interval f, a body of half-width r keeps inside below
// the speed r * n / f; setSpeedLimit(0.5 * r / getSubStepSeconds()) keeps every
// body well below it, even with walls whose elasticity adds speed at each bounce.
//
// Not here yet, and meant to join this file: ray casts, point queries and
// collision filters for a world attached to a scene.
//
// Usage (a bowl that a box falls into, and a sprite that shows it):
//   engine::PhysicsSpace space;                      // a member of the layer
//   space.setGravity({0, -500});
//   const engine::PhysicsMaterial wall{1.5, 1.5};
//   space.addStaticSegment({195, 80}, {470, 80}, 0, wall);
//   engine::PhysicsBody* food = space.addBox(1, {60, 40}, {0, 0.5}, {330, 388});
//   auto* sprite = engine::PhysicsSprite::create("gfx/Food.png");
//   layer->addChild(sprite, 1);
//   sprite->setBody(food);
//   // in the layer's update(dt), whatever dt is:
//   space.stepFrame();

#include <numbers>
#include <vector>

#include "engine/math/Vec2.h"

struct cpBody;
struct cpShape;
struct cpSpace;

namespace engine {

class PhysicsBody;
class PhysicsSpace;
class PhysicsSprite;

// A node turns clockwise in degrees, a body counter-clockwise in radians.
inline double angleForRotation(float degrees) {
    return -static_cast<double>(degrees) * std::numbers::pi / 180.0;
}
inline float rotationForAngle(double radians) {
    return static_cast<float>(-radians * 180.0 / std::numbers::pi);
}

// How a shape bounces and grips. Chipmunk combines two touching shapes by
// multiplying their elasticities and multiplying their frictions.
struct PhysicsMaterial {
    double elasticity = 0;
    double friction = 0;
};

// One collision shape: a static wall segment, or a shape of a dynamic body.
class PhysicsShape {
  public:
    enum class Kind { Segment, Circle, Polygon };

    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    Kind getKind() const { return kind_; }
    // The body the shape belongs to; nullptr for a static wall.
    PhysicsBody* getBody() const { return body_; }
    double getElasticity() const;
    void setElasticity(double elasticity);
    double getFriction() const;
    void setFriction(double friction);

  private:
    friend class PhysicsBody;
    friend class PhysicsSpace;
    PhysicsShape(cpShape* shape, Kind kind, PhysicsBody* body)
        : shape_(shape), kind_(kind), body_(body) {}
    ~PhysicsShape() = default;

    cpShape* shape_;
    Kind kind_;
    PhysicsBody* body_;
};

// A dynamic body of a PhysicsSpace, and the sprites that show it.
class PhysicsBody {
  public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Moving or turning a body by hand keeps its velocity; its sprites follow
    // at once.
    Vec2 getPosition() const;
    void setPosition(Vec2 position);
    // Radians, counter-clockwise.
    double getAngle() const;
    void setAngle(double radians);
    Vec2 getVelocity() const;
    void setVelocity(Vec2 velocity);
    // Radians per second, counter-clockwise.
    double getAngularVelocity() const;
    void setAngularVelocity(double radiansPerSecond);
    double getMass() const;
    double getMoment() const;
    // A body without gravity keeps its velocity until something hits it.
    void setGravityEnabled(bool enabled) { gravityEnabled_ = enabled; }
    bool isGravityEnabled() const { return gravityEnabled_; }

    // Between the body's own frame (its centre, unrotated) and the space's.
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;

    // Shapes in the body's own frame. A polygon's points are relative to the
    // centre, in any order: the shape is their convex hull.
    PhysicsShape* addBoxShape(Size size, PhysicsMaterial material);
    PhysicsShape* addPolygonShape(const std::vector<Vec2>& points, PhysicsMaterial material);
    PhysicsShape* addCircleShape(double radius, PhysicsMaterial material, Vec2 offset = {});
    const std::vector<PhysicsShape*>& getShapes() const { return shapes_; }

    // The sprites bound to this body (PhysicsSprite::setBody), in binding order.
    const std::vector<PhysicsSprite*>& getSprites() const { return sprites_; }
    PhysicsSpace& getSpace() const { return *space_; }

  private:
    friend class PhysicsSpace;
    friend class PhysicsSprite;
    PhysicsBody(PhysicsSpace* space, cpBody* body) : space_(space), body_(body) {}
    ~PhysicsBody();
    PhysicsShape* addShape(cpShape* shape, PhysicsShape::Kind kind, PhysicsMaterial material);
    void spritesFollow();
    // Takes the pose of the first sprite moved by hand since it last followed.
    void takeHandMove();
    void attachSprite(PhysicsSprite* sprite);
    void detachSprite(PhysicsSprite* sprite);

    PhysicsSpace* space_;
    cpBody* body_;
    std::vector<PhysicsShape*> shapes_;
    std::vector<PhysicsSprite*> sprites_;
    bool gravityEnabled_ = true;
};

class PhysicsSpace {
  public:
    static constexpr int kDefaultSubSteps = 10;
    static constexpr double kDefaultFrameInterval = 1.0 / 60.0;

    explicit PhysicsSpace(int subSteps = kDefaultSubSteps);
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    void setGravity(Vec2 gravity);
    Vec2 getGravity() const;

    // A frame is `subSteps` equal steps of frameInterval / subSteps,
    // whatever time the frame really took, so runs repeat exactly.
    void setSubSteps(int subSteps);
    int getSubSteps() const { return subSteps_; }
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }
    double getSubStepSeconds() const { return frameInterval_ / subSteps_; }
    // Sprites moved by hand (also through actions) carry their bodies along;
    // then the sub-steps; then every sprite follows its body.
    void stepFrame();
    // One step of `seconds`, then the sprites follow.
    void step(double seconds);

    // Highest speed of any body in units per second; 0 for none (the default).
    void setSpeedLimit(double unitsPerSecond);
    double getSpeedLimit() const { return speedLimit_; }

    // A wall on the space's static body; a radius thickens it on both sides.
    PhysicsShape* addStaticSegment(Vec2 a, Vec2 b, double radius, PhysicsMaterial material);
    const std::vector<PhysicsShape*>& getStaticShapes() const { return staticShapes_; }

    PhysicsBody* addBody(double mass, double moment, Vec2 position = {});
    // A box of `size` centred on the body.
    PhysicsBody* addBox(double mass, Size size, PhysicsMaterial material, Vec2 position = {});
    // Points relative to the body's centre.
    PhysicsBody* addPolygon(double mass, const std::vector<Vec2>& points, PhysicsMaterial material,
                            Vec2 position = {});
    // A solid disc centred on the body.
    PhysicsBody* addCircle(double mass, double radius, PhysicsMaterial material,
                           Vec2 position = {});
    // Frees the body and its shapes; its sprites are let go and stay where
    // they are. A body of another space, or one already removed, is ignored.
    void removeBody(PhysicsBody* body);
    const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }

    static double momentForBox(double mass, Size size);
    static double momentForPolygon(double mass, const std::vector<Vec2>& points);
    static double momentForCircle(double mass, double radius);

  private:
    friend class PhysicsBody;
    void freeBody(PhysicsBody* body);

    cpSpace* space_;
    int subSteps_ = kDefaultSubSteps;
    double frameInterval_ = kDefaultFrameInterval;
    double speedLimit_ = 0;
    std::vector<PhysicsShape*> staticShapes_;
    std::vector<PhysicsBody*> bodies_;
};

}  // namespace engine
