// The knife station after the cut: the follow-up tool chosen in the tool
// selection, the blender, pot and wok stages cooked right on this scene, and
// the drag of the pieces into the pet's bowl.

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "core/VisibleRect.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/SceneMasakPanci.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;

const std::array<Vec2, SceneMasakPisau::kWokWallCount> SceneMasakPisau::kWokWalls = {{
    {347.9546f, 202.86658f},  {266.755f, 202.86658f},   {184.22438f, 233.4828f},
    {130.9781f, 278.7412f},   {88.38089f, 335.9797f},   {56.434505f, 399.8742f},
    {49.7785f, 478.41263f},   {65.75256f, 531.65717f},  {111.010956f, 618.18176f},
    {153.60728f, 660.7781f},  {214.8406f, 691.3943f},   {281.3972f, 711.3623f},
    {369.25278f, 712.6925f},  {458.4394f, 675.422f},    {518.3408f, 622.1757f},
    {558.2751f, 546.3011f},   {571.58624f, 487.73068f}, {572.9173f, 402.538f},
    {547.62604f, 321.33752f}, {470.41953f, 248.12497f},
}};

namespace {

float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The vessels' walls stand this far off the layout offset, in whole units.
float wallLift() {
    return static_cast<float>(CustomVar::jarakY - 88);
}

// A content picture further left than this is put back behind the others.
constexpr float kContentWrapX = 100;

Vec2 offScreenNext() {
    return {589 + StationBase::kNextAway, 802 + 2 * J()};
}

}  // namespace

// ---------------------------------------------------------------- choosing

void SceneMasakPisau::refresh(float) {
    // Only once this scene is in front again.
    if (!isRunning() || Director::instance().getRunningScene() != getParent()) return;
    switch (CustomVar::pilihanAlat) {
        case 7:
            startBlender();
            break;
        case 2:
            startPot();
            break;
        case 1:
            startWok();
            break;
        default:
            break;
    }
}

void SceneMasakPisau::resetAllItem() {
    unschedule("refresh");
    bubbleEmitter->setEmissionRate(0);
    for (Node* n : {static_cast<Node*>(tableSprite), static_cast<Node*>(jarSprite),
                    static_cast<Node*>(bladeSprite), static_cast<Node*>(lidSprite),
                    static_cast<Node*>(powerSprite), static_cast<Node*>(potSprite),
                    static_cast<Node*>(waterSprite), static_cast<Node*>(wokSprite)})
        n->setVisible(false);
    for (Sprite* s : contentSprites) s->setVisible(false);
    stopOilBubbles();
    removeWalls();
}

void SceneMasakPisau::stopOilBubbles() {
    for (Sprite* bubble : oilBubbles) {
        if (bubble->getNumberOfRunningActions() == 0) continue;
        bubble->stopAllActions();
        bubble->setVisible(false);
    }
}

void SceneMasakPisau::buildWalls(std::span<const Vec2> points, bool closed, float density,
                                 float restitution, float friction) {
    const size_t n = points.size();
    const size_t segments = closed ? n : n / 2;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = closed ? points[i] : points[2 * i];
        const Vec2 b = closed ? points[(i + 1) % n] : points[2 * i + 1];
        PhysicsWorldBody* body =
            PhysicsWorldBody::createEdgeSegment(a, b, {density, restitution, friction}, 1);
        if (!body) continue;
        auto* wall = PhysicsWorldNode::create();
        wall->setName("wall");
        wall->setPhysicsBody(body);
        addChild(wall);
        walls.push_back(wall);
    }
}

void SceneMasakPisau::removeWalls() {
    for (Node* wall : walls) wall->removeFromParent();
    walls.clear();
}

// ---------------------------------------------------------------- the blender

void SceneMasakPisau::startBlender() {
    resetAllItem();
    buttonNext->stopAllActions();
    buttonNext->setScale(1);
    buttonNext->setPosition(offScreenNext());
    mode = kBlender;
    powerSprite->setTag(kPowerReady);
    background->setTexture("gfx/BG1.jpg");

    for (Node* n : {static_cast<Node*>(tableSprite), static_cast<Node*>(jarSprite),
                    static_cast<Node*>(bladeSprite), static_cast<Node*>(lidSprite),
                    static_cast<Node*>(powerSprite)})
        n->setVisible(true);
    const std::string content = std::string("gfx/SceneMasakBlender/") +
                                CustomVar::gfxBahan[CustomVar::selectedBahan] +
                                std::to_string(3 + (wokDone ? 1 : 0)) + ".png";
    for (Sprite* s : contentSprites) {
        s->setTexture(content);
        s->setVisible(true);
    }
    lidSprite->setPositionY(lidSprite->getPositionY() + 800);
    bladeSprite->setPositionY(bladeSprite->getPositionY() + 800);

    // A jar with a funnel above it.
    const Vec2 L = VisibleRect::leftBottom(), R = VisibleRect::rightBottom();
    const std::array<Vec2, 10> jar = {{
        L + Vec2{0, J() + 300},
        R + Vec2{0, J() + 300},
        L + Vec2{150, J() + 300},
        L + Vec2{150, J() + 600},
        L + Vec2{500, J() + 300},
        L + Vec2{500, J() + 600},
        L + Vec2{0, J() + 960},
        L + Vec2{100, J() + 600},
        L + Vec2{640, J() + 960},
        L + Vec2{525, J() + 600},
    }};
    buildWalls(jar, false, 0.1f, 0.5f, 0.5f);

    for (const auto& held : pieces) {
        PhysicsWorldSprite* piece = held.get();
        PhysicsWorldBody* body = piece->getPhysicsBody();
        if (!piece->isVisible()) {
            if (body) body->removeFromWorld();
            continue;
        }
        piece->stopAllActions();
        piece->setPosition(bladeSprite->getPosition());
        if (body) {
            body->setEnabled(true);
            body->setGravityEnabled(true);
            body->setVelocity({0, -100});
            // Resting on the walls, passing through each other.
            body->setCategoryMask(2);
            body->setCollisionMask(1);
        }
        piece->runAction(Sequence::create(
            {Spawn::create({RotateBy::create(0.5f, 90), MoveBy::create(1, {0, -800})}),
             CallFunc::create([this] { sJatuh(); })}));
    }
    isFrozen = true;
    lidSprite->runAction(Sequence::create(
        {DelayTime::create(0.5f), MoveBy::create(1, {0, -800}), CallFunc::create([this] {
             sJatuh2();
             unfreeze();
         })}));
    bladeSprite->runAction(
        Sequence::create({DelayTime::create(0.5f), MoveBy::create(1, {0, -800})}));

    const int bahan = CustomVar::selectedBahan;
    const bool fried = CustomVar::isFried;
    effectName.clear();
    if (bahan == 0 || bahan == 1) effectName = fried ? "EfekBiruB" : "EfekBiruA";
    if (bahan == 2 || bahan == 5) effectName = fried ? "EfekMerahB" : "EfekMerahA";
    if (bahan == 4) effectName = fried ? "EfekCoklatB" : "EfekMerahA";
    if (bahan == 8) effectName = fried ? "EfekCoklatB" : "EfekCoklatA";
    scheduleUpdate();
}

void SceneMasakPisau::switchBlenderOn() {
    bladeSprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, 0.2f, 1), ScaleTo::create(0.4f, 1, 1)})));
    blenderOn = true;
    if (buttonNext->getTag() != kNextAfterBlender) {
        buttonNext->setTag(kNextAfterBlender);
        buttonNext->stopAllActions();
        buttonNext->setScale(1);
        buttonNext->setPosition(offScreenNext());
        buttonNext->runAction(MoveBy::create(0.5f, {-kNextAway, 0}));
        pulseNextButton();
    }
    powerSprite->setTexture("gfx/ButtonPower2.png");
    startLoop("sfx/mixer");
    CustomVar::isChop = true;
    CustomVar::isSliced = false;
    blendStep();
}

void SceneMasakPisau::switchBlenderOff() {
    powerSprite->setTexture("gfx/ButtonPower1.png");
    blenderOn = false;
    bladeSprite->stopAllActions();
    bladeSprite->setScale(1);
    stopLoop();
    for (Sprite* effect : effects) effect->runAction(FadeOut::create(1));
}

void SceneMasakPisau::blendStep() {
    if (!pieces.empty()) {
        PhysicsWorldSprite* first = pieces.front().get();
        if (first->getPositionY() < 243)
            first->setVisible(false);
        else
            first->setPosition(first->getPosition() + Vec2{0, -5});
    }
    for (Sprite* s : contentSprites) {
        if (s->getPositionY() < 243) s->setPositionY(s->getPositionY() + 5);
        s->setPositionX(s->getPositionX() - 10);
    }
    wrapContent();
}

void SceneMasakPisau::wrapContent() {
    Sprite* a = contentSprites[0];
    Sprite* b = contentSprites[1];
    Sprite* c = contentSprites[2];
    if (b->getPositionX() < kContentWrapX) a->setPosition(c->getPosition() + Vec2{400, 0});
    if (c->getPositionX() < kContentWrapX) b->setPosition(a->getPosition() + Vec2{400, 0});
    if (a->getPositionX() < kContentWrapX) c->setPosition(b->getPosition() + Vec2{400, 0});
}

void SceneMasakPisau::blenderFrame() {
    if (++frameCounter >= 40) {
        frameCounter = 0;
        if (!effectName.empty()) {
            Sprite* bubble =
                makeSprite("gfx/SceneMasakBlender/" + effectName +
                               std::to_string(GlobalVar::getRandom(1, 4)) + ".png",
                           {static_cast<float>(GlobalVar::getRandom(150, 500)),
                            static_cast<float>(GlobalVar::getRandom(568, 700)) - 142 + J()},
                           "effect");
            bubble->setOpacity(200);
            contentClipper->addChild(bubble);
            effects.push_back(bubble);
        }
    }
    for (Sprite* effect : effects) {
        if (effect->getOpacity() > 9)
            effect->setOpacity(static_cast<uint8_t>(effect->getOpacity() - 1));
        else
            effect->setVisible(false);
    }
    for (const auto& held : pieces) {
        PhysicsWorldSprite* piece = held.get();
        if (piece->getPositionY() < J() + 300) {
            piece->setVisible(false);
            if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setEnabled(false);
        } else {
            piece->setPosition(piece->getPosition() + Vec2{0, -5});
        }
    }
    for (Sprite* s : contentSprites) {
        if (s->getPositionY() < J() + 385) s->setPositionY(s->getPositionY() + 5);
        s->setPositionX(s->getPositionX() - 10);
    }
    wrapContent();
}

// ---------------------------------------------------------------- pot and wok

void SceneMasakPisau::dropPiecesInVessel() {
    for (const auto& held : pieces) {
        PhysicsWorldSprite* piece = held.get();
        PhysicsWorldBody* body = piece->getPhysicsBody();
        if (body) body->setGravityEnabled(false);
        if (!piece->isVisible()) {
            if (body) body->setEnabled(false);
            continue;
        }
        piece->stopAllActions();
        piece->setPosition(343, 358 + J());
        if (body) {
            body->setEnabled(true);
            body->setCategoryMask(PhysicsWorldBody::kAllBits);
            body->setCollisionMask(PhysicsWorldBody::kAllBits);
            body->setVelocity({static_cast<float>(GlobalVar::getRandom(-10, 10)),
                               static_cast<float>(GlobalVar::getRandom(-10, 10))});
        }
    }
}

void SceneMasakPisau::startPot() {
    resetAllItem();
    buttonNext->stopAllActions();
    buttonNext->setScale(1);
    buttonNext->setPosition(offScreenNext());
    buttonNext->runAction(
        Sequence::create({DelayTime::create(2), MoveBy::create(0.5f, {-kNextAway, 0})}));
    pulseNextButton();
    mode = kPot;
    background->setTexture("gfx/BG5.jpg");
    potSprite->setVisible(true);
    waterSprite->setVisible(true);
    bubbleEmitter->setEmissionRate(bubbleEmitter->getTotalParticles() / bubbleEmitter->getLife());
    KivoAudio::playEffect("sfx/panci");
    startLoop("sfx/mendidih");
    dropPiecesInVessel();

    const std::string boiled = std::string("gfx/BahanMasak/") +
                               CustomVar::gfxBahan[CustomVar::selectedBahan] +
                               (CustomVar::isChop ? "3" : "1") + ".png";
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        auto* overlay = dynamic_cast<Sprite*>(piece->getChildByTag(KnifePiece::kOverlayTag));
        if (!overlay) continue;
        overlay->stopAllActions();
        if (friedAtOpening || !wokDone) {
            overlay->setOpacity(0);
            overlay->setTexture(boiled);
            overlay->runAction(FadeIn::create(10));
        } else {
            // Boiling washes off the wok's frying.
            overlay->setOpacity(255);
            overlay->runAction(FadeOut::create(10));
        }
    }
    std::vector<Vec2> ring(SceneMasakPanci::kPotRing.begin(), SceneMasakPanci::kPotRing.end());
    for (Vec2& p : ring) p.y += wallLift();
    buildWalls(ring, true, 0, 0, 0);
    wokDone = false;
    CustomVar::isFried = false;
}

void SceneMasakPisau::startWok() {
    resetAllItem();
    buttonNext->stopAllActions();
    buttonNext->setScale(1);
    buttonNext->setPosition(offScreenNext());
    buttonNext->runAction(
        Sequence::create({DelayTime::create(2), MoveBy::create(0.5f, {-kNextAway, 0})}));
    pulseNextButton();
    mode = kWok;
    startLoop("sfx/minyak");
    wokSprite->setVisible(true);
    background->setTexture("gfx/BG5.jpg");
    for (int i = 0; i < kOilBubbleCount; ++i) {
        Sprite* bubble = oilBubbles[i];
        bubble->setTexture("gfx/SceneMasakWajan/Minyak.png");
        bubble->setVisible(true);
        bubble->setScale(0);
        bubble->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f * i), ScaleTo::create(0.7f, oilScale[i]),
                              DelayTime::create(0.1f * (i / 2)), ScaleTo::create(0.5f, 0)})));
        bubble->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.1f, {2, 0}), MoveBy::create(0.1f, {-2, 0})})));
    }
    dropPiecesInVessel();

    const int n = !CustomVar::isChop ? 2 : (CustomVar::isFried ? 5 : 4);
    const std::string fried = std::string("gfx/BahanMasak/") +
                              CustomVar::gfxBahan[CustomVar::selectedBahan] + std::to_string(n) +
                              ".png";
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        auto* overlay = dynamic_cast<Sprite*>(piece->getChildByTag(KnifePiece::kOverlayTag));
        if (!overlay) continue;
        if (friedAtOpening == wokDone) {
            overlay->stopAllActions();
            overlay->setOpacity(0);
            overlay->setTexture(fried);
            overlay->runAction(FadeIn::create(10));
        } else if (friedAtOpening) {
            overlay->stopAllActions();
            overlay->runAction(FadeOut::create(10));
        }
    }
    std::vector<Vec2> ring(kWokWalls.begin(), kWokWalls.end());
    for (Vec2& p : ring) p.y += wallLift();
    buildWalls(ring, true, 0, 0, 0);
    wokDone = true;
    CustomVar::isFried = true;
}

// ---------------------------------------------------------------- next and back

void SceneMasakPisau::ButtonNextCallback() {
    if (isFrozen) return;
    stopLoop();
    buttonAlat->setVisible(false);
    buttonBahan->setVisible(false);
    buttonHome->setVisible(false);
    buttonBack->setVisible(true);

    if (buttonNext->getTag() == kNextShownTag) {
        const int alat = CustomVar::pilihanAlat;
        if (alat == 0 || alat == 1 || alat == 2) {
            CustomVar::selectedAlat = alat == 0 ? 3 : alat;
            CustomVar::isSliced = false;
            CustomVar::isChop = true;
            pressButton(kToFeeding, false);
        }
        return;
    }

    buttonNext->stopAllActions();
    buttonNext->setScale(1);
    buttonNext->setPosition(offScreenNext());
    buttonNext->setTag(kNextWaiting);
    mode = kToBowl;
    // A pointer from the food to the bowl.
    hintSprite->stopAllActions();
    hintSprite->setTexture("gfx/SceneMasakBlender/PetunjukPerintah.png");
    hintSprite->setRotation(-75);
    hintSprite->setPosition(256, 423 + J());
    hintSprite->setVisible(true);
    hintSprite->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1, {-100, -300}), Hide::create(),
                          MoveBy::create(0.1f, {100, 300}), Show::create()})));
    switch (CustomVar::pilihanAlat) {
        case 0:
            serveOnBoard();
            break;
        case 1:
            CustomVar::isFried = true;
            CustomVar::isChopFried = true;
            background->setTexture("gfx/BG7.jpg");
            bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
            removeWalls();
            wokSprite->setVisible(false);
            stopOilBubbles();
            serveFromStove("gfx/SceneTuangWajan/Kompor.png", {375, 541 + J()},
                           "gfx/SceneTuangWajan/Wajan.png", {440, 450 + J()});
            break;
        case 2:
            CustomVar::isChopFried = false;
            CustomVar::isFried = false;
            bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
            potSprite->setVisible(false);
            waterSprite->setScale(0.5f);
            waterSprite->setPosition(410, 558 + J());
            bubbleEmitter->setEmissionRate(0);
            removeWalls();
            background->setTexture("gfx/BG9.jpg");
            serveFromStove("gfx/SceneTuangPanci/Kompor.png", {374, 541 + J()},
                           "gfx/SceneTuangPanci/Panci.png", {410, 558 + J()});
            break;
        case 7:
            CustomVar::selectedAlat = 7;
            nextScene = kToBlenderServing;
            playClosing();
            break;
        default:
            break;
    }
    KivoAudio::playEffect("sfx/touch");
}

void SceneMasakPisau::serveOnBoard() {
    background->setTexture("gfx/BG8.jpg");
    Sprite* board = makeSprite("gfx/SceneTuangPisau/Telenan.png", {390, 548 + J()}, "boardSprite");
    addChild(board);
    bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
    // The pieces keep their places from where the whole food lay.
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        if (Node* clip = piece->getParent(); clip && clip->getParent() == this)
            reorderChild(clip, 1);
        piece->stopAllActions();
        piece->setPosition(board->getPosition() + (piece->getPosition() - foodOrigin));
        piece->setScale(0.75f);
        piece->setRotation(45);
    }
}

void SceneMasakPisau::serveFromStove(const char* stove, Vec2 stoveAt, const char* vessel,
                                     Vec2 vesselAt) {
    Sprite* stoveSprite = makeSprite(stove, stoveAt, "stoveSprite");
    addChild(stoveSprite);
    addChild(makeSprite(vessel, vesselAt, "vesselSprite"));
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setEnabled(false);
        if (Node* clip = piece->getParent(); clip && clip->getParent() == this)
            reorderChild(clip, 1);
        piece->stopAllActions();
        piece->setPosition(stoveSprite->getPosition() +
                           Vec2{static_cast<float>(GlobalVar::getRandom(-25, 25)),
                                static_cast<float>(GlobalVar::getRandom(-25, 25))});
        piece->setScale(0.75f);
        piece->setRotation(45);
    }
}

void SceneMasakPisau::dropIntoBowl(PhysicsWorldSprite* piece) {
    piece->setTag(kServedTag);
    piece->runAction(Spawn::create(
        {RotateBy::create(0.5f, static_cast<float>(GlobalVar::getRandom(0, 180))),
         MoveTo::create(0.5f, bowlSprite->getPosition() +
                                  Vec2{0, static_cast<float>(GlobalVar::getRandom(0, 50))})}));
    KivoAudio::playEffect("sfx/jatuh");
    if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->removeFromWorld();
    if (buttonNext->getTag() == kNextWaiting) {
        buttonNext->setTag(kNextShownTag);
        buttonNext->runAction(MoveBy::create(0.5f, {-kNextAway, 0}));
        pulseNextButton();
    }
}

void SceneMasakPisau::ButtonBackCallback() {
    if (isFrozen) return;
    buttonBack->setEnabled(false);
    // The food is given up: what was done to it goes with it.
    CustomVar::selectedBahan = -1;
    CustomVar::clearCookFlags();
    switch (CustomVar::pilihanAlat) {
        case 0:
            nextScene = kToFreshKnife;
            playClosing();
            break;
        case 1:
            nextScene = kToWok;
            playClosing();
            break;
        case 2:
            nextScene = kToPot;
            playClosing();
            break;
        default:
            break;
    }
    KivoAudio::playEffect("sfx/touch");
}
