#pragma once
// Freezer serving: the frozen food lies in front of the fridge and the child
// drops it into the bowl, where it lands with a thud between the bowl's two
// halves. Milk comes in its bottle instead: dropped on the bowl, the bottle
// tips over it while the stream falls, the pour sounds, the milk in the
// bottle sinks picture by picture and rises in the bowl. A drop that misses
// goes back to where the finger picked the item up.

#include "engine/math/Vec2.h"
#include "scenes/serving/ServingBase.h"

namespace engine {
class Animation;
}

class SceneTuangFreezer : public ServingBase {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangFreezer>(); }
    const char* className() const override { return "SceneTuangFreezer"; }
    ~SceneTuangFreezer() override;

    static constexpr int kSusu = 7;
    static constexpr engine::Vec2 kPieceHome{477, 239};
    static constexpr engine::Vec2 kBottleHome{477, 300};
    // Where the bottle tips over the bowl.
    static constexpr engine::Vec2 kBottlePour{210, 390};
    // One frame of the falling stream in its four-frame sheet.
    static constexpr float kStreamFrameWidth = 72;
    static constexpr float kStreamFrameHeight = 198;

    void afterOpening() override { isFrozen = false; }
    // The pour sound, started once; and stopped.
    void startTuang();
    void stopTuang();
    // The next level picture in the bottle.
    void ubahIsi();
    // The frozen piece lands.
    void sJatuh();
    // Draws the bowl's front half over the piece that fell in.
    void setOrderBahan();

    unsigned pourSoundId = static_cast<unsigned>(-1);
    int levelFrame = 1;
    engine::Vec2 touchStart;
    engine::Animation* streamAnimation = nullptr;

    engine::Sprite* background = nullptr;
    engine::Sprite* fridge = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* landingMarker = nullptr;
    engine::Sprite* bowlMilk = nullptr;
    engine::Sprite* stream = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* frozenPiece = nullptr;
    engine::Sprite* bottle = nullptr;
    engine::Sprite* level = nullptr;
    engine::Sprite* bottleFront = nullptr;
    engine::Sprite* frozenMilk = nullptr;

  protected:
    void buildContent() override;
    HintPlan hintPlan() const override;
    float nextRevealDelay() const override { return 0.5f; }
    engine::Node* dragItem() const override;
    engine::Node* dropTarget() const override;
    void playDrop() override;
    void playReturn() override;

    bool onTouchBegan(engine::Touch* touch) override;

  private:
    static bool isMilk();
    void pourMilk();
    void dropPiece();
};
