#pragma once
// Actions on a node's position, scale and rotation.

#include "engine/math/Vec2.h"
#include "engine/node/Action.h"

namespace engine {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    Vec2 start_, end_, delta_;
    bool relative_ = false;
};

class MoveBy : public MoveTo {
  public:
    static MoveBy* create(float duration, Vec2 delta);
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, byX_ = 1, byY_ = 1;
    bool relative_ = false;
};

// Multiplies the current scale.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
};

// Turns to an angle the shortest way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float dest_ = 0, start_ = 0, diff_ = 0;
};

// Turns by an angle; positive is clockwise.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float delta_ = 0, start_ = 0;
};

// Moves along a parabola: `jumps` hops of the given height while travelling by
// `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    Vec2 start_, delta_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};

}  // namespace engine
