#pragma once
// Extra fields a kind of node adds to what the script driver tells of a node
// (its `node` and `find` answers): skeletons add their animations. Kept
// here, below the driver, so that a node type registers without knowing it.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

class Node;

using NodeDescriber = std::function<void(const Node&, nlohmann::json&)>;

void addNodeDescriber(NodeDescriber describer);
// In the order they were added.
const std::vector<NodeDescriber>& nodeDescribers();

}  // namespace engine
