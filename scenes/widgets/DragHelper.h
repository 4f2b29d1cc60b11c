#pragma once
// Dragging one node with the finger, as the stations, the serving scenes and
// the feeding scene do it. Points are in the frame of one node (the scene's
// layer: what SceneBase::touchPoint gives); boxes are taken into that frame,
// so a dragged node may sit inside another node.
//
//   DragHelper drag{this, isFrozen};
//   touch began:  drag.begin(item, p, item->getTag() != kServedTag);
//   touch moved:  if (drag.isDragging()) drag.follow(p);
//   touch ended:  if (drag.end()) { drag.overlaps(item, bowl) ? hit() : miss(); }

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

class DragHelper {
  public:
    // `frame` is the node whose frame the points are in; `frozen` is the
    // scene's isFrozen, read at every begin: no drag starts while it is set.
    DragHelper(const engine::Node* frame, const bool& frozen) : frame_(frame), frozen_(frozen) {}

    // The node's box (its bounding box in its parent) in the frame.
    engine::Rect boxOf(const engine::Node* node) const;
    // The point lies inside the node's box (edges included).
    bool hits(const engine::Node* node, engine::Vec2 point) const;
    // The two boxes overlap or touch; where the finger is does not matter.
    bool overlaps(const engine::Node* a, const engine::Node* b) const;

    // Starts dragging `item` when the scene is not frozen, no drag is under
    // way, `allowed` holds (the scene's own rule: not served, not moving, ...)
    // and the point hits the item. Returns whether the drag started.
    bool begin(engine::Node* item, engine::Vec2 point, bool allowed = true);
    // Puts the item where the finger is, keeping the grab offset.
    void follow(engine::Vec2 point);
    // Ends the drag; returns whether one was under way (then test the drop).
    bool end();

    bool isDragging() const { return item_ != nullptr; }
    // The node being dragged, or the last one dragged after end().
    engine::Node* item() const { return item_ ? item_ : lastItem_; }
    // Finger point minus the item's position when the drag began, in the
    // item's parent frame.
    engine::Vec2 touchOffset() const { return offset_; }
    // Where the finger went down, and where the item was then (its parent frame).
    engine::Vec2 startPoint() const { return startPoint_; }
    engine::Vec2 startPosition() const { return startPosition_; }
    // The last point given to begin or follow.
    engine::Vec2 lastPoint() const { return lastPoint_; }

  private:
    // A point of the frame in the item's parent frame.
    engine::Vec2 toItemParent(engine::Vec2 point) const;

    const engine::Node* frame_;
    const bool& frozen_;
    engine::Node* item_ = nullptr;
    engine::Node* lastItem_ = nullptr;
    engine::Vec2 offset_;
    engine::Vec2 startPoint_;
    engine::Vec2 startPosition_;
    engine::Vec2 lastPoint_;
};
