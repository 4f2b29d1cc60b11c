#pragma once
// The coin shop: its panel slides in with a free-coin button that offers 10
// coins for a rewarded video, and the back button returns to the screen
// that opened the shop (CustomVar::CALLER_SCENE). The shop never freezes
// while its panel is open; its panel buttons honour isFrozen instead.

#include "scenes/select/ShopScene.h"

namespace engine {
class MenuItemImage;
}

class ScenePurchaseCoin : public ShopScene {
  public:
    static engine::Scene* scene() { return wrap<ScenePurchaseCoin>(); }
    const char* className() const override { return "ScenePurchaseCoin"; }

    // nextScene values: the caller's CustomVar::CALLER_SCENE.
    enum { kToMenu = 0, kToMakan = 2 };
    // panelMode values.
    static constexpr int kModeFreeCoins = 1;
    static constexpr int kModeRewardClaim = 2;

    void playOpening() override;
    void playClosing() override;
    void afterClosing() override;

    void ButtonGetFreeCallback();
    void enableButtonGetFree();
    void ButtonBackCallback();

    engine::Sprite* background = nullptr;
    engine::Sprite* panelShop = nullptr;
    engine::MenuItemImage* buttonGetFree = nullptr;
    engine::MenuItemImage* buttonBack = nullptr;
    // No video could be shown when the shop opened: the free-coin button is
    // grey and stays disabled for this visit.
    bool isGetFreeGreyed = false;

  protected:
    void build() override;
    void leaveByBackKey() override { ButtonBackCallback(); }
    // The free-coin button answers again once the panel has gone.
    void afterPanelClosed() override;
    void afterClaimStarted() override;
};
