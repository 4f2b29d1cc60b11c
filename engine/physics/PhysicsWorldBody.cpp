/*
 * Makes bodies with one shape each, ties them to nodes and moves them in and out of a world's
 * simulation. A body has three layers of state: the slot links it to a node, world_ says which
 * world lists it, and live_ is its counterpart in the space, present only while it is in a world
 * and enabled. Slot events drive joinWorld and leaveWorld, which in turn drive enterSimulation and
 * exitSimulation. Settings and motion are stored in the body while live_ is null and handed over
 * on entry. The followed position and rotation tell a node moved by hand from one the simulation
 * moved.
 */
#include "engine/physics/PhysicsWorldBody.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Density may be 0 for edges, which have no mass; polygons need more.
bool validMaterial(const PhysicsWorldMaterial& m, bool needsDensity) {
    const bool numbers =
        std::isfinite(m.density) && std::isfinite(m.restitution) && std::isfinite(m.friction);
    if (!numbers || m.density < 0 || m.restitution < 0 || m.friction < 0) return false;
    return !needsDensity || m.density > 0;
}

void logMaterial(const char* what, const PhysicsWorldMaterial& m) {
    log("Physics: %s refused, material (density %g, restitution %g, friction %g) is invalid", what,
        m.density, m.restitution, m.friction);
}

// From a node's parent's frame to the frame of `root` (the world's scene),
// and how far the parents turn it (degrees clockwise).
struct ParentFrame {
    AffineTransform toRoot;
    float rotation = 0;
};

// Climbs from the node's parent and stops before root, so the root's own transform is left out.
// With a null root it climbs to the topmost node and includes that one. The node's own position is
// already in its parent's frame, hence the start one level up.
ParentFrame parentFrame(const Node* node, const Node* root) {
    ParentFrame f;
    for (const Node* p = node->getParent(); p && p != root; p = p->getParent()) {
        f.toRoot = p->nodeToParentTransform().concat(f.toRoot);
        f.rotation += p->getRotation();
    }
    return f;
}

// The world of the nearest scene above the node that has one.
PhysicsWorld* worldAbove(const Node* node) {
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (auto* scene = dynamic_cast<const Scene*>(p))
            if (PhysicsWorld* world = scene->getPhysicsWorld()) return world;
    return nullptr;
}

}  // namespace

// ---- shapes ----

bool PhysicsWorldShape::containsPoint(Vec2 point) const {
    for (const PhysicsShape* part : parts_)
        if (part->containsPoint(point)) return true;
    return false;
}

// ---- making bodies ----

PhysicsWorldBody* PhysicsWorldBody::make(PhysicsWorldShape::Kind kind, std::vector<Vec2> points,
                                         float area, PhysicsWorldMaterial material, float border) {
    auto* body = new PhysicsWorldBody();
    const bool polygon = kind == PhysicsWorldShape::Kind::Polygon;
    // Edges stay static with zero mass and moment; setDynamic relies on this when it refuses them.
    body->dynamic_ = polygon;
    if (polygon) {
        body->mass_ = static_cast<double>(material.density) * area;
        body->moment_ = PhysicsSpace::momentForPolygon(body->mass_, points);
    }
    body->shape_.reset(
        new PhysicsWorldShape(body, kind, std::move(points), area, material, border));
    // The caller gets no reference of its own: it must retain the body or give it to a node before
    // the autorelease pool drains.
    body->autorelease();
    return body;
}

bool PhysicsWorldBody::isValidPolygon(const std::vector<Vec2>& points, float density) {
    if (!(std::isfinite(density) && density > 0)) return false;
    const std::vector<Vec2> hull = PhysicsSpace::convexHull(points);
    if (hull.size() < 3) return false;
    const double area = PhysicsSpace::areaForPolygon(hull);
    const double mass = density * area;
    // The negated comparisons also refuse NaN, for which every ordering test is false. A square of
    // side 0.05 has an area of 0.0025, below kMinimumArea, and is refused.
    if (!(area >= kMinimumArea) || !std::isfinite(mass) || !(mass > 0)) return false;
    const double moment = PhysicsSpace::momentForPolygon(mass, hull);
    return std::isfinite(moment) && moment > 0;
}

PhysicsWorldBody* PhysicsWorldBody::createPolygon(const std::vector<Vec2>& points,
                                                  PhysicsWorldMaterial material, Vec2 offset) {
    if (!validMaterial(material, true)) {
        logMaterial("polygon body", material);
        return nullptr;
    }
    std::vector<Vec2> shifted;
    shifted.reserve(points.size());
    // The offset is worked into the corners, so nothing later has to carry it, and the check below
    // sees the very points the body would use.
    for (Vec2 p : points) shifted.push_back(p + offset);
    if (!finite(offset) || !isValidPolygon(shifted, material.density)) {
        log("Physics: polygon body of %zu points refused: it has no area, an area below %g or "
            "a point that is not a number",
            points.size(), kMinimumArea);
        return nullptr;
    }
    std::vector<Vec2> hull = PhysicsSpace::convexHull(shifted);
    const float area = static_cast<float>(PhysicsSpace::areaForPolygon(hull));
    return make(PhysicsWorldShape::Kind::Polygon, std::move(hull), area, material, 0);
}

PhysicsWorldBody* PhysicsWorldBody::createBox(Size size, PhysicsWorldMaterial material,
                                              Vec2 offset) {
    if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
          size.height > 0)) {
        log("Physics: box body %g x %g refused, it has no area", size.width, size.height);
        return nullptr;
    }
    const float w = size.width / 2, h = size.height / 2;
    // A size of 4 by 2 gives (-2, -1), (2, -1), (2, 1), (-2, 1). The material, the offset and the
    // minimum area are checked by createPolygon.
    return createPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, material, offset);
}

PhysicsWorldBody* PhysicsWorldBody::createEdgeBox(Size size, PhysicsWorldMaterial material,
                                                  float border, Vec2 offset) {
    if (!validMaterial(material, false)) {
        logMaterial("edge box", material);
        return nullptr;
    }
    if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
          size.height > 0) ||
        !(std::isfinite(border) && border >= 0) || !finite(offset)) {
        log("Physics: edge box %g x %g with border %g refused", size.width, size.height, border);
        return nullptr;
    }
    const float w = size.width / 2, h = size.height / 2;
    std::vector<Vec2> corners{offset + Vec2{-w, -h}, offset + Vec2{w, -h}, offset + Vec2{w, h},
                              offset + Vec2{-w, h}};
    return make(PhysicsWorldShape::Kind::EdgeBox, std::move(corners), 0, material, border);
}

PhysicsWorldBody* PhysicsWorldBody::createEdgeSegment(Vec2 a, Vec2 b, PhysicsWorldMaterial material,
                                                      float border) {
    if (!validMaterial(material, false)) {
        logMaterial("edge", material);
        return nullptr;
    }
    if (!finite(a) || !finite(b) || a == b || !(std::isfinite(border) && border >= 0)) {
        log("Physics: edge (%g, %g)-(%g, %g) with border %g refused", a.x, a.y, b.x, b.y, border);
        return nullptr;
    }
    return make(PhysicsWorldShape::Kind::EdgeSegment, {a, b}, 0, material, border);
}

PhysicsWorldBody::~PhysicsWorldBody() {
    // The node holds a reference, so it has let go already; a world may not.
    if (world_) leaveWorld();
}

Node* PhysicsWorldBody::getNode() const {
    return slot_ ? slot_->owner() : nullptr;
}

// ---- properties ----

void PhysicsWorldBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    if (dynamic && !shape_->isPolygon()) {
        log("Physics: an edge has no mass and stays static");
        return;
    }
    const bool live = live_ != nullptr;
    // A live body is rebuilt to change its type. The old flag must stand during the exit, which
    // reads velocities back only from a dynamic body; the new one must be set before the entry,
    // which picks the kind of body to add. So a velocity given to a static body survives and takes
    // effect here.
    if (live) exitSimulation();
    dynamic_ = dynamic;
    if (live) enterSimulation();
}

void PhysicsWorldBody::setGravityEnabled(bool enabled) {
    gravityEnabled_ = enabled;
    if (live_) live_->setGravityEnabled(enabled);
}

void PhysicsWorldBody::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        log("Physics: body velocity (%g, %g) ignored", velocity.x, velocity.y);
        return;
    }
    velocity_ = velocity;
    if (live_ && dynamic_) live_->setVelocity(velocity);
}

Vec2 PhysicsWorldBody::getVelocity() const {
    // The simulation changes a live dynamic body's velocity, so velocity_ is out of date then; in
    // the other cases the stored value is the one that counts.
    return live_ && dynamic_ ? live_->getVelocity() : velocity_;
}

void PhysicsWorldBody::setAngularVelocity(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond)) {
        log("Physics: body spin %g ignored", radiansPerSecond);
        return;
    }
    angularVelocity_ = radiansPerSecond;
    if (live_ && dynamic_) live_->setAngularVelocity(radiansPerSecond);
}

float PhysicsWorldBody::getAngularVelocity() const {
    return live_ && dynamic_ ? static_cast<float>(live_->getAngularVelocity()) : angularVelocity_;
}

void PhysicsWorldBody::setCategoryMask(uint32_t categories) {
    categories_ = categories;
    applyFilter();
}

void PhysicsWorldBody::setCollisionMask(uint32_t mask) {
    collisionMask_ = mask;
    applyFilter();
}

void PhysicsWorldBody::applyFilter() {
    // Out of the simulation there are no parts and this does nothing; enterSimulation applies the
    // stored masks to the parts it makes.
    for (PhysicsShape* part : shape_->parts_) part->setCollisionFilter(categories_, collisionMask_);
}

void PhysicsWorldBody::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // The body stays in the world's list while disabled, and leaving the simulation does nothing
    // if it was not in it. Without a world, only the flag changes and joinWorld reads it later.
    enabled_ = enabled;
    if (!enabled)
        exitSimulation();
    else if (world_)
        enterSimulation();
}

void PhysicsWorldBody::removeFromWorld() {
    if (slot_) {
        slot_->set(nullptr);  // may release the last reference: nothing after this
        return;
    }
    if (world_) leaveWorld();
}

// ---- pose ----

PhysicsWorldBody::Pose PhysicsWorldBody::nodePose() const {
    const Node* node = getNode();
    if (!node) return pose_;
    // Rotations simply add up: a node at 20 degrees under parents that turn it 30 stands at 50
    // degrees clockwise in the world, which is then turned into a body angle. Without a world the
    // frame is that of the topmost node.
    const ParentFrame frame = parentFrame(node, world_ ? world_->getScene() : nullptr);
    return {frame.toRoot.apply(node->getPosition()),
            angleForRotation(node->getRotation() + frame.rotation)};
}

Vec2 PhysicsWorldBody::getPosition() const {
    if (live_) return live_->getPosition();
    return nodePose().position;
}

float PhysicsWorldBody::getAngle() const {
    if (live_) return static_cast<float>(live_->getAngle());
    return static_cast<float>(nodePose().angle);
}

AffineTransform PhysicsWorldBody::getLocalToWorldTransform() const {
    // A live body's pose comes from the simulation, as its node catches up only after the step.
    // The matrix holds rotation and translation alone, so it always has an inverse.
    const Pose pose = live_ ? Pose{live_->getPosition(), live_->getAngle()} : nodePose();
    const float cs = static_cast<float>(std::cos(pose.angle));
    const float sn = static_cast<float>(std::sin(pose.angle));
    AffineTransform t;
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    t.tx = pose.position.x;
    t.ty = pose.position.y;
    return t;
}

Vec2 PhysicsWorldBody::localToWorld(Vec2 local) const {
    if (live_) return live_->localToWorld(local);
    return getLocalToWorldTransform().apply(local);
}

Vec2 PhysicsWorldBody::worldToLocal(Vec2 world) const {
    if (live_) return live_->worldToLocal(world);
    return getLocalToWorldTransform().inverse().apply(world);
}

void PhysicsWorldBody::takeNodePose() {
    const Node* node = getNode();
    if (!live_ || !node) return;
    const Vec2 p = node->getPosition();
    const float degrees = node->getRotation();
    // The node's own values are compared with those last exchanged, so a node that was not touched
    // leaves the simulated pose alone.
    if (p == followedPosition_ && degrees == followedRotation_) return;
    // The followed values are left as they were, so the body keeps its pose until the node has
    // finite numbers again.
    if (!finite(p) || !std::isfinite(degrees)) return;
    const Pose pose = nodePose();
    // Position and angle are handed over separately: turning a node by hand does not reset where
    // the simulation has its body, and moving it does not reset the angle.
    if (!(p == followedPosition_)) live_->setPosition(pose.position);
    if (degrees != followedRotation_) live_->setAngle(pose.angle);
    followedPosition_ = p;
    followedRotation_ = degrees;
}

void PhysicsWorldBody::nodeFollows() {
    Node* node = getNode();
    if (!live_ || !dynamic_ || !node) return;
    const ParentFrame frame = parentFrame(node, world_->getScene());
    // Node's own setters: a carrier's would hand the pose straight back.
    node->Node::setPosition(frame.toRoot.inverse().apply(live_->getPosition()));
    // The reverse of nodePose: a body standing at 50 degrees clockwise under parents that turn it
    // 30 gives its node 20.
    node->Node::setRotation(rotationForAngle(live_->getAngle()) - frame.rotation);
    // Read back from the node rather than computed, so that the next takeNodePose compares like
    // with like and does not take this move for one made by hand.
    followedPosition_ = node->getPosition();
    followedRotation_ = node->getRotation();
}

// ---- world membership ----

void PhysicsWorldBody::joinWorld(PhysicsWorld* world) {
    if (world == world_) return;
    // A body is listed by one world at a time, so it leaves the old one first. A null world
    // therefore amounts to leaving.
    if (world_) leaveWorld();
    if (!world) return;
    world_ = world;
    world_->bodies_.push_back(this);
    if (enabled_) enterSimulation();
}

void PhysicsWorldBody::leaveWorld() {
    if (!world_) return;
    // The order matters: both this and nodePose need world_, the first for its space and the
    // second for its scene. A body without a node gets back the pose_ that leaving the simulation
    // has just saved.
    exitSimulation();
    pose_ = nodePose();
    auto& bodies = world_->bodies_;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
    world_ = nullptr;
}

void PhysicsWorldBody::forgetWorld() {
    // The list is left untouched because the world is walking through it; the pose and velocity
    // are still saved.
    exitSimulation();
    world_ = nullptr;
}

void PhysicsWorldBody::enterSimulation() {
    // Being live already or having no world makes this a no-op, so live_ is never replaced while
    // it is set.
    if (live_ || !world_) return;
    const Pose pose = nodePose();
    PhysicsSpace& space = world_->space_;
    live_ = dynamic_ ? space.addBody(mass_, moment_, pose.position)
                     : space.addStaticBody(pose.position);
    live_->setUserData(this);
    live_->setAngle(pose.angle);
    live_->setGravityEnabled(gravityEnabled_);
    if (dynamic_) {
        live_->setVelocity(velocity_);
        live_->setAngularVelocity(angularVelocity_);
    }
    const PhysicsMaterial material{shape_->material_.restitution, shape_->material_.friction};
    const std::vector<Vec2>& points = shape_->points_;
    // The border is the full width, so a border of 1 gives each edge a radius of 0.5.
    const double radius = shape_->border_ / 2;
    std::vector<PhysicsShape*>& parts = shape_->parts_;
    switch (shape_->kind_) {
        case PhysicsWorldShape::Kind::Polygon:
            parts.push_back(live_->addPolygonShape(points, material));
            break;
        case PhysicsWorldShape::Kind::EdgeSegment:
            parts.push_back(live_->addSegmentShape(points[0], points[1], radius, material));
            break;
        case PhysicsWorldShape::Kind::EdgeBox:
            // The remainder closes the ring: for four corners the last edge runs from corner 3 to
            // corner (3 + 1) % 4 = 0.
            for (size_t i = 0; i < points.size(); ++i)
                parts.push_back(live_->addSegmentShape(points[i], points[(i + 1) % points.size()],
                                                       radius, material));
            break;
    }
    // Later loops call through each part without a check, so null entries must not stay in the
    // list.
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    // World queries find the shape through this pointer and skip parts that have none.
    for (PhysicsShape* part : parts) part->setUserData(shape_.get());
    applyFilter();
    if (const Node* node = getNode()) {
        // The body was placed from this pose, so it is recorded as exchanged; otherwise the next
        // takeNodePose could see a move that nobody made.
        followedPosition_ = node->getPosition();
        followedRotation_ = node->getRotation();
    }
}

void PhysicsWorldBody::exitSimulation() {
    if (!live_) return;
    // Everything worth keeping is copied out before the live body is removed. Velocities are read
    // only from a dynamic body, so a static one keeps the values its owner set.
    pose_ = {live_->getPosition(), live_->getAngle()};
    if (dynamic_) {
        velocity_ = live_->getVelocity();
        angularVelocity_ = static_cast<float>(live_->getAngularVelocity());
    }
    // The parts go with the live body, so the pointers to them are dropped too.
    shape_->parts_.clear();
    world_->space_.removeBody(live_);
    live_ = nullptr;
}

// ---- the node's slot ----

PhysicsBodySlot::~PhysicsBodySlot() {
    set(nullptr);
}

void PhysicsBodySlot::set(PhysicsWorldBody* body) {
    if (body == body_) return;
    PhysicsWorldBody* old = body_;
    // Cleared before the old body is let go, so the slot does not point at a body it is giving up.
    body_ = nullptr;
    if (old) {
        // Leaving comes before the link is cut, because the body reads its last pose from its node
        // through slot_.
        old->leaveWorld();
        old->slot_ = nullptr;
    }
    if (body) {
        // Retained first: taking the body off another node releases that node's reference, which
        // may be the only one.
        body->retain();
        if (body->slot_) body->slot_->set(nullptr);  // off the node that had it
        body->leaveWorld();
        body->slot_ = this;
        body_ = body;
        // Runs once both links are set, since joining reads the node's pose through the slot. A
        // node that is not running joins later, when entered() is called.
        if (owner_->isRunning()) entered();
    }
    if (old) old->release();  // last: it may be the caller
}

void PhysicsBodySlot::entered() {
    // With no world above the owner this passes null, which takes the body out of a world it may
    // still be in.
    if (body_) body_->joinWorld(worldAbove(owner_));
}

void PhysicsBodySlot::exited() {
    if (body_) body_->leaveWorld();
}

void PhysicsBodySlot::moved() {
    if (body_) body_->takeNodePose();
}

}  // namespace engine
