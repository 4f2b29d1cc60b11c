/*
 * Animates how a node looks by reading its current state when the action starts and computing each
 * frame from that state, not from the previous frame. Rounding errors therefore do not add up, and
 * a restarted action begins from whatever the node shows then.
 */
#include "engine/action/LookActions.h"

#include <cmath>

#include "engine/node/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    // At least one blink, because update divides by this count.
    a->times_ = times > 0 ? times : 1;
    a->autorelease();
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink hides the node for its first half and shows it for the second. With 5 blinks a
    // slice is 0.2, so t = 0.05 is hidden and t = 0.15 visible.
    double slice = 1.0 / times_;
    double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // Must come before the base stop, which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    a->autorelease();
    return a;
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->to_ = 255;
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    double v = from_ + (static_cast<double>(to_) - from_) * t;
    // Rounds to the nearest step: fading from 255 to 0 gives 127.5 halfway, which becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

TintTo* TintTo::create(float duration, Color3B color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->to_ = color;
    a->autorelease();
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(double t) {
    if (!target_) return;
    // Works in double so that a channel can fall as well as rise; from 200 to 100 at t = 0.25
    // gives 175.
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

}  // namespace engine
