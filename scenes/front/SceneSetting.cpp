/*
 * Lays out a panel of link buttons, drops it in from above and lifts it away again on the way back
 * to SceneMenu. build() records the parts and their resting positions in places_, and both
 * animations work from that list, so build() has to run first. The close button and the back key
 * share one path through ButtonCloseCallback, playClosing and afterClosing. That path is shut
 * while isFrozen is set, which both animations do before they move anything.
 */
#include "scenes/front/SceneSetting.h"

#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneSetting);

namespace {
constexpr float kDrop = 200;
}

void SceneSetting::build() {
    makeMenu();
    background = makeSprite("gfx/BG2.jpg", {320, 426}, "background");
    addChild(background);
    panel = makeSprite("gfx/SceneSetting/Panel.png", {320, 426}, "panel");
    addChild(panel);
    buttonClose =
        makeButton("gfx/ButtonClose", {584, 631}, "buttonClose", [this] { ButtonCloseCallback(); });
    buttonRate = makeButton("gfx/SceneSetting/ButtonRate", {141, 499}, "buttonRate",
                            [this] { ButtonRateCallback(); });
    buttonMore = makeButton("gfx/SceneSetting/ButtonMore", {141, 420}, "buttonMore",
                            [this] { ButtonMoreCallback(); });
    buttonMail = makeButton("gfx/SceneSetting/ButtonMail", {141, 344}, "buttonMail",
                            [this] { ButtonMailCallback(); });
    buttonFacebook = makeButton("gfx/SceneSetting/ButtonFacebook", {141, 264}, "buttonFacebook",
                                [this] { ButtonFacebookCallback(); });
    buttonTwitter = makeButton("gfx/SceneSetting/ButtonTwet", {141, 187}, "buttonTwitter",
                               [this] { ButtonTwitterCallback(); });
    for (MenuItemImage* b :
         {buttonClose, buttonRate, buttonMore, buttonMail, buttonFacebook, buttonTwitter})
        menu->addChild(b);
    // A part missing from this list would neither drop in nor leave with the rest. The positions
    // are saved here, before an animation has moved anything.
    for (Node* n :
         std::initializer_list<Node*>{background, panel, buttonClose, buttonRate, buttonMore,
                                      buttonMail, buttonFacebook, buttonTwitter})
        places_.push_back({n, n->getPosition()});
}

void SceneSetting::playOpening() {
    isFrozen = true;
    // Everything drops into place; the link buttons then pop up one by one.
    const struct {
        MenuItemImage* button;
        float popTime;
    } pops[] = {{buttonRate, 0.25f},
                {buttonMore, 0.1f},
                {buttonMail, 0.3f},
                {buttonFacebook, 0.35f},
                {buttonTwitter, 0.2f}};
    for (auto& [node, place] : places_) {
        // Starts 200 above the resting place: the panel goes from y = 626 down to 426.
        node->setPosition(place.x, place.y + kDrop);
        FiniteTimeAction* drop = EaseBackOut::create(MoveTo::create(0.5f, place));
        // Zero marks a part that only drops: the background, the panel and the close button.
        float popTime = 0;
        for (const auto& p : pops)
            if (p.button == node) popTime = p.popTime;
        if (popTime > 0) {
            // Scale 0 hides a link button during its 0.5 s drop; the pop follows in the same
            // sequence. ButtonMore is therefore full size after 0.6 s and ButtonFacebook after
            // 0.85 s.
            node->setScale(0);
            node->runAction(
                Sequence::create({drop, EaseBackOut::create(ScaleTo::create(popTime, 1.0f))}));
        } else {
            node->runAction(drop);
        }
    }
    afterOpening();
}

void SceneSetting::playClosing() {
    isFrozen = true;
    for (auto& [node, place] : places_) {
        // Closing may cut into a running drop. Stopping it and snapping to the saved place makes
        // the relative move below end exactly 200 above the layout.
        node->stopAllActions();
        node->setPosition(place);
        node->runAction(EaseBackOut::create(MoveBy::create(0.5f, {0, kDrop})));
    }
    // Called at once, not after the 0.5 s move, so the change of scene is requested while the
    // parts are still rising.
    afterClosing();
}

void SceneSetting::afterClosing() {
    stopForLeaving();
    replaceWithFade("SceneMenu");
}

void SceneSetting::ButtonRateCallback() {
    pressLink(GlobalVar::jniShowRate);
}
void SceneSetting::ButtonMoreCallback() {
    pressLink(GlobalVar::jniShowMore);
}
void SceneSetting::ButtonMailCallback() {
    pressLink(GlobalVar::jniShowMail);
}
void SceneSetting::ButtonFacebookCallback() {
    pressLink(GlobalVar::jniShowFB);
}
void SceneSetting::ButtonTwitterCallback() {
    pressLink(GlobalVar::jniShowTwitter);
}

void SceneSetting::ButtonCloseCallback() {
    // playClosing sets isFrozen, so a second press cannot start the closing twice.
    if (isFrozen) return;
    KivoAudio::playEffect("sfx/touch");
    nextScene = 0;
    playClosing();
}

void SceneSetting::onKeyPressed(int key) {
    if (key == kKeyBack) ButtonCloseCallback();
}
