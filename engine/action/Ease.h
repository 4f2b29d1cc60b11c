/*
 * Pairs three easing curves with actions that wrap an inner interval action. The shared base holds
 * the inner action and handles its start and stop, while each subclass supplies its own update(t).
 */
#pragma once
// Easing curves (Penner) and the actions that apply them to another action.

#include "engine/node/Action.h"

namespace engine {

namespace ease {
// In Penner's back curves this value overshoots by about ten percent of the distance.
constexpr double kBackOvershoot = 1.70158;
double backOut(double t);
double backIn(double t);
double sineOut(double t);
}  // namespace ease

class EaseAction : public ActionInterval {
  public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;

  protected:
    void initWithAction(ActionInterval* inner);
    ActionInterval* inner_ = nullptr;
};

class EaseBackOut : public EaseAction {
  public:
    static EaseBackOut* create(ActionInterval* inner);
    void update(double t) override;
};

class EaseBackIn : public EaseAction {
  public:
    static EaseBackIn* create(ActionInterval* inner);
    void update(double t) override;
};

class EaseSineOut : public EaseAction {
  public:
    static EaseSineOut* create(ActionInterval* inner);
    void update(double t) override;
};

}  // namespace engine
