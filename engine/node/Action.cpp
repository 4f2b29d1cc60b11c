/*
 * Turns frame times into the 0..1 progress that update() receives, starting afresh each time the
 * action is given a target.
 */
#include "engine/node/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(double dt) {
    elapsed_ += dt;
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // Snaps to exactly 1, so the step after which isDone() holds has also applied the end state.
    if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0;
    update(std::clamp(t, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    update(1.0);
    done_ = true;
}

}  // namespace engine
