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
// Queries and filters (used by the physics world of a scene, PhysicsWorld.h):
//   addStaticBody(position)            a body that never moves by itself; shapes as
//                                      on any body, and addSegmentShape for edges
//   shape->setCollisionFilter(categories, mask)   two shapes collide when each
//                                      one's categories meet the other's mask
//   shape->containsPoint(p), shape->querySegment(a, b, &fraction)
//   querySegment(a, b, visit)          every shape the segment from a to b enters
//                                      or starts in, each once, with the fraction
//   queryPoint(p, visit)               every shape that holds the point
//   convexHull(points), areaForPolygon(points)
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

#include <cstdint>
#include <functional>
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

    // Two shapes collide when the categories of each meet the mask of the
    // other; both are all ones at first.
    void setCollisionFilter(uint32_t categories, uint32_t mask);
    uint32_t getCategories() const;
    uint32_t getCollisionMask() const;

    // The points that make the shape, in its body's frame (the space's for a
    // static wall): a polygon's corners counter-clockwise, a segment's two
    // ends, a circle's centre.
    std::vector<Vec2> getPoints() const;
    // A segment's or circle's radius; 0 for a polygon.
    double getRadius() const;
    // Whether the point (space frame) lies inside the shape or on its edge.
    bool containsPoint(Vec2 point) const;
    // Whether the segment from a to b meets the shape, and where: the
    // fraction of the way from a (0 when a lies in the shape) and the shape's
    // outward normal there.
    bool querySegment(Vec2 a, Vec2 b, double* fraction, Vec2* normal = nullptr) const;

    // Whatever the owner wants to find again from the shape.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  private:
    friend class PhysicsBody;
    friend class PhysicsSpace;
    PhysicsShape(cpShape* shape, Kind kind, PhysicsBody* body)
        : shape_(shape), kind_(kind), body_(body) {}
    ~PhysicsShape() = default;

    cpShape* shape_;
    Kind kind_;
    PhysicsBody* body_;
    void* userData_ = nullptr;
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
    // An edge from a to b, thickened by the radius on both sides.
    PhysicsShape* addSegmentShape(Vec2 a, Vec2 b, double radius, PhysicsMaterial material);
    const std::vector<PhysicsShape*>& getShapes() const { return shapes_; }

    // A static body (PhysicsSpace::addStaticBody) moves only by hand.
    bool isStatic() const;

    // Whatever the owner wants to find again from the body.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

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
    void* userData_ = nullptr;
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
    // A body that never moves by itself (no mass, no gravity, no velocity):
    // moving it by hand carries its shapes along. It is among getBodies().
    PhysicsBody* addStaticBody(Vec2 position = {});
    // Frees the body and its shapes; its sprites are let go and stay where
    // they are. A body of another space, or one already removed, is ignored.
    void removeBody(PhysicsBody* body);
    const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }

    // Every shape that the segment from a to b enters or starts in, each
    // once, with the fraction of the way at which it is met (0 for a shape
    // that holds a). No order is promised. The space must not be changed
    // from `visit`.
    void querySegment(Vec2 a, Vec2 b,
                      const std::function<void(PhysicsShape* shape, double fraction)>& visit) const;
    // Every shape that holds the point (its edge counts).
    void queryPoint(Vec2 point, const std::function<void(PhysicsShape* shape)>& visit) const;

    // The points' convex hull, counter-clockwise; empty when they span no
    // area or one of them is not finite.
    static std::vector<Vec2> convexHull(const std::vector<Vec2>& points);
    // The area of the points' convex hull (0 when it has none).
    static double areaForPolygon(const std::vector<Vec2>& points);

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
