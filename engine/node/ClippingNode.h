#pragma once
// Shows its children only where its stencil node draws (or, inverted, only
// where it does not). The stencil is drawn in the clipping node's own frame
// and is never visible itself. With an alpha threshold below 1, only stencil
// pixels whose alpha exceeds the threshold count; at 1 (the default) every
// pixel of the stencil's geometry counts, transparent or not. Clipping nodes
// nest: an inner one clips within what the outer one lets through.

#include "engine/node/Node.h"

namespace engine {

class ClippingNode : public Node {
    friend class Node;

  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    const char* typeName() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderQueue& queue, const DrawState& parent) override;

  protected:
    ClippingNode() = default;
    bool init(Node* stencil);

  private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
