/*
 * Runs one cooking station in which food floats in a pot and is pushed about by dragging. build
 * lays the ring of walls and the pictures, then playOpening starts the pulse and the hint and goes
 * straight on to afterOpening, which branches on whether food was chosen. The touch handlers hand
 * their points to pan, and update steps pan's physics once a frame. The CustomVar flags choose the
 * food's two pictures on the way in, and writeCookFlags clears three of them.
 */
#include "scenes/stations/SceneMasakPanci.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsSprite.h"
#include "scenes/stations/PanEffects.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakPanci);

// The points run in order around the pot, left side, bottom, right side, top, so neighbours in the
// list are neighbours on the rim. Keep that order when editing, or walls would cut across the
// water.
const std::array<Vec2, SceneMasakPanci::kWallCount> SceneMasakPanci::kPotRing = {{
    {100.360924f, 587.819214f}, {77.731674f, 541.229309f},  {59.096649f, 479.997009f},
    {56.433826f, 433.407104f},  {72.407608f, 337.564423f},  {107.017197f, 286.981842f},
    {144.289612f, 240.391922f}, {208.183929f, 200.457474f}, {290.714874f, 176.496796f},
    {375.907043f, 179.159622f}, {457.106537f, 212.438599f}, {524.995117f, 272.339478f},
    {567.591614f, 350.876953f}, {576.909119f, 413.440674f}, {578.24054f, 491.976563f},
    {554.279846f, 565.190002f}, {518.339661f, 614.442749f}, {462.431396f, 658.369812f},
    {387.88736f, 694.310059f},  {326.65509f, 703.628357f},  {234.806641f, 686.323181f},
    {160.262604f, 645.058899f},
}};

namespace {

// The layout offset added to every y here: with jarakY at 142, the food's 358 becomes 500.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The boiled look: 1 whole, 3 chopped.
int boiledNumber() {
    // Frying is ignored, since both fried and unfried food boil to the same picture.
    return CustomVar::isChop ? 3 : 1;
}

// The look before the pot: 5 fried after chopping, 4 chopped and fried, 3
// chopped, 2 fried, 1 raw.
int rawNumber() {
    // Tested first because isChop may be set as well: with all three flags on the answer is 5, not
    // 4.
    if (CustomVar::isChopFried) return 5;
    if (CustomVar::isChop) return CustomVar::isFried ? 4 : 3;
    return CustomVar::isFried ? 2 : 1;
}

}  // namespace

// ---------------------------------------------------------------- creation

void SceneMasakPanci::initPhysics() {
    // The ring sits 54 lower than the pictures' offset: with jarakY at 142 its points rise by 88.
    pan.buildRing(kPotRing, static_cast<float>(CustomVar::jarakY - 54));
}

void SceneMasakPanci::build() {
    initPhysics();
    scheduleUpdate();

    background = makeSprite("gfx/BG5.jpg", {320, 426 + J()}, "background");
    potSprite = makeSprite("gfx/SceneMasakPanci/Panci.png", {319, 388 + J()}, "potSprite");
    foodTemplate = makeSprite("gfx/BahanMasak/Ikan1.png", {343, 358 + J()}, "foodTemplate");
    // Kept invisible, as it only serves as the model handed to pan.addFood.
    foodTemplate->setOpacity(0);
    waterSprite = makeSprite("gfx/SceneMasakPanci/Air.png", {320, 387 + J()}, "waterSprite");
    hintSprite =
        makeSprite("gfx/SceneMasakChopper/PetunjukPerintah.png", {320, 426 + J()}, "hintSprite");
    hintSprite->setVisible(false);
    addChild(background);
    addChild(potSprite);
    addChild(foodTemplate);
    // The water lies over the food.
    addChild(waterSprite, 5);
    addChild(hintSprite, 5);
    buildButtons();
}

// ---------------------------------------------------------------- opening

void SceneMasakPanci::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    waterSprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.01f), ScaleTo::create(0.5f, 1)})));
    showFirstPlayHint(hintSprite);
    afterOpening();
}

void SceneMasakPanci::afterOpening() {
    isFrozen = false;
    // Started before the food check, so an empty pot is heard boiling too.
    startLoop("sfx/mendidih");
    if (!hasFood()) {
        isFrozen = true;
        foodTemplate->setVisible(false);
    } else {
        KivoAudio::playEffect("sfx/panci");
        // The boiled picture must be on the template before addNewSpriteAtPosition hands it to
        // pan; the raw look goes in separately and lies on top.
        foodTemplate->setTexture(foodPicture("BahanMasak", boiledNumber()));
        foodTemplate->setOpacity(0);
        addNewSpriteAtPosition();
        // The overlay exists only once the food has been added. Fading it out uncovers the boiled
        // look beneath.
        pan.foodOverlay->runAction(FadeOut::create(10));
        slideNextButtonIn(2);
        showPushHint(hintSprite, pan.foodSprite);
    }
    partikelAir();
}

void SceneMasakPanci::addNewSpriteAtPosition() {
    const bool fromFreezer = CustomVar::isFreeze;
    pan.addFood(this, foodTemplate,
                foodPicture(fromFreezer ? "SceneTuangFreezer" : "BahanMasak", rawNumber()),
                fromFreezer);
}

void SceneMasakPanci::partikelAir() {
    // At most 20 alive, born at the preset's rate.
    bubbleEmitter = pan::makeBoilingBubbles(potSprite->getPosition());
    bubbleEmitter->setAutoRemoveOnFinish(true);
    addChild(bubbleEmitter, 0);
}

// ---------------------------------------------------------------- stirring

bool SceneMasakPanci::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    // A touch that misses the food is still accepted, but it leaves the hint running.
    if (pan.beginDrag(touchPoint(touch))) pushHintDone(hintSprite);
    return true;
}

void SceneMasakPanci::onTouchMoved(Touch* touch) {
    pan.drag(touchPoint(touch));
}

void SceneMasakPanci::onTouchEnded(Touch*) {
    pan.endDrag();
}

void SceneMasakPanci::update(float) {
    // The frame's time is ignored: physics advances one fixed step per call.
    pan.stepFrame();
}

// ---------------------------------------------------------------- closing

void SceneMasakPanci::writeCookFlags() {
    // Boiling washes off whatever frying or freezing the food had.
    CustomVar::isFried = false;
    CustomVar::isFreeze = false;
    // isChop is left alone, so food that was chopped and fried (look 4) leaves as merely chopped
    // (look 3).
    CustomVar::isChopFried = false;
}
