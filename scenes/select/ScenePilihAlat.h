#pragma once
// The tool selection: the kitchen with its eight cooking stations, pushed
// over a station by its tool button. Usable stations pulse; stations that
// do not suit the current food are grey and ignore touches. Tapping an owned
// station plays its little animation and opens it (or, when the food on the
// knife station is already sliced, returns there with the choice); tapping
// one that is not owned asks to buy it. The back button returns to the
// station underneath. The coin counter offers free coins for a video.

#include <vector>

#include "core/CustomVar.h"
#include "scenes/select/ShopScene.h"

namespace engine {
class Label;
class MenuItemImage;
}  // namespace engine

class ScenePilihAlat : public ShopScene {
  public:
    static engine::Scene* scene() { return wrap<ScenePilihAlat>(); }
    const char* className() const override { return "ScenePilihAlat"; }

    // nextScene values: the chosen station's tool index (1–8), or one of these.
    enum { kToMenu = 9, kToCoinShop = 10 };
    // panelMode values.
    static constexpr int kModeFreeCoins = 1;
    static constexpr int kModeRewardClaim = 3;
    static constexpr int kModeBuy = 2;
    // Seconds the purchase count-down takes.
    static constexpr float kSpendSeconds = 2.0f;
    // The grey of a station that cannot be used.
    static constexpr engine::Color3B kGrey{102, 102, 102};

    // Station indexes (alatIndex); the tool index is one more.
    enum Alat { kWajan, kPanci, kPisau, kParut, kGilingan, kFreezer, kBlender, kChopper };

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;
    // Also starts the pulses again (the panel has gone).
    void unfreeze() override;

    // Greys out the stations that cannot be used with the current food.
    void cekEnabled();
    // Starts and stops the pulses of the usable stations.
    void scalingAlat();
    void resetScaleAlat();
    // The animation of the station in alatIndex.
    void animAlat();
    void showParticle(engine::Vec2 point);

    void ButtonHomeCallback();
    void ButtonYesCallback();

    bool isOwned(int alat) const;
    bool isGreyed(int alat) const;

    int alatIndex = 0;

    // One cooking station on the screen.
    struct Station {
        std::vector<engine::Sprite*> sprites;  // all of them turn grey
        engine::Sprite* hitBox = nullptr;      // takes the touch
        engine::Sprite* greyTest = nullptr;    // its colour tells whether it is grey
        std::vector<engine::Sprite*> pulsing;
        engine::Sprite* priceTag = nullptr;  // none for the wok and the pot
        engine::Label* priceLabel = nullptr;
    };
    Station stations[CustomVar::kAlatCount];

    engine::Sprite* background = nullptr;
    engine::Sprite* blenderTutup = nullptr;
    engine::Sprite* blender = nullptr;
    engine::Sprite* chopperAtasan = nullptr;
    engine::Sprite* chopper = nullptr;
    engine::Sprite* kulkasBelakang = nullptr;
    engine::Sprite* ice = nullptr;
    engine::Sprite* kulkasDepan = nullptr;
    engine::Sprite* panci = nullptr;
    engine::Sprite* panciTutup = nullptr;
    engine::Sprite* parutan = nullptr;
    engine::Sprite* pisauTelenan = nullptr;
    engine::Sprite* pisau = nullptr;
    engine::Sprite* wajan = nullptr;
    engine::Sprite* gilinganPegangan = nullptr;
    engine::Sprite* gilingan = nullptr;
    static constexpr int kKristalCount = 10;
    engine::Sprite* kristal[kKristalCount] = {};
    engine::MenuItemImage* buttonBack = nullptr;

  protected:
    void build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void leaveByBackKey() override { ButtonHomeCallback(); }
    // The pulses stop while the panel shows.
    void beforePanelShows() override;

  private:
    void buildStations();
    void buildPrices();
    void grey(int alat);
    // The station's animation; with `thenClose` the scene closes at its end.
    void runAnimation(bool thenClose);
    // Every station sprite and crystal back where the layout put it.
    void restPose();

    // Each sprite's place at rest, so a cut-off animation leaves nothing askew.
    struct Rest {
        engine::Sprite* sprite;
        engine::Vec2 position;
        float scale;
    };
    std::vector<Rest> rest;
};
