/*
 * Builds the full-screen nodes and draws the solid colour one. Each create() goes through make,
 * and init sets the content size; the screen is measured at that moment, and nothing here follows
 * a later change.
 */
#include "engine/node/Scene.h"

#include "engine/node/VisibleScreen.h"
#include "engine/render/RenderQueue.h"

namespace engine {

Scene* Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    setContentSize(visibleScreenSize());
    return true;
}

Layer* Layer::create() {
    return make<Layer>();
}

bool Layer::init() {
    setContentSize(visibleScreenSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size s = visibleScreenSize();
    return make<LayerColor>(color, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return make<LayerColor>(color, width, height);
}

// Layer::init is not called, so the given size stands.
bool LayerColor::init(Color4B color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(RenderQueue& queue, const DrawState& s) {
    const Size cs = getContentSize();
    const Color3B c = getColor();
    // Adding 0.5 rounds to nearest: 0.5 × 255 = 127.5 becomes 128.
    const uint8_t a = static_cast<uint8_t>(s.opacity * getOpacity() + 0.5f);
    auto vert = [&](float x, float y) {
        Vec2 p = s.world.apply({x, y});
        return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, a};
    };
    // Corners go bottom-left, bottom-right, top-left, top-right, in a quad without a texture.
    queue.addQuad(
        nullptr, BlendMode::Normal,
        Quad{vert(0, 0), vert(cs.width, 0), vert(0, cs.height), vert(cs.width, cs.height)});
}

}  // namespace engine
