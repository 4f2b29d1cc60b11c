#include "scenes/stations/SceneMasakGilingan.h"

#include <array>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Menu.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMasakGilingan);

const std::array<Vec2, SceneMasakGilingan::kPieceCount> SceneMasakGilingan::kPieceBase = {{
    {305, 190},
    {343, 190},
    {286, 221},
    {324, 221},
    {362, 220},
    {267, 251},
    {305, 252},
    {343, 251},
    {380, 251},
    {286, 283},
    {325, 283},
    {362, 283},
    {306, 311},
    {343, 312},
}};

namespace {

constexpr const char* kTurnKey = "updateGilingan";
constexpr const char* kSawing = "sfx/gergaji2";
// The bits' window lies this far below where each counts as landed, and is
// a little taller than a bit.
constexpr float kWindowBelow = -30;
constexpr float kWindowStretch = 1.25f;
constexpr float kStencilAlpha = 0.05f;
// The mound starts this far down and rises by one share per landed bit.
constexpr float kPileSunk = 140;
constexpr float kPilePerBit = 10;
constexpr float kPileScale = 0.75f;
// The heaps of crumbs that make the mound, in shares of the pile's picture
// from its lower left, and their sizes: two side by side under a higher one
// fill the bowl from below its front rim and rise well over it once every
// bit has landed.
struct MoundHeap {
    float x, y, scale;
};
constexpr std::array<MoundHeap, 3> kMound = {{
    {0.36f, 0.72f, 1.3f},
    {0.64f, 0.72f, 1.3f},
    {0.5f, 0.84f, 1.35f},
}};
constexpr float kBitStep = -25;
constexpr float kBitStepSeconds = 0.5f;
constexpr float kFrozenScale = 1.75f;
// A bit that has landed.
constexpr int kLandedTag = 100;
// The mound's final place, and the tag of its rise.
constexpr Vec2 kPilePlace{320, 160};
constexpr int kPileRiseTag = 1;

// The picture number of the minced food: 2 chopped and fried, else 0 or 1
// by isFried.
int mincedNumber() {
    if (CustomVar::isChopFried) return 2;
    return CustomVar::isFried ? 1 : 0;
}

std::string picture(const char* folder, int number) {
    return std::string("gfx/") + folder + "/" + CustomVar::gfxBahan[CustomVar::selectedBahan] +
           std::to_string(number) + ".png";
}

// `wanted` when it was drawn, else `fallback`, saying so.
std::string drawnOr(const std::string& wanted, const std::string& fallback) {
    if (AssetCatalogue::has(wanted)) return wanted;
    log("No %s; showing %s", wanted.c_str(), fallback.c_str());
    return fallback;
}

}  // namespace

int SceneMasakGilingan::handleLift(int frame) {
    switch (frame) {
        case 3:
        case 5:
            return 25;
        case 4:
            return 30;
        case 7:
        case 9:
            return -25;
        case 8:
            return -30;
        default:  // 2 and 6
            return 0;
    }
}

std::string SceneMasakGilingan::hopperPicture() {
    const int k = mincedNumber();
    const std::string whole = picture("BahanMasak", k + 3);
    if (CustomVar::isFreeze) return drawnOr(picture("SceneTuangFreezer", k + 1), whole);
    if (CustomVar::isChop) return whole;
    return drawnOr(picture("SceneMasakGilingan", k + 3), whole);
}

std::string SceneMasakGilingan::pilePicture() {
    return picture("BahanMasak", mincedNumber() + 3);
}

std::string SceneMasakGilingan::piecePicture() {
    return picture("SceneMasakGilingan", CustomVar::isFried ? 2 : 1);
}

std::string SceneMasakGilingan::moundPicture() {
    return std::string("gfx/SceneMasakChopper/") + CustomVar::gfxBahan[CustomVar::selectedBahan] +
           (mincedNumber() > 0 ? "2" : "1") + "E.png";
}

void SceneMasakGilingan::dressMound(Sprite* pile, const std::string& name) {
    if (!AssetCatalogue::has(moundPicture())) return;  // the chunks stay
    pile->setOpacity(0);                               // its children keep their own opacity
    const Size box = pile->getContentSize();
    for (size_t i = 0; i < kMound.size(); ++i) {
        Sprite* heap =
            makeSprite(moundPicture(), {box.width * kMound[i].x, box.height * kMound[i].y},
                       name + std::to_string(i));
        heap->setScale(kMound[i].scale);
        pile->addChild(heap);
    }
}

// ---------------------------------------------------------------- creation

void SceneMasakGilingan::build() {
    isTurning = false;
    handleFrame = 1;

    background = makeSprite("gfx/BG1.jpg", {320, 426}, "background");
    tableSprite = makeSprite("gfx/SceneMasakGilingan/Meja.png", {320, 79}, "tableSprite");
    hintSprite =
        makeSprite("gfx/SceneMasakGilingan/PetunjukPerintah.png", {573, 488}, "hintSprite");
    hintSprite->setFlippedY(true);
    foodTimer = ProgressTimer::create(Sprite::create("gfx/SceneMasakGilingan/Ikan3.png"));
    foodTimer->setName("foodTimer");
    foodTimer->setPosition(325, 730);
    // Cut away from the bottom up as the percentage falls.
    foodTimer->setType(ProgressTimer::Type::Bar);
    foodTimer->setBarChangeRate({0, 1});
    foodTimer->setMidpoint({1, 1});
    foodTimer->setPercentage(100);
    handleSprite = makeSprite("gfx/SceneMasakGilingan/Gilingan2.png", {469, 400}, "handleSprite");
    grinderBody = makeSprite("gfx/SceneMasakGilingan/Gilingan1.png", {325, 422}, "grinderBody");
    bowlBack = makeSprite("gfx/SceneMasakGilingan/MangkokBelakang.png", {323, 148}, "bowlBack");
    addChild(background);
    addChild(tableSprite);
    addChild(hintSprite, 5);
    addChild(foodTimer);
    addChild(handleSprite);
    addChild(grinderBody);
    addChild(bowlBack);

    // The mound shows only inside its final outline (given at opening).
    pileStencil = Node::create();
    pileStencil->setName("pileStencil");
    pileClipper = ClippingNode::create(pileStencil);
    pileClipper->setName("pileClipper");
    pileClipper->setAlphaThreshold(kStencilAlpha);
    mincePile = makeSprite("gfx/BahanMasak/Ikan3.png", kPilePlace, "mincePile");
    mincePile->setScale(kPileScale);
    pileClipper->addChild(mincePile);
    addChild(pileClipper);

    const std::string bit = "gfx/SceneMasakGilingan/Ikan1.png";
    mincePieces[0] = Sprite::create(bit);
    pieceHeight = mincePieces[0]->getContentSize().height;
    for (int i = 0; i < kPieceCount; ++i) {
        const std::string n = std::to_string(i);
        pieceTargets[i] = kPieceBase[i] + Vec2{0, (225 - pieceHeight) * 0.5f};
        if (!mincePieces[i]) mincePieces[i] = Sprite::create(bit);
        mincePieces[i]->setName("mincePiece" + n);
        mincePieces[i]->setPosition(pieceTargets[i]);
        // A bit is seen only while it passes its window.
        pieceStencils[i] =
            makeSprite(bit, pieceTargets[i] + Vec2{0, kWindowBelow}, "pieceStencil" + n);
        pieceStencils[i]->setScaleY(kWindowStretch);
        pieceClippers[i] = ClippingNode::create(pieceStencils[i]);
        pieceClippers[i]->setName("pieceClipper" + n);
        pieceClippers[i]->setAlphaThreshold(kStencilAlpha);
        pieceClippers[i]->addChild(mincePieces[i]);
        addChild(pieceClippers[i]);
    }
    bowlFront = makeSprite("gfx/SceneMasakGilingan/MangkokDepan.png", {320, 121}, "bowlFront");
    addChild(bowlFront);
    buildButtons();
}

// ---------------------------------------------------------------- opening

void SceneMasakGilingan::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    handleHome = handleSprite->getPosition();
    // Each bit waits somewhere above its window.
    for (Sprite* bit : mincePieces) {
        const int r1 = GlobalVar::getRandom(50, 150);
        const int r2 = GlobalVar::getRandom(0, 50);
        bit->setPositionY(bit->getPositionY() + pieceHeight + r1 - r2);
    }
    mincePile->setPositionY(mincePile->getPositionY() - kPileSunk);
    // The first-play hint over the ingredient button stands upright.
    if (showFirstPlayHint(hintSprite)) hintSprite->setFlippedY(false);
    afterOpening();
}

void SceneMasakGilingan::afterOpening() {
    isFrozen = false;
    bool loaded = hasFood();
    if (loaded && !AssetCatalogue::has(piecePicture())) {
        log("%s cannot be minced (no %s); the grinder stays empty",
            CustomVar::gfxBahan[CustomVar::selectedBahan], piecePicture().c_str());
        loaded = false;
    }
    if (!loaded) {
        foodTimer->setVisible(false);
        mincePile->setVisible(false);
        for (Sprite* bit : mincePieces) bit->setVisible(false);
        buttonNext->setVisible(false);
        hintSprite->setVisible(false);
        return;
    }

    foodTimer->setSprite(Sprite::create(hopperPicture()));
    foodTimer->setPercentage(100);
    const float c = foodTimer->getContentSize().height;
    foodTimer->setPosition(325, kMouthY + c * foodTimer->getScaleY() * 0.5f);
    if (CustomVar::isFreeze) foodTimer->setScale(kFrozenScale);

    for (Sprite* bit : mincePieces) bit->setTexture(piecePicture());
    mincePile->setTexture(pilePicture());
    Sprite* outline =
        makeSprite(pilePicture(), mincePile->getPosition() + Vec2{0, kPileSunk}, "pileOutline");
    outline->setScale(mincePile->getScale());
    pileStencil->addChild(outline);
    dressMound(mincePile, "minceMound");
    dressMound(outline, "minceMoundOutline");

    buttonNext->setVisible(true);
    hintSprite->runAction(RepeatForever::create(Blink::create(1, 1)));
}

// ---------------------------------------------------------------- turning

bool SceneMasakGilingan::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    // No food is needed to turn.
    if (!isTurning && handleSprite->getBoundingBox().containsPoint(touchPoint(touch)) &&
        handleSprite->getNumberOfRunningActions() == 0) {
        schedule([this](float dt) { updateGilingan(dt); }, kStepSeconds, kTurnKey);
        startLoop(kSawing);
        isTurning = true;
        hintSprite->stopAllActions();
        hintSprite->setVisible(false);
    }
    return true;
}

void SceneMasakGilingan::onTouchEnded(Touch*) {
    if (isTurning) stopTurning();
}

void SceneMasakGilingan::stopTurning() {
    unschedule(kTurnKey);
    isTurning = false;
    CustomVar::isChop = true;
    CustomVar::isFreeze = false;
    CustomVar::isChopFried = false;
    stopLoop();
}

void SceneMasakGilingan::updateGilingan(float) {
    if (++handleFrame > 9) {
        // A full turn: the first one brings the next button in a second later.
        handleFrame = 2;
        slideNextButtonIn(1);
    }
    handleSprite->setTexture("gfx/SceneMasakGilingan/Gilingan" + std::to_string(handleFrame) +
                             ".png");
    handleSprite->setPosition(handleHome + Vec2{0, static_cast<float>(handleLift(handleFrame))});
    updatePosisiBahan();
    updatePosisiHasil();
}

void SceneMasakGilingan::updatePosisiBahan() {
    // Sinks while the part below the mouth is cut away.
    foodTimer->setPositionY(foodTimer->getPositionY() - kSinkPerStep);
    const float c = foodTimer->getContentSize().height;
    if (c > 0) foodTimer->setPercentage(foodTimer->getPercentage() - kSinkPerStep / c * 100);
}

void SceneMasakGilingan::updatePosisiHasil() {
    for (int i = 0; i < kPieceCount; ++i) {
        Sprite* bit = mincePieces[i];
        if (bit->getNumberOfRunningActions() > 0) continue;
        // The bits move only downwards, so below means a lower y.
        if (bit->getPositionY() < pieceTargets[i].y && bit->getTag() != kLandedTag) {
            bit->setTag(kLandedTag);
            bit->setVisible(false);
            raisePile();
        } else {
            bit->runAction(MoveBy::create(kBitStepSeconds, {0, kBitStep}));
        }
    }
}

void SceneMasakGilingan::raisePile() {
    // Moves do not add up when they overlap, so each landed bit sends the
    // mound on to the height of all bits landed so far.
    int landed = 0;
    for (const Sprite* bit : mincePieces) landed += bit->getTag() == kLandedTag;
    mincePile->stopActionByTag(kPileRiseTag);
    Action* rise = MoveTo::create(kBitStepSeconds,
                                  {kPilePlace.x, kPilePlace.y - kPileSunk + kPilePerBit * landed});
    rise->setTag(kPileRiseTag);
    mincePile->runAction(rise);
}

// ---------------------------------------------------------------- closing

void SceneMasakGilingan::playClosing() {
    if (isTurning) stopTurning();
    StationBase::playClosing();
}
