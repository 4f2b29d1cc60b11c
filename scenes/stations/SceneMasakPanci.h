#pragma once
// The pot station: the chosen food floats in boiling water seen from above.
// Bubbles rise and the water pulses; dragging on the food pushes it around
// the pot (the drag steers the gravity, as in the wok) while its look
// cross-fades over ten seconds into the boiled look. Leaving by any button
// clears the fried, frozen and chopped-and-fried marks; next leads to the
// pot serving scene. With no food chosen the empty pot still boils.

#include <array>
#include <span>

#include "scenes/stations/StationBase.h"
#include "scenes/stations/StirredFood.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class SceneMasakPanci : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakPanci>(); }
    const char* className() const override { return "SceneMasakPanci"; }

    static constexpr int kWallCount = 22;
    // The ring along the inside of the pot, before the layout offset.
    static const std::array<engine::Vec2, kWallCount> kPotRing;
    static constexpr auto kDestinations = usualDestinations("SceneTuangPanci");

    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 2; }

    void initPhysics();
    void addNewSpriteAtPosition();
    // The boiling bubbles over the pot.
    void partikelAir();
    void playOpening() override;
    void afterOpening() override;
    void update(float dt) override;

    StirredFood pan;
    engine::Sprite* background = nullptr;
    engine::Sprite* potSprite = nullptr;
    engine::Sprite* foodTemplate = nullptr;
    engine::Sprite* waterSprite = nullptr;
    engine::ParticleSystem* bubbleEmitter = nullptr;

  protected:
    bool raisesLayer() const override { return false; }
    void build() override;
    void writeCookFlags() override;
    bool leavesWhileFrozen() const override { return true; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
};
