/*
 * Runs the main menu: build creates the pictures, cook, buttons and pop-ups, playOpening animates
 * them in, and input leads to a reaction, a pop-up or another scene. Two pop-ups slide in from off
 * screen, a confirmation panel offering a video for coins and then its reward, and a daily bonus
 * wheel; activePanel tells which is open and isFrozen holds the menu behind it. The saved coins
 * change at once, while CustomVar::Koin is the number the label counts through. koinBehindWheel
 * keeps the two in step while a wheel prize is saved but not yet shown.
 */
#include "scenes/SceneMenu.h"

#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/platform/MessageBox.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/Settings.h"
#include "host/VideoVar.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneMenu);

namespace {

constexpr const char* kFont = "fonts/KGRedHands.ttf";
constexpr const char* kPanelDir = "gfx/SceneKonfirmasiPembelian/";
constexpr const char* kWheelDir = "gfx/SceneDailyBonus/";
// Marks the endless pulse on the play button, so Partikel can find the old one and stop it.
constexpr int kPlayPulseTag = 901;

// With the base class's default raise, the layer itself already sits jarakY higher. Subtracting
// J() cancels that and adding it moves a part up a second time: for a jarakY of 40, the foreground
// at 57 - 40 ends up at 57, and the coin panel at 809 + 40 ends up at 889.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// Moves a pop-up part in 0.5 s, running a little past the target and settling back.
// hidePanelKonfirmasi and ButtonVideoCallback wait the same 0.5 s for it, so change them together.
FiniteTimeAction* slide(Vec2 to) {
    return EaseBackOut::create(MoveTo::create(0.5f, to));
}

// Fades in, stays a second, fades out (the prize and the not-enough message).
ActionInterval* flash() {
    // Takes 2 s in all, the time ButtonPaidSpinCallback waits before it closes the wheel. The
    // targets must start at opacity 0 so that nothing shows before the fade begins.
    return Sequence::create({FadeIn::create(0.5f), DelayTime::create(1.0f), FadeOut::create(0.5f)});
}

// Parking places off screen, and where the pop-up parts sit when shown.
const Vec2 kPanelShown{320, 365}, kPanelParked{320, 1501};
// Each parked place is the shown place moved up by 1136 (411 becomes 1547), except for the back
// button, which goes 300 to the left. The equal offset keeps the parts of a pop-up aligned while
// they slide together.
const Vec2 kPanelTextShown{306, 411}, kPanelTextParked{306, 1547};
const Vec2 kPanelButtonShown{320, 246}, kPanelButtonParked{320, 1382};
const Vec2 kCloseShown{566, 523}, kCloseParked{566, 1659};
const Vec2 kPointerShown{320, 672}, kPointerParked{320, 1808};
const Vec2 kOrnamentShown{320, 670}, kOrnamentParked{320, 1806};
const Vec2 kDiscShown{320, 361}, kDiscParked{320, 1497};
const Vec2 kSpinShown{321, 363}, kSpinParked{321, 1499};
const Vec2 kBackShown{52, 801}, kBackParked{-248, 801};

// The twelve prizes of the wheel; segment a of the disc shows prize a.
struct Prize {
    int coins;       // 0 for an ingredient prize
    int ingredient;  // ingredient index, -1 for coins
    int amount;
};
// The index is the segment number that startWheel draws and savePrize stores, so the order must
// match the disc picture. Twelve entries go with the draw from 0 to 11 and the 30 degrees per
// segment; a = 8, for example, gives 10 pieces of ingredient 3.
const Prize kPrizes[12] = {{20, -1, 0}, {0, 6, 5}, {0, 1, 5},  {0, 8, 5}, {0, 7, 5}, {10, -1, 0},
                           {0, 5, 5},   {0, 4, 5}, {0, 3, 10}, {0, 2, 5}, {0, 7, 5}, {0, 0, 5}};

}  // namespace

// ---------------------------------------------------------------- creation

void SceneMenu::build() {
    CustomVar::seedFirstRun();
    isCharaBusy = false;
    isTitleReady = true;
    titleState = 1;
    isAddingKoin = false;
    iconIndex = 0;
    gearSoundId = KivoAudio::kNoSound;
    koinBehindWheel = 0;

    // Drawing order at z 0 is the order of adding.
    background = makeSprite("gfx/SceneMenu/BG.jpg", {320, 426}, "background");
    board = makeSprite("gfx/SceneMenu/ButtonPlayPanel2.png", {478, 358}, "board");
    sign = makeSprite("gfx/SceneMenu/ButtonPlayPanel1.png", {548, 316}, "sign");
    sign->setAnchorPoint({0.8f, 0.75f});
    // Starts tilted; the opening turns it by -20, so it comes to rest at 0, the angle its tap
    // reaction also starts from and returns to.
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
    // Both one-shots, the one for a tap and the one for idling, set isCharaBusy and queue the idle
    // animation behind them, and this listener is what clears the flag. An idle start without the
    // flag is ignored, so it does not restart the timer.
    chara->setStartListener([this](int, const std::string& name) {
        // The idle queued after a one-shot has begun: the cook is free again.
        if (name != "CharaMenuIdle" || !isCharaBusy) return;
        isCharaBusy = false;
        restartIdleTimer();
    });
    addChild(chara);

    foreground = makeSprite("gfx/SceneMenu/Foreground.png", {320, 57 - J()}, "foreground");
    addChild(foreground);
    icon = makeSprite("gfx/SceneMenu/Icon3.png", {572, 75 - J()}, "icon");
    addChild(icon);

    coinPanel = makeSprite("gfx/PanelCoin.png", {550, 809 + J()}, "coinPanel");
    addChild(coinPanel, 4);
    coinLabel = Label::createWithTTF("9999", kFont, 30, {125, 107}, TextHAlignment::Right,
                                     TextVAlignment::Center);
    coinLabel->setPosition(550, 811 + J());
    coinLabel->setName("coinLabel");
    addChild(coinLabel, 4);

    // The layers from here up: the main menu at 1, the dimmer and confirmation panel at 2, the
    // wheel and the pop-up buttons at 3, coin display, prize and message at 4, flying coins at 5.
    // Within one level a later child covers an earlier one, so the dimmer goes in before the
    // panel.
    dimmer = makeSprite("gfx/BGTransparan.png", {320, 426}, "dimmer");
    dimmer->setVisible(false);
    addChild(dimmer, 2);
    panelKonfirmasi =
        makeSprite(std::string(kPanelDir) + "Panel.png", kPanelShown, "panelKonfirmasi");
    addChild(panelKonfirmasi, 2);
    panelText = makeSprite(std::string(kPanelDir) + "Bahan4.png", kPanelTextShown, "panelText");
    addChild(panelText, 2);
    // Added from the last to the first, so coin 0, which flies off first, lies on top of the pile.
    for (int i = 9; i >= 0; --i) {
        coins[i] = makeSprite("gfx/Coin.png", {320, 426 + 5.0f * i}, "coin" + std::to_string(i));
        coins[i]->setVisible(false);
        addChild(coins[i], 5);
    }

    makeMenu();
    buttonMoreApp = makeButton("gfx/SceneMenu/ButtonMoreApp", {572, 75 - J()}, "buttonMoreApp",
                               [this] { ButtonMoreAppCallback(); });
    // Index 0 shows music on and index 1 shows it off; ButtonMusicCallback relies on this order.
    buttonMusic = MenuItemToggle::create(
        [this](MenuItem*) { ButtonMusicCallback(); },
        {MenuItemImage::create("gfx/SceneMenu/ButtonMusic1.png", "gfx/SceneMenu/ButtonMusic2.png"),
         MenuItemImage::create("gfx/SceneMenu/ButtonMusic3.png",
                               "gfx/SceneMenu/ButtonMusic2.png")});
    buttonMusic->setPosition(133, 809 + J());
    buttonMusic->setName("buttonMusic");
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

    // A second menu, apart from the main one at z 1, so that the pop-up buttons draw above the
    // dimmer at z 2. It is only filled here; buildWheel adds it to the layer and puts the wheel's
    // buttons in, so it must exist before that call.
    panelMenu = Menu::create();
    panelMenu->setPosition(0, 0);
    panelMenu->setName("panelMenu");
    buttonClaim = makeButton(std::string(kPanelDir) + "ButtonClaim", kPanelButtonShown,
                             "buttonClaim", [this] { ButtonClaimCallback(); });
    buttonVideo = makeButton(std::string(kPanelDir) + "ButtonVideo", kPanelButtonShown,
                             "buttonVideo", [this] { ButtonVideoCallback(); });
    buttonClose = makeButton("gfx/ButtonClose", kCloseShown, "buttonClose",
                             [this] { ButtonCloseCallback(); });
    panelMenu->addChild(buttonClaim);
    panelMenu->addChild(buttonVideo);
    panelMenu->addChild(buttonClose);

    buildWheel();

    messageLabel = Label::createWithTTF("Sorry, your coins aren't enough !", kFont, 40, {475, 200},
                                        TextHAlignment::Center, TextVAlignment::Center);
    messageLabel->setTextColor({105, 35, 17, 255});
    messageLabel->setPosition(320, 365);
    messageLabel->setOpacity(0);
    messageLabel->setName("messageLabel");
    addChild(messageLabel, 4);
}

void SceneMenu::buildWheel() {
    const std::string dir = kWheelDir;
    lightBackground = makeSprite(dir + "BackgroundCahaya.png", {320, 426}, "lightBackground");
    lightBackground->setVisible(false);
    rim = makeSprite(dir + "Circel2.png", kDiscShown, "rim");
    disc = makeSprite(dir + "Circel3.png", kDiscShown, "disc");
    pointer = makeSprite(dir + "PanahPenahan.png", kPointerShown, "pointer");
    // Hung by the middle of its top edge, so the rotations in startWheel swing it from there; its
    // shown and parked places are therefore those of the top edge.
    pointer->setAnchorPoint({0.5f, 1.0f});
    ornament = makeSprite(dir + "Circel1.png", kOrnamentShown, "ornament");
    overlay = makeSprite(dir + "CircelForeground.png", {320, 390}, "overlay");
    overlay->setOpacity(0);
    for (Node* n :
         std::initializer_list<Node*>{lightBackground, rim, disc, pointer, ornament, overlay})
        addChild(n, 3);
    // The panel buttons come after the wheel, so the spin buttons sit on the disc.
    addChild(panelMenu, 3);

    lightBurst = makeSprite(dir + "Cahaya.png", {320, 365}, "lightBurst");
    prizeFrame = makeSprite(dir + "Panel.png", {320, 365}, "prizeFrame");
    prizePicture = makeSprite(dir + "Bahan1.png", {320, 365}, "prizePicture");
    for (Sprite* s : {lightBurst, prizeFrame, prizePicture}) {
        s->setOpacity(0);
        addChild(s, 4);
    }

    buttonSpin = makeButton(dir + "CircelButtonA", kSpinShown, "buttonSpin",
                            [this] { ButtonSpinCallback(); });
    buttonPaidSpin = makeButton(dir + "CircelButtonB", kSpinShown, "buttonPaidSpin",
                                [this] { ButtonPaidSpinCallback(); });
    // Both spin buttons share one place, so they take turns: the free one shows at first and while
    // the wheel turns, and this one comes 1.5 s after a prize appears.
    buttonPaidSpin->setVisible(false);
    buttonBack =
        makeButton("gfx/ButtonBack", kBackShown, "buttonBack", [this] { ButtonBackCallback(); });
    panelMenu->addChild(buttonSpin);
    panelMenu->addChild(buttonPaidSpin);
    panelMenu->addChild(buttonBack);
}

// build leaves the pop-up parts at their shown places; this puts them off screen, where slide
// later fetches them from. It sets the positions outright, without actions, and must run before a
// pop-up can open.
void SceneMenu::parkPopups() {
    panelKonfirmasi->setPosition(kPanelParked);
    panelText->setPosition(kPanelTextParked);
    buttonClaim->setPosition(kPanelButtonParked);
    buttonVideo->setPosition(kPanelButtonParked);
    buttonClose->setPosition(kCloseParked);
    dimmer->setVisible(false);
    pointer->setPosition(kPointerParked);
    ornament->setPosition(kOrnamentParked);
    rim->setPosition(kDiscParked);
    disc->setPosition(kDiscParked);
    buttonSpin->setPosition(kSpinParked);
    buttonPaidSpin->setPosition(kSpinParked);
    buttonBack->setPosition(kBackParked);
}

// ---------------------------------------------------------------- opening and closing

void SceneMenu::playOpening() {
    // Holds input only while this method sets things up: afterOpening, called at its end, lifts it
    // again unless the daily bonus is due.
    isFrozen = true;
    GlobalVar::jniShowInterstitialAds();
    restartIdleTimer();
    schedule([this](float) { gantiIcon(); }, 1.0f, "gantiIcon");
    CustomVar::selectedBahan = -1;
    showLabelValue(CustomVar::getKoin());

    for (Node* n :
         std::initializer_list<Node*>{buttonSetting, buttonStore, buttonMusic, coinPanel}) {
        n->setScale(0);
        n->runAction(Sequence::create(
            {DelayTime::create(0.2f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
    }
    buttonMoreApp->setScale(0);
    buttonMoreApp->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
    sign->runAction(EaseBackOut::create(RotateBy::create(1.0f, -20)));

    parkPopups();
    sTitleSub();
    afterOpening();
}

void SceneMenu::afterOpening() {
    isFrozen = false;
    if (CustomVar::isDailyBonus()) {
        // Marks the wheel as the open panel and holds the menu during the 0.5 s before it slides
        // in. The wheel's own buttons do not look at isFrozen, so they work all the same.
        activePanel = kPanelDailyBonus;
        isFrozen = true;
        runAction(Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create([this] { showDailyBonus(); })}));
    }
}

void SceneMenu::afterClosing() {
    // Stops the layer's actions first, so that no delayed step such as the idle timer or a coin
    // count goes on during the fade. The icon change is a scheduled call and not an action, so it
    // has to be ended separately by its key.
    stopForLeaving();
    unschedule("gantiIcon");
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
    // Used by the opening and again after each accepted title tap, so the main theme is asked for
    // each time. The title is marked ready 2 s later by playFinishTitle.
    KivoAudio::playEffect("sfx/pet7");
    KivoAudio::playMainTheme();
    runAction(Sequence::create(
        {DelayTime::create(2.0f), CallFunc::create([this] { playFinishTitle(); })}));
}

void SceneMenu::playFinishTitle() {
    isTitleReady = true;
    titleState = 1;
}

// Shuts out further title taps until playFinishTitle sets isTitleReady again. The chain started
// here gets there after 3 s: 1 s for the hop, then the 2 s wait in sTitleSub.
void SceneMenu::playAnimTitle() {
    isTitleReady = false;
    runAction(Sequence::create({CallFunc::create([this] { Partikel(); }), DelayTime::create(1.0f),
                                CallFunc::create([this] { sTitleSub(); })}));
}

void SceneMenu::Partikel() {
    // State 1 means ready and 2 means already hopped, so the hop does not repeat before
    // playFinishTitle sets 1 again. Both jumps have a zero offset, so cook and title land where
    // they started.
    if (titleState != 1) return;
    titleState = 2;
    chara->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    title->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    // One pulse at a time: a later title tap restarts it instead of stacking another.
    buttonPlay->stopActionByTag(kPlayPulseTag);
    Action* pulse = buttonPlay->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.95f), ScaleTo::create(1.0f, 1.0f),
                          ScaleTo::create(1.0f, 1.05f), ScaleTo::create(1.0f, 1.0f)})));
    pulse->setTag(kPlayPulseTag);
}

void SceneMenu::gantiIcon() {
    // Runs through 1, 2, 3 and back to 1. The start value 0 gives 0 % 3 + 1 = 1, so the first tick
    // replaces the initial Icon3 with Icon1.
    iconIndex = iconIndex % 3 + 1;
    icon->setTexture("gfx/SceneMenu/Icon" + std::to_string(iconIndex) + ".png");
}

// Stops the pending timer by its tag before starting a new one, so there is one countdown at a
// time and charaAuto runs 8 s after the latest touch or return to idle.
void SceneMenu::restartIdleTimer() {
    stopActionByTag(kIdleTimerTag);
    Action* timer = runAction(
        Sequence::create({DelayTime::create(8.0f), CallFunc::create([this] { charaAuto(); })}));
    timer->setTag(kIdleTimerTag);
}

// Plays the cook's idle-time act once and queues the looping idle behind it. When that idle
// begins, the listener set in build frees the cook and starts the next 8 s, so the act keeps
// coming back while nobody touches the screen.
void SceneMenu::charaAuto() {
    isCharaBusy = true;
    KivoAudio::playEffect("sfx/pet3");
    chara->clearTracks();
    chara->setToSetupPose();
    chara->setAnimation(0, "CharaMenuAuto", false);
    chara->addAnimation(0, "CharaMenuIdle", true);
}

// ---------------------------------------------------------------- touches

bool SceneMenu::onTouchBegan(Touch* touch) {
    // Targets are tried in a fixed order: cook, title, sign, coin panel, then the props; the first
    // match takes the touch. While input is not frozen the touch is claimed even if nothing was
    // hit, since the result of reactProp is not used here.
    if (isFrozen) return false;
    restartIdleTimer();
    const Vec2 p = touchPoint(touch);

    // A busy cook does not block the touch: the tests below still run, so something behind the
    // cook can answer instead.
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
    // Reacts only at rest, because the swing mixes an absolute turn to 0 with relative ones: 0,
    // then 20, then back to 0. This also ignores taps while the opening is still straightening the
    // sign.
    if (sign->getNumberOfRunningActions() == 0 && sign->getBoundingBox().containsPoint(p)) {
        sign->runAction(Sequence::create({RotateTo::create(0.05f, 0), RotateBy::create(0.5f, 20),
                                          EaseBackOut::create(RotateBy::create(0.5f, -20))}));
        return true;
    }
    if (coinPanel->getBoundingBox().containsPoint(p)) {
        // The tag carries the panel's mode. It must be set before the call, because
        // showPanelKonfirmasi reads it to choose the text and buttons.
        panelKonfirmasi->setTag(kModeVideoOffer);
        showPanelKonfirmasi();
        return true;
    }
    reactProp(touch);
    return true;
}

bool SceneMenu::reactProp(Touch* touch) {
    const Vec2 p = touchPoint(touch);
    // The moves cancel out: 75 up, 75 down, then a jump of height 5 with no offset, so a prop can
    // hop any number of times without drifting.
    auto hop = [] {
        return Sequence::create({MoveBy::create(0.3f, {0, 75}), MoveBy::create(0.1f, {0, -75}),
                                 JumpBy::create(0.1f, {0, 0}, 5, 1)});
    };
    // Each round sums to zero: for d = 3 the prop goes to +3, then -3, then back to 0. Two rounds
    // of 0.4 s make 0.8 s.
    auto shake = [](float d) {
        return Repeat::create(
            Sequence::create({MoveBy::create(0.1f, {d, 0}), MoveBy::create(0.2f, {-2 * d, 0}),
                              MoveBy::create(0.1f, {d, 0})}),
            2);
    };
    // This order decides who answers where boxes overlap; it is not the drawing order. propIkan is
    // left out because it has no reaction of its own and only shakes along with propGilingan.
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
            // The turns -10, +20 and -10 add up to 0, and the three rises of 5 are taken back by
            // the final drop of 15, so the prop ends where it began.
            propTulang->runAction(
                Sequence::create({step(-10), step(20), step(-10), MoveBy::create(0.2f, {0, -15})}));
        } else if (prop == propGilingan) {
            KivoAudio::playEffect("sfx/gesek");
            propGilingan->runAction(shake(3));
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

void SceneMenu::onKeyPressed(int key) {
    if (key != kKeyBack) return;
    // The key does not go through isFrozen, which is set while a panel is open; activePanel sends
    // it to the callback that closes that panel. On the reward panel this means the back key
    // claims the coins.
    switch (activePanel) {
        case kPanelNone:
            KivoAudio::playEffect("sfx/cring");
            nextScene = kToExit;
            playClosing();
            break;
        case kPanelDailyBonus:
            ButtonBackCallback();
            break;
        case kPanelVideoOffer:
            ButtonCloseCallback();
            break;
        case kPanelRewardClaim:
            ButtonClaimCallback();
            break;
        default:
            break;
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
    // Checked here as well as in leaveWith, so that a press while frozen does not change
    // CALLER_SCENE.
    if (isFrozen) return;
    CustomVar::CALLER_SCENE = 0;
    leaveWith(kToPurchaseCoin);
}

void SceneMenu::ButtonMoreAppCallback() {
    pressLink(GlobalVar::jniShowMore);
}

void SceneMenu::ButtonMusicCallback() {
    // The toggle has switched before this callback runs, so the index is the state the player has
    // just chosen: 1 means music off.
    const bool showsOff = buttonMusic->getSelectedIndex() == 1;
    if (isFrozen) {
        // The switch already flipped its picture: put it back to the saved state.
        buttonMusic->setSelectedIndex(KivoAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    KivoAudio::playEffect("sfx/touch");
    if (showsOff) {
        KivoAudio::setMusicEnabled(false);
        if (KivoAudio::isBackgroundMusicPlaying()) KivoAudio::stopBackgroundMusic();
    } else {
        KivoAudio::setMusicEnabled(true);
        if (!KivoAudio::isBackgroundMusicPlaying())
            KivoAudio::playBackgroundMusic("sfx/theme", true);
    }
}

// ---------------------------------------------------------------- confirmation panel

void SceneMenu::showPanelKonfirmasi() {
    isFrozen = true;
    KivoAudio::playEffect("sfx/moveDown");
    panelKonfirmasi->runAction(slide(kPanelShown));
    panelText->runAction(slide(kPanelTextShown));
    dimmer->setVisible(true);
    // The mode decides which buttons slide in; the video and claim buttons share one place, so
    // only one of them may come. In claim mode the text picture is not set here, because playVideo
    // has already put it in.
    if (panelKonfirmasi->getTag() == kModeVideoOffer) {
        activePanel = kPanelVideoOffer;
        panelText->setTexture(std::string(kPanelDir) + "TextVideo.png");
        buttonClose->runAction(slide(kCloseShown));
        buttonVideo->runAction(slide(kPanelButtonShown));
    } else if (panelKonfirmasi->getTag() == kModeRewardClaim) {
        activePanel = kPanelRewardClaim;
        buttonClaim->runAction(slide(kPanelButtonShown));
    }
}

void SceneMenu::onVideoRewarded() {
    // Only the video this panel started; never over another panel.
    if (panelKonfirmasi->getTag() != kModeRewardClaim || activePanel != kPanelNone) {
        engine::log("SceneMenu: a watched video it did not wait for; no claim");
        return;
    }
    showPanelKonfirmasi();
}

void SceneMenu::hidePanelKonfirmasi() {
    // The panel counts as closed at once, but input stays frozen for the 0.5 s the parts need to
    // slide away. The tag must still hold the mode the panel was shown in, or the wrong buttons
    // would be parked.
    activePanel = kPanelNone;
    panelKonfirmasi->runAction(slide(kPanelParked));
    panelText->runAction(slide(kPanelTextParked));
    if (panelKonfirmasi->getTag() == kModeVideoOffer) {
        buttonClose->runAction(slide(kCloseParked));
        buttonVideo->runAction(slide(kPanelButtonParked));
    } else if (panelKonfirmasi->getTag() == kModeRewardClaim) {
        buttonClaim->runAction(slide(kPanelButtonParked));
    }
    dimmer->setVisible(false);
    runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { unfreeze(); })}));
}

void SceneMenu::ButtonCloseCallback() {
    KivoAudio::playEffect("sfx/touch");
    // Makes sure hidePanelKonfirmasi parks the close and video buttons, which are the ones shown
    // in this mode.
    panelKonfirmasi->setTag(kModeVideoOffer);
    hidePanelKonfirmasi();
}

void SceneMenu::ButtonVideoCallback() {
    KivoAudio::playEffect("sfx/touch");
    // Hidden before the availability check, so the panel goes away whether a video plays or the
    // message appears. The tag still says video offer at this point, and playVideo changes it only
    // after the slide is over.
    hidePanelKonfirmasi();
    if (!VideoVar::jniIsVideoAvailable()) {
        MessageBox::show(
            "Video is unavailable at this moment. Please try again later or check your internet "
            "connection..",
            "Information");
        return;
    }
    runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { playVideo(); })}));
}

void SceneMenu::playVideo() {
    // Prepares the claim mode while the panel is off screen. onVideoRewarded checks this tag and
    // then shows the panel, which already carries the reward text.
    panelKonfirmasi->setTag(kModeRewardClaim);
    panelText->setTexture(std::string(kPanelDir) + "TextReward.png");
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
}

void SceneMenu::ButtonClaimCallback() {
    KivoAudio::playEffect("sfx/touch");
    KivoAudio::playEffect("sfx/koin_banyak2");
    panelKonfirmasi->setTag(kModeRewardClaim);
    hidePanelKonfirmasi();
    // hidePanelKonfirmasi has just switched the dimmer off; this brings it back for the 1 s the
    // coins are in flight.
    dimmer->runAction(Sequence::create({Show::create(), DelayTime::create(1.0f), Hide::create()}));
    isAddingKoin = true;
    // A prize the closed wheel still turns towards is shown when it stops.
    CustomVar::Koin = CustomVar::getKoin() - koinBehindWheel;
    // Example: 120 saved, of which 20 are a prize the wheel has not shown yet. The label starts at
    // 100 and counts to 110 while 130 is saved; when the wheel stops, it starts at 130 - 20 = 110
    // and counts on to 130.
    CustomVar::setKoin(CustomVar::getKoin() + 10);
    flyCoins();
    countKoin(10, 0.1f);
}

// Coin i waits 0.1 * i seconds and needs 0.1 s to reach the coin panel, so the last one lands
// after 1 s, in step with countKoin(10, 0.1f). Old actions are stopped and the scale is set back
// to 1, because an earlier flight leaves the coins at 0.1.
void SceneMenu::flyCoins() {
    for (int i = 0; i < 10; ++i) {
        Sprite* c = coins[i];
        c->stopAllActions();
        c->setVisible(true);
        c->setPosition(320, 426 - 10.0f * i);
        c->setScale(1);
        c->runAction(
            Sequence::create({DelayTime::create(0.1f * i),
                              Spawn::create({MoveTo::create(0.1f, coinPanel->getPosition()),
                                             ScaleTo::create(0.1f, 0.1f)}),
                              Hide::create()}));
    }
}

// Queues one separate delayed step per coin: 10 steps of 0.1 s fire at 0.1, 0.2 and so on up to
// 1.0 s. They run on the layer, so leaving the scene drops the remaining steps; the saved amount
// does not depend on them.
void SceneMenu::countKoin(int steps, float interval) {
    for (int i = 0; i < steps; ++i)
        runAction(Sequence::create({DelayTime::create(interval * static_cast<float>(i + 1)),
                                    CallFunc::create([this] { addKoin(); })}));
}

void SceneMenu::addKoin() {
    // The direction is read when a step fires, not when it was queued, so an upward and a downward
    // count must not overlap. The paid spin's downward count takes 1 s and is over long before the
    // 10 s turn ends.
    CustomVar::Koin += isAddingKoin ? 1 : -1;
    showLabelValue(CustomVar::Koin);
}

void SceneMenu::showLabelValue(int value) {
    GlobalVar::setLabelWithValue(coinLabel, value, 1);
}

// ---------------------------------------------------------------- daily bonus wheel

void SceneMenu::showDailyBonus() {
    KivoAudio::playEffect("sfx/moveDown");
    lightBackground->setVisible(true);
    lightBackground->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(2.0f, 0.9f), ScaleTo::create(2.0f, 1.0f)})));
    dimmer->setVisible(true);
    buttonBack->runAction(slide(kBackShown));
    ornament->runAction(slide(kOrnamentShown));
    rim->runAction(slide(kDiscShown));
    disc->runAction(slide(kDiscShown));
    pointer->runAction(slide(kPointerShown));
    buttonSpin->runAction(slide(kSpinShown));
    // Slides in together with the free button although it is hidden, so that startWheel and
    // stopWheel only have to switch visibility.
    buttonPaidSpin->runAction(slide(kSpinShown));
}

void SceneMenu::hideDailyBonus() {
    // Lifts the freeze but leaves activePanel to the callers, which both set it to kPanelNone. The
    // turn of the disc is not stopped, so stopWheel still runs for a wheel that was closed early.
    unfreeze();
    lightBackground->stopAllActions();
    lightBackground->setVisible(false);
    dimmer->setVisible(false);
    overlay->setVisible(false);
    // Must come before the slides below: it stops all actions of the paid spin button, and would
    // stop its slide to the parking place too.
    clearPrizeDisplay();
    buttonBack->runAction(slide(kBackParked));
    ornament->runAction(slide(kOrnamentParked));
    rim->runAction(slide(kDiscParked));
    disc->runAction(slide(kDiscParked));
    pointer->runAction(slide(kPointerParked));
    buttonSpin->runAction(slide(kSpinParked));
    buttonPaidSpin->runAction(slide(kSpinParked));
}

void SceneMenu::ButtonSpinCallback() {
    KivoAudio::playEffect("sfx/touch");
    buttonSpin->setEnabled(false);  // the free spin is used up for good
    startWheel();
}

void SceneMenu::startWheel() {
    // The free button is shown during each turn, even when it is disabled, and the paid one stays
    // hidden until a prize has been shown.
    buttonSpin->setVisible(true);
    buttonPaidSpin->setVisible(false);
    buttonBack->setEnabled(false);

    // Draws again while the number equals the remembered prize, so a spin does not repeat the one
    // before it. randomGetBonus may therefore be overwritten only after this loop.
    int a = GlobalVar::getRandom(0, 11);
    while (a == CustomVar::randomGetBonus) a = GlobalVar::getRandom(0, 11);
    // Saved before the disc turns: a spin is paid even if the menu is left,
    // or the game ends, while it turns.
    savePrize(a);

    // Ten full turns plus a segments brings segment a under the pointer.
    disc->setRotation(0);
    disc->runAction(
        Sequence::create({EaseSineOut::create(RotateBy::create(10.0f, 3600.0f + 30.0f * a)),
                          CallFunc::create([this] { stopWheel(); })}));
    // Twenty swings of 0.5 s last 10 s, as long as the disc turns; the last 0.1 s brings the
    // pointer upright again.
    pointer->runAction(Sequence::create(
        {Repeat::create(
             Sequence::create({RotateTo::create(0.25f, -15), RotateTo::create(0.25f, 15)}), 20),
         RotateTo::create(0.1f, 0)}));
    // Starts the loop only if none is held, since a second start would overwrite the id needed to
    // stop the first.
    if (gearSoundId == KivoAudio::kNoSound) gearSoundId = KivoAudio::playEffectLoop("sfx/gear");
    CustomVar::randomGetBonus = a;
}

void SceneMenu::savePrize(int a) {
    // An index outside 0 to 11 falls back to the first prize, as it does in stopWheel, so the
    // prize paid and the prize shown agree.
    const Prize& prize = kPrizes[a >= 0 && a < 12 ? a : 0];
    Settings::Batch batch;  // the prize and today's date: one event (with a paid spin's coins)
    Settings::instance().setInteger("randomHadiah", a);
    if (prize.coins > 0)
        CustomVar::setKoin(CustomVar::getKoin() + prize.coins);
    else
        CustomVar::setJumlahBahan(prize.ingredient,
                                  CustomVar::getJumlahBahan(prize.ingredient) + prize.amount);
    CustomVar::takeDailyBonus();
    // Remembers how much of the saved amount the label must not show yet. For an ingredient this
    // is 0, so nothing is held back.
    koinBehindWheel = prize.coins;
}

void SceneMenu::stopWheel() {
    // Undoes what startWheel locked. Both spin buttons are now hidden or about to be, until the
    // delayed Show further down brings the paid one back.
    buttonBack->setEnabled(true);
    buttonSpin->setVisible(false);
    buttonPaidSpin->setEnabled(true);
    KivoAudio::stopEffect(gearSoundId);
    gearSoundId = KivoAudio::kNoSound;
    KivoAudio::playEffect("sfx/tepuk_tangan1");

    // The prize was saved when the spin started; now the player sees it.
    const int a = CustomVar::randomGetBonus;
    const Prize& prize = kPrizes[a >= 0 && a < 12 ? a : 0];
    // Read once and used twice: a closed wheel still counts its coins into the label, but without
    // flying coins or prize pictures.
    const bool shown = isWheelOpen();
    if (prize.coins > 0) {
        prizePicture->setTexture(std::string(kWheelDir) + "Koin" + std::to_string(prize.coins) +
                                 ".png");
        // Starts the label from the amount without the prize, and the count then adds it: with 60
        // saved and a prize of 20, it runs from 40 to 60.
        CustomVar::Koin = CustomVar::getKoin() - koinBehindWheel;
        KivoAudio::playEffect("sfx/koin_banyak2");
        isAddingKoin = true;
        // 20 coins give steps of 0.05 s and 10 coins steps of 0.1 s.
        countKoin(prize.coins, 1.0f / static_cast<float>(prize.coins));  // over 1 s
        if (shown) flyCoins();  // these coins only decorate: the count runs over 1 s
    } else {
        // Picture numbers start at 1 and ingredient indexes at 0, so ingredient 6 uses Bahan7.png.
        prizePicture->setTexture(std::string(kWheelDir) + "Bahan" +
                                 std::to_string(prize.ingredient + 1) + ".png");
    }
    // Cleared only after the label's start value was worked out from it, and before the early
    // return, so a closed wheel does not leave it set.
    koinBehindWheel = 0;
    // A wheel closed while it turned shows nothing of its prize over the menu.
    if (!shown) return;

    lightBurst->runAction(Spawn::create({RotateBy::create(5.0f, 360), flash()}));
    prizeFrame->runAction(flash());
    prizePicture->runAction(flash());
    // Comes back 1.5 s later, when the prize has been fully visible and begins to fade.
    // clearPrizeDisplay cancels this if the wheel is closed first.
    buttonPaidSpin->runAction(Sequence::create({DelayTime::create(1.5f), Show::create()}));
    overlay->setVisible(true);
    overlay->runAction(FadeIn::create(1.0f));
}

// Stops the fades before setting the opacity, since a running fade would set it again. It also
// cancels the delayed Show of the paid spin button, which would otherwise appear after the wheel
// was closed.
void SceneMenu::clearPrizeDisplay() {
    for (Sprite* s : {lightBurst, prizeFrame, prizePicture}) {
        s->stopAllActions();
        s->setOpacity(0);
    }
    overlay->stopAllActions();
    buttonPaidSpin->stopAllActions();
}

void SceneMenu::ButtonPaidSpinCallback() {
    KivoAudio::playEffect("sfx/touch");
    buttonPaidSpin->setEnabled(false);
    // Exactly 10 coins are enough, and the price brings them to 0 before the prize is added.
    if (CustomVar::getKoin() > 9) {
        overlay->setOpacity(0);
        KivoAudio::playEffect("sfx/koin_banyak2");
        CustomVar::Koin = CustomVar::getKoin();
        isAddingKoin = false;
        countKoin(10, 0.1f);
        // The coins it costs and the prize it wins: one event.
        Settings::Batch batch;
        // Koin still holds the full amount here, because the first counting step fires 0.1 s
        // later. Example: 50 coins become 40, and a prize of 20 makes 60 saved at once, while the
        // label goes down to 40 and rises to 60 when the wheel stops.
        CustomVar::setKoin(CustomVar::Koin - 10);
        startWheel();
        return;
    }
    // Without enough coins the wheel closes by itself once the message has faded out, 0.5 + 1 +
    // 0.5 = 2 s later; hideDailyBonus then lifts this freeze.
    isFrozen = true;
    prizeFrame->runAction(flash());
    messageLabel->runAction(flash());
    runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] {
                                    hideDailyBonus();
                                    activePanel = kPanelNone;
                                })}));
}

void SceneMenu::ButtonBackCallback() {
    KivoAudio::playEffect("sfx/touch");
    activePanel = kPanelNone;
    // The back button is disabled during a turn, but the back key calls this method directly, so
    // the gear loop may still be playing. The prize was saved when the turn began, so closing
    // early does not lose it.
    if (gearSoundId != KivoAudio::kNoSound) {
        KivoAudio::stopEffect(gearSoundId);
        gearSoundId = KivoAudio::kNoSound;
    }
    hideDailyBonus();
    isFrozen = false;
}
