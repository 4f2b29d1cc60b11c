#pragma once
// A screen that sells for coins or gives them for a rewarded video: the pet,
// tool and ingredient selection and the coin shop. It holds the confirmation
// panel and the coin counter, and answers the panel's buttons, the back key
// and the host's watched video once for all of them. Each screen builds both
// with its own numbers (passing panelHandlers()) and adds its own work
// around the panel's through the hooks below.

#include <functional>

#include "host/KoinSavedListener.h"
#include "host/VideoRewardListener.h"
#include "scenes/SceneBase.h"
#include "scenes/widgets/BuyPanel.h"
#include "scenes/widgets/CoinCounter.h"

namespace engine {
class MenuItemImage;
}

class ShopScene : public SceneBase, public VideoRewardListener, public KoinSavedListener {
  public:
    bool hasPanels() const override { return true; }

    // Opens the panel on the free-coin video offer.
    void offerFreeCoins();

    // Confirmation panel.
    void showPanelKonfirmasi() override;
    void hidePanelKonfirmasi();
    void ButtonCloseCallback();
    void ButtonVideoCallback();
    void playVideo();
    void ButtonClaimCallback();
    void ButtonNoCallback();
    void addKoin();
    void onVideoRewarded() override;
    void onKoinSaved(int koin) override;
    int panelMode() const { return panel.panelMode(); }

    BuyPanel panel;
    CoinCounter counter;

  protected:
    // The screen's functions for the panel's buttons; `yes` answers the buy
    // question (none in a screen that sells nothing).
    BuyPanel::Handlers panelHandlers(std::function<void()> yes = nullptr);
    // The panel's pictures, then the screen's menu with its own button (home
    // or back), then the panel's buttons above that menu.
    void buildPanelOverMenu(const BuyPanel::Config& config, std::function<void()> yes,
                            engine::MenuItemImage* ownButton);

    // The back key goes to the open panel first, else to leaveByBackKey.
    void onKeyPressed(int key) override;
    virtual void leaveByBackKey() = 0;

    // Hooks around the panel's own work.
    virtual void beforePanelShows() {}
    // The close button closed the panel.
    virtual void afterPanelClosed() {}
    // The claim button started paying the claim.
    virtual void afterClaimStarted() {}

    // The saved balance: the number on the counter plus the steps still to
    // run, with a claim still due counted in first.
    void saveKoin();
    // The coins a price is compared with: where the count is heading.
    int balance() const { return counter.settledKoin(); }
};
