/*
 * Runs the coin shop from slide-in to fade-out. build() lays out the nodes and configures the
 * counter and panel, and playOpening() moves them off screen and animates them back. The free-coin
 * button turns itself off and opens the panel, and the panel's hooks turn it on again. Leaving
 * passes the caller's number through leaveWith(), and afterClosing() looks it up as nextScene.
 */
#include "scenes/select/ScenePurchaseCoin.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "host/VideoVar.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(ScenePurchaseCoin);

namespace {

// Read at each call, so positions follow jarakY as it stands then; a namespace constant would fix
// it at static initialisation.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The away point keeps the shown x, so the slide is purely vertical: 1554 down to 418, or 1136
// units.
const Vec2 kShopShown{320, 418}, kShopAway{320, 1554};
const Vec2 kBackAway{52, 1937};
Vec2 backShown() {
    return {52, 801 + J()};
}
const Color3B kGrey{102, 102, 102};

// Where the back button leads, by the caller that opened the shop.
struct Destination {
    int caller;
    const char* scene;
};
const Destination kDestinations[] = {
    {ScenePurchaseCoin::kToMenu, "SceneMenu"},
    {ScenePurchaseCoin::kToMakan, "SceneMakan"},
};

}  // namespace

// ---------------------------------------------------------------- creation

void ScenePurchaseCoin::build() {
    background = makeSprite("gfx/BG2.jpg", {320, 426}, "background");
    addChild(background);
    panelShop = makeSprite("gfx/ScenePurchaseCoin/Panel1.png", kShopShown, "panelShop");
    addChild(panelShop);

    makeMenu();
    buttonGetFree = makeButton("gfx/ScenePurchaseCoin/ButtonGetFree", {313, 100}, "buttonGetFree",
                               [this] { ButtonGetFreeCallback(); });
    buttonBack = makeButton("gfx/SceneMakan/ButtonBack", backShown(), "buttonBack",
                            [this] { ButtonBackCallback(); });
    menu->addChild(buttonGetFree);
    menu->addChild(buttonBack);
    isGetFreeGreyed = !VideoVar::jniIsVideoAvailable();
    if (isGetFreeGreyed) {
        // The colour only shows the state; setEnabled(false) stops the taps, and the flag stops
        // enableButtonGetFree() from undoing it.
        buttonGetFree->setColor(kGrey);
        buttonGetFree->setEnabled(false);
    }

    CoinCounter::Config coins;
    coins.panelAt = {550, 809 + J()};
    coins.labelAt = {550, 811 + J()};
    coins.z = 4;
    BuyPanel::Config c;
    c.modes = {kModeFreeCoins, kModeRewardClaim, BuyPanel::kNoMode};
    c.dimmer = {BuyPanel::DimmerKind::ColourLayer, {0, 0, 0, 150}};
    c.z = {.dimmer = 3, .panel = 3, .picture = 3, .message = 3, .menu = 3};
    c.firstPicture = "gfx/SceneKonfirmasiPembelian/TextVideo.png";
    c.hasMessageLabel = false;
    c.hasYesNo = false;
    c.freezes = false;
    c.handlersHonourFrozen = true;
    c.claim.savesAtOnce = true;
    c.claim.dimmer = BuyPanel::ClaimDimmer::None;
    c.claim.coinsFrom = {320, 226};
    c.claim.coinsStepY = -5;
    c.claim.firstDelay = 0.5f;
    c.claim.bonusSoundAfterHide = false;

    counter.build(this, coins);
    // panelHandlers() without an argument leaves the yes handler empty, which fits hasYesNo =
    // false above.
    panel.build(this, &counter, c, panelHandlers());
}

void ScenePurchaseCoin::playOpening() {
    isFrozen = true;
    // Reloads the saved balance before the counter shows it, so the label and the running total
    // start equal.
    CustomVar::Koin = CustomVar::getKoin();
    counter.showValue(CustomVar::Koin);
    panel.park();
    panelShop->setPosition(kShopAway);
    buttonBack->setPosition(kBackAway);
    buttonGetFree->setScale(0);
    panelShop->runAction(EaseBackOut::create(MoveTo::create(1.0f, kShopShown)));
    buttonBack->runAction(EaseBackOut::create(MoveTo::create(1.0f, backShown())));
    // Waits out the 1.0 s slides, then grows for 0.5 s, so the button reaches full size after 1.5
    // s.
    buttonGetFree->runAction(Sequence::create(
        {DelayTime::create(1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
    // Called at once, not at the end of a sequence, so the shop takes input while its nodes are
    // still moving.
    afterOpening();
}

// ---------------------------------------------------------------- buttons

void ScenePurchaseCoin::ButtonGetFreeCallback() {
    if (isFrozen) return;
    // Off before the panel opens, so a second tap cannot make the offer again while it is up.
    buttonGetFree->setEnabled(false);
    KivoAudio::playEffect("sfx/touch");
    offerFreeCoins();
}

void ScenePurchaseCoin::enableButtonGetFree() {
    if (isGetFreeGreyed) return;
    buttonGetFree->setEnabled(true);
}

void ScenePurchaseCoin::ButtonBackCallback() {
    leaveWith(CustomVar::CALLER_SCENE);
}

void ScenePurchaseCoin::afterPanelClosed() {
    enableButtonGetFree();
}

void ScenePurchaseCoin::afterClaimStarted() {
    // Counts from the start of the claim: the button returns after 1.5 s, not at the moment of the
    // tap.
    runAction(Sequence::create(
        {DelayTime::create(1.5f), CallFunc::create([this] { enableButtonGetFree(); })}));
}

// ---------------------------------------------------------------- closing

void ScenePurchaseCoin::playClosing() {
    // A claim still due is paid before the shop goes.
    panel.payDueClaim();
    SceneBase::playClosing();
}

void ScenePurchaseCoin::afterClosing() {
    stopForLeaving();
    // Caller 2 finds SceneMakan and returns; caller 1 matches no entry and drops through to the
    // menu.
    for (const Destination& d : kDestinations)
        if (d.caller == nextScene) {
            replaceWithFade(d.scene);
            return;
        }
    // Opened by no scene that expects the child back (a scene opened on its
    // own): the menu, rather than a shop frozen for good.
    log("Coin shop: caller %d is no scene to return to; back to the menu", nextScene);
    replaceWithFade("SceneMenu");
}
