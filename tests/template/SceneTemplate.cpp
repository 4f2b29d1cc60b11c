#include "tests/template/SceneTemplate.h"

#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"

using namespace engine;

// A real scene registers itself here, so that the registry opens it by name
// and every table that walks the registry (draw calls, bad input, the scene
// walk) asks for its row:
//     SCENE_REGISTER(SceneTemplate);
// The template is registered only while its own test runs.

void SceneTemplate::build() {
    // Content in drawing order, positions in the 640 × 852 layout frame (the
    // layer is raised by jarakY); the menu of image buttons last.
    makeMenu();
    background = makeSprite("gfx/BG2.jpg", {320, 426}, "background");
    addChild(background);
    buttonHome =
        makeButton("gfx/ButtonHome", {51, 802}, "buttonHome", [this] { ButtonHomeCallback(); });
    menu->addChild(buttonHome);
}

void SceneTemplate::playOpening() {
    isFrozen = true;
    buttonHome->setScale(0);
    buttonHome->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)));
    // Takes input at once; a scene that waits for its opening calls
    // afterOpening from the end of an action instead.
    afterOpening();
}

void SceneTemplate::afterClosing() {
    stopForLeaving();
    for (const Destination& to : kDestinations)
        if (to.next == nextScene) replaceWithFade(to.scene);
}

void SceneTemplate::ButtonHomeCallback() {
    leaveWith(0);  // ignored while frozen; closes, then the touch sound
}

void SceneTemplate::onKeyPressed(int key) {
    if (key == kKeyBack) ButtonHomeCallback();
}
