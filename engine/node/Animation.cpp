/*
 * Builds frame animations and plays them: Animate turns its progress into a frame index and
 * changes the sprite only when that index changes.
 */
#include "engine/node/Animation.h"

#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame>& frames, float delayPerFrame,
                             unsigned loops) {
    auto* a = new Animation();
    a->frames_ = frames;
    a->delay_ = delayPerFrame;
    // Zero loops counts as one, so the duration does not vanish.
    a->loops_ = loops ? loops : 1;
    a->autorelease();
    return a;
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->animation_ = animation;
    // Held until the destructor releases it; `animation` must not be null.
    animation->retain();
    a->initWithDuration(animation->duration());
    a->autorelease();
    return a;
}

Animate::~Animate() {
    animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last index so that a restarted action sets its first frame again.
    shown_ = -1;
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    const size_t n = frames.size();
    const double total = static_cast<double>(n) * animation_->loops();
    long index = static_cast<long>(std::floor(t * total + kTimeEpsilon));
    // With 4 frames and 2 loops, t = 0.625 gives index 5, frame 1. At t = 1 the index 8 is cut to
    // 7, which keeps frame 3 instead of wrapping to 0.
    if (index >= static_cast<long>(total)) index = static_cast<long>(total) - 1;
    if (index < 0) index = 0;
    const int frame = static_cast<int>(index % static_cast<long>(n));
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setSpriteFrame(frames[static_cast<size_t>(frame)]);
}

}  // namespace engine
