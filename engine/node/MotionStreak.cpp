/*
 * Keeps a queue of recent positions and draws it as a fading ribbon. Each update() ages the
 * points, drops expired ones from the front and may add the current position at the back. visit()
 * then rebuilds the vertices and indices from the queue, reusing the two buffers between frames.
 * Points are stored in the parent's frame, so drawing applies the parent's transform and not the
 * streak's own.
 */
#include "engine/node/MotionStreak.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, Color3B color,
                                   const std::string& picture) {
    return make<MotionStreak>(fade, minSegment, stroke, color, picture);
}

bool MotionStreak::init(float fade, float minSegment, float stroke, Color3B color,
                        const std::string& picture) {
    // visit() divides ages by fade_, so it must stay above zero.
    fade_ = fade > 0 ? fade : 0.0001f;
    minSegment_ = std::max(minSegment, 0.0f);
    stroke_ = stroke;
    setColor(color);
    texture_ = picture.empty() ? nullptr : TextureCache::get(picture);
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    // Asked for on every entry because cleanup() switches updates off when the node is removed.
    scheduleUpdate();
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    // Points are added at age 0 and age together, so the oldest is at the front and expiry need
    // only look there. Dropping comes before adding, so a streak at rest replaces its expired last
    // point at once and the queue is never empty after an update.
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
    const Vec2 here = getPosition();
    if (points_.empty() || points_.back().position.distance(here) >= minSegment_)
        points_.push_back({here, 0});
}

void MotionStreak::visit(RenderQueue& queue, const DrawState& parent) {
    if (!isVisible() || points_.size() < 2) return;
    const size_t n = points_.size();
    // Two vertices per point: 30000 points reach index 59999, below the 65535 limit.
    if (n > 30000) return;  // 16-bit indices
    const Color3B c = getColor();
    const float opacity = parent.opacity * (getOpacity() / 255.0f);
    strip_.clear();
    indices_.clear();
    const float half = stroke_ * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        // Perpendicular of the direction through this point.
        const Vec2 a = points_[i == 0 ? 0 : i - 1].position;
        const Vec2 b = points_[i + 1 < n ? i + 1 : n - 1].position;
        Vec2 d = b - a;
        const float len = d.length();
        // Neighbours coincide when the streak goes out and straight back; a fixed direction avoids
        // dividing by zero.
        d = len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{1, 0};
        // Moving right with stroke 10, the direction (1, 0) gives (0, 5): the first vertex lies 5
        // above the point and the second 5 below.
        const Vec2 side{-d.y * half, d.x * half};
        const Vec2 p = points_[i].position;
        const float life = 1.0f - std::clamp(points_[i].age / fade_, 0.0f, 1.0f);
        const auto alpha = static_cast<uint8_t>(life * opacity * 255.0f + 0.5f);
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec2 l = parent.world.apply(p + side), r = parent.world.apply(p - side);
        strip_.push_back(Vertex{l.x, l.y, 0, v, c.r, c.g, c.b, alpha});
        strip_.push_back(Vertex{r.x, r.y, 1, v, c.r, c.g, c.b, alpha});
        if (i + 1 < n) {
            const auto k = static_cast<uint16_t>(i * 2);
            // Two triangles sharing an edge; for i = 1 they are 2, 3, 4 and 4, 3, 5.
            const uint16_t quad[6] = {k,
                                      static_cast<uint16_t>(k + 1),
                                      static_cast<uint16_t>(k + 2),
                                      static_cast<uint16_t>(k + 2),
                                      static_cast<uint16_t>(k + 1),
                                      static_cast<uint16_t>(k + 3)};
            indices_.insert(indices_.end(), quad, quad + 6);
        }
    }
    queue.addTriangles(texture_, blend_, strip_.data(), strip_.size(), indices_.data(),
                       indices_.size());
}

}  // namespace engine
