/*
 * A single map from class name to factory backs all the functions here: registration fills it, and
 * create looks a name up and calls the factory found. Registering a name again replaces its
 * earlier factory.
 */
#include "scenes/SceneRegistry.h"

#include <map>

#include "engine/base/Log.h"

namespace scenes {
namespace {
// Registrations run while static objects are still being initialised, in no fixed order between
// sources. A map built on first call is ready for whichever comes first.
std::map<std::string, Factory>& factories() {
    static std::map<std::string, Factory> f;
    return f;
}
}  // namespace

bool registerScene(const std::string& className, Factory factory) {
    factories()[className] = std::move(factory);
    return true;
}

bool exists(const std::string& className) {
    return factories().count(className) > 0;
}

std::vector<std::string> registered() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories()) names.push_back(name);
    return names;
}

Factory swapFactory(const std::string& className, Factory factory) {
    Factory old;
    auto it = factories().find(className);
    if (it != factories().end()) {
        old = std::move(it->second);
        factories().erase(it);
    }
    // The old entry is already erased, so an empty factory leaves no key behind and exists turns
    // false.
    if (factory) factories()[className] = std::move(factory);
    return old;
}

engine::Scene* create(const std::string& className) {
    auto it = factories().find(className);
    if (it == factories().end()) {
        engine::log("%s is not built yet; staying on this screen", className.c_str());
        return nullptr;
    }
    return it->second();
}

engine::Scene* createFirstScene() {
    return create("SceneSplash");
}

}  // namespace scenes
