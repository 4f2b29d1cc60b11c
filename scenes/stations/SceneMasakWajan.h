#pragma once
// The wok station, the first station a new player meets: the chosen food
// lies in hot oil in a round wok seen from above. Dragging on the food
// sloshes it around the wok (the drag steers the gravity, which stays when
// the finger lifts) while its look cross-fades from raw to fried over ten
// seconds. Leaving by any button marks the food fried; next leads to the wok
// serving scene. With no food chosen the empty wok sizzles and only the
// home, tool and ingredient buttons and the back key do anything.

#include <array>
#include <span>

#include "scenes/stations/PanEffects.h"
#include "scenes/stations/StationBase.h"
#include "scenes/stations/StirredFood.h"

namespace engine {
class Sprite;
}

class SceneMasakWajan : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakWajan>(); }
    const char* className() const override { return "SceneMasakWajan"; }

    static constexpr int kOilBubbleCount = pan::kOilBubbleCount;
    static constexpr int kWallCount = 25;
    // The ring along the inside of the wok, before the layout offset.
    static const std::array<engine::Vec2, kWallCount> kWokRing;
    static constexpr auto kDestinations = usualDestinations("SceneTuangWajan");

    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 1; }

    void initPhysics();
    void addNewSpriteAtPosition();
    void playOpening() override;
    void afterOpening() override;
    void update(float dt) override;

    StirredFood pan;
    engine::Sprite* background = nullptr;
    engine::Sprite* wokSprite = nullptr;
    engine::Sprite* foodTemplate = nullptr;
    engine::Sprite* oilBubbles[kOilBubbleCount] = {};
    float oilScale[kOilBubbleCount] = {};

  protected:
    bool raisesLayer() const override { return false; }
    void build() override;
    void writeCookFlags() override;
    bool leavesWhileFrozen() const override { return true; }
    bool hintsToolFirst() const override { return true; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    void startOilBubbles();
};
