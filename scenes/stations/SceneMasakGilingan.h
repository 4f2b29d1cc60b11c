#pragma once
// The grinder station: the chosen food sits in the grinder's hopper above a
// catch bowl. While a finger holds the crank handle it turns (eight pictures
// that also bob up and down, a step every 0.1 s) with the sawing loop
// "sfx/gergaji2"; the food sinks into the hopper and is cut off at its mouth,
// minced bits drop into the bowl and a mound of mince rises in it. One
// second after nine steps of turning, counted over all holds, the next
// button slides in (to the grinder serving scene). Lifting the finger stops
// the turning and marks the food as minced. With no food chosen the handle
// still turns, but nothing else shows.

#include <array>
#include <span>
#include <string>

#include "scenes/stations/StationBase.h"

namespace engine {
class ClippingNode;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class SceneMasakGilingan : public StationBase {
  public:
    static engine::Scene* scene() { return wrap<SceneMasakGilingan>(); }
    const char* className() const override { return "SceneMasakGilingan"; }

    static constexpr auto kDestinations = usualDestinations("SceneTuangGilingan");
    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 5; }

    static constexpr int kPieceCount = 14;
    // Where the mound's bits lie, before their picture's height is counted.
    static const std::array<engine::Vec2, kPieceCount> kPieceBase;
    // How far the handle stands above its home in each picture 2 to 9.
    static int handleLift(int frame);
    // The hopper's mouth: the food's lower edge.
    static constexpr float kMouthY = 600;
    // How far the food sinks per step.
    static constexpr float kSinkPerStep = 12;
    static constexpr float kStepSeconds = 0.1f;

    void playOpening() override;
    void afterOpening() override;
    // A finger still on the handle lets go as the station closes.
    void playClosing() override;

    // One turning step.
    void updateGilingan(float dt);
    // The food sinks one step.
    void updatePosisiBahan();
    // The minced bits fall one step.
    void updatePosisiHasil();

    bool isTurning = false;
    int handleFrame = 1;
    float pieceHeight = 0;
    engine::Vec2 handleHome;
    std::array<engine::Vec2, kPieceCount> pieceTargets{};

    engine::Sprite* background = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::ProgressTimer* foodTimer = nullptr;
    engine::Sprite* handleSprite = nullptr;
    engine::Sprite* grinderBody = nullptr;
    engine::Sprite* bowlBack = nullptr;
    std::array<engine::Sprite*, kPieceCount> mincePieces{};
    engine::Sprite* mincePile = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::ClippingNode* pileClipper = nullptr;
    engine::Node* pileStencil = nullptr;
    std::array<engine::ClippingNode*, kPieceCount> pieceClippers{};
    std::array<engine::Sprite*, kPieceCount> pieceStencils{};

  protected:
    void build() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    // The finger lets go: the turning stops, the loop goes quiet and the
    // food counts as minced.
    void stopTurning();
    // The mound rises by one share for a bit that has landed.
    void raisePile();
    // The hopper's picture, the mound's and the bits' for the chosen food.
    static std::string hopperPicture();
    static std::string pilePicture();
    static std::string piecePicture();
    // The mound shows minced food: the pile's own picture (the ingredient
    // cut in chunks) is not drawn, a heap of crumbs rides on it, and the
    // same heap joins its outline.
    static std::string moundPicture();
    static void dressMound(engine::Sprite* pile, const std::string& name);
};
