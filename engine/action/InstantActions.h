#pragma once
// Actions that happen at once: visibility, placement, flips, callbacks.

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/node/Action.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(double t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(double t) override;
};

class Place : public ActionInstant {
  public:
    static Place* create(Vec2 position);
    void update(double t) override;

  private:
    Vec2 position_;
};

class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped);
    void update(double t) override;

  private:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flipped);
    void update(double t) override;

  private:
    bool flipped_ = false;
};

// Calls a function (typically a scene's member function bound with a lambda).
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    void update(double t) override;

  private:
    std::function<void()> fn_;
};

// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void update(double t) override;
};

}  // namespace engine
