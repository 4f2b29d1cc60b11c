/*
 * Runs the main menu: a picture scene with a cook, a title and props that answer taps, a row of
 * buttons, a coin counter, a coin panel and the daily bonus wheel. The scene itself handles
 * touches, idle animation and the choice of the next scene, while the panel and the wheel get
 * their presses through thin callbacks that hand them on. Two shared fields tie it together:
 * isFrozen holds back touches and activePanel tells which overlay owns the back key. Pictures must
 * be built before the buttons, and the counter before the panel and the wheel that use it.
 */
#include "scenes/front/SceneMenu.h"

#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMenu);

namespace {

// Lets Partikel find and stop the pulse it started earlier on the play button.
constexpr int kPlayPulseTag = 901;

// Added to a height it moves things up, subtracted it moves them down. With jarakY at 142 the top
// buttons stand at 809 + 142 = 951 and the foreground at 57 - 142 = -85.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

}  // namespace

// ---------------------------------------------------------------- creation

void SceneMenu::build() {
    CustomVar::seedFirstRun();
    isCharaBusy = false;
    isTitleReady = true;
    // 1 means the title may hop, 2 that it has hopped and waits for playFinishTitle.
    titleState = 1;
    // The first gantiIcon turns 0 into 1, so the Icon3 picture set below is followed by Icon1 and
    // the cycle goes on unbroken.
    iconIndex = 0;

    // Drawing order at z 0 is the order of adding.
    background = makeSprite("gfx/SceneMenu/BG.jpg", {320, 426}, "background");
    board = makeSprite("gfx/SceneMenu/ButtonPlayPanel2.png", {478, 358}, "board");
    sign = makeSprite("gfx/SceneMenu/ButtonPlayPanel1.png", {548, 316}, "sign");
    // The sign turns about this point instead of its centre, and the position above now places
    // this point too. It starts tilted by 20 degrees, which playOpening swings back to 0.
    sign->setAnchorPoint({0.8f, 0.75f});
    sign->setRotation(20);
    table = makeSprite("gfx/SceneMenu/Meja.png", {436, 120}, "table");
    propBlender = makeSprite("gfx/SceneMenu/Blender.png", {475, 190}, "propBlender");
    propIkan = makeSprite("gfx/SceneMenu/Ikan.png", {570, 252}, "propIkan");
    propGilingan = makeSprite("gfx/SceneMenu/Gilingan.png", {572, 207}, "propGilingan");
    propParutan = makeSprite("gfx/SceneMenu/Parutan.png", {340, 226}, "propParutan");
    propRoti2 = makeSprite("gfx/SceneMenu/Roti2.png", {316, 157}, "propRoti2");
    propRoti1 = makeSprite("gfx/SceneMenu/Roti1.png", {286, 160}, "propRoti1");
    propSusu = makeSprite("gfx/SceneMenu/Susu.png", {393, 188}, "propSusu");
    title = makeSprite("gfx/SceneMenu/Title.png", {316, 657}, "title");
    propTulang = makeSprite("gfx/SceneMenu/Tulang.png", {587, 157}, "propTulang");
    for (Node* n : std::initializer_list<Node*>{background, board, sign, table, propBlender,
                                                propIkan, propGilingan, propParutan, propRoti2,
                                                propRoti1, propSusu, title, propTulang})
        addChild(n);

    chara = SkeletonAnimation::createWithJsonFile("spine/CharaMenu.json", "spine/CharaMenu.atlas",
                                                  1.0f);
    chara->setPosition(140, 240);
    chara->setName("chara");
    chara->setAnimation(0, "CharaMenuIdle", true);
    // Both one-shot animations set isCharaBusy and queue the idle behind them, so the start of the
    // idle marks their end. The name check skips the start of the one-shot itself.
    chara->setStartListener([this](int, const std::string& name) {
        // The idle queued after a one-shot has begun: the cook is free again.
        if (name != "CharaMenuIdle" || !isCharaBusy) return;
        isCharaBusy = false;
        restartIdleTimer();
    });
    addChild(chara);

    foreground = makeSprite("gfx/SceneMenu/Foreground.png", {320, 57 - J()}, "foreground");
    addChild(foreground);
    // Shares its centre with buttonMoreApp, so the two positions have to change together.
    icon = makeSprite("gfx/SceneMenu/Icon3.png", {572, 75 - J()}, "icon");
    addChild(icon);

    CoinCounter::Config coins;
    coins.panelAt = {550, 809 + J()};
    coins.labelAt = {550, 811 + J()};
    // Above the panel's dimmer and pictures at 2 and its menu at 3, so the coins stay in view
    // while the panel is open.
    coins.z = 4;
    counter.build(this, coins);

    BuyPanel::Config c;
    c.modes = {kModeVideoOffer, kModeRewardClaim, BuyPanel::kNoMode};
    c.modeInPanelTag = true;
    // The menu has no question or not-enough panel, so both map to kPanelNone. The two it does use
    // get values of their own, which onVideoRewarded and the back key test.
    c.activePanels = {.freeCoins = kPanelVideoOffer,
                      .rewardClaim = kPanelRewardClaim,
                      .question = kPanelNone,
                      .notEnough = kPanelNone};
    c.dimmer.kind = BuyPanel::DimmerKind::PictureByVisibility;
    c.z = {.dimmer = 2, .panel = 2, .picture = 2, .message = 2, .menu = 3};
    c.hasMessageLabel = false;
    c.hasYesNo = false;
    c.closeReturnsToFreeCoins = true;
    c.claim.savesAtOnce = true;
    c.claim.bonusSoundAfterHide = false;
    // Presses leave the panel through these callbacks and come straight back to it through the
    // scene's methods of the same purpose.
    panel.buildPictures(this, &counter, c,
                        {.close = [this] { ButtonCloseCallback(); },
                         .video = [this] { ButtonVideoCallback(); },
                         .playVideo = [this] { playVideo(); },
                         .claim = [this] { ButtonClaimCallback(); }});

    makeMenu();
    buttonMoreApp = makeButton("gfx/SceneMenu/ButtonMoreApp", {572, 75 - J()}, "buttonMoreApp",
                               [this] { ButtonMoreAppCallback(); });
    // Index 0 shows music on and index 1 music off; both use the same pressed picture.
    // ButtonMusicCallback relies on this order.
    buttonMusic = MenuItemToggle::create(
        [this](MenuItem*) { ButtonMusicCallback(); },
        {MenuItemImage::create("gfx/SceneMenu/ButtonMusic1.png", "gfx/SceneMenu/ButtonMusic2.png"),
         MenuItemImage::create("gfx/SceneMenu/ButtonMusic3.png",
                               "gfx/SceneMenu/ButtonMusic2.png")});
    buttonMusic->setPosition(133, 809 + J());
    buttonMusic->setName("buttonMusic");
    // The switch starts at index 0, so only a saved off state has to be set.
    if (!KivoAudio::isMusicEnabled()) buttonMusic->setSelectedIndex(1);
    buttonPlay = makeButton("gfx/SceneMenu/ButtonPlay", {483, 394}, "buttonPlay",
                            [this] { ButtonPlayCallback(); });
    buttonSetting = makeButton("gfx/SceneMenu/ButtonSetting", {47, 809 + J()}, "buttonSetting",
                               [this] { ButtonSettingCallback(); });
    buttonStore = makeButton("gfx/SceneMenu/ButtonStore", {219, 809 + J()}, "buttonStore",
                             [this] { ButtonStoreCallback(); });
    for (MenuItem* b : std::initializer_list<MenuItem*>{buttonMoreApp, buttonMusic, buttonPlay,
                                                        buttonSetting, buttonStore})
        menu->addChild(b);

    // The panel buttons come after the wheel, so the spin buttons sit on the disc.
    wheel.buildPictures(this, &counter, panel.dimmer(), kPanelDailyBonus);
    panel.buildButtons();
    wheel.buildButtons(panel.panelMenu(), {.spin = [this] { ButtonSpinCallback(); },
                                           .paidSpin = [this] { ButtonPaidSpinCallback(); },
                                           .back = [this] { ButtonBackCallback(); }});
}

// ---------------------------------------------------------------- opening and closing

void SceneMenu::playOpening() {
    // The freeze ends within this same call, in afterOpening, unless a daily bonus is due. Touches
    // therefore work while the buttons are still growing.
    isFrozen = true;
    GlobalVar::jniShowInterstitialAds();
    restartIdleTimer();
    // Repeats every second until afterClosing unschedules it by this name.
    schedule([this](float) { gantiIcon(); }, 1.0f, "gantiIcon");
    CustomVar::selectedBahan = -1;
    counter.showValue(CustomVar::getKoin());

    for (Node* n : std::initializer_list<Node*>{buttonSetting, buttonStore, buttonMusic}) {
        n->setScale(0);
        n->runAction(Sequence::create(
            {DelayTime::create(0.2f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
    }
    counter.growIn(0.2f, 0.5f, false);
    buttonMoreApp->setScale(0);
    buttonMoreApp->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
    // A relative turn: it ends at 0 only because build left the sign at 20.
    sign->runAction(EaseBackOut::create(RotateBy::create(1.0f, -20)));

    // Both overlays are put away before afterOpening, which may call for the wheel.
    panel.park();
    wheel.park();
    sTitleSub();
    afterOpening();
}

void SceneMenu::afterOpening() {
    isFrozen = false;
    if (CustomVar::isDailyBonus()) {
        // Set half a second before the wheel appears, so that a back key in between already goes
        // to the wheel. The delayed call then finds activePanel changed and does not show it.
        activePanel = kPanelDailyBonus;
        isFrozen = true;
        runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] {
                                        // Unless the back key closed it before it came.
                                        if (activePanel == kPanelDailyBonus) showDailyBonus();
                                    })}));
    }
}

void SceneMenu::afterClosing() {
    stopForLeaving();
    unschedule("gantiIcon");
    // Reads the value the buttons pass to leaveWith, or the one the back key stores. Any other
    // value starts no scene change.
    switch (nextScene) {
        case kToSetting:
            replaceWithFade("SceneSetting");
            break;
        case kToExit:
            replaceWithFade("SceneExit");
            break;
        case kToPilihKarakter:
            replaceWithFade("ScenePilihKarakter");
            break;
        case kToPurchaseCoin:
            replaceWithFade("ScenePurchaseCoin");
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- title, icon, cook

void SceneMenu::sTitleSub() {
    KivoAudio::playEffect("sfx/pet7");
    KivoAudio::playMainTheme();
    runAction(Sequence::create(
        {DelayTime::create(2.0f), CallFunc::create([this] { playFinishTitle(); })}));
}

void SceneMenu::playFinishTitle() {
    isTitleReady = true;
    titleState = 1;
}

// For a tap at 0 s the hop starts at once, the sound and theme follow at 1 s, and this round's
// playFinishTitle comes at 1 + 2 = 3 s.
void SceneMenu::playAnimTitle() {
    isTitleReady = false;
    runAction(Sequence::create({CallFunc::create([this] { Partikel(); }), DelayTime::create(1.0f),
                                CallFunc::create([this] { sTitleSub(); })}));
}

void SceneMenu::Partikel() {
    if (titleState != 1) return;
    titleState = 2;
    // A jump with no offset lands where it began, so repeated hops do not shift the cook or the
    // title.
    chara->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    title->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    // One pulse at a time: a later title tap restarts it instead of stacking another.
    buttonPlay->stopActionByTag(kPlayPulseTag);
    // One cycle takes 4 s and swings between 0.95 and 1.05. The scales are absolute, so a pulse
    // that was stopped halfway leaves no lasting change in size.
    Action* pulse = buttonPlay->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.95f), ScaleTo::create(1.0f, 1.0f),
                          ScaleTo::create(1.0f, 1.05f), ScaleTo::create(1.0f, 1.0f)})));
    pulse->setTag(kPlayPulseTag);
}

void SceneMenu::gantiIcon() {
    // Goes 1, 2, 3 and back to 1: from 3, 3 % 3 + 1 = 1.
    iconIndex = iconIndex % 3 + 1;
    icon->setTexture("gfx/SceneMenu/Icon" + std::to_string(iconIndex) + ".png");
}

void SceneMenu::restartIdleTimer() {
    // Without this, each touch would add another timer and the cook would act several times. The
    // tag finds the one still waiting, so the 8 s count from the latest restart.
    stopActionByTag(kIdleTimerTag);
    Action* timer = runAction(
        Sequence::create({DelayTime::create(8.0f), CallFunc::create([this] { charaAuto(); })}));
    timer->setTag(kIdleTimerTag);
}

void SceneMenu::charaAuto() {
    // Keeps taps on the cook out until the queued idle begins; the listener set in build then
    // clears the flag and starts the next 8 s.
    isCharaBusy = true;
    KivoAudio::playEffect("sfx/pet3");
    // Drops the looping idle and resets the bones, so that no pose left by the old animation shows
    // through in the new one.
    chara->clearTracks();
    chara->setToSetupPose();
    chara->setAnimation(0, "CharaMenuAuto", false);
    // The queued idle also frees the cook: without it the listener would not clear isCharaBusy.
    chara->addAnimation(0, "CharaMenuIdle", true);
}

// ---------------------------------------------------------------- touches

bool SceneMenu::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    restartIdleTimer();
    const Vec2 p = touchPoint(touch);

    // Targets are tried in a fixed order: cook, title, sign, counter, props. A busy cook does not
    // swallow the touch; it falls through to whatever else lies under the finger.
    if (!isCharaBusy && chara->getBoundingBox().containsPoint(p)) {
        isCharaBusy = true;
        KivoAudio::playEffect("sfx/pet1");
        chara->clearTracks();
        chara->setToSetupPose();
        chara->setAnimation(0, "CharaMenuKlik", false);
        chara->addAnimation(0, "CharaMenuIdle", true);
        return true;
    }
    if (isTitleReady && title->getBoundingBox().containsPoint(p)) {
        playAnimTitle();
        return true;
    }
    // A sign still swinging, from the opening or an earlier tap, is left alone.
    if (sign->getNumberOfRunningActions() == 0 && sign->getBoundingBox().containsPoint(p)) {
        // Turning to exactly 0 first lets the relative 20 out and 20 back end at rest again.
        sign->runAction(Sequence::create({RotateTo::create(0.05f, 0), RotateBy::create(0.5f, 20),
                                          EaseBackOut::create(RotateBy::create(0.5f, -20))}));
        return true;
    }
    if (counter.contains(p)) {
        // The mode has to be set before the panel is shown, since show takes no argument.
        panel.setMode(BuyPanel::Mode::FreeCoins);
        showPanelKonfirmasi();
        return true;
    }
    reactProp(touch);
    return true;
}

bool SceneMenu::reactProp(Touch* touch) {
    const Vec2 p = touchPoint(touch);
    // Up 75 and down 75, then a small bounce on the spot: the prop ends where it started.
    auto hop = [] {
        return Sequence::create({MoveBy::create(0.3f, {0, 75}), MoveBy::create(0.1f, {0, -75}),
                                 JumpBy::create(0.1f, {0, 0}, 5, 1)});
    };
    // For d = 3 the moves are +3, -6 and +3, which add up to 0. Two rounds take 0.8 s.
    auto shake = [](float d) {
        return Repeat::create(
            Sequence::create({MoveBy::create(0.1f, {d, 0}), MoveBy::create(0.2f, {-2 * d, 0}),
                              MoveBy::create(0.1f, {d, 0})}),
            2);
    };
    // The order decides which prop answers where boxes overlap: propRoti1 is drawn over propRoti2
    // and is tried before it. propIkan is not in the list, as it moves only along with
    // propGilingan.
    const Sprite* order[] = {propRoti1, propRoti2,   propTulang, propGilingan,
                             propSusu,  propParutan, propBlender};
    for (const Sprite* prop : order) {
        if (!prop->getBoundingBox().containsPoint(p)) continue;
        // The first prop under the finger answers, or nobody does.
        if (prop->getNumberOfRunningActions() > 0) return false;
        if (prop == propRoti1 || prop == propRoti2) {
            KivoAudio::playEffect("sfx/tuing");
            const_cast<Sprite*>(prop)->runAction(hop());
        } else if (prop == propTulang) {
            KivoAudio::playEffect("sfx/putar");
            auto step = [](float turn) {
                return Spawn::create({MoveBy::create(0.2f, {0, 5}), RotateBy::create(0.2f, turn)});
            };
            // Three steps of 5 up are undone by the last 15 down, and the turns -10, 20 and -10
            // add up to 0.
            propTulang->runAction(
                Sequence::create({step(-10), step(20), step(-10), MoveBy::create(0.2f, {0, -15})}));
        } else if (prop == propGilingan) {
            KivoAudio::playEffect("sfx/gesek");
            propGilingan->runAction(shake(3));
            // Same shake and same length as propGilingan, so the running-actions check on that one
            // covers both.
            propIkan->runAction(shake(3));
        } else if (prop == propSusu) {
            KivoAudio::playEffect("sfx/botol");
            propSusu->runAction(
                Sequence::create({RotateTo::create(0.2f, 15), RotateTo::create(0.2f, -15),
                                  RotateTo::create(0.2f, 15), RotateTo::create(0.2f, 0)}));
        } else if (prop == propParutan) {
            KivoAudio::playEffect("sfx/putar");
            propParutan->runAction(Sequence::create(
                {MoveBy::create(0.3f, {0, 25}), RotateBy::create(0.5f, 360),
                 MoveBy::create(0.3f, {0, -25}), JumpBy::create(0.1f, {0, 0}, 5, 1)}));
        } else if (prop == propBlender) {
            KivoAudio::playEffect("sfx/gesek");
            propBlender->runAction(shake(5));
        }
        return true;
    }
    return false;
}

void SceneMenu::onTouchMoved(Touch*) {
    restartIdleTimer();
}

void SceneMenu::onTouchEnded(Touch*) {
    restartIdleTimer();
}

// The back key closes the topmost thing first: the wheel, then the panel, which reports whether it
// used the key. Only with no panel active does it leave for the exit scene. isFrozen is not tested
// here, so the key also works while the bonus holds back touches.
void SceneMenu::onKeyPressed(int key) {
    if (key != kKeyBack) return;
    if (activePanel == kPanelDailyBonus) {
        ButtonBackCallback();
    } else if (!panel.handleBackKey() && activePanel == kPanelNone) {
        KivoAudio::playEffect("sfx/cring");
        nextScene = kToExit;
        playClosing();
    }
}

// ---------------------------------------------------------------- menu buttons

void SceneMenu::ButtonPlayCallback() {
    leaveWith(kToPilihKarakter);
}

void SceneMenu::ButtonSettingCallback() {
    leaveWith(kToSetting);
}

void SceneMenu::ButtonStoreCallback() {
    // Checked before CALLER_SCENE is written, so a press while frozen leaves that shared value
    // alone.
    if (isFrozen) return;
    CustomVar::CALLER_SCENE = 0;
    leaveWith(kToPurchaseCoin);
}

void SceneMenu::ButtonMoreAppCallback() {
    pressLink(GlobalVar::jniShowMore);
}

void SceneMenu::ButtonMusicCallback() {
    // The switch flips before it calls back, so the index already shows the state the player asked
    // for.
    const bool showsOff = buttonMusic->getSelectedIndex() == 1;
    if (isFrozen) {
        // The switch already flipped its picture: put it back to the saved state.
        buttonMusic->setSelectedIndex(KivoAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    KivoAudio::playEffect("sfx/touch");
    if (showsOff) {
        KivoAudio::setMusicEnabled(false);
        // Music is stopped only if it plays and started only if it does not, so a theme already
        // running is not begun again.
        if (KivoAudio::isBackgroundMusicPlaying()) KivoAudio::stopBackgroundMusic();
    } else {
        KivoAudio::setMusicEnabled(true);
        if (!KivoAudio::isBackgroundMusicPlaying())
            KivoAudio::playBackgroundMusic("sfx/theme", true);
    }
}

// ---------------------------------------------------------------- confirmation panel

void SceneMenu::showPanelKonfirmasi() {
    panel.show();
}

void SceneMenu::onVideoRewarded() {
    // Only the video this panel started; never over another panel.
    if (!panel.isMode(BuyPanel::Mode::RewardClaim) || activePanel != kPanelNone) {
        // Also reached once the claim panel is up, since activePanel is then no longer kPanelNone;
        // a second report of the same video is turned away.
        engine::log("SceneMenu: a watched video it did not wait for; no claim");
        return;
    }
    panel.videoRewarded();
}

void SceneMenu::onKoinSaved(int koin) {
    panel.countInSavedKoin(koin);
}

void SceneMenu::hidePanelKonfirmasi() {
    panel.hide();
}

// This and the callbacks below hold no logic of their own: the panel decides by its mode what a
// press does.
void SceneMenu::ButtonCloseCallback() {
    panel.closePressed();
}

void SceneMenu::ButtonVideoCallback() {
    panel.videoPressed();
}

void SceneMenu::playVideo() {
    panel.playVideo();
}

void SceneMenu::ButtonClaimCallback() {
    panel.claimPressed();
}

void SceneMenu::addKoin() {
    counter.addKoin();
}

// ---------------------------------------------------------------- daily bonus wheel

void SceneMenu::showDailyBonus() {
    wheel.show();
}

void SceneMenu::hideDailyBonus() {
    wheel.hide();
}

void SceneMenu::startWheel() {
    wheel.startWheel();
}

void SceneMenu::stopWheel() {
    wheel.stopWheel();
}

// The wheel's buttons call back into the scene, which returns the press to the wheel; the free and
// the paid spin stay separate all the way.
void SceneMenu::ButtonSpinCallback() {
    wheel.spinPressed();
}

void SceneMenu::ButtonPaidSpinCallback() {
    wheel.paidSpinPressed();
}

// Serves both the wheel's back button and the back key, so the two close the bonus in the same
// way.
void SceneMenu::ButtonBackCallback() {
    wheel.backPressed();
}
