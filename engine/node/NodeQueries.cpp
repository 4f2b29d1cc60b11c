/*
 * Numbers a tree's nodes in drawing order: children with negative z-order, the node itself, then
 * the other children.
 */
#include "engine/input/NodeQueries.h"

#include <functional>

#include "engine/node/Node.h"

namespace engine {

std::unordered_map<const Node*, int> drawingRanks(const Node* root) {
    std::unordered_map<const Node*, int> rank;
    int next = 0;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        const auto& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i]);
        // A node that isn't running gets no entry but still uses up a number, so ranks can have
        // gaps.
        if (n->isRunning()) rank[n] = next;
        ++next;
        for (; i < kids.size(); ++i) walk(kids[i]);
    };
    if (root) walk(root);
    return rank;
}

bool nodeIsRunning(const Node* node) {
    return node->isRunning();
}

}  // namespace engine
