#pragma once
// The chopper station: the chosen food lies in the chopper's bowl under a
// pump plunger. Each downward swipe that starts on the plunger drives it
// down, chops the food one stage further with "sfx/chop" and lets the food
// bounce; from the second stroke a loose copy of the pieces lies below the
// food. After the fourth stroke the food is fully chopped, sparkles burst
// from it and the next button slides in (to the chopper serving scene).
// With no food chosen the plunger does nothing.

#include <span>
#include <string>

#include "scenes/stations/StationBase.h"

namespace engine {
class Sprite;
}

class SceneMasakChopper : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakChopper>(); }
    const char* className() const override { return "SceneMasakChopper"; }

    static constexpr auto kDestinations = usualDestinations("SceneTuangChopper");
    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 8; }

    // The plunger's tag: ready for strokes, and done after the last one.
    static constexpr int kPlungerReadyTag = 99;
    static constexpr int kPlungerDoneTag = 100;
    static constexpr int kStrokes = 4;
    // Where the food rests between strokes, and its copy below it.
    static constexpr engine::Vec2 kFoodHome{324, 203};
    static constexpr engine::Vec2 kFoodCopyAt{324, 150};

    void playOpening() override;
    void afterOpening() override;
    // One chop stage further, at the bottom of a stroke.
    void ubahBahan();

    bool isPressing = false;
    engine::Vec2 touchStart;
    int chopCount = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* chopperBack = nullptr;
    engine::Sprite* foodCopy = nullptr;
    engine::Sprite* foodSprite = nullptr;
    engine::Sprite* pumpSprite = nullptr;
    engine::Sprite* chopperFront = nullptr;

  protected:
    void build() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    // "gfx/SceneMasakChopper/<word><isFried + 1><stage letter>.png" for a
    // stroke from 1 to 4.
    static std::string chopPicture(int stroke);
    void stroke();
    void burstSparkles();
};
