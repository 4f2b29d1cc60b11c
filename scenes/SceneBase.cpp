/*
 * Runs the common life of a screen: init hooks up input, clears the state flags and hands over to
 * the subclass's build and playOpening, while leaving goes through playClosing to the subclass's
 * afterClosing, which can pick one of the scene-changing helpers here. isFrozen ties these
 * together, since it turns away button presses and, by default, touches from the moment closing
 * starts. The helpers that open a scene by name create it before they touch the Director, so a
 * failed creation leaves the current scene running.
 */
#include "scenes/SceneBase.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

bool SceneBase::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent(className());
    if (hidesBanner()) GlobalVar::jniHideBannerAds();

    auto* touch = TouchListener::create();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    EventDispatcher::instance().addTouchListener(touch, this);

    auto* keys = KeyListener::create();
    keys->onKeyPressed = [this](int code) { onKeyPressed(code); };
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    EventDispatcher::instance().addKeyListener(keys, this);

    if (raisesLayer()) setPositionY(getPositionY() + layerRaise());
    // Cleared before build and playOpening, because those may set them again: SceneMenu's opening,
    // for one, freezes input and sets activePanel for the daily bonus.
    isFrozen = false;
    nextScene = 0;
    activePanel = 0;
    build();
    playOpening();
    return true;
}

float SceneBase::layerRaise() const {
    return static_cast<float>(CustomVar::jarakY);
}

void SceneBase::leaveWith(int destination) {
    if (isFrozen) return;
    // Must be stored before playClosing, which runs afterClosing at once, and that is where a
    // scene such as SceneMenu reads it.
    nextScene = destination;
    playClosing();
    KivoAudio::playEffect("sfx/touch");
}

void SceneBase::pressLink(void (*hostCall)()) {
    if (isFrozen) return;
    KivoAudio::playEffect("sfx/touch");
    hostCall();
}

void SceneBase::playClosing() {
    isFrozen = true;
    afterClosing();
}

Vec2 SceneBase::touchPoint(const Touch* touch) const {
    return convertToNodeSpace(touch->location);
}

void SceneBase::stopForLeaving() {
    stopAllActions();
    KivoAudio::stopAllEffects();
}

bool SceneBase::replaceWithFade(const std::string& className) {
    Scene* next = scenes::create(className);
    if (!next) return false;
    Director::instance().replaceScene(
        TransitionFade::create(TransitionFade::kDefaultDuration, next));
    return true;
}

bool SceneBase::pushOver(const std::string& className) {
    Scene* next = scenes::create(className);
    if (!next) return false;
    Director::instance().pushScene(next);
    // This scene stays on the stack below the new one, still frozen by playClosing; without this
    // its buttons would ignore presses after the return.
    unfreeze();
    return true;
}

void SceneBase::popBack() {
    // The new scene is made and on its way in: the hand-over goes through.
    if (handingOver_) return;
    Director& director = Director::instance();
    if (director.sceneStack().size() > 1) {
        director.popScene();
        return;
    }
    // Opened on its own, with no station under it to go back to: where the
    // station's own back key leads, the pet selection (once).
    if (poppedAlone_) return;
    // Set before the fade starts, so a second back press while it runs does not ask for another
    // one.
    poppedAlone_ = true;
    log("%s has no scene under it to go back to; opening the pet selection", className());
    replaceWithFade("ScenePilihKarakter");
}

bool SceneBase::replaceStackWithFade(const std::string& className) {
    Scene* next = scenes::create(className);
    if (!next) return false;
    // Set only once the new scene exists: after a failed creation popBack must still work.
    handingOver_ = true;
    Director::instance().replaceSceneDroppingCovered(
        TransitionFade::create(TransitionFade::kDefaultDuration, next));
    return true;
}

Menu* SceneBase::makeMenu() {
    menu = Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 1);
    return menu;
}

MenuItemImage* SceneBase::makeButton(const std::string& stem, Vec2 position,
                                     const std::string& name, std::function<void()> onPress) {
    auto* item = MenuItemImage::create(stem + "1.png", stem + "2.png",
                                       [onPress = std::move(onPress)](MenuItem*) { onPress(); });
    item->setPosition(position);
    item->setName(name);
    return item;
}

Sprite* SceneBase::makeSprite(const std::string& picture, Vec2 position, const std::string& name) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(position);
    s->setName(name);
    return s;
}
