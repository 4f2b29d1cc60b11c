#pragma once
// The blender station: the chosen food drops into the glass jar, the lid and
// blade come down, and while the child holds the power button the blade
// spins, the food sinks away, the blended contents scroll inside the jar and
// coloured bubbles rise and fade. Milk has its own opening: a bottle swings
// in and pours milk into the jar, and holding power swirls it. The next
// button slides in at the first press and leads to the blender serving
// scene. With no food the power button is locked and the jar stays empty.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/KivoAudio.h"
#include "scenes/stations/StationBase.h"

namespace engine {
class Animation;
class ClippingNode;
class Sprite;
}  // namespace engine

class SceneMasakBlender : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakBlender>(); }
    const char* className() const override { return "SceneMasakBlender"; }
    ~SceneMasakBlender() override;

    static constexpr auto kDestinations = usualDestinations("SceneTuangBlender");
    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 7; }

    static constexpr int kMilk = 7;
    // The power button carries this tag while it is locked (no food).
    static constexpr int kPowerLockedTag = 100;
    static constexpr int kContentCount = 3;
    // Frames of blending between two effect bubbles.
    static constexpr int kFramesPerBubble = 40;

    // The pictures for the food as it comes to the blender.
    struct FoodLook {
        std::string food;     // the piece that drops in
        std::string content;  // the blended band
    };
    // From the chosen food and the cook flags; call only with a food.
    static FoodLook foodLook();
    // The bubble picture stem for the chosen food, or "" for none.
    static std::string effectStem();

    void playOpening() override;
    void afterOpening() override;
    void update(float dt) override;

    // Milk's opening: the bottle swings in and pours.
    void susuMasuk();
    // Next frame of the stream from the bottle.
    void ubahIsiBotol();
    // Next frame of the swirling milk (every 0.2 s while power is held).
    void ubahIsiBlender(float dt);
    void startTuang();
    void stopTuang();
    void stopAnim();
    void sJatuh();
    void sJatuh2();

    bool blenderOn = false;
    int frameCounter = 0;
    unsigned pourSoundId = KivoAudio::kNoSound;
    int bottleFrame = 1;
    int blendFrame = 0;
    std::string effectName;
    std::vector<engine::Sprite*> effects;

    engine::Sprite* background = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* bladeSprite = nullptr;
    engine::Sprite* foodSprite = nullptr;
    engine::ClippingNode* contentClipper = nullptr;
    engine::Sprite* milkLevel = nullptr;
    std::array<engine::Sprite*, kContentCount> contentSprites = {};
    engine::Sprite* milkBlend = nullptr;
    engine::Sprite* pourAnim = nullptr;
    engine::Sprite* jarSprite = nullptr;
    engine::Sprite* lidSprite = nullptr;
    engine::Sprite* powerSprite = nullptr;
    engine::Sprite* bottleBack = nullptr;
    engine::Sprite* pourStream = nullptr;
    engine::Sprite* bottleFront = nullptr;
    engine::Animation* pourAnimation = nullptr;

  protected:
    bool raisesLayer() const override { return false; }
    void build() override;
    // The milk's pour is cut short on the way out: the fade must not start
    // its sound.
    void afterClosing() override;
    void writeCookFlags() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    bool isMilk() const;
    // Whether the chosen food has blender pictures (the catalogue's milk and
    // the foods the blender takes); otherwise the jar stays empty.
    bool foodFits() const;
    void dropFoodIn();
    void addEffectBubble();
    // One step of the blade: the food sinks, the band scrolls and rises
    // while it is below `riseBelow`.
    void blendStep(float riseBelow);
    void wrapContents();
    void startMilkSwirl();
    void stopMilkSwirl();
};
