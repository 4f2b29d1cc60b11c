#include "scenes/stations/SceneMasakFreezer.h"

#include <string>

#include "core/CustomVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakFreezer);

namespace {

float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Where a chopped food and its coat stand, whatever the ingredient.
constexpr Vec2 kChoppedFood{306, 330};
constexpr Vec2 kChoppedIce{306, 320};

struct FoodPlace {
    Vec2 food;
    Vec2 ice;
};
// By ingredient index: fish, squid, shrimp, bone, meat, sausage, bread,
// milk, biscuit.
constexpr FoodPlace kWholePlaces[CustomVar::kBahanCount] = {
    {{306, 267}, {306, 267}}, {{306, 267}, {340, 255}}, {{306, 330}, {315, 320}},
    {{306, 267}, {306, 260}}, {{306, 330}, {315, 320}}, {{306, 267}, {300, 260}},
    {{306, 267}, {306, 260}}, {{306, 360}, {306, 330}}, {{306, 330}, {306, 320}},
};

constexpr float kHintSwipeSeconds = 0.4f;
constexpr float kHintBackSeconds = 0.1f;
constexpr Vec2 kHintSwipe{100, 0};
constexpr float kGoneSeconds = 0.2f;
constexpr float kDoorBackSeconds = 0.1f;

// One picture of the chosen food; the first of its series, with a log line,
// when that number was never drawn for it.
std::string pictureOrFirst(const std::string& stem, int number) {
    const std::string picture = stem + std::to_string(number) + ".png";
    if (number == 1 || AssetCatalogue::has(picture)) return picture;
    const std::string first = stem + "1.png";
    log("No %s; showing %s", picture.c_str(), first.c_str());
    return first;
}

// 1 plain, 2 fried, 3 chopped, 4 fried and chopped.
int foodNumber() {
    return 1 + (CustomVar::isFried ? 1 : 0) + (CustomVar::isChop ? 2 : 0);
}

// A gravity-mode burst of crystals spinning out of a point, silent until
// it is given an emission rate.
ParticleSystem* makeSparkles() {
    ParticleSystem* e = ParticleSystem::createWithTotalParticles(20);
    e->setName("sparkleEmitter");
    e->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    e->setEmissionRate(0);
    e->setAngle(90);
    e->setAngleVar(360);
    e->setSpeed(150);
    e->setSpeedVar(10);
    e->setRadialAccel(-60);
    e->setTangentialAccel(15);
    e->setGravity({0, -100});
    e->setLife(1);
    e->setLifeVar(1);
    e->setStartSize(30);
    e->setStartSizeVar(10);
    e->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    e->setStartSpin(0);
    e->setStartSpinVar(360);
    e->setStartColor({0.5f, 0.5f, 0.5f, 1});
    e->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    e->setEndColor({0, 0, 0, 1});
    e->setEndColorVar({0, 0, 0, 0});
    e->setBlendAdditive(true);
    return e;
}

}  // namespace

Vec2 SceneMasakFreezer::posBahan(int index) {
    if (index < 0 || index >= CustomVar::kBahanCount) return kChoppedFood;
    return kWholePlaces[index].food;
}

Vec2 SceneMasakFreezer::posEs(int index) {
    if (index < 0 || index >= CustomVar::kBahanCount) return kChoppedIce;
    return kWholePlaces[index].ice;
}

SceneMasakFreezer::~SceneMasakFreezer() {
    if (sparkleEmitter) sparkleEmitter->release();
}

// ---------------------------------------------------------------- creation

void SceneMasakFreezer::build() {
    isPressing = false;
    timerDone = false;
    shutPending = false;

    background = makeSprite("gfx/BG1.jpg", {320, 426 + J()}, "background");
    fridgeSprite = makeSprite("gfx/SceneMasakFreezer/Kulkas.png", {318, 267 + J()}, "fridgeSprite");
    foodSprite = makeSprite("gfx/BahanMasak/Daging1.png", {306, 330 + J()}, "foodSprite");
    iceSprite = makeSprite("gfx/SceneMasakFreezer/DagingEs1.png", {315, 320 + J()}, "iceSprite");
    iceSprite->setVisible(false);
    // Waits off the screen on the right until it slides shut.
    doorSprite = makeSprite("gfx/SceneMasakFreezer/KulkasPintu.png", {320 + kDoorAway, 353 + J()},
                            "doorSprite");
    hintSprite =
        makeSprite("gfx/SceneMasakFreezer/PetunjukPerintah.png", {143, 349 + J()}, "hintSprite");
    hintSprite->setVisible(false);
    thermostatSprite =
        makeSprite("gfx/SceneMasakFreezer/ControlerSuhu.png", {293, 569 + J()}, "thermostatSprite");
    thermostatSprite->setVisible(false);
    for (Sprite* s : {background, fridgeSprite, foodSprite, iceSprite, doorSprite, hintSprite,
                      thermostatSprite})
        addChild(s);
    buildButtons();

    // Silent until a burst; kept by the scene for its whole life.
    sparkleEmitter = makeSparkles();
    sparkleEmitter->retain();
    sparkleEmitter->setPosition(foodSprite->getPosition());
    addChild(sparkleEmitter);
}

// ---------------------------------------------------------------- opening

void SceneMasakFreezer::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    showFirstPlayHint(hintSprite);
    afterOpening();
}

void SceneMasakFreezer::afterOpening() {
    isFrozen = false;
    if (!hasFood()) {
        // The fridge stays open and empty.
        foodSprite->setVisible(false);
        return;
    }
    const std::string word = CustomVar::gfxBahan[CustomVar::selectedBahan];
    foodSprite->setTexture(pictureOrFirst("gfx/BahanMasak/" + word, foodNumber()));
    iceSprite->setTexture(
        pictureOrFirst("gfx/SceneMasakFreezer/" + word + "Es", CustomVar::isChop ? 2 : 1));
    // A food frozen before shows its coat from the start.
    iceSprite->setVisible(CustomVar::isFreeze);
    const bool chopped = CustomVar::isChop;
    foodSprite->setPosition((chopped ? kChoppedFood : posBahan(CustomVar::selectedBahan)) +
                            Vec2{0, J()});
    iceSprite->setPosition((chopped ? kChoppedIce : posEs(CustomVar::selectedBahan)) +
                           Vec2{0, J()});
    waitThenShut();
}

void SceneMasakFreezer::waitThenShut() {
    // A layer action, which a selection pushed over the fridge stops: it
    // waits again once the selection pops (afterUncovered).
    shutPending = true;
    runAction(Sequence::create(
        {DelayTime::create(kOpenSeconds), CallFunc::create([this] { tutupKulkas(); })}));
}

void SceneMasakFreezer::afterUncovered() {
    if (shutPending) waitThenShut();
}

// ---------------------------------------------------------------- freezing

void SceneMasakFreezer::tutupKulkas() {
    shutPending = false;
    KivoAudio::playEffect("sfx/klek");
    startLoop("sfx/waktuOven");
    doorSprite->setPositionX(doorSprite->getPositionX() - kDoorAway);
    thermostatSprite->setVisible(true);
    thermostatSprite->runAction(Sequence::create({MoveBy::create(kFreezeSeconds, kThermostatGlide),
                                                  CallFunc::create([this] { stopTimer(); })}));
}

void SceneMasakFreezer::stopTimer() {
    timerDone = true;
    iceSprite->setVisible(true);
    KivoAudio::playEffect("sfx/bel_oven");
    stopLoop();
    Action* swipe = RepeatForever::create(
        Sequence::create({MoveBy::create(kHintSwipeSeconds, kHintSwipe), Hide::create(),
                          MoveBy::create(kHintBackSeconds, -kHintSwipe), Show::create()}));
    swipe->setTag(kSwipeHintTag);
    hintSprite->runAction(swipe);
    burstSparkles(thermostatSprite->getPosition());
}

void SceneMasakFreezer::burstSparkles(Vec2 at) {
    sparkleEmitter->setPosition(at);
    // As many a second as may live at once, for one second.
    sparkleEmitter->setEmissionRate(sparkleEmitter->getTotalParticles() /
                                    sparkleEmitter->getLife());
    sparkleEmitter->setDuration(1);
    sparkleEmitter->resetSystem();
}

// ---------------------------------------------------------------- the door

bool SceneMasakFreezer::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    const bool hintRunning = hintSprite->getActionByTag(kSwipeHintTag) != nullptr;
    if (doorSprite->getBoundingBox().containsPoint(p) && timerDone && !isPressing && hintRunning) {
        isPressing = true;
        touchStart = p;
    }
    return true;
}

void SceneMasakFreezer::onTouchEnded(Touch* touch) {
    if (!isPressing) return;
    isPressing = false;
    // Any distance to the right opens it; up or down does not matter.
    if (touchPoint(touch).x > touchStart.x) openDoor();
}

void SceneMasakFreezer::openDoor() {
    KivoAudio::playEffect("sfx/klek");
    KivoAudio::playEffect("sfx/blink");
    burstSparkles(foodSprite->getPosition());
    slideNextButtonIn(0);
    // No swipe can start from now on.
    hintSprite->stopAllActions();
    hintSprite->setVisible(false);
    thermostatSprite->runAction(FadeOut::create(kGoneSeconds));
    const Vec2 away = doorSprite->getPosition() + Vec2{kDoorAway, 0};
    doorSprite->runAction(Sequence::create(
        {FadeOut::create(kGoneSeconds), Place::create(away), FadeIn::create(kDoorBackSeconds)}));
}

// ---------------------------------------------------------------- closing

void SceneMasakFreezer::writeCookFlags() {
    // Whichever way the station is left, the food in it counts as frozen.
    if (hasFood()) CustomVar::isFreeze = true;
}
