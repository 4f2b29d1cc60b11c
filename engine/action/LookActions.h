#pragma once
// Actions on a node's visibility, opacity and tint.

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/node/Action.h"

namespace engine {

// Toggles visibility `times` times over the duration; the node's visibility
// from before the blink is restored when it ends or is stopped.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

  private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    uint8_t from_ = 255, to_ = 255;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
};

// Fades to transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    Color3B from_, to_;
};

}  // namespace engine
