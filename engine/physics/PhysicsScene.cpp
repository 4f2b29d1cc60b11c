// The physics half of Scene (engine/node/Scene.h): a scene made with
// createWithPhysics owns its world. It lives here, above the node, since the
// world's bodies are nodes' bodies; so do the scene's constructor and
// destructor, which need the whole world type.

#include "engine/node/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (!scene->initWithPhysics()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() = default;

// The world goes before the children: it lets their bodies go first.
Scene::~Scene() = default;

bool Scene::initWithPhysics() {
    if (!Scene::init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

void Scene::stepPhysics(double seconds) {
    if (physicsWorld_ && isRunning()) physicsWorld_->step(seconds);
}

}  // namespace engine
