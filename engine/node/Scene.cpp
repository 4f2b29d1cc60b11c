/*
 * Sets up the nodes that a screen is built from: scenes, layers and plain colour rectangles. Scene
 * and Layer take the director's visible size once, in init(), while LayerColor gets its size as
 * arguments. A physics scene goes through initWithPhysics() instead, and stepPhysics() does
 * nothing unless there is a world and the scene is running.
 */
#include "engine/node/Scene.h"

#include "engine/director/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderQueue.h"

namespace engine {

Scene* Scene::create() {
    return make<Scene>();
}

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (!scene->initWithPhysics()) {
        // Deleted directly: the scene has not been handed to autorelease yet.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() = default;

// The world goes before the children: it lets their bodies go first.
Scene::~Scene() = default;

bool Scene::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

bool Scene::initWithPhysics() {
    // The size is set first, so the world is built on a scene that already has one.
    if (!Scene::init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

void Scene::stepPhysics(double seconds) {
    if (physicsWorld_ && isRunning()) physicsWorld_->step(seconds);
}

Layer* Layer::create() {
    return make<Layer>();
}

bool Layer::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size s = Director::instance().getVisibleSize();
    return make<LayerColor>(color, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return make<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(RenderQueue& queue, const DrawState& s) {
    const Size cs = getContentSize();
    const Color3B c = getColor();
    // s.opacity is a 0..1 factor and getOpacity() a byte; 0.5 * 255 + 0.5 gives 128, rounded
    // rather than cut.
    const uint8_t a = static_cast<uint8_t>(s.opacity * getOpacity() + 0.5f);
    auto vert = [&](float x, float y) {
        Vec2 p = s.world.apply({x, y});
        return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, a};
    };
    queue.addQuad(
        nullptr, BlendMode::Normal,
        Quad{vert(0, 0), vert(cs.width, 0), vert(0, cs.height), vert(cs.width, cs.height)});
}

}  // namespace engine
