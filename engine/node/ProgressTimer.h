#pragma once
// Shows part of a sprite's picture as a bar. The percentage (0–100) sets how
// much is shown. The bar change rate says along which axes the shown part
// grows (1 = grows with the percentage, 0 = always full), and the midpoint
// (0..1 in the picture) is where it grows from: midpoint (1, 1) with change
// rate (1, 0) keeps the picture's right edge and full height and loses width
// from the left as the percentage falls.

#include "engine/node/Action.h"
#include "engine/node/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
    friend class Node;

  public:
    enum class Type { Bar };

    // The sprite is only read for its picture, rectangle, flips and colour;
    // it is not added as a child.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    const char* typeName() const override { return "ProgressTimer"; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    // Clamped to 0..1 on each axis.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The shown part of the picture, as fractions of the content box.
    Rect shownFraction() const;

    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }
    bool init(Sprite* sprite);

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Runs a progress timer's percentage from its value at the start to `to`.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float from_ = 0, to_ = 0;
};

// Runs a progress timer's percentage from `from` to `to`.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float from, float to);
    void update(double t) override;

  private:
    float from_ = 0, to_ = 0;
};

}  // namespace engine
