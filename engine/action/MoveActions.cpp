/*
 * Moves, scales, turns and hops a node by interpolating from a start value captured in
 * startWithTarget. The create methods store only the goal or the change, so an action may be built
 * long before it runs. Every update computes the result afresh from the start value and the
 * progress, which lets easing pass values outside 0..1 and overshoot. While it runs, an action
 * overwrites other changes to the same property.
 */
#include "engine/action/MoveActions.h"

#include <cmath>

#include "engine/node/Node.h"

namespace engine {

namespace {
template <typename T>
T* finish(T* a) {
    a->autorelease();
    return a;
}
}  // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return finish(a);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->relative_ = true;
    return finish(a);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // An absolute move works out its path at each start, while a relative one keeps its delta.
    // Repeating a MoveBy of 10 thus goes to 10, 20, 30, but a repeated MoveTo stays at its goal.
    if (!relative_) delta_ = end_ - start_;
}

void MoveTo::update(double t) {
    if (!target_) return;
    target_->setPosition(start_ + delta_ * static_cast<float>(t));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return finish(a);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    a->relative_ = true;
    return finish(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    if (relative_) {
        // Computed at each start from the scale of that moment: ScaleBy 2 run twice from 1 ends at
        // 4.
        endX_ = startX_ * byX_;
        endY_ = startY_ * byY_;
    }
}

void ScaleTo::update(double t) {
    if (!target_) return;
    float ft = static_cast<float>(t);
    target_->setScaleX(startX_ + (endX_ - startX_) * ft);
    target_->setScaleY(startY_ + (endY_ - startY_) * ft);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->dest_ = degrees;
    return finish(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops full turns first, so a node at 3720 degrees starts again from 120, which looks the
    // same.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = dest_ - start_;
    diff_ = std::fmod(diff_, 360.0f);
    // After fmod the difference lies between -360 and 360, so one correction brings it within half
    // a turn. From 350 to 10 it is -340, which becomes +20, and the node ends at 370.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(double t) {
    if (!target_) return;
    target_->setRotation(start_ + diff_ * static_cast<float>(t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return finish(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Keeps the full angle, unlike RotateTo, so turns beyond 360 degrees add up.
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    if (!target_) return;
    target_->setRotation(start_ + delta_ * static_cast<float>(t));
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // At least one hop; with zero the node would slide along without rising.
    a->jumps_ = jumps > 0 ? jumps : 1;
    return finish(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(double t) {
    if (!target_) return;
    // Progress within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first.
    double frac = std::fmod(t * jumps_, 1.0);
    if (t >= 1.0) frac = 0;
    // The factor 4 makes the parabola reach exactly height_ at 0.5, where 0.5 * 0.5 * 4 = 1. The
    // straight travel of delta_ is added on top.
    double y = height_ * 4.0 * frac * (1.0 - frac) + delta_.y * t;
    double x = delta_.x * t;
    target_->setPosition(start_ + Vec2(static_cast<float>(x), static_cast<float>(y)));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 1;
    return finish(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs start_, which the base call has just captured, so the order matters.
    delta_ = end_ - start_;
}

}  // namespace engine
