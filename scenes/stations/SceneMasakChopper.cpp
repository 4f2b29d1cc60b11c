/*
 * Turns downward swipes on a plunger into four chopping steps for the chosen food. Opening shows
 * the food whole and tags the plunger as ready; with no food, or none that can be chopped, the tag
 * stays unset and touches do nothing. A touch that begins on the ready, resting plunger and ends
 * lower starts a stroke, whose action sequence calls ubahBahan at the bottom. That step raises
 * chopCount, which selects the next picture, and at the fourth it retags the plunger so that no
 * further stroke can begin.
 */
#include "scenes/stations/SceneMasakChopper.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakChopper);

namespace {

// The stage letters of strokes 1 to 4 (there is no "D").
constexpr const char* kStageLetters[SceneMasakChopper::kStrokes] = {"A", "B", "C", "E"};

// The plunger goes down, chops at the bottom, and comes back up.
const Vec2 kPlungerTravel{0, -172};
constexpr float kPlungerDownSeconds = 0.3f;
constexpr float kPlungerPause = 0.05f;
constexpr float kPlungerUpSeconds = 0.2f;
// The food settles 20 lower with a small hop, just after the chop.
constexpr float kFoodWait = 0.35f;
const Vec2 kFoodSettle{0, -20};
// The food is still after 0.35 + 0.1 + 0.1 = 0.55 s, as long as the plunger's 0.3 + 0.05 + 0.2, so
// one stroke's bounce is over when the next may begin.
constexpr float kFoodSettleSeconds = 0.1f;
constexpr float kFoodHopHeight = 10;
constexpr float kFoodHopSeconds = 0.1f;

// How the food lies before the first stroke.
constexpr float kWholeFoodTilt = -55;
constexpr float kFrozenScale = 1.65f;
constexpr float kLongFoodLift = 50;

// The swipe hint over the plunger.
const Vec2 kSwipe{0, -100};

bool isLongFood(int bahan) {
    // Fish, squid, meat and sausage lie higher in the bowl.
    return bahan == 0 || bahan == 1 || bahan == 4 || bahan == 5;
}

}  // namespace

// The stroke is not range-checked and must be 1 to 4, as it indexes the letters at stroke - 1.
// Fried meat at stroke 4 gives "gfx/SceneMasakChopper/Daging2E.png".
std::string SceneMasakChopper::chopPicture(int stroke) {
    return std::string("gfx/SceneMasakChopper/") + CustomVar::gfxBahan[CustomVar::selectedBahan] +
           (CustomVar::isFried ? "2" : "1") + kStageLetters[stroke - 1] + ".png";
}

// ---------------------------------------------------------------- creation

void SceneMasakChopper::build() {
    isPressing = false;
    chopCount = 0;
    background = makeSprite("gfx/BG.jpg", {320, 426}, "background");
    tableSprite = makeSprite("gfx/SceneMasakChopper/Meja.png", {320, 31}, "tableSprite");
    chopperBack =
        makeSprite("gfx/SceneMasakChopper/ChopperBelakang.png", {314, 241}, "chopperBack");
    foodCopy = makeSprite("gfx/SceneMasakChopper/Daging1B.png", kFoodCopyAt, "foodCopy");
    foodCopy->setVisible(false);
    foodSprite = makeSprite("gfx/BahanMasak/Daging1.png", kFoodHome, "foodSprite");
    pumpSprite = makeSprite("gfx/SceneMasakChopper/ChopperPemompa.png", {320, 562}, "pumpSprite");
    chopperFront = makeSprite("gfx/SceneMasakChopper/ChopperDepan.png", {321, 337}, "chopperFront");
    hintSprite = makeSprite("gfx/SceneMasakChopper/PetunjukPerintah.png", {320, 704}, "hintSprite");
    hintSprite->setVisible(false);
    for (Sprite* s : {background, tableSprite, chopperBack, foodCopy, foodSprite, pumpSprite,
                      chopperFront, hintSprite})
        addChild(s);
    buildButtons();
}

// ---------------------------------------------------------------- opening

void SceneMasakChopper::playOpening() {
    isFrozen = true;
    growButtons(0.5f);
    showFirstPlayHint(hintSprite);
    // Called directly, without waiting for the buttons to grow, so the freeze set above is lifted
    // within this same call.
    afterOpening();
}

void SceneMasakChopper::afterOpening() {
    isFrozen = false;
    // Has to come before chopPicture, which indexes gfxBahan with selectedBahan, and that is -1
    // when nothing is chosen.
    if (!hasFood()) {
        foodSprite->setVisible(false);
        return;
    }
    const std::string firstStage = chopPicture(1);
    // Only the first stage is looked up, and it stands for the whole series. Returning here skips
    // the ready tag, so the plunger stays inert.
    if (!AssetCatalogue::has(firstStage)) {
        log("%s cannot be chopped (no %s); the chopper stays empty",
            CustomVar::gfxBahan[CustomVar::selectedBahan], firstStage.c_str());
        foodSprite->setVisible(false);
        return;
    }
    // The two moves cancel out, so each round starts from the same spot: 0.5 s down in view, then
    // 0.1 s back up hidden.
    hintSprite->runAction(
        RepeatForever::create(Sequence::create({Show::create(), MoveBy::create(0.5f, kSwipe),
                                                Hide::create(), MoveBy::create(0.1f, -kSwipe)})));
    pumpSprite->setTag(kPlungerReadyTag);

    const int number = CustomVar::isFried ? 2 : 1;
    foodSprite->setTexture(
        foodPicture(CustomVar::isFreeze ? "SceneTuangFreezer" : "BahanMasak", number));
    foodSprite->setRotation(kWholeFoodTilt);
    if (CustomVar::isFreeze) foodSprite->setScale(kFrozenScale);
    // Lifts from y 203 to 253 until the first stroke puts the food back at kFoodHome.
    if (isLongFood(CustomVar::selectedBahan))
        foodSprite->setPositionY(foodSprite->getPositionY() + kLongFoodLift);
    foodCopy->setTexture(chopPicture(2));
}

// ---------------------------------------------------------------- strokes

bool SceneMasakChopper::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    // The tag rules out an empty or finished chopper, and the action count rules out a plunger
    // still moving from the last stroke.
    if (pumpSprite->getBoundingBox().containsPoint(p) &&
        pumpSprite->getNumberOfRunningActions() == 0 && pumpSprite->getTag() == kPlungerReadyTag) {
        isPressing = true;
        touchStart = p;
    }
    return true;
}

void SceneMasakChopper::onTouchEnded(Touch* touch) {
    if (!isPressing) return;
    isPressing = false;
    // Any distance down counts; sideways does not matter.
    if (touchPoint(touch).y < touchStart.y) stroke();
}

void SceneMasakChopper::stroke() {
    CustomVar::isChop = true;
    // Hiding alone would not last, because the endless hint shows itself again each round.
    hintSprite->stopAllActions();
    hintSprite->setVisible(false);
    // No new stroke can start while the plunger moves (0.55 s).
    pumpSprite->runAction(Sequence::create({MoveBy::create(kPlungerDownSeconds, kPlungerTravel),
                                            DelayTime::create(kPlungerPause),
                                            CallFunc::create([this] { ubahBahan(); }),
                                            MoveBy::create(kPlungerUpSeconds, -kPlungerTravel)}));
    // Place gives every bounce the same start, so the food always ends at 203 - 20 = 183. Without
    // it the second stroke would end at 163.
    foodSprite->runAction(
        Sequence::create({DelayTime::create(kFoodWait), Place::create(kFoodHome),
                          MoveBy::create(kFoodSettleSeconds, kFoodSettle),
                          JumpBy::create(kFoodHopSeconds, {0, 0}, kFoodHopHeight, 1)}));
}

void SceneMasakChopper::ubahBahan() {
    // Keeps chopPicture within its four letters.
    if (chopCount >= kStrokes) return;
    KivoAudio::playEffect("sfx/chop");
    const int k = ++chopCount;
    foodSprite->setTexture(chopPicture(k));
    foodCopy->setTexture(chopPicture(k));
    // Undoes the tilt and frozen scale of the whole food, which do not suit the chopped pictures.
    foodSprite->setRotation(0);
    foodSprite->setScale(1);
    if (k == 2) foodCopy->setVisible(true);
    if (k == kStrokes) {
        foodCopy->setVisible(false);
        pumpSprite->setTag(kPlungerDoneTag);
        slideNextButtonIn(0);
        burstSparkles();
    }
}

void SceneMasakChopper::burstSparkles() {
    ParticleSystem* sparkles = ParticleSystem::createWithTotalParticles(20);
    sparkles->setName("sparkles");
    sparkles->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    sparkles->setScale(0.75f);
    // The food still lies where the third stroke left it, at y 183, since its next bounce has not
    // begun.
    sparkles->setPosition(foodSprite->getPosition());
    sparkles->setAngle(90);
    sparkles->setAngleVar(360);
    sparkles->setSpeed(150);
    sparkles->setSpeedVar(10);
    sparkles->setRadialAccel(-60);
    sparkles->setTangentialAccel(15);
    sparkles->setGravity({0, 0});
    sparkles->setLife(1);
    sparkles->setLifeVar(1);
    sparkles->setStartSize(30);
    sparkles->setStartSizeVar(0);
    sparkles->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    sparkles->setStartSpin(0);
    sparkles->setEndSpin(0);
    sparkles->setStartColor({0.5f, 0.5f, 0.5f, 1});
    sparkles->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    sparkles->setEndColor({0, 0, 0, 1});
    // At this rate the 20 particles are used up in 20 / 62.5 = 0.32 s; after that a new one needs
    // an old one to die.
    sparkles->setEmissionRate(62.5f);
    sparkles->setDuration(1);
    sparkles->setBlendAdditive(true);
    // Emission stops after 1 s and a sparkle lives at most 1 + 1 s, so the system removes itself
    // within about 3 s.
    sparkles->setAutoRemoveOnFinish(true);
    addChild(sparkles);
}
