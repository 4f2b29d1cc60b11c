#pragma once
// Single-touch and keyboard input. Touch listeners belong to a node and are
// asked in scene-graph order, the node drawn on top first. A listener that
// claims the touch (its began handler returns true) receives the moved and
// ended events; a claiming listener that swallows stops the touch from reaching
// the listeners below. Listeners of nodes outside the running scene are skipped;
// a node's listeners go away with the node.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;

// Key codes the game uses. The Android back key is 6; desktop maps Escape and
// Backspace to it.
enum KeyCode : int { kKeyBack = 6 };

struct Touch {
    Vec2 location;       // world (screen design) units
    Vec2 startLocation;  // where the touch began
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
};

class TouchListener : public Ref {
  public:
    static TouchListener* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    bool swallowTouches = false;
    Node* node = nullptr;
    bool claimed = false;
    unsigned serial = 0;
};

class KeyListener : public Ref {
  public:
    static KeyListener* create();
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
    Node* node = nullptr;
    unsigned serial = 0;
};

class EventDispatcher {
  public:
    static EventDispatcher& instance();

    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, Node* node);
    void removeListenersForNode(Node* node);
    void removeAll();

    // Root of the tree whose nodes may receive input (the running scene).
    void setRoot(Node* root) { root_ = root; }
    // While disabled (a scene transition runs), input is dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    bool isTouchDown() const { return touchDown_; }
    size_t touchListenerCount() const { return touchListeners_.size(); }

  private:
    std::vector<TouchListener*> orderedTouchListeners();
    template <typename L>
    std::vector<L*> ordered(const std::vector<L*>& listeners);

    std::vector<TouchListener*> touchListeners_;
    std::vector<KeyListener*> keyListeners_;
    std::vector<TouchListener*> claimants_;
    Node* root_ = nullptr;
    bool enabled_ = true;
    bool touchDown_ = false;
    Touch touch_;
    unsigned serial_ = 0;
};

}  // namespace engine
