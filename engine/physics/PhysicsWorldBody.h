#pragma once
// A body of a scene's physics world (PhysicsWorld.h) and its one shape,
// carried by a node (PhysicsWorldNode, PhysicsWorldSprite). The body takes
// part in its world while its node is in the world's scene: it joins when the
// node enters the scene and leaves when the node leaves it (removed from its
// parent, or the scene covered by a pushed one), keeping its velocity for
// when it comes back.
//
// Public API
//   createPolygon(points, material, offset)   points relative to the node's centre
//   createBox(size, material, offset)         a polygon of four corners
//   createEdgeBox(size, material, border)     four static edges round a box
//   createEdgeSegment(a, b, material, border) one static edge
//        each returns nullptr (and logs why) for input it cannot take: a
//        polygon with fewer than three distinct points, no area or an area
//        below kMinimumArea (too small for a sound mass), a size without
//        area, an edge of no length, a non-finite number, a negative
//        density, bounce or grip
//   setDynamic(on)           dynamic (polygons and boxes, the default) or static
//   setGravityEnabled(on)    a body without gravity drifts at its velocity
//   setVelocity(v), setAngularVelocity(w)
//   setTag(tag)              the owner's mark (0 at first)
//   setCategoryMask(bits), setCollisionMask(bits)
//                            two bodies collide when the categories of each
//                            meet the mask of the other (all ones at first)
//   setEnabled(on)           a disabled body stays on its node but is out of
//                            the simulation and of every query
//   removeFromWorld()        leaves the world and its node for good
//   localToWorld(p), worldToLocal(p), getLocalToWorldTransform()
//   getShape()->containsPoint(p), getShape()->getPoints()
//
// Frames: the world's frame is its scene's. The body stands at its node's
// anchor point (the centre of a sprite) and turns with it; node rotations
// are clockwise degrees, body angles counter-clockwise radians. The node's
// scale does not change the shape.
//
// Lifetime: the node holds a reference to its body; a body gone from its
// node, or whose world is destroyed first, simply stops taking part. No
// order of teardown (world, scene, node, body) leaves a dangling pointer.
//
// Usage (a piece of food that drifts without falling):
//   auto* body = engine::PhysicsWorldBody::createPolygon(points, {1, 0.5f, 0.5f});
//   if (!body) return;  // too small to be a piece
//   body->setGravityEnabled(false);
//   body->setVelocity({1, -2});
//   auto* piece = engine::PhysicsWorldSprite::createWithFrame(frame);
//   piece->setPhysicsBody(body);
//   layer->addChild(piece, 1);  // joins the world of the layer's scene

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;
class PhysicsBody;
class PhysicsBodySlot;
class PhysicsShape;
class PhysicsWorld;
class PhysicsWorldBody;

// What a body is made of. Two touching shapes bounce by the product of their
// restitutions and grip by the product of their frictions.
struct PhysicsWorldMaterial {
    float density = 1;  // mass per square unit
    float restitution = 0;
    float friction = 0;
};

class PhysicsWorldShape {
  public:
    enum class Kind { Polygon, EdgeSegment, EdgeBox };

    PhysicsWorldShape(const PhysicsWorldShape&) = delete;
    PhysicsWorldShape& operator=(const PhysicsWorldShape&) = delete;

    Kind getKind() const { return kind_; }
    bool isPolygon() const { return kind_ == Kind::Polygon; }
    PhysicsWorldBody* getBody() const { return body_; }
    // In the body's frame: a polygon's corners counter-clockwise, an edge
    // box's four corners counter-clockwise, an edge's two ends.
    const std::vector<Vec2>& getPoints() const { return points_; }
    int getPointCount() const { return static_cast<int>(points_.size()); }
    Vec2 getPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
    // A polygon's area; 0 for edges.
    float getArea() const { return area_; }
    const PhysicsWorldMaterial& getMaterial() const { return material_; }
    // An edge's width (it reaches half of it to each side); 0 for a polygon.
    float getBorder() const { return border_; }

    // Whether the point (world frame) lies in the shape, its edge included.
    // False while the body is out of the simulation (no world, disabled).
    bool containsPoint(Vec2 point) const;

  private:
    friend class PhysicsWorldBody;
    friend class PhysicsWorld;
    PhysicsWorldShape(PhysicsWorldBody* body, Kind kind, std::vector<Vec2> points, float area,
                      PhysicsWorldMaterial material, float border)
        : body_(body),
          kind_(kind),
          points_(std::move(points)),
          area_(area),
          material_(material),
          border_(border) {}

    PhysicsWorldBody* body_;
    Kind kind_;
    std::vector<Vec2> points_;
    float area_;
    PhysicsWorldMaterial material_;
    float border_;
    // The shapes standing for this one in the world's space, while the body
    // is in the simulation (an edge box has four).
    std::vector<PhysicsShape*> parts_;
};

class PhysicsWorldBody : public Ref {
  public:
    // Smallest polygon area, in square units, that makes a body.
    static constexpr float kMinimumArea = 0.01f;
    static constexpr uint32_t kAllBits = std::numeric_limits<uint32_t>::max();

    static PhysicsWorldBody* createPolygon(const std::vector<Vec2>& points,
                                           PhysicsWorldMaterial material = {}, Vec2 offset = {});
    static PhysicsWorldBody* createBox(Size size, PhysicsWorldMaterial material = {},
                                       Vec2 offset = {});
    static PhysicsWorldBody* createEdgeBox(Size size, PhysicsWorldMaterial material = {},
                                           float border = 1, Vec2 offset = {});
    static PhysicsWorldBody* createEdgeSegment(Vec2 a, Vec2 b, PhysicsWorldMaterial material = {},
                                               float border = 1);
    // Whether createPolygon would take these points with this density.
    static bool isValidPolygon(const std::vector<Vec2>& points, float density = 1);
    ~PhysicsWorldBody() override;

    PhysicsWorldShape* getShape() const { return shape_.get(); }
    // The node carrying the body, or nullptr.
    Node* getNode() const;
    // The world of the node's scene while the node is in it (also while the
    // body is disabled), else nullptr.
    PhysicsWorld* getWorld() const { return world_; }
    // In a world and enabled: it moves, collides and answers queries.
    bool isInSimulation() const { return live_ != nullptr; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnabled(bool enabled);
    bool isGravityEnabled() const { return gravityEnabled_; }
    // Units per second, world frame. A static body keeps it for when it
    // becomes dynamic.
    void setVelocity(Vec2 velocity);
    Vec2 getVelocity() const;
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setCategoryMask(uint32_t categories);
    uint32_t getCategoryMask() const { return categories_; }
    void setCollisionMask(uint32_t mask);
    uint32_t getCollisionMask() const { return collisionMask_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Leaves the world and is taken off its node, which stays where it is.
    // The node's reference goes with it: keep one to use the body after.
    void removeFromWorld();

    // density × area for a polygon, 0 for edges; the moment about the centre.
    double getMass() const { return mass_; }
    double getMoment() const { return moment_; }

    // World frame: where the body's centre stands and how it is turned
    // (radians counter-clockwise); taken from its node while out of the
    // simulation.
    Vec2 getPosition() const;
    float getAngle() const;
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    AffineTransform getLocalToWorldTransform() const;

  private:
    friend class PhysicsBodySlot;
    friend class PhysicsWorld;
    friend class PhysicsWorldShape;
    PhysicsWorldBody() = default;
    static PhysicsWorldBody* make(PhysicsWorldShape::Kind kind, std::vector<Vec2> points,
                                  float area, PhysicsWorldMaterial material, float border);

    struct Pose {
        Vec2 position;
        double angle = 0;
    };
    // The node's pose in the world's frame (its scene's, or its root's).
    Pose nodePose() const;
    void joinWorld(PhysicsWorld* world);
    void leaveWorld();
    // The world was destroyed: nothing of it may be touched any more.
    void forgetWorld();
    void enterSimulation();
    void exitSimulation();
    void applyFilter();
    // A node moved by hand carries its body along (the velocity is kept).
    void takeNodePose();
    // After a step, a dynamic body's node takes the body's pose.
    void nodeFollows();

    std::unique_ptr<PhysicsWorldShape> shape_;
    PhysicsBodySlot* slot_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* live_ = nullptr;
    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool enabled_ = true;
    int tag_ = 0;
    uint32_t categories_ = kAllBits;
    uint32_t collisionMask_ = kAllBits;
    double mass_ = 0;
    double moment_ = 0;
    // Kept while out of the simulation.
    Pose pose_;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    // The node's own position and rotation when it last took the body's pose
    // or gave it its own: a node that stands otherwise was moved by hand.
    Vec2 followedPosition_;
    float followedRotation_ = 0;
};

// The link between a node and the body it carries, held by the node types
// that carry bodies; they tell it when they enter or leave the scene and
// when they are moved by their own setters.
class PhysicsBodySlot {
  public:
    explicit PhysicsBodySlot(Node* owner) : owner_(owner) {}
    ~PhysicsBodySlot();
    PhysicsBodySlot(const PhysicsBodySlot&) = delete;
    PhysicsBodySlot& operator=(const PhysicsBodySlot&) = delete;

    // Holds the body (taking it from any node that had it), joining it to
    // the world at once if the node is in a running scene with one; nullptr
    // lets the body go.
    void set(PhysicsWorldBody* body);
    PhysicsWorldBody* get() const { return body_; }
    Node* owner() const { return owner_; }

    void entered();
    void exited();
    void moved();

  private:
    Node* owner_;
    PhysicsWorldBody* body_ = nullptr;
};

}  // namespace engine
