#pragma once
// Scene factories by class name, so a scene can open another without
// knowing its class, and a destination that is not built yet is reported
// instead of crashing.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

using Factory = std::function<engine::Scene*()>;

// Called at start-up by each scene source (through SCENE_REGISTER).
bool registerScene(const std::string& className, Factory factory);
// A new scene of that class, or nullptr with a log line when it does not exist.
engine::Scene* create(const std::string& className);
bool exists(const std::string& className);
// Every registered class name, in alphabetical order: the one list of the
// game's scenes that tests and tools walk.
std::vector<std::string> registered();
// Puts `factory` in the place of the class's factory and returns the one it
// replaced (empty when there was none); an empty factory removes the class.
// Tests stand in for a scene with it and put the old factory back after.
Factory swapFactory(const std::string& className, Factory factory);
// The first scene of the game (the splash).
engine::Scene* createFirstScene();

}  // namespace scenes

#define SCENE_REGISTER(Class)              \
    static const bool Class##_registered = \
        ::scenes::registerScene(#Class, [] { return Class::scene(); })
