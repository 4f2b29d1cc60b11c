/*
 * Routes one touch and the keys to listeners attached to nodes. ordered ranks the listeners by how
 * their nodes are drawn under root_; touchBegan asks them in that order and collects those that
 * claim the touch in claimants_. Moves, the end or a cancel then go to the claimants alone, while
 * key events go to all ranked listeners. The dispatcher holds a reference to each added listener,
 * and handlers may remove listeners while an event is being delivered.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/NodeQueries.h"

namespace engine {

// The new listener is autoreleased; addTouchListener takes the reference that keeps it alive.
TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

namespace {
// Calls `fn` for each listener still attached to a node, holding a reference
// to every one meanwhile: a handler may remove listeners, its own included.
template <typename L, typename Fn>
void eachRetained(const std::vector<L*>& listeners, Fn fn) {
    // All are retained before the first handler runs, since that handler may release a later one.
    // The node test comes at call time, so a listener removed meanwhile is skipped but its memory
    // stays valid until the last loop.
    for (L* l : listeners) l->retain();
    for (L* l : listeners)
        if (l->node) fn(l);
    for (L* l : listeners) l->release();
}
}  // namespace

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher d;
    return d;
}

void EventDispatcher::addTouchListener(TouchListener* l, Node* node) {
    l->retain();
    l->node = node;
    // Serials follow the order of adding and settle the order among listeners of the same node.
    l->serial = serial_++;
    touchListeners_.push_back(l);
}

void EventDispatcher::addKeyListener(KeyListener* l, Node* node) {
    l->retain();
    l->node = node;
    l->serial = serial_++;
    keyListeners_.push_back(l);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    auto dropTouch = [node](TouchListener* l) { return l->node == node; };
    // claimants_ holds no references of its own, so its entries must go before the release below
    // can free them. A claimant dropped here gets no cancelled call.
    claimants_.erase(std::remove_if(claimants_.begin(), claimants_.end(), dropTouch),
                     claimants_.end());
    for (auto it = touchListeners_.begin(); it != touchListeners_.end();) {
        if ((*it)->node == node) {
            (*it)->node = nullptr;
            (*it)->release();
            it = touchListeners_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = keyListeners_.begin(); it != keyListeners_.end();) {
        if ((*it)->node == node) {
            (*it)->node = nullptr;
            (*it)->release();
            it = keyListeners_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventDispatcher::removeAll() {
    for (auto* l : touchListeners_) l->release();
    for (auto* l : keyListeners_) l->release();
    touchListeners_.clear();
    keyListeners_.clear();
    claimants_.clear();
    touchDown_ = false;
}

// Turning input off leaves a current touch and its claimants in place; touchEnded then cancels
// them.
void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
}

template <typename L>
std::vector<L*> EventDispatcher::ordered(const std::vector<L*>& listeners) {
    // The ranks are worked out anew for each event, so changes to the tree count at once. Nodes
    // without a rank are left out.
    const std::unordered_map<const Node*, int> rank = drawingRanks(root_);
    std::vector<std::pair<int, L*>> live;
    for (L* l : listeners) {
        if (!l->node) continue;
        auto it = rank.find(l->node);
        if (it == rank.end()) continue;
        live.push_back({it->second, l});
    }
    // Higher rank first, then the older listener: ranks 5, 9, 9 with serials 2, 7, 3 come out as
    // 9/3, 9/7, 5/2.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->serial < b.second->serial;
    });
    std::vector<L*> out;
    for (auto& p : live) out.push_back(p.second);
    return out;
}

void EventDispatcher::touchBegan(Vec2 location) {
    if (!enabled_) return;
    // Only one touch is followed, so leftover claimants are let go first, while touch_ still holds
    // the old touch's positions.
    touchCancelled();
    touchDown_ = true;
    touch_.location = touch_.startLocation = touch_.previousLocation = location;
    std::vector<TouchListener*> listeners = ordered(touchListeners_);
    for (TouchListener* l : listeners) l->retain();
    for (TouchListener* l : listeners) {
        if (!l->node || !l->onTouchBegan) continue;  // removed by an earlier handler
        if (l->onTouchBegan(&touch_)) {
            claimants_.push_back(l);
            // Swallowing counts only after a claim; a listener that returns false lets the touch
            // go on to those below.
            if (l->swallowTouches) break;
        }
    }
    for (TouchListener* l : listeners) l->release();
}

void EventDispatcher::touchMoved(Vec2 location) {
    if (!touchDown_) return;
    // Positions are kept up to date even while input is off, so the first move after it is back on
    // does not report a jump.
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    if (!enabled_) return;
    eachRetained(claimants_, [this](TouchListener* l) {
        if (l->node && nodeIsRunning(l->node) && l->onTouchMoved) l->onTouchMoved(&touch_);
    });
}

void EventDispatcher::touchEnded(Vec2 location) {
    if (!touchDown_) return;
    // Cleared before the handlers run, so one that asks isTouchDown already gets false.
    touchDown_ = false;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    std::vector<TouchListener*> ls;
    // The handlers run over a local list, so one that begins a new touch or removes a node does
    // not disturb this loop.
    ls.swap(claimants_);
    // A touch that ends while input is off (a transition began meanwhile),
    // or on a listener whose node left the running tree (its scene was
    // covered by a pushed one), is cancelled, so whoever claimed it can let
    // go without acting.
    eachRetained(ls, [this](TouchListener* l) {
        const bool live = enabled_ && l->node && nodeIsRunning(l->node);
        if (live && l->onTouchEnded)
            l->onTouchEnded(&touch_);
        else if (!live && l->onTouchCancelled)
            l->onTouchCancelled(&touch_);
    });
}

void EventDispatcher::touchCancelled() {
    // Nothing to do when no touch is down and nobody holds a claim, so repeated calls are
    // harmless.
    if (!touchDown_ && claimants_.empty()) return;
    touchDown_ = false;
    std::vector<TouchListener*> ls;
    ls.swap(claimants_);
    eachRetained(ls, [this](TouchListener* l) {
        if (l->onTouchCancelled) l->onTouchCancelled(&touch_);
    });
}

// Keys have no claiming: each ranked listener with a handler gets the key, topmost node first.
void EventDispatcher::keyPressed(int keyCode) {
    if (!enabled_) return;
    eachRetained(ordered(keyListeners_), [keyCode](KeyListener* l) {
        if (l->onKeyPressed) l->onKeyPressed(keyCode);
    });
}

void EventDispatcher::keyReleased(int keyCode) {
    // A key let go while input is off is not reported later, so a listener may see a press without
    // its release.
    if (!enabled_) return;
    eachRetained(ordered(keyListeners_), [keyCode](KeyListener* l) {
        if (l->onKeyReleased) l->onKeyReleased(keyCode);
    });
}

}  // namespace engine
