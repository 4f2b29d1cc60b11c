/*
 * Combines actions by giving each part its share of the elapsed time. Sequence, Spawn and Repeat
 * turn their own progress back into seconds or rounds and drive their parts through
 * startWithTarget, update and stop, not through step, so the parts' own clocks stay unused.
 * RepeatForever has no end to measure against and steps its inner action instead. A part's
 * callback may stop the composite that is running it, which clears target_; that is why target_ is
 * tested again after a part has run.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // Parts of 0.5, 0 and 2.4 s start at 0, 0.5 and 0.5, with a total of 2.9.
        s->starts_.push_back(total);
        total += a->getDuration();
    }
    s->initWithDuration(total);
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the part in progress needs stopping: earlier ones were stopped as they finished and
    // later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    // Uses the exact total at the end, so rounding in the product cannot leave the last part
    // unfinished.
    const double now = t >= 1.0 ? duration_ : t * duration_;
    Node* target = target_;
    // One update may finish several parts. After a 0.5 s delay, a callback starting at 0.5 runs in
    // the same frame, and a long frame can pass over short parts without skipping their final
    // update.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        const double start = starts_[current_];
        const double d = a->getDuration();
        if (now + kTimeEpsilon < start) break;
        if (!currentStarted_) {
            // Started only when its turn comes, so a part reads the node as the previous part left
            // it.
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        if (d <= 0 || now + kTimeEpsilon >= start + d) {
            a->update(1.0);
            // A callback inside may have stopped this very sequence.
            if (!target_) return;
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update((now - start) / d);
        break;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Spawn();
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // A part that ended early has already been stopped and must not be stopped twice.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    // Testing target_ in the loop condition also covers a part that stops the spawn from its
    // unfinished update below.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        if (d <= 0 || now + kTimeEpsilon >= d) {
            a->update(1.0);
            if (!target_) return;
            a->stop();
            finished_[i] = true;
        } else {
            a->update(now / d);
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    r->inner_ = action;
    action->retain();
    r->times_ = times;
    r->initWithDuration(action->getDuration() * times);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (done_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(double t) {
    if (times_ == 0) return;
    const double d = inner_->getDuration();
    // Position counted in rounds: with 4 rounds, t = 0.75 gives 3.0. An inner action without
    // duration runs all its rounds in the first update.
    const double pos = (t >= 1.0 || d <= 0) ? times_ : t * times_;
    Node* target = target_;
    // The tolerance grows with the number of rounds: with 4 it is 0.0004, so 2.9997 already closes
    // the third round.
    while (done_ < times_ && pos + kTimeEpsilon * times_ >= done_ + 1.0) {
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        ++done_;
        if (done_ < times_) inner_->startWithTarget(target);
    }
    // A round closed within the tolerance leaves pos slightly below done_; the next round then
    // begins at 0, not at a negative time.
    if (done_ < times_) inner_->update(std::max(0.0, pos - done_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    Node* target = target_;
    inner_->step(dt);
    if (!target_) return;
    if (inner_->isDone()) {
        // Carry the time past the end into the next round.
        double extra = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        // If a 0.1 s action has reached 0.105, the next round starts 0.005 s in, which keeps long
        // runs from drifting. An action without duration gets no extra step and runs once per
        // frame.
        if (extra > kTimeEpsilon && inner_->getDuration() > 0) inner_->step(extra);
    }
}

}  // namespace engine
