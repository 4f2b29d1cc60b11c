#pragma once
// A picture, or a rectangle cut from one, drawn with the node's tint,
// opacity and flips. Setting a new picture resets the anchor to the centre
// and the content size to the new picture's size.

#include <string>

#include "engine/node/Node.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Texture;

// A rectangle of a texture in pixels, measured from the picture's top-left corner.
struct SpriteFrame {
    Texture* texture = nullptr;
    Rect rect;
    static SpriteFrame fromFile(const std::string& name);
    static SpriteFrame fromFile(const std::string& name, Rect rect);
};

class Sprite : public Node {
    friend class Node;

  public:
    static Sprite* create(const std::string& picture);
    static Sprite* create(const std::string& picture, Rect rect);
    static Sprite* createWithFrame(const SpriteFrame& frame);
    const char* typeName() const override { return "Sprite"; }

    // Shows another picture (a food's next stage).
    void setTexture(const std::string& picture);
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& getSpriteFrame() const { return frame_; }
    // Asset name of the picture shown.
    const std::string& getPicture() const;

    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(RenderQueue& queue, const DrawState& state) override;
    Quad makeQuad(const DrawState& state) const;

  protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    bool init(const SpriteFrame& frame);
    SpriteFrame frame_;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
