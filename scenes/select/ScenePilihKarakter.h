#pragma once
// The pet selection: eight pets hang as picture panels (three, three, two);
// owned ones show their name, the others their price. Tapping an owned pet
// makes it the current pet, swings it and opens the wok station; tapping
// another asks to buy it when the coins reach its price, or pops up that
// the coins are not enough. The coin counter offers free coins for a
// rewarded video.

#include "core/CustomVar.h"
#include "scenes/select/ShopScene.h"

namespace engine {
class MenuItemImage;
}

class ScenePilihKarakter : public ShopScene {
  public:
    static engine::Scene* scene() { return wrap<ScenePilihKarakter>(); }
    const char* className() const override { return "ScenePilihKarakter"; }

    // nextScene values.
    enum { kToWajan = 0, kToMenu = 1 };
    // Panel modes, kept in the panel sprite's tag.
    static constexpr int kModeFreeCoins = 100;
    static constexpr int kModeRewardClaim = 99;
    static constexpr int kModeBuy = 90;
    // Seconds the purchase count-down takes.
    static constexpr float kSpendSeconds = 1.0f;

    void playOpening() override;
    void afterClosing() override;
    void playClosing() override;

    // The chosen pet swings on its hook.
    void setPetCenter();

    void ButtonHomeCallback();
    void ButtonYesCallback();

    int petIndex = 0;
    bool petTouched = false;

    engine::Sprite* background = nullptr;
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* petPanels[CustomVar::kPetCount] = {};
    // The name (owned) or the price of each pet, on its panel.
    engine::Sprite* petTexts[CustomVar::kPetCount] = {};
    engine::Sprite* selectedMark = nullptr;
    engine::MenuItemImage* buttonHome = nullptr;

  protected:
    void build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void leaveByBackKey() override { ButtonHomeCallback(); }

  private:
    // Marks the pet as chosen, sets its kind and closes after its swing.
    void takePet();
};
