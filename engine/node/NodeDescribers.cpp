/*
 * Keeps one list of describers in a function-local static, built on first use, so registration
 * during static initialisation finds it ready.
 */
#include "engine/node/NodeDescribers.h"

namespace engine {
namespace {
std::vector<NodeDescriber>& describers() {
    static std::vector<NodeDescriber> d;
    return d;
}
}  // namespace

void addNodeDescriber(NodeDescriber describer) {
    describers().push_back(std::move(describer));
}

const std::vector<NodeDescriber>& nodeDescribers() {
    return describers();
}

}  // namespace engine
