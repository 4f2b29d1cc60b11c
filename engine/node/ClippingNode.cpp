/*
 * Draws the node's children between clip commands, so that a separate node, held by reference
 * count and not as a child, decides where they show. Enter, exit and cleanup events are passed on
 * to that node by hand, because it is not in the child list.
 */
#include "engine/node/ClippingNode.h"

#include "engine/render/RenderQueue.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return make<ClippingNode>(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return make<ClippingNode>(stencil);
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The new stencil is retained before the old one is released, so one that was kept alive only
    // through the old stencil survives the swap.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

// The stencil is no child, but its actions run while the clipping node runs.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(RenderQueue& queue, const DrawState& parent) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // Nothing to clip against: an inverted clip shows everything, a
        // normal one nothing.
        if (inverted_) Node::visit(queue, parent);
        return;
    }
    // The stencil gets this node's own state, while Node::visit below takes the parent's state as
    // for an unclipped node. Passing self there would apply this node's transform twice.
    const DrawState self = childState(parent);
    queue.beginClip(alphaThreshold_, inverted_);
    stencil_->visit(queue, self);
    queue.beginClipContent();
    Node::visit(queue, parent);
    queue.endClip();
}

}  // namespace engine
