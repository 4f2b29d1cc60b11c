#pragma once
// Frame animations: a list of sprite frames shown one after another, and the
// action that plays them on a sprite.

#include <vector>

#include "engine/node/Action.h"
#include "engine/node/Sprite.h"

namespace engine {

class Animation : public Ref {
  public:
    static Animation* create(const std::vector<SpriteFrame>& frames, float delayPerFrame,
                             unsigned loops = 1);
    const std::vector<SpriteFrame>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    unsigned loops() const { return loops_; }
    double duration() const { return static_cast<double>(delay_) * frames_.size() * loops_; }

  private:
    std::vector<SpriteFrame> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
};

// Shows the animation's frames on the target sprite; frame i is shown from
// i × delay on. The last frame stays when it ends.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    Animation* animation_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
