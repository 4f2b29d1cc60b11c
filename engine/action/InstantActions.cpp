/*
 * Carries out single changes to a node, or calls a function, in one update. The progress value is
 * ignored, since the step of an instant action passes 1.0 once, and a sequence does the same for
 * parts without duration.
 */
#include "engine/action/InstantActions.h"

#include "engine/node/Node.h"

namespace engine {

namespace {
template <typename T>
T* make() {
    // The new action is autoreleased, so whoever wants to keep it must retain it.
    auto* a = new T();
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() {
    return make<Show>();
}
void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(Vec2 position) {
    auto* a = make<Place>();
    a->position_ = position;
    return a;
}
void Place::update(double) {
    if (target_) target_->setPosition(position_);
}

FlipX* FlipX::create(bool flipped) {
    auto* a = make<FlipX>();
    a->flipped_ = flipped;
    return a;
}
void FlipX::update(double) {
    if (target_) target_->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = make<FlipY>();
    a->flipped_ = flipped;
    return a;
}
void FlipY::update(double) {
    if (target_) target_->setFlippedY(flipped_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = make<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(double) {
    // An empty function is skipped. The callback may stop this action or remove its node, so
    // nothing is touched after the call.
    if (fn_) fn_();
}

RemoveSelf* RemoveSelf::create() {
    return make<RemoveSelf>();
}
void RemoveSelf::update(double) {
    if (target_) target_->removeFromParent();
}

}  // namespace engine
