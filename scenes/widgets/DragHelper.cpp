/*
 * Keeps a grabbed node under the finger by converting points from the helper's frame through world
 * coordinates into the parent of the item. begin records the grab offset, follow subtracts it from
 * each new point, and end releases the item.
 */
#include "scenes/widgets/DragHelper.h"

#include "engine/node/Node.h"

using namespace engine;

Rect DragHelper::boxOf(const Node* node) const {
    Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    // Here the box is already in the frame; a null frame_ makes world coordinates the frame.
    if (!parent || parent == frame_) return box;
    // Through the screen into the frame.
    const AffineTransform toFrame =
        frame_ ? frame_->worldToNodeTransform().concat(parent->nodeToWorldTransform())
               : parent->nodeToWorldTransform();
    return toFrame.applyToRect(box);
}

bool DragHelper::hits(const Node* node, Vec2 point) const {
    return node && boxOf(node).containsPoint(point);
}

bool DragHelper::overlaps(const Node* a, const Node* b) const {
    return a && b && boxOf(a).intersectsRect(boxOf(b));
}

Vec2 DragHelper::toItemParent(Vec2 point) const {
    const Node* parent = item_->getParent();
    if (!parent || parent == frame_) return point;
    const Vec2 world = frame_ ? frame_->convertToWorldSpace(point) : point;
    return parent->convertToNodeSpace(world);
}

bool DragHelper::begin(Node* item, Vec2 point, bool allowed) {
    if (frozen_ || item_ || !allowed || !hits(item, point)) return false;
    item_ = item;
    lastItem_ = item;
    startPoint_ = point;
    lastPoint_ = point;
    startPosition_ = item->getPosition();
    // toItemParent reads item_, so item_ must be set before this.
    offset_ = toItemParent(point) - startPosition_;
    return true;
}

void DragHelper::follow(Vec2 point) {
    if (!item_) return;
    lastPoint_ = point;
    item_->setPosition(toItemParent(point) - offset_);
}

bool DragHelper::end() {
    if (!item_) return false;
    // lastItem_ stays set, so item() still returns the node for the drop test.
    item_ = nullptr;
    return true;
}
