/*
 * Wraps Chipmunk2D in spaces, bodies and shapes whose setters and factories check numbers before
 * passing them on. A space owns its bodies and static walls, a body owns its shapes, and
 * Chipmunk's user data leads from a library object back to its wrapper. In a frame, stepFrame()
 * first takes over sprites moved by hand, then runs the sub-steps and last has the sprites follow
 * their bodies. Polygon input passes through hullOf(), so shapes, moments and areas agree on the
 * same outline.
 */
#include "engine/physics/PhysicsSpace.h"

// Chipmunk2D 7, double precision. The stations were first written against
// Chipmunk 6; these are the differences, all taken care of in this file:
//  - Static shapes: 6 attached them to `space->staticBody` and added them with
//    cpSpaceAddStaticShape; 7 takes them on cpSpaceGetStaticBody(space) and
//    adds them with cpSpaceAddShape (cpSpaceAddStaticShape is gone).
//  - Polygons: 6's cpPolyShapeNew(body, n, verts, offset) wanted clockwise
//    convex points; 7's cpPolyShapeNew(body, n, verts, transform, radius)
//    takes any order and builds the convex hull. cpBoxShapeNew and
//    cpMomentForPoly gained a radius (0 here).
//  - Renamed accessors: cpBodyGetPos/SetPos, GetVel/SetVel, GetAngVel/SetAngVel,
//    cpBodyLocal2World/World2Local became cpBodyGetPosition/SetPosition,
//    GetVelocity/SetVelocity, GetAngularVelocity/SetAngularVelocity,
//    cpBodyLocalToWorld/WorldToLocal.
//  - Shape fields `e` and `u` are private in 7: cpShapeSet/GetElasticity and
//    cpShapeSet/GetFriction (both versions have them).
//  - Neither version frees a space's shapes and bodies with the space: this
//    file removes and frees each one before cpSpaceFree.

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsSprite.h"

static_assert(CP_VERSION_MAJOR == 7, "the physics glue is written for Chipmunk2D 7");
static_assert(sizeof(cpFloat) == sizeof(double), "Chipmunk2D must use double precision");
static_assert(sizeof(cpBitmask) == sizeof(uint32_t), "collision masks are 32 bits wide");

namespace engine {

namespace {

// Chipmunk works with the inverse of the moment, so with an infinite one torque and off-centre
// hits turn nothing.
constexpr double kNoRotation = std::numeric_limits<double>::infinity();

cpVect toCp(Vec2 v) {
    return cpv(v.x, v.y);
}

Vec2 toVec2(cpVect v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::vector<cpVect> toCp(const std::vector<Vec2>& points) {
    std::vector<cpVect> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(toCp(p));
    return out;
}

// The points' convex hull; empty when they span no area.
std::vector<cpVect> hullOf(const std::vector<Vec2>& points) {
    if (points.size() < 3) return {};
    for (Vec2 p : points)
        if (!finite(p)) return {};
    std::vector<cpVect> verts = toCp(points);
    // One spare element: cpConvexHull can read one past the hull it writes.
    std::vector<cpVect> hull(verts.size() + 1);
    const int count =
        cpConvexHull(static_cast<int>(verts.size()), verts.data(), hull.data(), nullptr, 0.0);
    if (count < 3) return {};
    hull.resize(static_cast<size_t>(count));
    // The sign of the area depends on the winding, hence abs. Written as not greater than 0, the
    // test also refuses a NaN from overflowing coordinates.
    if (!(std::abs(cpAreaForPoly(count, hull.data(), 0.0)) > 0)) return {};
    return hull;
}

bool validMaterial(PhysicsMaterial m) {
    return std::isfinite(m.elasticity) && std::isfinite(m.friction) && m.elasticity >= 0 &&
           m.friction >= 0;
}

// A mass that was replaced by 1 passes the next check, so callers can apply this at several levels
// and the log shows one line.
double validMass(double mass) {
    if (std::isfinite(mass) && mass > 0) return mass;
    log("Physics: mass %g is not positive, using 1", mass);
    return 1;
}

PhysicsBody* bodyOf(cpBody* body) {
    return static_cast<PhysicsBody*>(cpBodyGetUserData(body));
}

}  // namespace

// ---- shapes ----

double PhysicsShape::getElasticity() const {
    return cpShapeGetElasticity(shape_);
}

void PhysicsShape::setElasticity(double elasticity) {
    if (!std::isfinite(elasticity) || elasticity < 0) {
        log("Physics: elasticity %g ignored", elasticity);
        return;
    }
    cpShapeSetElasticity(shape_, elasticity);
}

double PhysicsShape::getFriction() const {
    return cpShapeGetFriction(shape_);
}

void PhysicsShape::setFriction(double friction) {
    if (!std::isfinite(friction) || friction < 0) {
        log("Physics: friction %g ignored", friction);
        return;
    }
    cpShapeSetFriction(shape_, friction);
}

// Two shapes collide only if the categories of each share a bit with the mask of the other:
// categories 1 with mask 2 meets categories 2 with mask 1, and a mask of 0 meets nothing. A shape
// with mask 0 is also missed by the space's point and segment queries, which go through the same
// filter test.
void PhysicsShape::setCollisionFilter(uint32_t categories, uint32_t mask) {
    cpShapeSetFilter(shape_, cpShapeFilterNew(CP_NO_GROUP, categories, mask));
}

uint32_t PhysicsShape::getCategories() const {
    return cpShapeGetFilter(shape_).categories;
}

uint32_t PhysicsShape::getCollisionMask() const {
    return cpShapeGetFilter(shape_).mask;
}

// The points are in the body's own frame, untouched by its position and angle; localToWorld()
// gives world coordinates. A polygon returns its hull, which may have fewer points than were
// passed in.
std::vector<Vec2> PhysicsShape::getPoints() const {
    std::vector<Vec2> points;
    switch (kind_) {
        case Kind::Polygon: {
            const int count = cpPolyShapeGetCount(shape_);
            points.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) points.push_back(toVec2(cpPolyShapeGetVert(shape_, i)));
            break;
        }
        case Kind::Segment:
            points = {toVec2(cpSegmentShapeGetA(shape_)), toVec2(cpSegmentShapeGetB(shape_))};
            break;
        case Kind::Circle:
            points = {toVec2(cpCircleShapeGetOffset(shape_))};
            break;
    }
    return points;
}

double PhysicsShape::getRadius() const {
    switch (kind_) {
        case Kind::Polygon:
            return cpPolyShapeGetRadius(shape_);
        case Kind::Segment:
            return cpSegmentShapeGetRadius(shape_);
        case Kind::Circle:
            return cpCircleShapeGetRadius(shape_);
    }
    return 0;
}

bool PhysicsShape::containsPoint(Vec2 point) const {
    if (!finite(point)) return false;
    cpPointQueryInfo info;
    // The distance is negative inside and 0 on the edge, so a point on the edge counts as
    // contained.
    return cpShapePointQuery(shape_, toCp(point), &info) <= 0;
}

// The fraction runs from 0 at a to 1 at b: from (0, 0) to (10, 0) a hit at x = 4 gives 0.4. Either
// output may be null, and on a miss both are left as they were.
bool PhysicsShape::querySegment(Vec2 a, Vec2 b, double* fraction, Vec2* normal) const {
    if (!finite(a) || !finite(b)) return false;
    cpSegmentQueryInfo info;
    // Chipmunk 7 answers a point of departure inside the shape with fraction
    // 0 (and leaves the point of the answer at b).
    if (!cpShapeSegmentQuery(shape_, toCp(a), toCp(b), 0.0, &info)) return false;
    if (fraction) *fraction = info.alpha;
    if (normal) *normal = toVec2(info.normal);
    return true;
}

// ---- bodies ----

PhysicsBody::~PhysicsBody() {
    // Sprites let go while the body still exists. Shapes leave the space and are freed before
    // their body, because Chipmunk shapes point at it. The space has to be alive here, as the
    // removals go through it.
    for (PhysicsSprite* sprite : sprites_) sprite->letGo();
    cpSpace* space = space_->space_;
    for (PhysicsShape* shape : shapes_) {
        cpSpaceRemoveShape(space, shape->shape_);
        cpShapeFree(shape->shape_);
        delete shape;
    }
    cpSpaceRemoveBody(space, body_);
    cpBodyFree(body_);
}

Vec2 PhysicsBody::getPosition() const {
    return toVec2(cpBodyGetPosition(body_));
}

void PhysicsBody::setPosition(Vec2 position) {
    if (!finite(position)) {
        log("Physics: body position (%g, %g) ignored", position.x, position.y);
        return;
    }
    cpBodySetPosition(body_, toCp(position));
    // Chipmunk caches world-space geometry for its shapes. Without the reindex, queries made
    // before the next step would see the body at its old place, and shapes on a static body would
    // stay there, since a step does not refresh them.
    cpSpaceReindexShapesForBody(space_->space_, body_);
    spritesFollow();
}

double PhysicsBody::getAngle() const {
    return cpBodyGetAngle(body_);
}

void PhysicsBody::setAngle(double radians) {
    if (!std::isfinite(radians)) {
        log("Physics: body angle %g ignored", radians);
        return;
    }
    cpBodySetAngle(body_, radians);
    cpSpaceReindexShapesForBody(space_->space_, body_);
    spritesFollow();
}

Vec2 PhysicsBody::getVelocity() const {
    return toVec2(cpBodyGetVelocity(body_));
}

void PhysicsBody::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        log("Physics: body velocity (%g, %g) ignored", velocity.x, velocity.y);
        return;
    }
    cpBodySetVelocity(body_, toCp(velocity));
}

double PhysicsBody::getAngularVelocity() const {
    return cpBodyGetAngularVelocity(body_);
}

void PhysicsBody::setAngularVelocity(double radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond)) {
        log("Physics: body spin %g ignored", radiansPerSecond);
        return;
    }
    cpBodySetAngularVelocity(body_, radiansPerSecond);
}

double PhysicsBody::getMass() const {
    return cpBodyGetMass(body_);
}

double PhysicsBody::getMoment() const {
    return cpBodyGetMoment(body_);
}

Vec2 PhysicsBody::localToWorld(Vec2 local) const {
    return toVec2(cpBodyLocalToWorld(body_, toCp(local)));
}

Vec2 PhysicsBody::worldToLocal(Vec2 world) const {
    return toVec2(cpBodyWorldToLocal(body_, toCp(world)));
}

// Shared end of the methods that add a shape. The body owns the wrapper, so the returned pointer
// holds until the body is deleted. Adding a shape leaves the mass and moment as addBody() set
// them. Unlike the setters, which ignore a bad value, this replaces a bad material with (0, 0) as
// a whole.
PhysicsShape* PhysicsBody::addShape(cpShape* shape, PhysicsShape::Kind kind,
                                    PhysicsMaterial material) {
    if (!validMaterial(material)) {
        log("Physics: material (elasticity %g, friction %g) is invalid, using (0, 0)",
            material.elasticity, material.friction);
        material = {};
    }
    cpShapeSetElasticity(shape, material.elasticity);
    cpShapeSetFriction(shape, material.friction);
    cpSpaceAddShape(space_->space_, shape);
    shapes_.push_back(new PhysicsShape(shape, kind, this));
    cpShapeSetUserData(shape, shapes_.back());
    return shapes_.back();
}

PhysicsShape* PhysicsBody::addBoxShape(Size size, PhysicsMaterial material) {
    if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
          size.height > 0)) {
        log("Physics: box %g x %g has no area, no shape added", size.width, size.height);
        return nullptr;
    }
    return addShape(cpBoxShapeNew(body_, size.width, size.height, 0.0), PhysicsShape::Kind::Polygon,
                    material);
}

PhysicsShape* PhysicsBody::addPolygonShape(const std::vector<Vec2>& points,
                                           PhysicsMaterial material) {
    // The hull is built here, although cpPolyShapeNew would build one too, so that degenerate
    // input is caught before a shape exists. A dent in the outline is filled: a concave polygon
    // collides as its hull.
    const std::vector<cpVect> hull = hullOf(points);
    if (hull.empty()) {
        log("Physics: polygon of %zu points has no area, no shape added", points.size());
        return nullptr;
    }
    return addShape(
        cpPolyShapeNew(body_, static_cast<int>(hull.size()), hull.data(), cpTransformIdentity, 0.0),
        PhysicsShape::Kind::Polygon, material);
}

PhysicsShape* PhysicsBody::addCircleShape(double radius, PhysicsMaterial material, Vec2 offset) {
    if (!(std::isfinite(radius) && radius > 0) || !finite(offset)) {
        log("Physics: circle of radius %g has no area, no shape added", radius);
        return nullptr;
    }
    return addShape(cpCircleShapeNew(body_, radius, toCp(offset)), PhysicsShape::Kind::Circle,
                    material);
}

PhysicsShape* PhysicsBody::addSegmentShape(Vec2 a, Vec2 b, double radius,
                                           PhysicsMaterial material) {
    if (!finite(a) || !finite(b) || !(std::isfinite(radius) && radius >= 0)) {
        log("Physics: edge (%g, %g)-(%g, %g) of radius %g is invalid, no shape added", a.x, a.y,
            b.x, b.y, radius);
        return nullptr;
    }
    return addShape(cpSegmentShapeNew(body_, toCp(a), toCp(b), radius), PhysicsShape::Kind::Segment,
                    material);
}

bool PhysicsBody::isStatic() const {
    return cpBodyGetType(body_) == CP_BODY_TYPE_STATIC;
}

void PhysicsBody::spritesFollow() {
    for (PhysicsSprite* sprite : sprites_) sprite->followBody();
}

// A sprite whose position or rotation differs from its followed values counts as moved by hand.
// The first such sprite in attach order decides, and the return leaves the others unread. The body
// keeps its velocity, so it goes on from the new place with the speed it had. The comparison is
// exact, with no tolerance for small changes.
void PhysicsBody::takeHandMove() {
    for (PhysicsSprite* sprite : sprites_) {
        const Vec2 p = sprite->getPosition();
        const float degrees = sprite->getRotation();
        const bool moved = !(p == sprite->followedPosition_) && finite(p);
        const bool turned = degrees != sprite->followedRotation_ && std::isfinite(degrees);
        if (!moved && !turned) continue;
        if (moved) cpBodySetPosition(body_, toCp(p));
        if (turned) cpBodySetAngle(body_, angleForRotation(degrees));
        cpSpaceReindexShapesForBody(space_->space_, body_);
        return;
    }
}

// A second attach of the same sprite is ignored, so one detach is enough. The list takes no
// reference: a sprite has to detach before it dies.
void PhysicsBody::attachSprite(PhysicsSprite* sprite) {
    if (std::find(sprites_.begin(), sprites_.end(), sprite) == sprites_.end())
        sprites_.push_back(sprite);
}

void PhysicsBody::detachSprite(PhysicsSprite* sprite) {
    sprites_.erase(std::remove(sprites_.begin(), sprites_.end(), sprite), sprites_.end());
}

// ---- the space ----

namespace {

// Gravity only for bodies that want it.
void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    // The user data has to be set by now, which holds because addBody() sets it before it installs
    // this function. Damping still slows a body without gravity.
    const PhysicsBody* owner = bodyOf(body);
    cpBodyUpdateVelocity(body, owner->isGravityEnabled() ? gravity : cpvzero, damping, dt);
}

// The speed limit applies where it bounds the distance moved in one step.
void updatePosition(cpBody* body, cpFloat dt) {
    const double limit = bodyOf(body)->getSpace().getSpeedLimit();
    if (limit > 0) {
        const cpVect v = cpBodyGetVelocity(body);
        const double speed = cpvlength(v);
        // Limit 100 and velocity (300, 400): the speed is 500, the factor 0.2 and the result (60,
        // 80), so the direction is kept. The cut velocity is stored in the body, not just used for
        // this move.
        if (speed > limit) cpBodySetVelocity(body, cpvmult(v, limit / speed));
    }
    cpBodyUpdatePosition(body, dt);
}

// Debian's Chipmunk is built with its debug checks on, and the first space it
// makes prints a two-line banner on standard output, where the script driver
// writes its answers: that one time, standard output goes to /dev/null.
cpSpace* newSpaceQuietly() {
    static bool firstDone = false;
    if (firstDone) return cpSpaceNew();
    firstDone = true;
    // Empties the buffer first; text already waiting in it would otherwise be flushed to /dev/null
    // below.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a working redirect the space is still made, only with the banner.
    if (saved < 0 || sink < 0 || dup2(sink, STDOUT_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (sink >= 0) close(sink);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    // Flushed while standard output still points at the sink; later, a buffered banner would reach
    // the real output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(sink);
    return space;
}

}  // namespace

PhysicsSpace::PhysicsSpace(int subSteps) : space_(newSpaceQuietly()) {
    setSubSteps(subSteps);
}

// Bodies go first, since their destructors take shapes and bodies out of space_. The static walls
// hang on the space's built-in body, so only their shapes are freed by hand. cpSpaceFree comes
// last because the removals need the space.
PhysicsSpace::~PhysicsSpace() {
    for (PhysicsBody* body : bodies_) delete body;
    for (PhysicsShape* shape : staticShapes_) {
        cpSpaceRemoveShape(space_, shape->shape_);
        cpShapeFree(shape->shape_);
        delete shape;
    }
    cpSpaceFree(space_);
}

void PhysicsSpace::setGravity(Vec2 gravity) {
    if (!finite(gravity)) {
        log("Physics: gravity (%g, %g) ignored", gravity.x, gravity.y);
        return;
    }
    cpSpaceSetGravity(space_, toCp(gravity));
}

Vec2 PhysicsSpace::getGravity() const {
    return toVec2(cpSpaceGetGravity(space_));
}

void PhysicsSpace::setSubSteps(int subSteps) {
    if (subSteps < 1) {
        log("Physics: %d sub-steps per frame, using 1", subSteps);
        subSteps = 1;
    }
    subSteps_ = subSteps;
}

void PhysicsSpace::setFrameInterval(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) {
        log("Physics: frame interval %g ignored", seconds);
        return;
    }
    frameInterval_ = seconds;
}

// Hand moves are read before the first sub-step, so the simulation starts from them. Sprites
// follow once, after the last sub-step, and do not see the positions in between.
void PhysicsSpace::stepFrame() {
    for (PhysicsBody* body : bodies_) body->takeHandMove();
    const double dt = getSubStepSeconds();
    for (int i = 0; i < subSteps_; ++i) cpSpaceStep(space_, dt);
    for (PhysicsBody* body : bodies_) body->spritesFollow();
}

// One Chipmunk step of the given length, with no sub-steps. Unlike stepFrame(), it does not carry
// hand moves of sprites over to their bodies.
void PhysicsSpace::step(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) {
        log("Physics: step of %g s ignored", seconds);
        return;
    }
    cpSpaceStep(space_, seconds);
    for (PhysicsBody* body : bodies_) body->spritesFollow();
}

void PhysicsSpace::setSpeedLimit(double unitsPerSecond) {
    if (!(std::isfinite(unitsPerSecond) && unitsPerSecond >= 0)) {
        log("Physics: speed limit %g ignored", unitsPerSecond);
        return;
    }
    speedLimit_ = unitsPerSecond;
}

PhysicsShape* PhysicsSpace::addStaticSegment(Vec2 a, Vec2 b, double radius,
                                             PhysicsMaterial material) {
    // Bad end points leave nothing to build and give null, while a bad radius or material is
    // replaced and the wall still stands.
    if (!finite(a) || !finite(b)) {
        log("Physics: wall (%g, %g)-(%g, %g) ignored", a.x, a.y, b.x, b.y);
        return nullptr;
    }
    if (!(std::isfinite(radius) && radius >= 0)) {
        log("Physics: wall radius %g, using 0", radius);
        radius = 0;
    }
    if (!validMaterial(material)) {
        log("Physics: material (elasticity %g, friction %g) is invalid, using (0, 0)",
            material.elasticity, material.friction);
        material = {};
    }
    // The built-in static body sits unturned at the origin, so a and b are world coordinates.
    cpShape* shape = cpSegmentShapeNew(cpSpaceGetStaticBody(space_), toCp(a), toCp(b), radius);
    cpShapeSetElasticity(shape, material.elasticity);
    cpShapeSetFriction(shape, material.friction);
    cpSpaceAddShape(space_, shape);
    staticShapes_.push_back(new PhysicsShape(shape, PhysicsShape::Kind::Segment, nullptr));
    cpShapeSetUserData(shape, staticShapes_.back());
    return staticShapes_.back();
}

PhysicsBody* PhysicsSpace::addBody(double mass, double moment, Vec2 position) {
    mass = validMass(mass);
    // Infinity passes without a log line, since the moment functions return it for shapes without
    // area. NaN is not <= 0, so it needs its own test.
    if (std::isnan(moment) || moment <= 0) {
        log("Physics: moment of inertia %g is not positive, the body will not turn", moment);
        moment = kNoRotation;
    }
    if (!finite(position)) {
        log("Physics: body position (%g, %g), using (0, 0)", position.x, position.y);
        position = {};
    }
    cpBody* body = cpBodyNew(mass, moment);
    cpBodySetPosition(body, toCp(position));
    auto* owner = new PhysicsBody(this, body);
    cpBodySetUserData(body, owner);
    cpBodySetVelocityUpdateFunc(body, updateVelocity);
    cpBodySetPositionUpdateFunc(body, updatePosition);
    cpSpaceAddBody(space_, body);
    bodies_.push_back(owner);
    return owner;
}

// The mass is settled first, so moment and body use the same one. A size without area still
// returns a body, not null: it has no shape, collides with nothing and does not turn.
PhysicsBody* PhysicsSpace::addBox(double mass, Size size, PhysicsMaterial material, Vec2 position) {
    mass = validMass(mass);
    PhysicsBody* body = addBody(mass, momentForBox(mass, size), position);
    body->addBoxShape(size, material);
    return body;
}

PhysicsBody* PhysicsSpace::addPolygon(double mass, const std::vector<Vec2>& points,
                                      PhysicsMaterial material, Vec2 position) {
    mass = validMass(mass);
    PhysicsBody* body = addBody(mass, momentForPolygon(mass, points), position);
    body->addPolygonShape(points, material);
    return body;
}

PhysicsBody* PhysicsSpace::addCircle(double mass, double radius, PhysicsMaterial material,
                                     Vec2 position) {
    mass = validMass(mass);
    PhysicsBody* body = addBody(mass, momentForCircle(mass, radius), position);
    body->addCircleShape(radius, material);
    return body;
}

PhysicsBody* PhysicsSpace::addStaticBody(Vec2 position) {
    if (!finite(position)) {
        log("Physics: body position (%g, %g), using (0, 0)", position.x, position.y);
        position = {};
    }
    // A static body gets no update functions, because Chipmunk does not integrate it. It joins
    // bodies_ like the others, so removeBody() and sprite hand moves work on it too.
    cpBody* body = cpBodyNewStatic();
    cpBodySetPosition(body, toCp(position));
    auto* owner = new PhysicsBody(this, body);
    cpBodySetUserData(body, owner);
    cpSpaceAddBody(space_, body);
    bodies_.push_back(owner);
    return owner;
}

void PhysicsSpace::removeBody(PhysicsBody* body) {
    // The pointer is only compared until it is found, so null or a body of another space ends in
    // the log line.
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) {
        log("Physics: removing a body that is not in this space, ignored");
        return;
    }
    bodies_.erase(it);
    delete body;
}

namespace {

using ShapeVisit = std::function<void(PhysicsShape*, double)>;

struct SegmentVisit {
    const ShapeVisit* visit;
};

void visitSegmentHit(cpShape* shape, cpVect, cpVect, cpFloat alpha, void* data) {
    auto* owner = static_cast<PhysicsShape*>(cpShapeGetUserData(shape));
    if (owner) (*static_cast<SegmentVisit*>(data)->visit)(owner, alpha);
}

struct PointVisit {
    cpVect point;
    const std::function<void(PhysicsShape*)>* visit;
};

void visitPointCandidate(cpShape* shape, void* data) {
    auto* context = static_cast<PointVisit*>(data);
    cpPointQueryInfo info;
    // The box query only offers candidates. For a circle of radius 10 at the origin, (9, 9) lies
    // in the box but about 12.73 - 10 = 2.73 outside the circle, and is dropped here.
    if (cpShapePointQuery(shape, context->point, &info) > 0) return;
    auto* owner = static_cast<PhysicsShape*>(cpShapeGetUserData(shape));
    if (owner) (*context->visit)(owner);
}

}  // namespace

// Hits arrive in the order the space finds them, not nearest first, so a caller after the first
// hit has to compare fractions. The space is locked during the query: the visitor must not add or
// remove bodies or shapes.
void PhysicsSpace::querySegment(Vec2 a, Vec2 b, const ShapeVisit& visit) const {
    if (!finite(a) || !finite(b)) {
        log("Physics: segment query (%g, %g)-(%g, %g) ignored", a.x, a.y, b.x, b.y);
        return;
    }
    // A segment of no length has no direction to cut along; it becomes a point query with fraction
    // 0.
    if (a == b) {
        queryPoint(a, [&](PhysicsShape* shape) { visit(shape, 0); });
        return;
    }
    SegmentVisit context{&visit};
    cpSpaceSegmentQuery(space_, toCp(a), toCp(b), 0.0, CP_SHAPE_FILTER_ALL, visitSegmentHit,
                        &context);
}

void PhysicsSpace::queryPoint(Vec2 point, const std::function<void(PhysicsShape*)>& visit) const {
    if (!finite(point)) {
        log("Physics: point query (%g, %g) ignored", point.x, point.y);
        return;
    }
    PointVisit context{toCp(point), &visit};
    cpSpaceBBQuery(space_, cpBBNewForCircle(toCp(point), 0.0), CP_SHAPE_FILTER_ALL,
                   visitPointCandidate, &context);
}

std::vector<Vec2> PhysicsSpace::convexHull(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    for (cpVect v : hullOf(points)) out.push_back(toVec2(v));
    return out;
}

// Measures the hull, not the outline: the L through (0, 0), (2, 0), (2, 1), (1, 1), (1, 2), (0, 2)
// covers 3, but its hull leaves out (1, 1) and gives 3.5.
double PhysicsSpace::areaForPolygon(const std::vector<Vec2>& points) {
    const std::vector<cpVect> hull = hullOf(points);
    if (hull.empty()) return 0;
    return std::abs(cpAreaForPoly(static_cast<int>(hull.size()), hull.data(), 0.0));
}

double PhysicsSpace::momentForBox(double mass, Size size) {
    if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
          size.height > 0))
        return kNoRotation;
    // This is mass * (w * w + h * h) / 12: mass 12 and a 3 x 4 box give 25.
    return cpMomentForBox(validMass(mass), size.width, size.height);
}

double PhysicsSpace::momentForPolygon(double mass, const std::vector<Vec2>& points) {
    const std::vector<cpVect> hull = hullOf(points);
    if (hull.empty()) return kNoRotation;
    // Taken about the local origin, which is the body's position, not about the polygon's
    // centroid; points set off to one side give a larger moment.
    return cpMomentForPoly(validMass(mass), static_cast<int>(hull.size()), hull.data(), cpvzero,
                           0.0);
}

double PhysicsSpace::momentForCircle(double mass, double radius) {
    if (!(std::isfinite(radius) && radius > 0)) return kNoRotation;
    // A full disc, inner radius 0: mass * r * r / 2, so mass 2 and radius 3 give 9.
    return cpMomentForCircle(validMass(mass), 0.0, radius, cpvzero);
}

}  // namespace engine
