#pragma once
// The grater station: the chosen food is held against a grater and the child
// rubs it up and down. Every move wears a quarter of a percent off the food
// (its bar loses width from the left while its left edge stays put), and
// shreds, at most one every 0.15 s, drop as rigid bodies into the bowl below
// and pile up there. Below 10 percent the food is gone for good. The next
// button slides in at the first touch on the food and leads to the grater
// serving scene. With no food chosen the station stays frozen and only home,
// tool, ingredient and the back key do anything.

#include <span>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsSpace.h"
#include "scenes/stations/StationBase.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class SceneMasakParut : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakParut>(); }
    const char* className() const override { return "SceneMasakParut"; }

    static constexpr auto kDestinations = usualDestinations("SceneTuangParutan");
    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 4; }

    // The bowl the shreds fall into: an open box from x 195 to 470 with its
    // floor at y 80 and a slanted piece in each lower corner (layer frame).
    struct Wall {
        engine::Vec2 a, b;
    };
    static constexpr int kWallCount = 5;
    static constexpr Wall kBowlWalls[kWallCount] = {
        {{195, 90}, {195, 300}}, {{195, 80}, {470, 80}},  {{470, 90}, {470, 300}},
        {{450, 80}, {470, 125}}, {{195, 125}, {215, 90}},
    };
    static constexpr engine::PhysicsMaterial kWallMaterial{1.5, 1.5};
    static constexpr engine::PhysicsMaterial kShredMaterial{0, 0.5};
    static constexpr engine::Vec2 kGravity{0, -500};

    // The rubbing band: moves count only strictly between these heights.
    static constexpr float kBandLow = 300;
    static constexpr float kBandHigh = 500;
    // Percent worn off per move, and what is left when the food vanishes.
    static constexpr float kWearPerMove = 0.25f;
    static constexpr float kGoneBelow = 10;
    static constexpr float kShredInterval = 0.15f;
    // The food's left edge stays here; its bar sits at this height.
    static constexpr float kFoodLeft = 300;
    static constexpr float kFoodY = 388;
    static constexpr float kFrozenFoodScale = 1.75f;
    // A finished food carries this tag.
    static constexpr int kFinishedTag = 100;

    void initPhysics();
    // One shred, falling from under the grater.
    void addNewSpriteAtPosition();
    // A shred may come again.
    void bNewSpriteReset() { shredCooldown = false; }
    void playOpening() override;
    void afterOpening() override;
    void update(float dt) override;

    // "gfx/SceneMasakParut/<stem>Parut<k>.png"; the fish's shreds, with a
    // log line, for a food that has no shreds of its own.
    static std::string shredPicture(int k);
    // The size of a shred's body: the first shred picture over 2.5.
    static engine::Size shredSize();

    bool isGrating = false;
    bool shredCooldown = false;
    float remaining = 100;
    engine::Vec2 touchStart;
    engine::Vec2 grabOffset;

    engine::PhysicsSpace space;
    std::vector<engine::PhysicsShape*> walls;

    engine::Sprite* background = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* graterSprite = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::ProgressTimer* foodBar = nullptr;

  protected:
    void build() override;
    void writeCookFlags() override;
    bool leavesWhileFrozen() const override { return true; }
    void afterPushed() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    // Shows what is left of the food, its left edge where it was.
    void wearDown();
};
