#pragma once
// Scene: the root of what the director shows. Layer: a full-screen node that
// holds a screen's content. Both span the visible screen with their origin at
// its bottom-left corner.

#include "engine/node/Node.h"

namespace engine {

class Scene : public Node {
    friend class Node;

  public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }

  protected:
    bool init() override;
};

class Layer : public Node {
    friend class Node;

  public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

  protected:
    bool init() override;
};

// A solid colour rectangle; full screen unless given a size.
class LayerColor : public Layer {
    friend class Node;

  public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    bool init(Color4B color, float width, float height);
};

}  // namespace engine
