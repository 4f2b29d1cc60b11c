#pragma once
// Actions change a node over time. An action is started on its target by
// Node::runAction, advanced once per frame by the scheduler while the target
// is running, and released when it is done or stopped.
//
// Time is normalised: update(t) receives 0..1 over the action's duration.
// Composite actions (sequence, repeat) pass exact time on to their parts, so
// a sequence lasts exactly the sum of its parts. The actions themselves
// (moves, fades, sequences, eases) are in engine/action/, above the node.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action is removed from its target, finished or not.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(double dt) = 0;
    virtual void update(double t) = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Bookkeeping for the scheduler: the tick from which the action advances.
    unsigned startTick = 0;
    bool removed = false;

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }

  protected:
    double duration_ = 0;
};

// Spreads over its duration; done once the elapsed time reaches it.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(double dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    void initWithDuration(double d) { duration_ = d > 0 ? d : 0; }
    double elapsed_ = 0;
};

// Happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(double dt) override;

  private:
    bool done_ = false;
};

// Tolerance for comparing accumulated frame times with durations given as
// floats (2.4f is a little more than 2.4); far below one frame.
constexpr double kTimeEpsilon = 1e-4;

}  // namespace engine
