// The knife station's blender stage: the pieces fall into the jar, and
// while the power is held the blade spins, the pieces sink and the blended
// food scrolls by with its bubbles.

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/VisibleRect.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifeFollowUp.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;
using namespace knife_follow_up;

namespace {

// A content picture further left than this is put back behind the others.
constexpr float kContentWrapX = 100;

}  // namespace

// Opens with everything in the air: the pieces fall at once, the lid and the blade follow half a
// second later. Input stays frozen until the lid has landed after 1.5 seconds.
void SceneMasakPisau::startBlender() {
    resetAllItem();
    parkNextButton(buttonNext);
    mode = kBlender;
    powerSprite->setTag(kPowerReady);
    background->setTexture("gfx/BG1.jpg");

    for (Node* n : {static_cast<Node*>(tableSprite), static_cast<Node*>(jarSprite),
                    static_cast<Node*>(bladeSprite), static_cast<Node*>(lidSprite),
                    static_cast<Node*>(powerSprite)})
        n->setVisible(true);
    // Food that has been in this station's wok uses picture 4, other food picture 3.
    const std::string content = std::string("gfx/SceneMasakBlender/") +
                                CustomVar::gfxBahan[CustomVar::selectedBahan] +
                                std::to_string(3 + (wokDone ? 1 : 0)) + ".png";
    for (Sprite* s : contentSprites) {
        s->setTexture(content);
        s->setVisible(true);
    }
    // Both are lifted by 800 and later moved down by 800, so they end where they began and the
    // stage can be opened again without any drift.
    lidSprite->setPositionY(lidSprite->getPositionY() + 800);
    bladeSprite->setPositionY(bladeSprite->getPositionY() + 800);

    // A jar with a funnel above it.
    const Vec2 L = VisibleRect::leftBottom(), R = VisibleRect::rightBottom();
    // Read in pairs, since the walls are built open: the floor, the jar's left and right sides,
    // then the funnel's two slopes. The floor lies at J() + 300, the height at which blenderFrame
    // takes a sunken piece away.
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
            // A piece that is already hidden takes no part in the fall, so its body leaves the
            // world.
            if (body) body->removeFromWorld();
            continue;
        }
        piece->stopAllActions();
        // The blade has been lifted by now, so the pieces start 800 above its resting place.
        // Placed before the lift, they would begin inside the jar and fall out below it.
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
    // While this is set, the next and back buttons return at once, so the stage cannot be left in
    // the middle of the fall. The lid's last callback clears it.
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
    // Cleared first, because a food with no entry below, such as 3, must not keep an earlier name:
    // an empty name tells blenderFrame to make no bubbles. The name is completed there with a
    // number and ".png".
    effectName.clear();
    if (bahan == 0 || bahan == 1) effectName = fried ? "EfekBiruB" : "EfekBiruA";
    if (bahan == 2 || bahan == 5) effectName = fried ? "EfekMerahB" : "EfekMerahA";
    if (bahan == 4) effectName = fried ? "EfekCoklatB" : "EfekMerahA";
    if (bahan == 8) effectName = fried ? "EfekCoklatB" : "EfekCoklatA";
    scheduleUpdate();
}

// The blade narrows to a fifth of its width and widens again in 0.8 seconds, which reads as
// spinning.
void SceneMasakPisau::switchBlenderOn() {
    bladeSprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, 0.2f, 1), ScaleTo::create(0.4f, 1, 1)})));
    blenderOn = true;
    // The tag makes the next button come in only the first time. The slide is relative, so
    // repeating it on each press of the power would push the button further left every time.
    if (buttonNext->getTag() != kNextAfterBlender) {
        buttonNext->setTag(kNextAfterBlender);
        // The pulse is started after the parking, which stops all of the button's actions.
        parkNextButton(buttonNext);
        buttonNext->runAction(MoveBy::create(0.5f, {-kNextAway, 0}));
        pulseNextButton();
    }
    powerSprite->setTexture("gfx/ButtonPower2.png");
    startLoop("sfx/mixer");
    CustomVar::isChop = true;
    CustomVar::isSliced = false;
    blendStep();
}

// Undoes what switching on started, except for the next button, which stays on the screen.
void SceneMasakPisau::switchBlenderOff() {
    powerSprite->setTexture("gfx/ButtonPower1.png");
    blenderOn = false;
    bladeSprite->stopAllActions();
    // The spin may have been stopped while the blade was narrow, so its full width is put back.
    bladeSprite->setScale(1);
    stopLoop();
    // The bubbles still showing fade out over one second; those already hidden stay hidden.
    for (Sprite* effect : effects) effect->runAction(FadeOut::create(1));
}

// One step made at the moment of switching on. Of the pieces only the first is touched: it sinks
// by 5, or is hidden once it is below 243.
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

// Keeps three pictures going round as one endless strip. When one has moved left of kContentWrapX,
// the picture before it is out of the way and goes 400 behind the last. With b at 90, c at 490 and
// a at -310, a is put at 890. The order of the tests follows the order a, b, c, and each placement
// uses the position of the picture now at the end.
void SceneMasakPisau::wrapContent() {
    Sprite* a = contentSprites[0];
    Sprite* b = contentSprites[1];
    Sprite* c = contentSprites[2];
    if (b->getPositionX() < kContentWrapX) a->setPosition(c->getPosition() + Vec2{400, 0});
    if (c->getPositionX() < kContentWrapX) b->setPosition(a->getPosition() + Vec2{400, 0});
    if (a->getPositionX() < kContentWrapX) c->setPosition(b->getPosition() + Vec2{400, 0});
}

// One frame of blending: perhaps a new bubble, then the bubbles fade, the pieces sink and the food
// scrolls.
void SceneMasakPisau::blenderFrame() {
    // Every 40th call makes a bubble, if the food has an effect name. With "EfekBiruA" and a drawn
    // 3 the picture is EfekBiruA3.png.
    if (++frameCounter >= 40) {
        frameCounter = 0;
        if (!effectName.empty()) {
            // The height is drawn from 568 to 700 and lowered by 142, so it falls between J() +
            // 426 and J() + 558.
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
        // Starting at 200 and losing 1 a call, a bubble reaches 9 after 191 calls and is hidden on
        // the next one. The test also keeps the subtraction from going below zero and wrapping
        // round to opaque.
        if (effect->getOpacity() > 9)
            effect->setOpacity(static_cast<uint8_t>(effect->getOpacity() - 1));
        else
            effect->setVisible(false);
    }
    for (const auto& held : pieces) {
        PhysicsWorldSprite* piece = held.get();
        // Below the jar's floor a piece counts as blended: it is hidden and its body disabled.
        // Until then it is moved down by 5 directly, so the floor's wall does not hold it up.
        if (piece->getPositionY() < J() + 300) {
            piece->setVisible(false);
            if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setEnabled(false);
        } else {
            piece->setPosition(piece->getPosition() + Vec2{0, -5});
        }
    }
    for (Sprite* s : contentSprites) {
        // The food rises in steps of 5 until it reaches J() + 385, then only scrolls.
        if (s->getPositionY() < J() + 385) s->setPositionY(s->getPositionY() + 5);
        s->setPositionX(s->getPositionX() - 10);
    }
    wrapContent();
}
