/*
 * Lays out a wok of hot oil, drops the chosen food in and lets drags push it about while it fries.
 * The opening always starts the sizzle and bubbles, but only with food does it unfreeze touches,
 * begin the cross-fade and bring in the next button. Touches and the frame tick pass straight to
 * the pan, which holds the physics. Closing turns the visit into cook flags that later stations
 * read.
 */
#include "scenes/stations/SceneMasakWajan.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsSprite.h"
#include "scenes/stations/PanEffects.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakWajan);

// Runs counter-clockwise from the bottom. With jarakY at 142 the ring is lifted by 88, so the
// first point stands at about y 213.9.
const std::array<Vec2, SceneMasakWajan::kWallCount> SceneMasakWajan::kWokRing = {{
    {342.628845f, 125.914223f}, {401.199127f, 132.569702f}, {481.06723f, 167.180084f},
    {555.611267f, 236.399261f}, {603.531799f, 317.597992f}, {620.836975f, 404.122375f},
    {610.188049f, 503.957703f}, {570.253601f, 594.474731f}, {509.021332f, 661.032654f},
    {446.457642f, 703.628357f}, {353.277771f, 728.92041f},  {272.078247f, 726.257629f},
    {164.256042f, 696.9729f},   {88.381386f, 641.064636f},  {40.460049f, 569.182617f},
    {17.83079f, 518.600037f},   {11.175313f, 440.062592f},  {19.162203f, 364.187927f},
    {43.122871f, 289.644684f},  {71.076195f, 233.736435f},  {118.997528f, 188.477936f},
    {173.574341f, 147.212067f}, {254.773865f, 116.595924f}, {346.622314f, 107.277618f},
    {437.140106f, 140.556595f},
}};

namespace {

// This layer is not raised, so each position in it has to add the offset itself.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The fried look: 2 whole, 4 chopped, 5 chopped and fried.
int cookedNumber() {
    if (!CustomVar::isChop) return 2;
    return CustomVar::isFried ? 5 : 4;
}

// The look before the wok: 1 or 2 whole (raw, fried), 3 or 4 chopped.
int rawNumber() {
    // Chopped and already fried gives 3 + 1 = 4, which fades to cooked look 5; whole and fried
    // gives 2 on both sides, so no change shows.
    return (CustomVar::isChop ? 3 : 1) + (CustomVar::isFried ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------- creation

void SceneMasakWajan::initPhysics() {
    // The table's offset is whole units: jarakY − 54 as an integer.
    pan.buildRing(kWokRing, static_cast<float>(CustomVar::jarakY - 54));
}

void SceneMasakWajan::build() {
    initPhysics();
    scheduleUpdate();
    for (int i = 0; i < kOilBubbleCount; ++i) oilScale[i] = pan::kOilBubbles[i].scale;

    background = makeSprite("gfx/BG5.jpg", {320, 426 + J()}, "background");
    wokSprite = makeSprite("gfx/SceneMasakWajan/Wajan.png", {325, 290 + J()}, "wokSprite");
    foodTemplate = makeSprite("gfx/BahanMasak/Daging2.png", {321, 355 + J()}, "foodTemplate");
    foodTemplate->setOpacity(0);
    addChild(background);
    addChild(wokSprite);
    addChild(foodTemplate);
    for (int i = 0; i < kOilBubbleCount; ++i) {
        oilBubbles[i] =
            makeSprite("gfx/SceneMasakWajan/Minyak.png", pan::kOilBubbles[i].at + Vec2{0, J()},
                       "oilBubble" + std::to_string(i));
        oilBubbles[i]->setScale(0);
        addChild(oilBubbles[i]);
    }
    hintSprite =
        makeSprite("gfx/SceneMasakChopper/PetunjukPerintah.png", {320, 426 + J()}, "hintSprite");
    hintSprite->setVisible(false);
    addChild(hintSprite, 5);
    buildButtons();
}

// ---------------------------------------------------------------- opening

void SceneMasakWajan::playOpening() {
    isFrozen = true;
    // Has to precede afterOpening(): it also moves next off the right edge, the distance
    // slideNextButtonIn() later takes back.
    growButtons(0.4f);
    // Comes before the push hint, which gives way when this sprite already has an action running.
    showFirstPlayHint(hintSprite);
    afterOpening();
}

void SceneMasakWajan::afterOpening() {
    startLoop("sfx/minyak");
    if (hasFood()) {
        isFrozen = false;
        // The cooked look lies underneath at full strength; the raw look covers it and fades away.
        foodTemplate->setTexture(foodPicture("BahanMasak", cookedNumber()));
        foodTemplate->setOpacity(0);
        addNewSpriteAtPosition();
        // The cross-fade is the whole visible frying.
        pan.foodOverlay->runAction(FadeOut::create(10));
        slideNextButtonIn(2);
        showPushHint(hintSprite, pan.foodSprite);
    }
    startOilBubbles();
}

void SceneMasakWajan::addNewSpriteAtPosition() {
    const bool fromFreezer = CustomVar::isFreeze;
    pan.addFood(this, foodTemplate,
                foodPicture(fromFreezer ? "SceneTuangFreezer" : "BahanMasak", rawNumber()),
                fromFreezer);
}

void SceneMasakWajan::startOilBubbles() {
    for (int i = 0; i < kOilBubbleCount; ++i) {
        // The waits are inside the repeat, so the bubbles drift out of step: bubble 0 takes 1.2 s
        // a round, bubble 3 takes 0.3 + 0.7 + 0.1 + 0.5 = 1.6 s, as i / 2 drops the remainder.
        oilBubbles[i]->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f * i), ScaleTo::create(0.7f, oilScale[i]),
                              DelayTime::create(0.1f * (i / 2)), ScaleTo::create(0.5f, 0)})));
        oilBubbles[i]->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.1f, {2, 0}), MoveBy::create(0.1f, {-2, 0})})));
    }
}

// ---------------------------------------------------------------- stirring

bool SceneMasakWajan::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    // Only a touch that lands on the food retires the push hint.
    if (pan.beginDrag(touchPoint(touch))) pushHintDone(hintSprite);
    return true;
}

void SceneMasakWajan::onTouchMoved(Touch* touch) {
    // The finger's offset from its start becomes the gravity: 100 to the right gives (100, 0), and
    // a new drag replaces it.
    pan.drag(touchPoint(touch));
}

void SceneMasakWajan::onTouchEnded(Touch*) {
    pan.endDrag();
}

void SceneMasakWajan::update(float) {
    pan.stepFrame();
}

// ---------------------------------------------------------------- closing

void SceneMasakWajan::writeCookFlags() {
    // Whichever button closes the wok, the food in it counts as fried.
    if (!hasFood()) return;
    // Runs before afterClosing(), so home and the back key still clear these flags afterwards.
    CustomVar::isFreeze = false;
    CustomVar::isFried = true;
    if (CustomVar::isChop) CustomVar::isChopFried = true;
}
