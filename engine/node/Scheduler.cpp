/*
 * Keeps a list of plain node pointers and walks it three times per tick. While a tick is running,
 * remove() only blanks a slot, so positions stay put under the walk, and tick() drops the blanks
 * at its end. The list holds no reference, so a node has to be removed before it is destroyed.
 */
#include "engine/node/Scheduler.h"

#include <algorithm>

#include "engine/node/Node.h"

namespace engine {

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

void Scheduler::add(Node* node) {
    targets_.push_back(node);
}

void Scheduler::remove(Node* node) {
    for (Node*& t : targets_) {
        if (t == node) {
            t = nullptr;
            dirty_ = true;
        }
    }
    if (!inTick_) {
        targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());
        dirty_ = false;
    }
}

void Scheduler::tick(double dt) {
    ++tick_;
    inTick_ = true;
    // Nodes added by a callback land past this count and wait for the next tick.
    const size_t count = targets_.size();
    // Targets can be destroyed by any callback: re-read the slot each time and
    // hold a reference while the node runs.
    auto each = [&](auto&& fn) {
        for (size_t i = 0; i < count && i < targets_.size(); ++i) {
            Node* n = targets_[i];
            if (!n || !n->isRunning()) continue;
            n->retain();
            fn(n);
            n->release();
        }
    };
    each([&](Node* n) { n->stepActions(dt, tick_); });
    each([&](Node* n) {
        if (n->hasUpdate()) n->update(static_cast<float>(dt));
    });
    each([&](Node* n) { n->stepTimers(dt, tick_); });
    inTick_ = false;
    if (dirty_) {
        targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());
        dirty_ = false;
    }
}

}  // namespace engine
