/*
 * Gives VesselServing the pictures, places and timed animations for pouring from the chopper's
 * bowl. After the opening, the lid's sequence holds input back until its last step calls
 * unfreeze(). A drop then starts three separate sequences, on the bowl, the food inside it and the
 * copy in the pet's bowl. They meet only because their delays add up, so the timing constants have
 * to change together.
 */
#include "scenes/serving/SceneTuangChopper.h"

#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangChopper);

// bowlFood and bowlFoodRotation are where the copy appears, not where it rests: playDrop adds
// kLandDrop and kLandTurn, so it ends at (155 + 5, 315 - 100) = (160, 215), turned -30 + 30 = 0.
const VesselServing::Layout SceneTuangChopper::kLayout = {
    .tableY = 67,
    .bowlBack = {159, 177},
    .bowlFood = {155, 315},
    .bowlFoodRotation = -30,
    .bowlFront = {161, 175},
    .shadowPicture = "gfx/SceneTuangChopper/ChopperBayangan.png",
    .shadow = {470, 134},
    .vesselBackPicture = "gfx/SceneTuangChopper/ChopperBelakang.png",
    .vesselBack = {481, 267},
    .vesselFood = {480, 210},
    .vesselFrontPicture = "gfx/SceneTuangChopper/ChopperDepan.png",
    .vesselFront = {481, 250},
    .carried = false,
    .dropOnBowlFront = false,
    .hint = {400, 333},
};

namespace {

constexpr float kMarkerRotation = -120;
// The lid waits, clicks, then flies off to the right turning over.
constexpr float kLidWait = 1;
constexpr float kLidFlight = 1;
const Vec2 kLidJump{800, 0};
constexpr float kLidJumpHeight = 100;
constexpr float kLidTurn = 180;
// The bowl's pour.
constexpr float kToMarkerSeconds = 0.5f;
constexpr float kTipSeconds = 0.5f;
constexpr float kTipDegrees = -120;
constexpr float kHoldSeconds = 1;
constexpr float kHomeSeconds = 1;
// The food in the tipped bowl (its own frame): turns out, then falls.
constexpr float kFoodWait = 0.5f;
constexpr float kFoodTurn = 90;
const Vec2 kFoodOut{-40, 26};
// Upward in the bowl's frame, which is downward on the screen while the bowl is tipped by 120
// degrees. The fall must therefore end before the bowl turns back.
const Vec2 kFoodFall{0, 250};
constexpr float kFoodFallSeconds = 0.75f;
// The copy in the pet's bowl comes upright and settles with a small bounce.
constexpr float kLandsAfter = 1.75f;
constexpr float kLandSeconds = 0.5f;
constexpr float kLandTurn = 30;
const Vec2 kLandDrop{5, -100};
constexpr float kBounceSeconds = 0.1f;
constexpr float kBounceHeight = 10;
constexpr float kMissSeconds = 0.5f;

}  // namespace

void SceneTuangChopper::buildOverVessel() {
    lid = makeSprite("gfx/SceneTuangChopper/ChopperAtas.png", {482, 530}, "lid");
    pourMarkerBack =
        makeSprite("gfx/SceneTuangChopper/ChopperBelakang.png", {293, 467}, "pourMarkerBack");
    pourMarkerFront =
        makeSprite("gfx/SceneTuangChopper/ChopperDepan.png", {306, 475}, "pourMarkerFront");
    for (Sprite* s : {lid, pourMarkerBack, pourMarkerFront}) addChild(s);
    for (Sprite* marker : {pourMarkerBack, pourMarkerFront}) {
        marker->setRotation(kMarkerRotation);
        marker->setVisible(false);
    }
}

void SceneTuangChopper::afterOpening() {
    // Frozen until the lid is off.
    lid->runAction(
        Sequence::create({DelayTime::create(kLidWait), CallFunc::create([this] { sKlek(); }),
                          Spawn::create({JumpBy::create(kLidFlight, kLidJump, kLidJumpHeight, 1),
                                         RotateBy::create(kLidFlight, kLidTurn)}),
                          CallFunc::create([this] { unfreeze(); })}));
}

// From the drop, the bowl arrives at 0.5 s, is tipped from 1 to 2 s, upright at 2.5 s and home at
// 3.5 s. The two turns are relative and cancel out.
void SceneTuangChopper::playDrop() {
    vesselBack->runAction(Sequence::create(
        {MoveTo::create(kToMarkerSeconds, pourMarkerBack->getPosition()),
         RotateBy::create(kTipSeconds, kTipDegrees), DelayTime::create(kHoldSeconds),
         RotateBy::create(kTipSeconds, -kTipDegrees), MoveTo::create(kHomeSeconds, vesselHome())}));
    // Turning 90 inside a bowl tipped by -120 leaves the food at -30 on the screen, the angle at
    // which the copy appears.
    vesselFood->runAction(
        Sequence::create({DelayTime::create(kFoodWait),
                          Spawn::create({RotateBy::create(kTipSeconds, kFoodTurn),
                                         MoveBy::create(kTipSeconds, kFoodOut)}),
                          MoveBy::create(kFoodFallSeconds, kFoodFall),
                          CallFunc::create([this] { soundEffect(); }), Hide::create()}));
    // kLandsAfter equals kFoodWait + kTipSeconds + kFoodFallSeconds = 0.5 + 0.5 + 0.75 = 1.75 s,
    // so the copy shows just as the falling food hides. With another sum there would be two pieces
    // or none for a moment.
    bowlFood->runAction(
        Sequence::create({DelayTime::create(kLandsAfter), Show::create(),
                          Spawn::create({RotateBy::create(kLandSeconds, kLandTurn),
                                         MoveBy::create(kLandSeconds, kLandDrop)}),
                          JumpBy::create(kBounceSeconds, {0, 0}, kBounceHeight, 1)}));
}

void SceneTuangChopper::playReturn() {
    // The shadow stays away.
    vesselBack->runAction(MoveTo::create(kMissSeconds, vesselHome()));
}

void SceneTuangChopper::sKlek() {
    KivoAudio::playEffect("sfx/klek");
}
