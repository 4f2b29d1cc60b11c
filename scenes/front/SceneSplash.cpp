/*
 * Plays a timed logo intro and then hands over to SceneLoading. init() builds the pictures, starts
 * the logo animation and runs one sequence that calls sTumbo, ShowParticle, ShowTitle and StartApp
 * after 0.5, 2.9, 3.5 and 4.7 seconds. No input is read here, so the clock alone moves the scene
 * on. ShowTitle also prepares the pictures of the loading scene, so it must come before StartApp.
 */
#include "scenes/front/SceneSplash.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/node/Animation.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneSplash);

namespace {
constexpr const char* kBackground = "gfx/SceneSplash/BGSplash.jpg";
constexpr const char* kLogoSheet = "gfx/SceneSplash/AnimasiTumbo.png";
constexpr float kCell = 240;

// Cell n (1–8) of the logo sheet: two rows of four, from the top-left corner.
SpriteFrame logoCell(int n) {
    // Integer division picks the row and the remainder the column: cell 6 gives column 1, row 1,
    // so the rectangle starts at (240, 240).
    return SpriteFrame::fromFile(kLogoSheet,
                                 Rect(kCell * ((n - 1) % 4), kCell * ((n - 1) / 4), kCell, kCell));
}
}  // namespace

Scene* SceneSplash::scene() {
    return SceneBase::wrap<SceneSplash>();
}

std::vector<std::string> SceneSplash::firstFramePictures() {
    // Only what is visible at the start is listed: the drop begins at opacity 0, the title and web
    // pictures at scale 0.
    return {kBackground, kLogoSheet};
}

SceneSplash::~SceneSplash() {
    // Balances the retain in init(), which can return before the animation is created.
    if (logoAnimation) logoAnimation->release();
}

bool SceneSplash::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneSplash");
    GlobalVar::jniHideBannerAds();
    // Centres a 640 × 960 frame (centre y = 480) on the screen.
    setPositionY(getPositionY() + static_cast<float>(CustomVar::jarakY - 54));

    // The logo's timing: 29 entries of 0.1 s.
    const struct {
        // The times add up to 29, so the logo plays for 2.9 s; changing them shifts its end
        // against the sequence below.
        int cell, times;
    } order[] = {{1, 5}, {2, 3}, {3, 4}, {4, 2}, {5, 2}, {6, 2}, {5, 2}, {6, 4}, {7, 4}, {8, 1}};
    std::vector<SpriteFrame> frames;
    for (const auto& o : order)
        for (int i = 0; i < o.times; ++i) frames.push_back(logoCell(o.cell));
    logoAnimation = Animation::create(frames, 0.1f);
    logoAnimation->retain();

    // With jarakY at 142 and a layer starting at y = 0, the shift above is 88, which puts y = 480
    // at 568, the middle of a 1136-high screen.
    background = SceneBase::makeSprite(kBackground, {320, 480}, "background");
    addChild(background);
    drop = SceneBase::makeSprite("gfx/SceneSplash/DropTumbo.png", {320, 480}, "drop");
    drop->setOpacity(0);
    addChild(drop);
    drop->runAction(FadeIn::create(0.5f));
    logo = Sprite::createWithFrame(logoCell(1));
    logo->setPosition(320, 480);
    logo->setName("logo");
    addChild(logo);
    logo->runAction(Animate::create(logoAnimation));
    title = SceneBase::makeSprite("gfx/SceneSplash/Title.png", {320, 320}, "title");
    title->setScale(0);
    addChild(title);
    web = SceneBase::makeSprite("gfx/SceneSplash/WebA.png", {320, 260}, "web");
    web->setScale(0);
    addChild(web);

    // The delays add up: the particles start at 0.5 + 2.4 = 2.9 s, just as the logo animation
    // ends.
    runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { sTumbo(); }),
                          DelayTime::create(2.4f), CallFunc::create([this] { ShowParticle(); }),
                          DelayTime::create(0.6f), CallFunc::create([this] { ShowTitle(); }),
                          DelayTime::create(1.2f), CallFunc::create([this] { StartApp(); })}));
    return true;
}

void SceneSplash::sTumbo() {
    KivoAudio::playEffect("sfx/tumbo_tagline");
}

void SceneSplash::ShowParticle() {
    ParticleSystem* burst = ParticleFlower::create();
    burst->setTexture("gfx/SceneSplash/LogoTumboGames.png");
    burst->setPosition(320, 480);
    burst->setSpeed(200);
    burst->setSpeedVar(20);
    // Emission lasts 1 s and a particle lives up to 1.1 s, so the burst needs about 2.1 s, while
    // StartApp follows after 1.8 s and can cut off its tail.
    burst->setDuration(1.0f);
    burst->setLife(1.0f);
    burst->setLifeVar(0.1f);
    burst->setAutoRemoveOnFinish(true);
    burst->setName("logoParticles");
    addChild(burst);
}

void SceneSplash::ShowTitle() {
    // Both pictures are full size after 0.5 s, which leaves 0.7 s to read them before StartApp.
    title->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    web->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    // The loading scene comes in without a fade: its pictures are decoded
    // while the title shows, so that its first frame finds them ready.
    TextureCache::prepareFolder("gfx/SceneLoading");
    TextureCache::get("gfx/SceneLoading/BG.jpg");
}

void SceneSplash::StartApp() {
    // If no scene is created, the splash stays on screen; the sequence runs once and does not try
    // again.
    if (Scene* next = scenes::create("SceneLoading")) Director::instance().replaceScene(next);
}
