/*
 * Turns a picture, or a part of one, into a textured quad. A SpriteFrame pairs the texture with a
 * pixel rectangle; setSpriteFrame() stores it and takes the node's size from it. makeQuad() places
 * the corners through the world transform and derives texture coordinates, tint and alpha, and
 * draw() queues the result. The progress bar calls makeQuad() directly.
 */
#include "engine/node/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame SpriteFrame::fromFile(const std::string& name) {
    SpriteFrame f;
    f.texture = TextureCache::get(name);
    f.rect = {0, 0, static_cast<float>(f.texture->width()),
              static_cast<float>(f.texture->height())};
    return f;
}

SpriteFrame SpriteFrame::fromFile(const std::string& name, Rect rect) {
    SpriteFrame f;
    f.texture = TextureCache::get(name);
    // A cut such as (300, 200, 100, 50) would lie outside the small placeholder, so only its size
    // is kept and the sprite takes the same room as with the real picture.
    f.rect = f.texture->isPlaceholder() ? Rect(0, 0, rect.size.width, rect.size.height) : rect;
    return f;
}

Sprite* Sprite::create(const std::string& picture) {
    return make<Sprite>(SpriteFrame::fromFile(picture));
}

Sprite* Sprite::create(const std::string& picture, Rect rect) {
    return make<Sprite>(SpriteFrame::fromFile(picture, rect));
}

Sprite* Sprite::createWithFrame(const SpriteFrame& frame) {
    return make<Sprite>(frame);
}

bool Sprite::init(const SpriteFrame& frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& picture) {
    setSpriteFrame(SpriteFrame::fromFile(picture));
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    setContentSize(frame.rect.size);
}

const std::string& Sprite::getPicture() const {
    // Static, so the returned reference stays valid.
    static const std::string none;
    return frame_.texture ? frame_.texture->name() : none;
}

Quad Sprite::makeQuad(const DrawState& s) const {
    const Size cs = getContentSize();
    const Texture* t = frame_.texture;
    float tw = t ? static_cast<float>(t->width()) : 1.f;
    float th = t ? static_cast<float>(t->height()) : 1.f;
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    // Texture v grows downwards from the picture's top edge.
    float u0 = frame_.rect.minX() / tw, u1 = frame_.rect.maxX() / tw;
    float v0 = frame_.rect.minY() / th, v1 = frame_.rect.maxY() / th;  // top, bottom
    // Flips swap texture coordinates and leave the corners where they are, so the box on screen
    // does not move.
    if (isFlippedX()) std::swap(u0, u1);
    if (isFlippedY()) std::swap(v0, v1);
    const float alpha = s.opacity * (getOpacity() / 255.0f);
    const Color3B c = getColor();
    // Whole-number product of two bytes: 200 * 128 / 255 gives 100, and 255 leaves the other
    // factor unchanged.
    const uint8_t r = static_cast<uint8_t>(c.r * s.color.r / 255);
    const uint8_t g = static_cast<uint8_t>(c.g * s.color.g / 255);
    const uint8_t b = static_cast<uint8_t>(c.b * s.color.b / 255);
    const uint8_t a = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    auto vert = [&](float x, float y, float u, float v) {
        Vec2 p = s.world.apply({x, y});
        return Vertex{p.x, p.y, u, v, r, g, b, a};
    };
    return Quad{vert(0, 0, u0, v1), vert(cs.width, 0, u1, v1), vert(0, cs.height, u0, v0),
                vert(cs.width, cs.height, u1, v0)};
}

void Sprite::draw(RenderQueue& queue, const DrawState& state) {
    if (!frame_.texture) return;
    queue.addQuad(frame_.texture, blend_, makeQuad(state));
}

}  // namespace engine
