#pragma once
// Wok serving: the child lifts the wok off the stove and the food in it
// follows; dropped on the bowl, the wok tips the food in and goes back to the
// stove.

#include "engine/math/Vec2.h"
#include "scenes/serving/ServingBase.h"

class SceneTuangWajan : public ServingBase {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangWajan>(); }
    const char* className() const override { return "SceneTuangWajan"; }

    // Where the wok and its food rest on the stove.
    static constexpr engine::Vec2 kWokHome{440, 450};
    static constexpr engine::Vec2 kFoodHome{415, 556};

    // The food dropping into the bowl.
    void soundEffect();

    engine::Sprite* background = nullptr;
    engine::Sprite* stove = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* wok = nullptr;
    engine::Sprite* food = nullptr;
    // Wok position minus food position when the drag began.
    engine::Vec2 foodOffset;

  protected:
    void buildContent() override;
    HintPlan hintPlan() const override;
    float nextRevealDelay() const override { return 1.0f; }
    engine::Node* dragItem() const override;
    engine::Node* dropTarget() const override;
    void onDragStarted() override;
    void beforeDragMove() override;
    void playDrop() override;
    void playReturn() override;
};
