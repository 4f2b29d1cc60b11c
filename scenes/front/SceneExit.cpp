/*
 * Shows a panel with three ways out: a review link, ending the game, and going back to the main
 * menu. The scene is built at its resting layout, then the opening moves the panel up and shrinks
 * the buttons to nothing so that they can animate back into place. The close button and the back
 * key share one path, which ends in afterClosing.
 */
#include "scenes/front/SceneExit.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneExit);

void SceneExit::build() {
    // The menu has to exist before the buttons are added to it below.
    makeMenu();
    background = makeSprite("gfx/BG2.jpg", {320, 426}, "background");
    addChild(background);
    panel = makeSprite("gfx/SceneExit/Panel.png", {320, 386}, "panel");
    addChild(panel);
    buttonReview = makeButton("gfx/SceneExit/ButtonReview", {319, 193}, "buttonReview",
                              [this] { ButtonReviewCallback(); });
    // Near the top-left corner on every screen height.
    buttonExit = makeButton("gfx/SceneExit/ButtonExit",
                            {102, 796.0f + static_cast<float>(CustomVar::jarakY)}, "buttonExit",
                            [this] { ButtonExitCallback(); });
    buttonClose =
        makeButton("gfx/ButtonClose", {590, 635}, "buttonClose", [this] { ButtonCloseCallback(); });
    menu->addChild(buttonReview);
    menu->addChild(buttonExit);
    menu->addChild(buttonClose);
}

void SceneExit::playOpening() {
    isFrozen = true;
    panel->setPosition(321, 800);
    panel->runAction(EaseBackOut::create(MoveTo::create(1.0f, {321, 386})));
    for (MenuItemImage* b : {buttonReview, buttonClose}) {
        b->setScale(0);
        b->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)));
    }
    // Comes in after the others have started: 0.4 s of waiting and 0.5 s of growing, full size at
    // 0.9 s.
    buttonExit->setScale(0);
    buttonExit->runAction(Sequence::create(
        {DelayTime::create(0.4f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
    afterOpening();
}

void SceneExit::afterClosing() {
    stopForLeaving();
    replaceWithFade("SceneMenu");
}

void SceneExit::ButtonReviewCallback() {
    pressLink(GlobalVar::jniShowRate);
}

void SceneExit::ButtonExitCallback() {
    pressLink(GlobalVar::jniExitApp);
}

void SceneExit::ButtonCloseCallback() {
    // The value picks nothing here: afterClosing goes to the menu whatever it is.
    leaveWith(0);
}

void SceneExit::onKeyPressed(int key) {
    if (key == kKeyBack) ButtonCloseCallback();
}
