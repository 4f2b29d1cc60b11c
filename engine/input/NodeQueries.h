#pragma once
// What input asks of the nodes its listeners belong to. Input knows a node
// only by its address; the node tree answers (engine/node/NodeQueries.cpp).

#include <unordered_map>

namespace engine {

class Node;

// Where each running node of the tree under `root` (the root included;
// visible or not: hiding a node is for its own handlers to judge) is drawn:
// a higher rank is drawn later, on top.
std::unordered_map<const Node*, int> drawingRanks(const Node* root);

// Whether the node is in the running scene.
bool nodeIsRunning(const Node* node);

}  // namespace engine
