/*
 * Plays the bone animation while the menu's pictures are made ready, then moves on to the menu by
 * itself. A timer started in afterOpening calls playClosing, so no input is needed to leave.
 */
#include "scenes/SceneLoading.h"

#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/node/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneLoading);

void SceneLoading::build() {
    makeMenu();
    background = makeSprite("gfx/SceneLoading/BG.jpg", {320, 426}, "background");
    addChild(background);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        bones[i] = makeSprite("gfx/SceneLoading/Tulang" + n + ".png", {320, 232}, "bone" + n);
    }
    // Added in reverse, because later children of equal z-order draw on top: bones[0] goes in last
    // and covers the rest.
    for (int i = 5; i >= 0; --i) addChild(bones[i]);
    // The menu's pictures are decoded while the bones fade, so that it shows
    // at once.
    for (const char* folder :
         {"gfx", "gfx/SceneMenu", "gfx/SceneDailyBonus", "gfx/SceneKonfirmasiPembelian"})
        TextureCache::prepareFolder(folder);
    TextureCache::get("gfx/SceneMenu/BG.jpg");
}

void SceneLoading::playOpening() {
    isFrozen = true;
    afterOpening();
}

void SceneLoading::afterOpening() {
    isFrozen = false;
    // Bone i starts fading at i * 0.2 s, so the fifth starts at 0.8 s and is gone at 1.3 s,
    // exactly when the timer below closes the scene. The sixth stays visible.
    for (int i = 0; i < 5; ++i)
        bones[i]->runAction(Sequence::create({DelayTime::create(i * 0.2f), FadeOut::create(0.5f)}));
    runAction(
        Sequence::create({DelayTime::create(1.3f), CallFunc::create([this] { playClosing(); })}));
}

void SceneLoading::afterClosing() {
    stopForLeaving();
    replaceWithFade("SceneMenu");
}
