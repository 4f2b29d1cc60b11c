#pragma once
// The knife station: the chosen food lies on the board as one picture, and a
// swipe that starts and ends off the food splits every piece it crosses
// along the line; each half is a piece of its own that drifts a little and
// can be cut again. Once cut, the pieces can be cooked right here, in a
// blender, a pot or a wok chosen through the tool selection, and then have to
// be dragged into the pet's bowl before next leads to the feeding scene (or,
// after the blender, to the blender serving scene).
//
// The scene has a physics world: every piece is a polygon body, and a cut is
// a ray cast from where the finger went down to where it came up. The layer
// is not raised; positions add the layout offset themselves.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/PanEffects.h"
#include "scenes/stations/StationBase.h"

namespace engine {
class ClippingNode;
class MenuItemImage;
class Node;
class ParticleSystem;
struct PhysicsRayCastInfo;
class PhysicsWorld;
class PhysicsWorldShape;
class PhysicsWorldSprite;
class Sprite;
}  // namespace engine

class SceneMasakPisau : public StationBase {
  public:
    static engine::Scene* scene();
    const char* className() const override { return "SceneMasakPisau"; }

    // nextScene values.
    enum {
        kToMenu = 0,
        kToFreshKnife = 1,
        kToAlat = 2,
        kToBahan = 3,
        kToBlenderServing = 4,
        kToFeeding = 5,
        kToPot = 6,
        kToWok = 7,
        kToPetSelection = 8,
    };
    // Stages (mode).
    enum { kSlicing = 1, kToBowl = 2, kBlender = 3, kPot = 4, kWok = 5 };
    // buttonNext's tag: slid in after the first cut, waiting in the drag stage,
    // slid in after the blender was switched on; StationBase::kNextShownTag
    // (100) once a piece is in the bowl.
    static constexpr int kNextAfterCut = 98, kNextWaiting = 99, kNextAfterBlender = 97;
    // powerSprite's tag: locked, usable.
    static constexpr int kPowerLocked = 100, kPowerReady = 99;
    // A piece dropped into the bowl.
    static constexpr int kServedTag = 100;
    static constexpr int kOilBubbleCount = pan::kOilBubbleCount;
    static constexpr int kContentCount = 3;
    static constexpr int kPotWallCount = 22, kWokWallCount = 20;
    static const std::array<engine::Vec2, kWokWallCount> kWokWalls;
    static const std::array<Destination, 9> kDestinations;

    std::span<const Destination> destinations() const override { return kDestinations; }
    int toolIndex() const override { return 3; }

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;
    void update(float dt) override;

    void resetMotionStreak();
    void addMotionStreakPoint(engine::Vec2 point);
    // The cast's callback: cuts a shape the line crosses from outside to
    // outside; always goes on.
    bool slice(engine::PhysicsWorld& world, const engine::PhysicsRayCastInfo& info, void* data);
    // Builds the piece of `shape` on the side n·p < c.
    void clipPoly(engine::PhysicsWorldShape* shape, engine::Vec2 n, float c);
    // The outline of the part of `shape` on the side n·p < c (world frame,
    // tidied; empty when nothing of it lies there).
    std::vector<engine::Vec2> cutSide(engine::PhysicsWorldShape* shape, engine::Vec2 n,
                                      float c) const;
    void partikelAir();
    void sJatuh();
    void sJatuh2();

    void ButtonHomeCallback() override;
    void ButtonNextCallback() override;
    void ButtonAlatCallback() override;
    void ButtonBahanCallback() override;
    void ButtonBackCallback();
    // Polls the follow-up tool chosen in the tool selection.
    void refresh(float dt);
    void resetAllItem();

    // The visible entries of `pieces`.
    std::vector<engine::PhysicsWorldSprite*> visiblePieces() const;

    int mode = kSlicing;
    std::vector<engine::RefPtr<engine::PhysicsWorldSprite>> pieces;
    engine::PhysicsWorldSprite* sliceSource = nullptr;
    engine::PhysicsWorldSprite* foodSprite = nullptr;
    engine::Vec2 foodOrigin;
    // Which parts of the food still count as pieces (set with the food).
    PieceRule pieceRule;
    engine::Sprite* bowlSprite = nullptr;
    // The bowl's front half, over the pieces dropped into it; it moves with
    // the bowl.
    engine::Sprite* bowlFront = nullptr;
    int selectedPiece = -1;
    engine::Vec2 dragStart, dragOffset, grabOffset;
    bool pieceDragging = false;
    bool friedAtOpening = false;
    bool wokDone = false;
    bool blenderOn = false;
    int frameCounter = 0;
    std::string effectName;
    std::vector<engine::Sprite*> effects;
    std::vector<engine::Node*> walls;
    float oilScale[kOilBubbleCount] = {};

    engine::Sprite* background = nullptr;
    engine::Sprite* wokSprite = nullptr;
    engine::Sprite* oilBubbles[kOilBubbleCount] = {};
    engine::Sprite* potSprite = nullptr;
    engine::Sprite* waterSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* bladeSprite = nullptr;
    engine::Sprite* contentSprites[kContentCount] = {};
    engine::ClippingNode* contentClipper = nullptr;
    engine::Sprite* jarSprite = nullptr;
    engine::Sprite* lidSprite = nullptr;
    engine::Sprite* powerSprite = nullptr;
    engine::ParticleSystem* bubbleEmitter = nullptr;
    engine::MenuItemImage* buttonBack = nullptr;

  protected:
    bool raisesLayer() const override { return false; }
    void build() override;
    int backKeyDestination() const override { return kToPetSelection; }
    void afterPushed() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

  private:
    void pulseNextButton();
    // The follow-up stages.
    void startBlender();
    void startPot();
    void startWok();
    void buildWalls(std::span<const engine::Vec2> points, bool closed, float density,
                    float restitution, float friction);
    void removeWalls();
    // Pieces for the pot and the wok: gravity off, collide with everything,
    // flung at random; hidden ones out of the simulation.
    void dropPiecesInVessel();
    void stopOilBubbles();
    // The drag-to-bowl stage set-ups.
    void slideBowlIn();
    void serveOnBoard();
    void serveFromStove(const char* stove, engine::Vec2 stoveAt, const char* vessel,
                        engine::Vec2 vesselAt);
    void switchBlenderOn();
    void switchBlenderOff();
    void blendStep();
    void wrapContent();
    void blenderFrame();
    // A whole food on the board shows a finger swiping across it until the
    // first cut; false when the board is empty.
    bool showCutHint();
    void hideCutHint();
    // The pieces on the board come to rest.
    void settlePieces(float dt);
    bool touchSlicing(engine::Vec2 p);
    void endSlicing(engine::Touch* touch);
    void dropIntoBowl(engine::PhysicsWorldSprite* piece);

    engine::Vec2 touchStart_;
    bool cutHintShown_ = false;
};
