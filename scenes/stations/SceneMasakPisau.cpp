#include "scenes/stations/SceneMasakPisau.h"

#include <cmath>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "core/VisibleRect.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Menu.h"
#include "engine/node/MotionStreak.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "engine/render/Texture.h"
#include "scenes/SceneRegistry.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/PanEffects.h"
#include "scenes/widgets/DragHelper.h"

using namespace engine;

SCENE_REGISTER(SceneMasakPisau);

const std::array<StationBase::Destination, 9> SceneMasakPisau::kDestinations = {{
    {kToMenu, "SceneMenu", Leave::Replace, true},
    {kToFreshKnife, "SceneMasakPisau", Leave::Replace, false},
    {kToAlat, "ScenePilihAlat", Leave::Push, false},
    {kToBahan, "ScenePilihBahan", Leave::Push, false},
    {kToBlenderServing, "SceneTuangBlender", Leave::Replace, false},
    {kToFeeding, "SceneMakan", Leave::Replace, false},
    {kToPot, "SceneMasakPanci", Leave::Replace, false},
    {kToWok, "SceneMasakWajan", Leave::Replace, false},
    {kToPetSelection, "ScenePilihKarakter", Leave::Replace, true},
}};

namespace {

float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The cut hint: a finger (its tip this far from the picture's middle) that
// swipes across the whole food, from and to these points beside the food.
constexpr const char* kCutHintPicture = "gfx/SceneMasakChopper/PetunjukPerintah.png";
const Vec2 kHintFingertip{-35, 50};
const Vec2 kCutHintFrom{-190, 40}, kCutHintTo{190, -30};

// Once parted, the pieces lie still on the board: their drift and spin fade
// with this time constant, and below these they stop.
constexpr float kSettleSeconds = 0.4f;
constexpr float kStillSpeed = 0.05f, kStillSpin = 1e-3f;

// The trail behind the finger.
constexpr int kStreakTag = 1;
constexpr const char* kStreakPicture = "gfx/SceneMasakPisau/PetunjukPerintah2.png";

// The board's picture of the food from what has been done to it: the folder
// and the number.
struct FoodLook {
    const char* folder;
    int number;
};
FoodLook foodLook() {
    const bool frozen = CustomVar::isFreeze;
    if (CustomVar::isChopFried)
        return frozen ? FoodLook{"SceneTuangFreezer", 5} : FoodLook{"BahanMasak", 4};
    const bool fried = CustomVar::isFried;
    if (!CustomVar::isChop) return {frozen ? "SceneTuangFreezer" : "BahanMasak", fried ? 2 : 1};
    if (!frozen) return {"BahanMasak", fried ? 2 : 3};
    return {"SceneTuangFreezer", fried ? 4 : 3};
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Scene* SceneMasakPisau::scene() {
    Scene* scene = Scene::createWithPhysics();
    auto* layer = new SceneMasakPisau();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

// ---------------------------------------------------------------- creation

void SceneMasakPisau::build() {
    mode = kSlicing;
    CustomVar::pilihanAlat = 0;
    blenderOn = pieceDragging = friedAtOpening = wokDone = false;
    selectedPiece = -1;
    frameCounter = 0;
    for (int i = 0; i < kOilBubbleCount; ++i) oilScale[i] = pan::kOilBubbles[i].scale;

    // The stages a chosen tool brings ask for their pictures when it is
    // chosen (knife_follow_up::preparePictures): the cut holds none of them.
    auto hidden = [this](const char* picture, Vec2 at, const char* name, int z) {
        TextureCache::ReadinessScope later(Readiness::AskedLater);
        Sprite* s = makeSprite(picture, at, name);
        s->setVisible(false);
        addChild(s, z);
        return s;
    };
    background = makeSprite("gfx/BG6.jpg", {320, 426 + J()}, "background");
    addChild(background);
    wokSprite = hidden("gfx/SceneMasakWajan/Wajan.png", {325, 290 + J()}, "wokSprite", 0);
    for (int i = 0; i < kOilBubbleCount; ++i) {
        oilBubbles[i] = Sprite::createWithFrame(SpriteFrame{});
        oilBubbles[i]->setName("oilBubble" + std::to_string(i));
        oilBubbles[i]->setPosition(pan::kOilBubbles[i].at + Vec2{0, J()});
        oilBubbles[i]->setScale(0);
        addChild(oilBubbles[i]);
    }
    potSprite = hidden("gfx/SceneMasakPanci/Panci.png", {319, 388 + J()}, "potSprite", 0);
    tableSprite = hidden("gfx/SceneMasakBlender/Meja.png", {320, 73 + J()}, "tableSprite", 0);
    bowlSprite = makeSprite("gfx/Wadah" + std::to_string(CustomVar::jenisPet + 1) + ".png",
                            {-219, 179 + J()}, "bowlSprite");
    addChild(bowlSprite);
    bowlFront = makeSprite("gfx/Wadah" + std::to_string(CustomVar::jenisPet + 1) + "Depan.png",
                           bowlSprite->getPosition(), "bowlFront");
    addChild(bowlFront, 2);
    bladeSprite = hidden("gfx/SceneMasakBlender/Sendok1.png", {320, 577 + J()}, "bladeSprite", 0);
    foodSprite = PhysicsWorldSprite::createWithFrame(SpriteFrame{});
    foodSprite->setName("foodSprite");
    foodSprite->setPosition(320, 426 + J());
    addChild(foodSprite);
    foodOrigin = foodSprite->getPosition();

    // The blended food shows only inside the jar's shape.
    {
        TextureCache::ReadinessScope later(Readiness::AskedLater);
        Node* stencil = Node::create();
        stencil->addChild(makeSprite("gfx/SceneMasakBlender/Susu1.png", {320, 485 + J()}));
        contentClipper = ClippingNode::create(stencil);
        contentClipper->setAlphaThreshold(0.05f);
        contentClipper->setName("contentClipper");
        addChild(contentClipper, 2);
        const float contentX[kContentCount] = {-80, 320, 720};
        for (int i = 0; i < kContentCount; ++i) {
            contentSprites[i] =
                makeSprite("gfx/SceneMasakBlender/Udang3.png", {contentX[i], 235 + J()},
                           "contentSprite" + std::to_string(i));
            contentSprites[i]->setVisible(false);
            contentClipper->addChild(contentSprites[i]);
        }
    }
    jarSprite = hidden("gfx/SceneMasakBlender/BlenderKaca.png", {320, 366 + J()}, "jarSprite", 2);
    lidSprite = hidden("gfx/SceneMasakBlender/BlenderTutup.png", {320, 664 + J()}, "lidSprite", 2);
    powerSprite = hidden("gfx/ButtonPower1.png", {320, 237 + J()}, "powerSprite", 2);
    waterSprite = hidden("gfx/SceneMasakPanci/Air.png", {320, 387 + J()}, "waterSprite", 5);
    hintSprite =
        hidden("gfx/SceneMasakChopper/PetunjukPerintah.png", {320, 426 + J()}, "hintSprite", 5);

    buildButtons();
    buttonBack = makeButton("gfx/ButtonBack", {51, 801 + 2 * J()}, "buttonBack",
                            [this] { ButtonBackCallback(); });
    buttonBack->setVisible(false);
    menu->addChild(buttonBack);
}

// ---------------------------------------------------------------- opening

void SceneMasakPisau::playOpening() {
    isFrozen = true;
    growButtons(0.4f);
    powerSprite->setTag(kPowerLocked);
    buttonNext->setPosition(589 + kNextAway, 802 + 2 * J());
    partikelAir();
    friedAtOpening = CustomVar::isFried;
    if (hasFood() && mode <= kToBowl) {
        mode = kSlicing;
        const FoodLook look = foodLook();
        foodSprite->setTexture(foodPicture(look.folder, look.number));
        pieceRule = PieceRule::forFood(foodSprite->getContentSize());
        PhysicsWorldBody* body =
            PhysicsWorldBody::createBox(foodSprite->getContentSize(), {0.1f, 0.5f, 0.5f});
        if (body) {
            body->setDynamic(false);
            body->setTag(0);
            foodSprite->setPhysicsBody(body);
        }
        pieces.emplace_back(foodSprite);
    }
    // A whole food shows how to cut it; an empty board points to the
    // ingredient button.
    if (!showCutHint() && showFirstPlayHint(hintSprite)) hintSprite->setVisible(true);
    // The edges of the screen as it shows, whatever its height, keep the
    // pieces on it.
    const Rect screen = VisibleRect::getVisibleRect();
    auto* bounds = PhysicsWorldNode::create();
    bounds->setName("screenBounds");
    bounds->setPhysicsBody(PhysicsWorldBody::createEdgeBox(screen.size, {1, 0.1f, 0.1f}, 1));
    bounds->setPosition(screen.origin + Vec2{screen.size.width / 2, screen.size.height / 2});
    addChild(bounds);
    scheduleUpdate();
    afterOpening();
}

bool SceneMasakPisau::showCutHint() {
    if (pieces.empty()) return false;
    // The finger traces a swipe across the food, from off it to off it.
    const Vec2 from = foodOrigin + kCutHintFrom - kHintFingertip;
    hintSprite->setTexture(kCutHintPicture);
    hintSprite->setRotation(0);
    hintSprite->setPosition(from);
    hintSprite->runAction(RepeatForever::create(Sequence::create(
        {Place::create(from), Show::create(), MoveBy::create(0.9f, kCutHintTo - kCutHintFrom),
         DelayTime::create(0.3f), Hide::create(), DelayTime::create(0.5f)})));
    cutHintShown_ = true;
    return true;
}

void SceneMasakPisau::hideCutHint() {
    if (!cutHintShown_) return;
    cutHintShown_ = false;
    hintSprite->stopAllActions();
    hintSprite->setVisible(false);
}

void SceneMasakPisau::afterOpening() {
    isFrozen = false;
}

void SceneMasakPisau::partikelAir() {
    // The pot station's boiling bubbles, silent until the pot stage.
    bubbleEmitter = pan::makeBoilingBubbles(potSprite->getPosition());
    bubbleEmitter->setEmissionRate(0);
    addChild(bubbleEmitter, 0);
}

void SceneMasakPisau::sJatuh() {
    KivoAudio::playEffect("sfx/jatuh");
}

void SceneMasakPisau::sJatuh2() {
    KivoAudio::playEffect("sfx/klek");
}

// ---------------------------------------------------------------- the cut

void SceneMasakPisau::resetMotionStreak() {
    if (Node* old = getChildByTag(kStreakTag)) old->removeFromParent();
    auto* streak = MotionStreak::create(0.5f, 1, 15, {255, 255, 255}, kStreakPicture);
    streak->setName("cutTrail");
    addChild(streak, 5, kStreakTag);
}

void SceneMasakPisau::addMotionStreakPoint(Vec2 point) {
    if (Node* streak = getChildByTag(kStreakTag)) streak->setPosition(point);
}

bool SceneMasakPisau::touchSlicing(Vec2 p) {
    resetMotionStreak();
    addMotionStreakPoint(p);
    // A cut must start off the food.
    for (PhysicsWorldSprite* piece : visiblePieces())
        if (piece->getBoundingBox().containsPoint(p)) return false;
    return true;
}

void SceneMasakPisau::endSlicing(Touch* touch) {
    addMotionStreakPoint(touchPoint(touch));
    KivoAudio::playEffect("sfx/pisau");
    auto* scene = dynamic_cast<Scene*>(getParent());
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) return;
    world->rayCast(touch->startLocation, touch->location,
                   [this](PhysicsWorld& w, const PhysicsRayCastInfo& info, void* data) {
                       return slice(w, info, data);
                   });
}

bool SceneMasakPisau::slice(PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
    PhysicsWorldShape* shape = info.shape;
    PhysicsWorldBody* body = shape ? shape->getBody() : nullptr;
    if (!body || body->getTag() != 0 || !shape->isPolygon()) return true;
    if (shape->containsPoint(info.start) || shape->containsPoint(info.end)) return true;
    const Vec2 d = info.end - info.start;
    const float length = std::hypot(d.x, d.y);
    if (!(length > 0)) return true;
    auto* source = dynamic_cast<PhysicsWorldSprite*>(body->getNode());
    if (!source) return true;
    const Vec2 n{-d.y / length, d.x / length};
    const float c = dot(n, info.start);
    // Too small to cut, or the cut would shave a sliver off: it stays whole.
    if (!pieceRule.holds(cutSide(shape, n, c)) || !pieceRule.holds(cutSide(shape, n * -1, -c)))
        return true;

    sliceSource = source;
    sliceSource->setVisible(false);
    clipPoly(shape, n, c);
    clipPoly(shape, n * -1, -c);
    body->removeFromWorld();
    sliceSource = nullptr;

    CustomVar::isSliced = true;
    hideCutHint();
    if (buttonNext->getTag() != kNextAfterCut) {
        buttonNext->setTag(kNextAfterCut);
        buttonNext->runAction(MoveBy::create(0.5f, {-kNextAway, 0}));
        pulseNextButton();
    }
    return true;
}

std::vector<Vec2> SceneMasakPisau::cutSide(PhysicsWorldShape* shape, Vec2 n, float c) const {
    PhysicsWorldBody* body = shape->getBody();
    std::vector<Vec2> corners;
    corners.reserve(shape->getPoints().size());
    for (Vec2 p : shape->getPoints()) corners.push_back(body->localToWorld(p));
    return tidyOutline(clipHalfPlane(corners, n, c));
}

void SceneMasakPisau::clipPoly(PhysicsWorldShape* shape, Vec2 n, float c) {
    PhysicsWorldBody* body = shape->getBody();
    std::vector<Vec2> half = cutSide(shape, n, c);
    if (half.size() < 3) return;
    // Relative to the picture's centre, in the source's own (turned) frame.
    for (Vec2& p : half) p = body->worldToLocal(p);

    const Vec2 drift{static_cast<float>(GlobalVar::getRandom(-2, 2)),
                     static_cast<float>(GlobalVar::getRandom(-2, 2))};
    KnifePiece made = KnifePiece::build(sliceSource->getSpriteFrame(), sliceSource->getPosition(),
                                        sliceSource->getRotation(), half, drift);
    if (!made.sprite) return;
    made.sprite->runAction(MoveBy::create(0.2f, n * -5));
    addChild(made.clipper, 1);
    pieces.emplace_back(made.sprite);
}

void SceneMasakPisau::pulseNextButton() {
    buttonNext->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1)})));
}

std::vector<PhysicsWorldSprite*> SceneMasakPisau::visiblePieces() const {
    std::vector<PhysicsWorldSprite*> shown;
    for (const auto& piece : pieces)
        if (piece->isVisible()) shown.push_back(piece.get());
    return shown;
}

// ---------------------------------------------------------------- touches

bool SceneMasakPisau::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    const Vec2 p = touchPoint(touch);
    touchStart_ = p;
    switch (mode) {
        case kSlicing:
            return touchSlicing(p);
        case kToBowl: {
            DragHelper drag{this, isFrozen};
            for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
                PhysicsWorldSprite* piece = pieces[static_cast<size_t>(i)].get();
                if (!piece->isVisible() || !drag.hits(piece, p)) continue;
                selectedPiece = i;
                dragStart = p;
                dragOffset = p - piece->getPosition();
                hintSprite->stopAllActions();
                hintSprite->setVisible(false);
                break;
            }
            return true;
        }
        case kBlender:
            if (powerSprite->getTag() != kPowerLocked &&
                powerSprite->getBoundingBox().containsPoint(p))
                switchBlenderOn();
            return true;
        case kPot:
        case kWok: {
            for (size_t i = 0; i < pieces.size(); ++i) {
                PhysicsWorldSprite* piece = pieces[i].get();
                if (!piece->isVisible() || !piece->getBoundingBox().containsPoint(p)) continue;
                pieceDragging = true;
                selectedPiece = static_cast<int>(i);
                grabOffset = p - piece->getPosition();
                break;
            }
            return true;
        }
        default:
            return true;
    }
}

void SceneMasakPisau::onTouchMoved(Touch* touch) {
    const Vec2 p = touchPoint(touch);
    if (selectedPiece < 0 || selectedPiece >= static_cast<int>(pieces.size())) return;
    PhysicsWorldSprite* piece = pieces[static_cast<size_t>(selectedPiece)].get();
    if (mode == kToBowl) {
        piece->setPosition(p - dragOffset);
    } else if ((mode == kPot || mode == kWok) && pieceDragging) {
        // The farther the finger has gone from where it went down, the faster
        // the piece flies; the walls keep it in the vessel.
        if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setVelocity(p - touchStart_);
    }
}

void SceneMasakPisau::onTouchEnded(Touch* touch) {
    switch (mode) {
        case kSlicing:
            endSlicing(touch);
            break;
        case kToBowl:
            if (selectedPiece >= 0 && selectedPiece < static_cast<int>(pieces.size())) {
                PhysicsWorldSprite* piece = pieces[static_cast<size_t>(selectedPiece)].get();
                selectedPiece = -1;
                if (piece->getBoundingBox().intersectsRect(bowlSprite->getBoundingBox()))
                    dropIntoBowl(piece);
                else
                    piece->setPosition(dragStart - dragOffset);
            }
            break;
        case kBlender:
            if (blenderOn) switchBlenderOff();
            break;
        case kPot:
        case kWok:
            pieceDragging = false;
            selectedPiece = -1;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- every frame

void SceneMasakPisau::update(float dt) {
    if (mode == kSlicing) {
        // The cut originals leave the scene.
        for (size_t i = 0; i < pieces.size();) {
            PhysicsWorldSprite* piece = pieces[i].get();
            if (piece->isVisible()) {
                ++i;
                continue;
            }
            Node* holder = piece->getParent();
            if (holder && holder != this && holder->getParent() == this)
                holder->removeFromParent();
            else
                piece->removeFromParent();
            if (piece == foodSprite) foodSprite = nullptr;
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
        }
        settlePieces(dt);
    }
    if (blenderOn && CustomVar::selectedBahan != 7) blenderFrame();
}

void SceneMasakPisau::settlePieces(float dt) {
    const float keep = std::exp(-dt / kSettleSeconds);
    for (const auto& held : pieces) {
        PhysicsWorldBody* body = held->getPhysicsBody();
        if (!body || !body->isInSimulation() || !body->isDynamic()) continue;
        Vec2 v = body->getVelocity() * keep;
        if (std::hypot(v.x, v.y) < kStillSpeed) v = {0, 0};
        float spin = body->getAngularVelocity() * keep;
        if (std::fabs(spin) < kStillSpin) spin = 0;
        body->setVelocity(v);
        body->setAngularVelocity(spin);
    }
}

// ---------------------------------------------------------------- buttons

void SceneMasakPisau::ButtonHomeCallback() {
    pressButton(kToMenu, false);
}

void SceneMasakPisau::ButtonBahanCallback() {
    if (isFrozen) return;
    CustomVar::isSliced = false;
    pressButton(kToBahan, false);
}

void SceneMasakPisau::ButtonAlatCallback() {
    if (isFrozen) return;
    if (!CustomVar::isSliced) {
        pressButton(kToAlat, false);
        return;
    }
    // The follow-up tool: the selection pops back to this scene, which
    // polls for the choice.
    stopLoop();
    if (pushOver("ScenePilihAlat")) schedule([this](float dt) { refresh(dt); }, 0.05f, "refresh");
    KivoAudio::playEffect("sfx/touch");
}

// ---------------------------------------------------------------- closing

void SceneMasakPisau::playClosing() {
    // No tool index here (only the ingredient button names the knife); the
    // loop goes with every effect in afterClosing, and comes back when a
    // selection pushed over a stage pops. Whichever way the knife is left,
    // no pieces wait on its board for a follow-up any more.
    isFrozen = true;
    CustomVar::isSliced = false;
    afterClosing();
}

void SceneMasakPisau::afterClosing() {
    if (nextScene == kToBahan) CustomVar::selectedAlat = 3;
    StationBase::afterClosing();
}

void SceneMasakPisau::afterPushed() {
    for (const auto& piece : pieces)
        if (!piece->isVisible())
            if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setEnabled(false);
}
