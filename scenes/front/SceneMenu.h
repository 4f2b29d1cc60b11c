#pragma once
// The main menu: the kitchen with its cook, props that wiggle when tapped,
// the title, the coin counter with its free-coin video offer, the music
// switch and the ways to play, to the shop and to the settings. On the
// first opening of a day it shows the daily prize wheel over itself.

#include "host/KoinSavedListener.h"
#include "host/VideoRewardListener.h"
#include "scenes/SceneBase.h"
#include "scenes/front/DailyWheel.h"
#include "scenes/widgets/BuyPanel.h"
#include "scenes/widgets/CoinCounter.h"

namespace engine {
class MenuItemImage;
class MenuItemToggle;
class SkeletonAnimation;
}  // namespace engine

class SceneMenu : public SceneBase, public VideoRewardListener, public KoinSavedListener {
  public:
    static engine::Scene* scene() { return wrap<SceneMenu>(); }
    const char* className() const override { return "SceneMenu"; }
    bool hasPanels() const override { return true; }

    // nextScene values.
    enum { kToSetting = 0, kToExit = 1, kToPilihKarakter = 2, kToPurchaseCoin = 3 };
    // activePanel values.
    enum { kPanelNone = 0, kPanelDailyBonus = 1, kPanelVideoOffer = 2, kPanelRewardClaim = 3 };
    // The confirmation panel's mode, kept in its tag.
    static constexpr int kModeVideoOffer = 100;
    static constexpr int kModeRewardClaim = 99;
    static constexpr int kIdleTimerTag = 900;

    void playOpening() override;
    void afterOpening() override;
    void afterClosing() override;

    // Title, icon and cook.
    void sTitleSub();
    void playFinishTitle();
    void playAnimTitle();
    void Partikel();
    void gantiIcon();
    void charaAuto();
    void restartIdleTimer();

    // Confirmation panel (free-coin video and reward claim).
    void showPanelKonfirmasi() override;
    // The video this menu started was watched: the claim, if the panel still
    // waits for it (reward-claim mode, no panel open).
    void onVideoRewarded() override;
    // Coins a video asked for before the game was last closed paid: the
    // counter counts them in (also while the wheel shows).
    void onKoinSaved(int koin) override;
    void hidePanelKonfirmasi();
    void playVideo();
    void addKoin();

    // Daily bonus wheel.
    void showDailyBonus();
    void hideDailyBonus();
    void startWheel();
    void stopWheel();

    void ButtonPlayCallback();
    void ButtonSettingCallback();
    void ButtonStoreCallback();
    void ButtonMoreAppCallback();
    void ButtonMusicCallback();
    void ButtonCloseCallback();
    void ButtonVideoCallback();
    void ButtonClaimCallback();
    void ButtonSpinCallback();
    void ButtonPaidSpinCallback();
    void ButtonBackCallback();

    // Members.
    bool isCharaBusy = false;
    bool isTitleReady = true;
    int titleState = 1;
    int iconIndex = 0;

    // The coin counter, the confirmation panel (whose panel menu also holds
    // the wheel's buttons) and the wheel.
    CoinCounter counter;
    BuyPanel panel;
    DailyWheel wheel;

    engine::Sprite* background = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* sign = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* propBlender = nullptr;
    engine::Sprite* propIkan = nullptr;
    engine::Sprite* propGilingan = nullptr;
    engine::Sprite* propParutan = nullptr;
    engine::Sprite* propRoti2 = nullptr;
    engine::Sprite* propRoti1 = nullptr;
    engine::Sprite* propSusu = nullptr;
    engine::Sprite* propTulang = nullptr;
    engine::Sprite* title = nullptr;
    engine::SkeletonAnimation* chara = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* icon = nullptr;

    engine::MenuItemImage* buttonMoreApp = nullptr;
    engine::MenuItemToggle* buttonMusic = nullptr;
    engine::MenuItemImage* buttonPlay = nullptr;
    engine::MenuItemImage* buttonSetting = nullptr;
    engine::MenuItemImage* buttonStore = nullptr;

  protected:
    bool hidesBanner() const override { return true; }
    void build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyPressed(int key) override;

  private:
    bool reactProp(engine::Touch* touch);
};
