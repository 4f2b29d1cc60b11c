#pragma once
// The freezer station: the chosen food stands in an open fridge. A second
// after the scene opens the door slides shut, the clock ticks and the
// temperature controller glides along for three seconds; then the bell
// rings, the food shows its ice coat, sparkles burst at the controller and a
// hand mimes a swipe to the right over the door. Swiping the door open to
// the right (from the door, after the bell) takes the door and the
// controller away, sparkles burst at the food and the next button slides in
// towards the freezer serving scene. Leaving by any way with a food chosen
// marks it frozen, whether or not the door was opened. With no food the
// fridge stays open and nothing runs. A selection opened over the fridge
// before its door shut gives the door its second again when it pops.

#include <span>

#include "scenes/stations/StationBase.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class SceneMasakFreezer : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakFreezer>(); }
    const char* className() const override { return "SceneMasakFreezer"; }
    ~SceneMasakFreezer() override;

    static constexpr auto kDestinations = usualDestinations("SceneTuangFreezer");
    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 6; }

    // Seconds the fridge stays open, then the length of the freezing run.
    static constexpr float kOpenSeconds = 1;
    static constexpr float kFreezeSeconds = 3;
    // The door waits this far to the right of its shut place (x = 320).
    static constexpr float kDoorAway = 590;
    // How far the controller glides while the food freezes.
    static constexpr engine::Vec2 kThermostatGlide{300, 0};
    // Tag of the swipe hint's action: while it runs, the door can be swiped.
    static constexpr int kSwipeHintTag = 61;

    // Where a whole food and its ice coat stand, before the layout offset
    // (ingredients 0 to 8; anything else gets the chopped places).
    static engine::Vec2 posBahan(int index);
    static engine::Vec2 posEs(int index);

    void playOpening() override;
    void afterOpening() override;
    // Shuts the door and starts the freezing run.
    void tutupKulkas();
    // Ends the freezing run: bell, ice coat, swipe hint, sparkles.
    void stopTimer();
    // Sparkles for one second from `at`.
    void burstSparkles(engine::Vec2 at);

    bool isPressing = false;
    bool timerDone = false;
    // The door waits its second before it shuts.
    bool shutPending = false;
    engine::Vec2 touchStart;

    engine::Sprite* background = nullptr;
    engine::Sprite* fridgeSprite = nullptr;
    engine::Sprite* foodSprite = nullptr;
    engine::Sprite* iceSprite = nullptr;
    engine::Sprite* doorSprite = nullptr;
    engine::Sprite* thermostatSprite = nullptr;
    engine::ParticleSystem* sparkleEmitter = nullptr;

  protected:
    bool raisesLayer() const override { return false; }
    void build() override;
    void writeCookFlags() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void afterUncovered() override;

  private:
    // The open fridge waits a second, then shuts (tutupKulkas).
    void waitThenShut();
    // The swiped door opens: it and the controller go, the next button comes.
    void openDoor();
};
