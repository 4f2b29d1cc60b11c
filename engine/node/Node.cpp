/*
 * Keeps a reference-counted tree of nodes and drives their lifecycle, drawing, actions and timers.
 * Parents retain their children, and onEnter, onExit, cleanup and visit pass from parent to child.
 * runAction, schedule and scheduleUpdate register the node with the Scheduler, and stepActions and
 * stepTimers advance the lists. Stopping or unscheduling only flags an entry as removed; the step
 * functions erase flagged entries after their loops, so callbacks may stop work while a list is
 * being walked.
 */
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/node/Action.h"
#include "engine/node/Scheduler.h"
#include "engine/render/RenderQueue.h"

namespace engine {

// One keyed schedule, advanced by stepTimers. `first` chooses between delay and interval, and
// startTick is the earliest tick in which the entry may run.
struct TimerEntry {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned remaining = Node::kRepeatForever;  // calls still due after the next one
    bool first = true;
    bool removed = false;
    unsigned startTick = 0;
};

Node* Node::create() {
    return make<Node>();
}

Node::Node() = default;

// Children may outlive their parent through other references, so parent_ is cleared before the
// release. Actions get stop() before the node lets go of them.
Node::~Node() {
    for (Node* c : children_) {
        c->setParent(nullptr);
        c->release();
    }
    for (Action* a : actions_) {
        a->stop();
        a->release();
    }
    delete timers_;
    if (registered_) Scheduler::instance().remove(this);
    EventDispatcher::instance().removeListenersForNode(this);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    addChild(child, zOrder);
    if (child) child->setTag(tag);
}

void Node::addChild(Node* child, int zOrder) {
    // Null and a child that already has a parent are ignored; moving a node means removing it from
    // the old parent first.
    if (!child || child->parent_) return;
    child->retain();
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    child->setParent(this);
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

// parent_ is still set while onExit and cleanup run. The release comes last because it may destroy
// the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    // The list is swapped out first, so callbacks that change children_ don't disturb the loop.
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* c : old) detachChild(c, true);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A new arrival number puts the child after siblings of the same z-order, even if its own
    // z-order hasn't changed.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

AffineTransform Node::nodeToParentTransform() const {
    // Clockwise rotation in a y-up frame.
    const float rad = rotation_ * static_cast<float>(M_PI) / 180.0f;
    // At 90 degrees cs is 0 and sn is 1, so with scale 1 the local x axis (a, b) becomes (0, -1),
    // pointing down.
    const float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap = getAnchorPointInPoints();
    // Shifts the result so that the anchor lands on position_. Unrotated at scale 1, size 100x50,
    // anchor (0.5, 0.5) and position (200, 100) give tx = 150 and ty = 75.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- actions ----

void Node::registerWithScheduler() {
    if (registered_) return;
    registered_ = true;
    Scheduler::instance().add(this);
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->retain();
    action->removed = false;
    action->startTick = Scheduler::instance().tickForNewWork() + 1;
    actions_.push_back(action);
    registerWithScheduler();
    action->startWithTarget(this);
    return action;
}

void Node::stopAction(Action* action) {
    for (Action* a : actions_) {
        if (a == action && !a->removed) {
            // Flagging before stop() makes a nested stop call pass over this action, and the list
            // keeps its size for a stepActions loop in progress.
            a->removed = true;
            a->stop();
        }
    }
}

void Node::stopAllActions() {
    for (Action* a : actions_) {
        if (!a->removed) {
            a->removed = true;
            a->stop();
        }
    }
}

void Node::stopActionByTag(int tag) {
    for (Action* a : actions_) {
        if (!a->removed && a->getTag() == tag) {
            a->removed = true;
            a->stop();
            return;
        }
    }
}

Action* Node::getActionByTag(int tag) const {
    for (Action* a : actions_)
        if (!a->removed && a->getTag() == tag) return a;
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(
        std::count_if(actions_.begin(), actions_.end(), [](Action* a) { return !a->removed; }));
}

void Node::stepActions(double dt, unsigned tick) {
    // The count is taken once, so actions added by a step aren't visited in this pass.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count && i < actions_.size(); ++i) {
        Action* a = actions_[i];
        if (a->removed || a->startTick > tick) continue;
        a->retain();
        a->step(dt);
        if (!a->removed && a->isDone()) {
            a->removed = true;
            a->stop();
        }
        a->release();
        if (!running_) break;
    }
    // Partitioning keeps every pointer, whereas remove_if would leave unspecified values in the
    // tail, and these must still be released. They leave actions_ before release(), so a
    // destructor finds the list consistent.
    auto dead = std::stable_partition(actions_.begin(), actions_.end(),
                                      [](Action* a) { return !a->removed; });
    std::vector<Action*> gone(dead, actions_.end());
    actions_.erase(dead, actions_.end());
    for (Action* a : gone) a->release();
}

// ---- schedules ----

void Node::update(float) {}

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    registerWithScheduler();
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key,
                    unsigned repeat, float delay) {
    if (!timers_) timers_ = new std::vector<TimerEntry>();
    for (TimerEntry& t : *timers_) {
        if (t.key == key && !t.removed) {
            // Rescheduling a key only changes its interval, as engines usually do.
            t.interval = interval;
            return;
        }
    }
    TimerEntry t;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = interval;
    t.delay = delay;
    t.remaining = repeat;
    t.startTick = Scheduler::instance().tickForNewWork() + 1;
    timers_->push_back(std::move(t));
    registerWithScheduler();
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, key, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (!timers_) return;
    for (TimerEntry& t : *timers_)
        if (t.key == key) t.removed = true;
}

bool Node::isScheduled(const std::string& key) const {
    if (!timers_) return false;
    for (const TimerEntry& t : *timers_)
        if (t.key == key && !t.removed) return true;
    return false;
}

void Node::unscheduleAllCallbacks() {
    if (timers_)
        for (TimerEntry& t : *timers_) t.removed = true;
    updateScheduled_ = false;
}

void Node::stepTimers(double dt, unsigned tick) {
    if (!timers_) return;
    const size_t count = timers_->size();
    for (size_t i = 0; i < count && timers_ && i < timers_->size(); ++i) {
        TimerEntry* t = &(*timers_)[i];
        if (t->removed || t->startTick > tick) continue;
        t->elapsed += dt;
        // The delay applies to the first call only: delay 2 and interval 0.5 give calls due at 2,
        // 2.5 and 3 seconds.
        const double due = (t->first && t->delay > 0) ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        // Keeps the surplus: with an interval of 0.5 and steps of 0.2, the third step reaches 0.6,
        // fires and carries 0.1 over. A timer fires at most once per step.
        t->elapsed -= due;
        t->first = false;
        // The old value is tested: repeat 2 goes 2, 1, 0 and the entry is flagged on the third
        // call. Flagging before the callback lets the last call schedule the same key again.
        if (t->remaining != kRepeatForever && t->remaining-- == 0) t->removed = true;
        auto cb = t->callback;  // the callback may reschedule and move the vector
        cb(static_cast<float>(due));
        if (!running_) break;
    }
    if (timers_)
        timers_->erase(std::remove_if(timers_->begin(), timers_->end(),
                                      [](const TimerEntry& t) { return t.removed; }),
                       timers_->end());
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the children are entered: a child added by a callback is entered by addChild and
    // isn't in the copied list, so it enters once.
    running_ = true;
    sortChildren();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onEnter();
}

void Node::onExit() {
    // Actions and timers stay listed, so they can go on after a later onEnter unless cleanup has
    // flagged them.
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    EventDispatcher::instance().removeListenersForNode(this);
    for (Node* c : children_) c->cleanup();
}

// ---- drawing ----

DrawState Node::childState(const DrawState& parent) const {
    DrawState s;
    s.world = parent.world.concat(nodeToParentTransform());
    // The node's own opacity and colour are left out; visit adds them for children when cascading
    // is on, and draw has to apply its own.
    s.opacity = parent.opacity;
    s.color = parent.color;
    return s;
}

void Node::visit(RenderQueue& queue, const DrawState& parent) {
    if (!visible_) return;
    DrawState self = childState(parent);
    DrawState forChildren = self;
    if (cascadeOpacity_) forChildren.opacity = parent.opacity * (opacity_ / 255.0f);
    // Products are computed as int and truncated: 200 * 128 / 255 gives 100.
    if (cascadeColor_)
        forChildren.color = {static_cast<uint8_t>(parent.color.r * color_.r / 255),
                             static_cast<uint8_t>(parent.color.g * color_.g / 255),
                             static_cast<uint8_t>(parent.color.b * color_.b / 255)};
    sortChildren();
    size_t i = 0;
    // Relies on the sort: negative z-orders form the front of the list, and the second loop goes
    // on from i after the node's own draw.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(queue, forChildren);
    draw(queue, self);
    for (; i < children_.size(); ++i) children_[i]->visit(queue, forChildren);
}

void Node::draw(RenderQueue&, const DrawState&) {}

}  // namespace engine
