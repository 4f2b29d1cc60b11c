/*
 * Reshapes the progress of a wrapped interval action: the wrapper keeps the time, and its update
 * passes the curved value on to the inner action, whose own step is not used. Starting and
 * stopping are forwarded too.
 */
#include "engine/action/Ease.h"

#include <cmath>

namespace engine {

namespace ease {
double backOut(double t) {
    const double s = kBackOvershoot;
    t -= 1;
    // Halfway, t becomes -0.5 and the result is 0.25 * 0.35079 + 1, about 1.0877, already past the
    // goal.
    return t * t * ((s + 1) * t + s) + 1;
}

double backIn(double t) {
    const double s = kBackOvershoot;
    // Dips below zero first, about -0.0877 at 0.5, so a move backs away before it sets off.
    return t * t * ((s + 1) * t - s);
}

double sineOut(double t) {
    return std::sin(t * M_PI / 2);
}
}  // namespace ease

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::initWithAction(ActionInterval* inner) {
    inner_ = inner;
    inner->retain();
    initWithDuration(inner->getDuration());
    autorelease();
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    auto* e = new EaseBackOut();
    e->initWithAction(inner);
    return e;
}
void EaseBackOut::update(double t) {
    // Bypasses the curve at the end so that rounding cannot leave the inner action just off its
    // goal.
    inner_->update(t >= 1.0 ? 1.0 : ease::backOut(t));
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
    auto* e = new EaseBackIn();
    e->initWithAction(inner);
    return e;
}
void EaseBackIn::update(double t) {
    inner_->update(t >= 1.0 ? 1.0 : ease::backIn(t));
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    auto* e = new EaseSineOut();
    e->initWithAction(inner);
    return e;
}
void EaseSineOut::update(double t) {
    inner_->update(t >= 1.0 ? 1.0 : ease::sineOut(t));
}

}  // namespace engine
