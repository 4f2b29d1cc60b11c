/*
 * Draws a cut-out of a sprite's quad as a progress bar and animates how much of it shows. The
 * setters clamp their input and store it; on drawing, shownFraction() turns percentage, rate and
 * midpoint into a rectangle in 0..1, and draw() cuts that rectangle out of the quad the sprite
 * builds. The two actions drive the bar through setPercentage(), so their values meet the same
 * clamp.
 */
#include "engine/node/ProgressTimer.h"

#include <algorithm>

#include "engine/node/Sprite.h"
#include "engine/render/RenderQueue.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return make<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retain comes before release, so a new sprite kept alive only through the old one survives
    // the swap.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    rate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressTimer::shownFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Along each axis the shown length is full where the rate is 0 and the
    // percentage where it is 1; it keeps the midpoint in place.
    const float w = (1 - rate_.x) + rate_.x * alpha;
    const float h = (1 - rate_.y) + rate_.y * alpha;
    // Midpoint (1, 1), rate (1, 0) and 25 percent: w is 0 + 0.25 and h is 1, so the origin is (1 *
    // 0.75, 0). With rate 0.5 a side does not drop below half.
    return {midpoint_.x * (1 - w), midpoint_.y * (1 - h), w, h};
}

void ProgressTimer::draw(RenderQueue& queue, const DrawState& s) {
    if (!sprite_ || !sprite_->getSpriteFrame().texture) return;
    const Rect f = shownFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    DrawState inner = s;
    // The timer's own opacity and tint go in here; makeQuad() then multiplies the sprite's on top.
    inner.opacity = s.opacity * (getOpacity() / 255.0f);
    const Color3B c = getColor();
    inner.color = {static_cast<uint8_t>(s.color.r * c.r / 255),
                   static_cast<uint8_t>(s.color.g * c.g / 255),
                   static_cast<uint8_t>(s.color.b * c.b / 255)};
    // The whole picture's quad over the content box, then the shown part cut
    // out of it by interpolating positions and texture coordinates.
    const Quad q = sprite_->makeQuad(inner);
    auto at = [&](float fx, float fy) {
        auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
        auto lerp = [&](const Vertex& a, const Vertex& b, float t) {
            // Colour is copied from one corner, which is enough because makeQuad() gives its four
            // corners the same colour.
            Vertex v = a;
            v.x = mix(a.x, b.x, t);
            v.y = mix(a.y, b.y, t);
            v.u = mix(a.u, b.u, t);
            v.v = mix(a.v, b.v, t);
            return v;
        };
        return lerp(lerp(q.bl, q.br, fx), lerp(q.tl, q.tr, fx), fy);
    };
    const float x0 = f.minX(), x1 = f.maxX(), y0 = f.minY(), y1 = f.maxY();
    queue.addQuad(sprite_->getSpriteFrame().texture, sprite_->getBlendMode(),
                  Quad{at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)});
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = percentage;
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

void ProgressTo::update(double t) {
    // to_ is stored as given and clamped on use: from 50 to 150 the bar is full at t = 0.5 and
    // stays there. A target of another type is left alone.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_))
        p->setPercentage(from_ + (to_ - from_) * static_cast<float>(t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    // Fixed at creation, so the run starts here whatever the bar showed before.
    a->from_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}

void ProgressFromTo::update(double t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_))
        p->setPercentage(from_ + (to_ - from_) * static_cast<float>(t));
}

}  // namespace engine
