#pragma once
// Advances every node that has actions, a per-frame update or timed callbacks.
// One tick per frame: first all actions, then the per-frame updates, then the
// timed callbacks, each in the order in which the nodes first registered.
// Work started during a tick (an action run from a callback, a new schedule)
// advances from the next tick on, so every duration counts whole frames.

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    static Scheduler& instance();

    void tick(double dt);
    // Number of the tick in progress (or of the last one, between ticks).
    unsigned currentTick() const { return tick_; }
    // Work started now begins to advance at this tick.
    unsigned tickForNewWork() const { return inTick_ ? tick_ : tick_ - 1; }

    void add(Node* node);
    void remove(Node* node);

  private:
    std::vector<Node*> targets_;
    unsigned tick_ = 0;
    bool inTick_ = false;
    bool dirty_ = false;
};

}  // namespace engine
