/*
 * Connects a selling screen's buttons, back key and host events to its panel and counter. Panel
 * buttons come in through panelHandlers(), go to the panel, and on success reach the screen's
 * hooks. Offers set the panel's mode before showing it, and saving settles a due claim before
 * reading the balance.
 */
#include "scenes/select/ShopScene.h"

#include <utility>

#include "core/CustomVar.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"

void ShopScene::offerFreeCoins() {
    panel.setMode(BuyPanel::Mode::FreeCoins);
    showPanelKonfirmasi();
}

void ShopScene::showPanelKonfirmasi() {
    beforePanelShows();
    panel.show();
}

void ShopScene::hidePanelKonfirmasi() {
    panel.hide();
}

void ShopScene::ButtonCloseCallback() {
    // The hook depends on the panel's answer, so a press it turns down leaves the screen's own
    // buttons as they were.
    if (panel.closePressed()) afterPanelClosed();
}

void ShopScene::ButtonVideoCallback() {
    panel.videoPressed();
}

void ShopScene::playVideo() {
    panel.playVideo();
}

void ShopScene::ButtonClaimCallback() {
    if (panel.claimPressed()) afterClaimStarted();
}

void ShopScene::ButtonNoCallback() {
    panel.noPressed();
}

void ShopScene::addKoin() {
    counter.addKoin();
}

void ShopScene::onVideoRewarded() {
    panel.videoRewarded();
}

void ShopScene::onKoinSaved(int koin) {
    panel.countInSavedKoin(koin);
}

BuyPanel::Handlers ShopScene::panelHandlers(std::function<void()> yes) {
    // The handlers capture this, so they must not be called once the screen is gone.
    return {.close = [this] { ButtonCloseCallback(); },
            .video = [this] { ButtonVideoCallback(); },
            .playVideo = [this] { playVideo(); },
            .claim = [this] { ButtonClaimCallback(); },
            .no = [this] { ButtonNoCallback(); },
            .yes = std::move(yes)};
}

void ShopScene::buildPanelOverMenu(const BuyPanel::Config& config, std::function<void()> yes,
                                   engine::MenuItemImage* ownButton) {
    panel.buildPictures(this, &counter, config, panelHandlers(std::move(yes)));
    makeMenu();
    menu->addChild(ownButton);
    panel.buildButtons();
}

void ShopScene::onKeyPressed(int key) {
    if (key != engine::kKeyBack) return;
    if (!panel.handleBackKey()) leaveByBackKey();
}

void ShopScene::saveKoin() {
    // Every way out saves the balance: a claim still due is counted in first.
    panel.payDueClaim();
    // Saves where the count is heading, not what it shows: 3 on the counter with 7 steps to run
    // saves 10.
    CustomVar::setKoin(balance());
}
