/*
 * Keeps the list of bodies whose nodes stand in one scene, advances them frame by frame and
 * answers ray and point queries about them. A step takes up poses set by hand, runs the space,
 * then writes the results back to the nodes; queries begin with the same take-up. The space knows
 * only its own parts, so queries map each part through its user data to the shape the scene deals
 * with. Bodies put themselves on bodies_ and take themselves off it, and the list holds no
 * references.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Node* scene) : scene_(scene), space_(kDefaultSubSteps) {
    space_.setGravity({0, -98});
}

PhysicsWorld::~PhysicsWorld() {
    // Not leaveWorld(), which erases from bodies_ and would upset this loop. It must run while
    // space_ still exists, because each body takes its live counterpart out of it.
    for (PhysicsWorldBody* body : bodies_) body->forgetWorld();
    bodies_.clear();
}

void PhysicsWorld::takeNodePoses() {
    for (PhysicsWorldBody* body : bodies_) body->takeNodePose();
}

void PhysicsWorld::step(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) {
        log("Physics: world step of %g s ignored", seconds);
        return;
    }
    takeNodePoses();
    space_.setFrameInterval(seconds);
    space_.stepFrame();
    for (PhysicsWorldBody* body : bodies_) body->nodeFollows();
}

void PhysicsWorld::rayCast(Vec2 start, Vec2 end, const RayCastCallback& callback, void* data) {
    if (!finite(start) || !finite(end)) {
        log("Physics: ray cast (%g, %g)-(%g, %g) ignored", start.x, start.y, end.x, end.y);
        return;
    }
    // Calling an empty std::function throws, so a cast without a callback ends here.
    if (!callback) return;
    takeNodePoses();

    // Every shape the segment meets, by its parts: the earliest entry.
    struct Hit {
        PhysicsWorldShape* shape;
        RefPtr<PhysicsWorldBody> body;  // alive until the cast is over
        double entry;
        Vec2 normal;
    };
    std::vector<Hit> hits;
    space_.querySegment(start, end, [&](PhysicsShape* part, double fraction) {
        auto* shape = static_cast<PhysicsWorldShape*>(part->getUserData());
        if (!shape) return;
        auto it = std::find_if(hits.begin(), hits.end(),
                               [shape](const Hit& h) { return h.shape == shape; });
        if (it == hits.end()) {
            hits.push_back({shape,
                            RefPtr<PhysicsWorldBody>(shape->getBody()),
                            std::numeric_limits<double>::infinity(),
                            {}});
            it = hits.end() - 1;
        }
        // Keeps the nearest part: an edge box met at 0.7 and then at 0.2 enters at 0.2, with that
        // part's normal. At fraction 0 the cast starts inside and the normal stays (0, 0).
        if (fraction < it->entry) {
            it->entry = fraction;
            Vec2 normal;
            if (fraction > 0) part->querySegment(start, end, nullptr, &normal);
            it->normal = normal;
        }
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.entry < b.entry; });

    // Exits, found by casting back from the end, while nothing has changed.
    std::vector<double> exits;
    exits.reserve(hits.size());
    for (const Hit& hit : hits) {
        double back = std::numeric_limits<double>::infinity();
        for (const PhysicsShape* part : hit.shape->parts_) {
            double f;
            if (part->querySegment(end, start, &f)) back = std::min(back, f);
        }
        // The backward fraction counts from the end, so 0.25 there is 0.75 from the start. If the
        // backward cast misses all parts, the exit falls back to the entry. This must precede the
        // callbacks, since a body that leaves the simulation empties its parts_.
        exits.push_back(std::isfinite(back) ? 1 - back : hit.entry);
    }

    for (size_t i = 0; i < hits.size(); ++i) {
        const Hit& hit = hits[i];
        // Removed or disabled by an earlier answer.
        if (hit.body->getWorld() != this || !hit.body->isInSimulation()) continue;
        PhysicsRayCastInfo info;
        info.shape = hit.shape;
        info.start = start;
        info.end = end;
        info.entry = hit.entry > 0 ? lerp(start, end, hit.entry) : start;
        info.exit = exits[i] < 1 ? lerp(start, end, exits[i]) : end;
        info.fraction = static_cast<float>(hit.entry);
        info.normal = hit.normal;
        if (!callback(*this, info, data)) break;
    }
}

std::vector<PhysicsWorldShape*> PhysicsWorld::getShapesAtPoint(Vec2 point) {
    std::vector<PhysicsWorldShape*> shapes;
    if (!finite(point)) {
        log("Physics: point query (%g, %g) ignored", point.x, point.y);
        return shapes;
    }
    takeNodePoses();
    space_.queryPoint(point, [&](PhysicsShape* part) {
        auto* shape = static_cast<PhysicsWorldShape*>(part->getUserData());
        // An edge box can hold the point in two parts, at a corner for instance, but is listed
        // once.
        if (shape && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    });
    auto joined = [this](const PhysicsWorldShape* s) {
        return std::find(bodies_.begin(), bodies_.end(), s->getBody()) - bodies_.begin();
    };
    // A body has one shape, so no two shapes share a place in bodies_ and the order is fully
    // determined.
    std::sort(shapes.begin(), shapes.end(),
              [&](const PhysicsWorldShape* a, const PhysicsWorldShape* b) {
                  return joined(a) < joined(b);
              });
    return shapes;
}

void PhysicsWorld::removeBody(PhysicsWorldBody* body) {
    if (!body || body->getWorld() != this) {
        log("Physics: removing a body that is not in this world, ignored");
        return;
    }
    // This may drop the last reference, so the body must not be used afterwards.
    body->removeFromWorld();
}

void PhysicsWorld::removeAllBodies() {
    // Each removal takes the body off the list (and may free it).
    while (!bodies_.empty()) bodies_.back()->removeFromWorld();
}

}  // namespace engine
