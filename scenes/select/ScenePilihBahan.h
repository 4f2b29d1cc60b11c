#pragma once
// The ingredient selection: an open fridge with the nine ingredients on its
// shelves, each with its stock and its price, pushed over a station by its
// ingredient button. Ingredients the current station cannot cook are grey
// and ignore touches. Tapping one in stock uses up a unit and opens the
// station anew with it and a fresh cooking state; tapping one out of stock
// offers five units for its price. The back button returns to the station
// underneath. The coin counter offers free coins for a video.

#include "core/CustomVar.h"
#include "scenes/select/ShopScene.h"

namespace engine {
class Label;
class MenuItemImage;
}  // namespace engine

class ScenePilihBahan : public ShopScene {
  public:
    static engine::Scene* scene() { return wrap<ScenePilihBahan>(); }
    const char* className() const override { return "ScenePilihBahan"; }

    // nextScene values: the station's tool index (1–8), or one of these.
    enum { kToMenu = 9, kToCoinShop = 10 };
    // panelMode values.
    static constexpr int kModeFreeCoins = 1;
    static constexpr int kModeRewardClaim = 3;
    static constexpr int kModeBuy = 2;
    // Seconds the purchase count-down takes; units a purchase adds.
    static constexpr float kSpendSeconds = 1.0f;
    static constexpr int kPackSize = 5;
    // The grey of an ingredient the station cannot cook.
    static constexpr engine::Color3B kGrey{102, 102, 102};
    // An ingredient out of stock looks faded (its colour stays, so the grey
    // of a station that cannot cook it still tells that one apart).
    static constexpr uint8_t kOutOfStockOpacity = 110;

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    // Greys out what the current station cannot cook.
    void cekEnabled();
    void showParticle(engine::Vec2 point);

    void ButtonHomeCallback();
    void ButtonYesCallback();

    bool isGreyed(int bahan) const;

    int bahanIndex = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* bahan[CustomVar::kBahanCount] = {};
    engine::Sprite* plates[CustomVar::kBahanCount] = {};
    // The coin tag on an ingredient that is out of stock (shown while it is).
    engine::Sprite* tandaHabis[CustomVar::kBahanCount] = {};
    engine::Label* labelJumlah[CustomVar::kBahanCount] = {};
    engine::Label* labelHarga[CustomVar::kBahanCount] = {};
    engine::Sprite* kulkasPintu = nullptr;
    engine::MenuItemImage* buttonBack = nullptr;

  protected:
    void build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void leaveByBackKey() override { ButtonHomeCallback(); }

  private:
    // The food of the station underneath, put back when the child leaves
    // while a chosen ingredient hops.
    int bahanUnderneath_ = -1;
    bool choosing_ = false;
    bool closing_ = false;
    // The ingredient hops on its shelf; with `thenClose` the scene closes after.
    void hop(int index, bool thenClose);
    void showStock(int index);
};
