#include "scenes/stations/SceneMasakParut.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsSprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakParut);

namespace {

constexpr const char* kFoodHolder = "gfx/BahanMasak/Udang1.png";
// The body of a shred is a circle much smaller than its picture.
constexpr float kShredShrink = 2.5f;
constexpr double kShredMass = 1;
// Where shreds appear: under the grater, a little apart.
constexpr float kShredX = 330, kShredY = 388;
constexpr int kShredSpreadX = 50, kShredSpreadY = 15;
// The rubbing gesture of the hint.
constexpr Vec2 kHintRub{0, -200};

// The food's look: 5 chopped and fried, 4 chopped then fried, 3 chopped, 2
// fried, 1 as it came.
int foodNumber() {
    if (CustomVar::isChopFried) return 5;
    if (CustomVar::isChop) return CustomVar::isFried ? 4 : 3;
    return CustomVar::isFried ? 2 : 1;
}

// The picture of the chosen food in `folder`, or its first picture (with a
// log line) when that look was never drawn for it.
std::string foodPictureOrFirst(const char* folder, int number) {
    const std::string stem =
        std::string("gfx/") + folder + "/" + CustomVar::gfxBahan[CustomVar::selectedBahan];
    const std::string picture = stem + std::to_string(number) + ".png";
    if (number == 1 || AssetCatalogue::has(picture)) return picture;
    log("No %s; showing %s1.png", picture.c_str(), stem.c_str());
    return stem + "1.png";
}

}  // namespace

// ---------------------------------------------------------------- pictures

std::string SceneMasakParut::shredPicture(int k) {
    const char* stem = hasFood() ? CustomVar::gfxBahan[CustomVar::selectedBahan] : "Ikan";
    const std::string picture =
        std::string("gfx/SceneMasakParut/") + stem + "Parut" + std::to_string(k) + ".png";
    if (AssetCatalogue::has(picture)) return picture;
    log("No shreds drawn for %s; dropping the fish's", stem);
    return "gfx/SceneMasakParut/IkanParut" + std::to_string(k) + ".png";
}

Size SceneMasakParut::shredSize() {
    const Size picture = SpriteFrame::fromFile(shredPicture(1)).rect.size;
    return {picture.width / kShredShrink, picture.height / kShredShrink};
}

// ---------------------------------------------------------------- creation

void SceneMasakParut::initPhysics() {
    space.setSubSteps(PhysicsSpace::kDefaultSubSteps);
    space.setFrameInterval(Director::instance().getAnimationInterval());
    space.setGravity(kGravity);
    for (const Wall& w : kBowlWalls)
        if (PhysicsShape* wall = space.addStaticSegment(w.a, w.b, 0, kWallMaterial))
            walls.push_back(wall);
    // The walls have no thickness: keep every shred slower than half its
    // radius per sub-step, however the pile shoves it.
    const double radius = shredSize().height / 2.0;
    if (radius > 0) space.setSpeedLimit(radius / 2 / space.getSubStepSeconds());
    scheduleUpdate();
}

void SceneMasakParut::build() {
    isGrating = false;
    shredCooldown = false;
    remaining = 100;
    initPhysics();

    background = makeSprite("gfx/BG1.jpg", {320, 426}, "background");
    tableSprite = makeSprite("gfx/SceneMasakParut/Meja.png", {320, 67}, "tableSprite");
    graterSprite = makeSprite("gfx/SceneMasakParut/Parutan.png", {311, 460}, "graterSprite");
    bowlBack = makeSprite("gfx/SceneMasakParut/MangkokBelakang.png", {334, 114}, "bowlBack");
    bowlFront = makeSprite("gfx/SceneMasakParut/MangkokDepan.png", {332, 87}, "bowlFront");
    hintSprite = makeSprite("gfx/SceneMasakParut/PetunjukPerintah.png", {342, 506}, "hintSprite");
    hintSprite->setVisible(false);
    foodBar = ProgressTimer::create(Sprite::create(kFoodHolder));
    foodBar->setName("foodBar");
    foodBar->setPosition(425, kFoodY);
    foodBar->setType(ProgressTimer::Type::Bar);
    foodBar->setMidpoint({1, 1});
    foodBar->setBarChangeRate({1, 0});
    foodBar->setPercentage(remaining);

    for (Sprite* s : {background, tableSprite, graterSprite, bowlBack}) addChild(s);
    // The shreds come between the two halves of the bowl, at z-order 1.
    addChild(bowlFront, 2);
    addChild(hintSprite, 5);
    addChild(foodBar, 2);
    buildButtons();
}

// ---------------------------------------------------------------- opening

void SceneMasakParut::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    showFirstPlayHint(hintSprite);
    afterOpening();
}

void SceneMasakParut::afterOpening() {
    isFrozen = false;
    if (!hasFood()) {
        isFrozen = true;
        foodBar->setVisible(false);
        return;
    }
    const bool fromFreezer = CustomVar::isFreeze;
    foodBar->setSprite(Sprite::create(
        foodPictureOrFirst(fromFreezer ? "SceneTuangFreezer" : "BahanMasak", foodNumber())));
    if (fromFreezer) foodBar->setScale(kFrozenFoodScale);
    foodBar->setType(ProgressTimer::Type::Bar);
    foodBar->setMidpoint({1, 1});
    foodBar->setBarChangeRate({1, 0});
    foodBar->setPercentage(remaining);
    // The left edge at x 300.
    const float width = foodBar->getContentSize().width * foodBar->getScaleX();
    foodBar->setPosition(kFoodLeft + width / 2, kFoodY);

    // A rubbing gesture: down, and up again out of sight.
    hintSprite->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(1, kHintRub), Hide::create(),
                                                MoveBy::create(0.1f, -kHintRub), Show::create()})));
}

// ---------------------------------------------------------------- rubbing

bool SceneMasakParut::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 point = touchPoint(touch);
    if (!foodBar->getBoundingBox().containsPoint(point) ||
        foodBar->getNumberOfRunningActions() > 0 || foodBar->getTag() == kFinishedTag)
        return true;
    isGrating = true;
    touchStart = point;
    grabOffset = point - foodBar->getPosition();
    hintSprite->stopAllActions();
    hintSprite->setVisible(false);
    // Right away, before any grating.
    slideNextButtonIn(0);
    return true;
}

void SceneMasakParut::onTouchMoved(Touch* touch) {
    if (!isGrating) return;
    const Vec2 point = touchPoint(touch);
    if (point.y <= kBandLow || point.y >= kBandHigh) return;

    CustomVar::isChop = true;
    // The food follows the finger up and down, never sideways.
    foodBar->setPositionY(point.y - grabOffset.y);
    wearDown();
    startLoop("sfx/parut1");
    if (!shredCooldown) {
        shredCooldown = true;
        addNewSpriteAtPosition();
        runAction(Sequence::create(
            {DelayTime::create(kShredInterval), CallFunc::create([this] { bNewSpriteReset(); })}));
    }
    if (remaining < kGoneBelow) {
        isGrating = false;
        stopLoop();
        foodBar->setVisible(false);
        foodBar->setTag(kFinishedTag);
    }
}

void SceneMasakParut::onTouchEnded(Touch*) {
    stopLoop();
    if (!isGrating) return;
    isGrating = false;
    CustomVar::isChop = true;
}

void SceneMasakParut::wearDown() {
    remaining -= kWearPerMove;
    foodBar->setPercentage(remaining);
    // The shown part keeps the picture's right edge: moving the bar left by
    // what was worn keeps its left edge in place while its right edge recedes.
    const float width = foodBar->getContentSize().width;
    foodBar->setPositionX(foodBar->getPositionX() -
                          width * (kWearPerMove / 100) * foodBar->getScaleX());
}

void SceneMasakParut::addNewSpriteAtPosition() {
    const Size s = shredSize();
    PhysicsBody* body = space.addBody(
        kShredMass, PhysicsSpace::momentForBox(kShredMass, {s.width / 2, s.height / 2}),
        foodBar->getPosition());
    body->addCircleShape(s.height / 2, kShredMaterial);

    const int k = GlobalVar::getRandom(1, 2) + (CustomVar::isFried ? 2 : 0);
    PhysicsSprite* shred = PhysicsSprite::create(shredPicture(k));
    shred->setName("shred");
    addChild(shred, 1);
    shred->setBody(body);
    shred->setPosition(kShredX + GlobalVar::getRandom(-kShredSpreadX, kShredSpreadX),
                       kShredY + GlobalVar::getRandom(-kShredSpreadY, kShredSpreadY));
}

void SceneMasakParut::update(float) {
    space.stepFrame();
}

// ---------------------------------------------------------------- closing

void SceneMasakParut::writeCookFlags() {
    if (!hasFood()) return;
    CustomVar::isFreeze = false;
    CustomVar::isChopFried = false;
}

void SceneMasakParut::afterPushed() {
    // Leaving stopped the layer's actions, the shred pause among them: start
    // afresh when the selection pops back.
    shredCooldown = false;
    isGrating = false;
}
