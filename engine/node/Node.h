#pragma once
// The scene-graph node: a transform (position of the anchor point in the
// parent's frame, anchor, content size, scale, clockwise rotation in degrees),
// visibility, opacity and colour, children ordered by z-order and then by
// order of arrival, and the actions and schedules that run while the node is
// part of the running scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class RenderQueue;
struct TimerEntry;

// What a parent passes down while drawing: the world transform and the
// colour and opacity that cascade into children.
struct DrawState {
    AffineTransform world;
    float opacity = 1.0f;  // 0..1, product of cascading ancestors
    Color3B color;         // cascading tint
};

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Transform.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Appearance.
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // When on, this node's opacity and colour multiply into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    virtual void setFlippedX(bool f) { flipX_ = f; }
    virtual void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Class name shown by the script driver's `dump` and `node` commands.
    virtual const char* typeName() const { return "Node"; }

    // Tree.
    virtual void addChild(Node* child, int zOrder = 0);
    void addChild(Node* child, int zOrder, int tag);
    // Removing with cleanup stops the child's actions and schedules for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void reorderChild(Node* child, int zOrder);
    int getLocalZOrder() const { return zOrder_; }
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // Geometry.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's frame (axis-aligned).
    virtual Rect getBoundingBox() const;
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }

    // Actions. The node retains the action until it finishes or is stopped.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Schedules. `update(dt)` every frame once scheduleUpdate() was called;
    // keyed callbacks at a fixed interval (0 = every frame), repeated
    // `repeat` more times after the first (kRepeatForever by default); with a
    // delay the first call comes after the delay, the others an interval apart.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Lifecycle: onEnter when the node joins the running scene, onExit when it
    // leaves; actions and schedules only advance in between.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // Drawing.
    virtual void visit(RenderQueue& queue, const DrawState& parent);
    virtual void draw(RenderQueue& queue, const DrawState& state);
    DrawState childState(const DrawState& parent) const;

    // Engine internals (scheduler and dispatcher).
    void stepActions(double dt, unsigned tick);
    void stepTimers(double dt, unsigned tick);
    bool hasUpdate() const { return updateScheduled_; }
    // Visits children in drawing order: z < 0, this node, z >= 0.
    void sortChildren() const;

  protected:
    Node();
    virtual bool init() { return true; }
    template <typename T, typename... Args>
    static T* make(Args&&... args) {
        T* node = new T();
        if (!node->init(std::forward<Args>(args)...)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    void registerWithScheduler();

  private:
    void setParent(Node* p) { parent_ = p; }
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool flipX_ = false, flipY_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned nextArrival_ = 0;
    bool running_ = false;

    std::vector<Action*> actions_;
    std::vector<TimerEntry>* timers_ = nullptr;
    bool updateScheduled_ = false;
    bool registered_ = false;

    friend class Scheduler;
};

}  // namespace engine
