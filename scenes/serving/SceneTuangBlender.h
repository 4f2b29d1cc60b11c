#pragma once
// Blender serving: a spoon lifts the lid off the blender and swings away;
// the child lifts the glass off its base and drops it on the bowl, where it
// tips over. Milk pours out as a stream while the level in the glass drops
// picture by picture; any other food pours out as ten blended pieces. The
// glass then goes back on its base. Opened by the blender station and by the
// knife station; Back always returns to the blender station.

#include <array>

#include "core/KivoAudio.h"
#include "scenes/serving/ServingBase.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class SceneTuangBlender : public ServingBase {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangBlender>(); }
    const char* className() const override { return "SceneTuangBlender"; }
    ~SceneTuangBlender() override;

    static constexpr int kMilk = 7;
    static constexpr int kPieceCount = 10;
    // Where the glass stands on its base.
    static constexpr engine::Vec2 kGlassHome{485, 311};

    void afterOpening() override;

    // The pour sound: milk or batter, started at every pour.
    void startTuang();
    void stopTuang();
    // The next level picture in the glass.
    void ubahIsiBotol();
    // The milk stream on and off.
    void startAnim();
    void stopAnim();
    // The lid coming off.
    void soundEffect();

    unsigned pourSoundId = KivoAudio::kNoSound;
    int levelFrame = 1;
    engine::Animation* streamAnimation = nullptr;

    engine::Sprite* background = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlFood = nullptr;
    engine::Sprite* stream = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* glass = nullptr;
    engine::Sprite* level = nullptr;
    std::array<engine::Sprite*, kPieceCount> pieces = {};
    engine::Sprite* glassPicture = nullptr;
    engine::Sprite* base = nullptr;
    engine::Sprite* lid = nullptr;

  protected:
    void buildContent() override;
    HintPlan hintPlan() const override;
    float nextRevealDelay() const override { return 3.0f; }
    engine::Node* dragItem() const override;
    engine::Node* dropTarget() const override;
    void onDragStarted() override;
    void playDrop() override;
    void playReturn() override;

  private:
    static bool isMilk();
    // The stem of the pieces' pictures for the chosen food.
    static std::string pieceStem();
    void pourMilk();
    void pourPieces();
};
