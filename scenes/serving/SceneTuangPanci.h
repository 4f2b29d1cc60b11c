#pragma once
// Pot serving: the food bobs in the boiling pot; the child fishes it out
// while it moves and drops it into the bowl.

#include "engine/math/Vec2.h"
#include "scenes/serving/ServingBase.h"

class SceneTuangPanci : public ServingBase {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangPanci>(); }
    const char* className() const override { return "SceneTuangPanci"; }

    static constexpr int kBubbleCount = 9;
    static constexpr engine::Vec2 kFoodStart{400, 550};
    // Where a missed drop glides back to before bobbing again.
    static constexpr engine::Vec2 kFoodReturn{412, 563};
    // One bobbing cycle: three hops that end where they began.
    static constexpr float kBobSeconds = 18;

    void afterOpening() override;
    // Bobs the food in the boiling water forever.
    void animBahan();

    engine::Sprite* background = nullptr;
    engine::Sprite* stove = nullptr;
    engine::Sprite* pot = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* food = nullptr;
    engine::Sprite* bubbles[kBubbleCount] = {};

  protected:
    void buildContent() override;
    HintPlan hintPlan() const override;
    float nextRevealDelay() const override { return 0; }
    engine::Node* dragItem() const override;
    engine::Node* dropTarget() const override;
    // Only food that is moving can be caught.
    bool mayStartDrag() const override;
    void onDragStarted() override;
    void playDrop() override;
    void playReturn() override;
};
