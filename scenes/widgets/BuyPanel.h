#pragma once
// The confirmation panel that drops in from above the screen: the free-coin
// video offer, the reward claim after a watched video, the buy question with
// yes and no, and the not-enough notice. One class for every screen that
// sells or gives coins (pet, tool and ingredient selection, the coin shop,
// the main menu); each screen fills a Config with its own numbers. The
// shops derive from ShopScene (scenes/select), which holds the panel and
// the coin counter and forwards the panel functions once; the menu keeps
// its own one-line forwards:
//
//     void ShopScene::hidePanelKonfirmasi() { panel.hide(); }
//     void ShopScene::ButtonVideoCallback() { panel.videoPressed(); }
//     void ShopScene::onVideoRewarded() { panel.videoRewarded(); }
//     void ShopScene::onKeyPressed(int key) {
//         if (key == engine::kKeyBack && !panel.handleBackKey()) leaveByBackKey();
//     }
//
// Building: `panel.build(this, &counter, config, handlers)`; the claim flies
// its coins into that CoinCounter and counts it up, so build both. The
// handlers are the screen's own button functions, so a screen can add its
// work around the panel's (the coin shop enables its free-coin button after
// a close); the panel's buttons, its back-key routing and its delayed
// `playVideo` call them. The panel reaches the screen through SceneBase:
// it writes `isFrozen` and `activePanel`, calls the screen's `unfreeze()`
// after a hide and its `showPanelKonfirmasi()` when a requested video was
// watched, and runs its delays as actions on the screen's layer. While the
// panel shows, the screen's own menu (home or back arrow) takes no touches
// and only the buttons of the mode on show answer, once; every way out of
// the screen calls `payDueClaim()` first, so a watched video is never lost.
//
// Opening a mode: `panel.setMode(BuyPanel::Mode::FreeCoins)` (or
// `setBuyContent(...)` and Mode::Buy), then the screen's
// `showPanelKonfirmasi()`.
//
// Nodes, by name (for the script driver): dimmer, panelKonfirmasi, panelText,
// messageLabel, panelItem (what a question sells, with its price), panelPurse
// (the empty purse of the not-enough notice), panelMenu, buttonClaim, buttonVideo, buttonClose,
// buttonNo, buttonYes.

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/node/Label.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
enum class Readiness;
}  // namespace engine

class CoinCounter;
class SceneBase;

class BuyPanel {
  public:
    static constexpr int kNoMode = -1000;

    // What the next show presents.
    enum class Mode { FreeCoins, RewardClaim, Buy };
    // What the buy mode presents: the question with yes and no, or the
    // not-enough notice with the close button.
    enum class BuyContent { Question, NotEnough };

    // The numbers a screen uses for the three modes (its panelMode values).
    struct ModeNumbers {
        int freeCoins = 1;
        int rewardClaim = 3;
        int buy = 2;  // kNoMode: the screen sells nothing (the coin shop)
    };
    // The activePanel value each shown content sets; 0 always means closed.
    struct ActivePanels {
        int freeCoins = 1;
        int rewardClaim = 2;
        int question = 3;
        int notEnough = 1;
    };
    // How the screen is dimmed behind the panel.
    enum class DimmerKind {
        PictureByOpacity,     // gfx/BGTransparan.png, shown at opacity 255, hidden at 0
        PictureByVisibility,  // gfx/BGTransparan.png, shown and hidden by visibility
        ColourLayer,          // a full-screen colour layer at (0, −jarakY), by visibility
    };
    struct Dimmer {
        DimmerKind kind = DimmerKind::ColourLayer;
        engine::Color4B colour{0, 0, 0, 150};
        engine::Vec2 at{320, 426};  // the picture's centre; a colour layer sits at (0, −jarakY)
    };
    // z-orders in the screen's layer.
    struct Layers {
        int dimmer = 2;
        int panel = 2;
        int picture = 2;
        int message = 2;
        int menu = 2;
    };
    // Away (off-screen) and shown places, layer coordinates.
    struct Places {
        engine::Vec2 panelShown{320, 365}, panelAway{320, 1501};
        engine::Vec2 pictureShown{306, 411}, pictureAway{306, 1547};
        engine::Vec2 questionShown{306, 411}, noticeShown{306, 350}, messageAway{306, 1547};
        engine::Vec2 buttonShown{320, 246}, buttonAway{320, 1382};  // claim and video
        engine::Vec2 closeShown{566, 523}, closeAway{566, 1659};
        engine::Vec2 noShown{239, 244}, noAway{239, 1380};
        engine::Vec2 yesShown{401, 243}, yesAway{401, 1379};
        // What a question sells with its price, under the words; the empty
        // purse above the not-enough words.
        engine::Vec2 itemShown{306, 330}, itemAway{306, 1466};
        engine::Vec2 purseShown{306, 466}, purseAway{306, 1602};
    };
    struct MessageStyle {
        std::string font = "fonts/KGRedHands.ttf";
        float size = 40;
        // 440 rather than 475 wide: with our font a 475-wide first line at
        // x = 306 runs over the panel's left border.
        engine::Size box{440, 200};
        engine::TextHAlignment h = engine::TextHAlignment::Center;
        engine::TextVAlignment v = engine::TextVAlignment::Center;
        engine::Color4B colour{105, 35, 17, 255};
    };
    // How a claim credits and shows its ten coins.
    enum class ClaimDimmer {
        None,           // the dimmer goes with the panel
        FadeOut,        // opacity 255, then a fade out over 1 s (picture dimmer by opacity)
        HoldOneSecond,  // shown, hidden after 1 s
    };
    struct Claim {
        // true: CustomVar::Koin = saved balance and balance + 10 saved at once
        // (one store batch); false: only the ten counter steps change
        // CustomVar::Koin and the screen saves it when it leaves.
        bool savesAtOnce = false;
        ClaimDimmer dimmer = ClaimDimmer::HoldOneSecond;
        // Coin k starts at coinsFrom + (0, coinsStepY × k) and leaves after
        // firstDelay + 0.1 × k s; counter step k runs 0.1 s after its coin leaves.
        engine::Vec2 coinsFrom{320, 426};
        float coinsStepY = -10;
        float firstDelay = 0;
        // "sfx/koin_banyak2" after the hide instead of right after "sfx/touch".
        bool bonusSoundAfterHide = true;
    };

    // The defaults are those of the tool and ingredient selection; the pet
    // selection, the coin shop and the menu change what differs.
    struct Config {
        ModeNumbers modes;
        // The mode lives in the panel sprite's tag (visible to the driver's
        // `node panelKonfirmasi`) instead of a plain member.
        bool modeInPanelTag = false;
        ActivePanels activePanels;
        Dimmer dimmer;
        Layers z;
        Places places;
        // The picture on the panel when the screen is built.
        std::string firstPicture = "gfx/SceneKonfirmasiPembelian/Bahan4.png";
        // Buy question and notice text; off in a screen that sells nothing.
        bool hasMessageLabel = true;
        MessageStyle message;
        std::string firstMessage = "Sorry, your coins aren't enough!";
        // Where the message label waits before it is first used, and at what
        // scale (the pet selection keeps it in the middle at scale 0).
        std::optional<engine::Vec2> messageWaitsAt;
        float messageWaitScale = 1;
        bool hasYesNo = true;
        // Showing freezes the screen and plays "sfx/moveDown"; hiding unfreezes
        // it `unfreezeDelay` seconds later. Off in the coin shop.
        bool freezes = true;
        float unfreezeDelay = 0.5f;
        // The close, video and claim buttons do nothing while the screen is
        // frozen (the coin shop; elsewhere the open panel itself freezes).
        bool handlersHonourFrozen = false;
        // The panel waits at its shown place with scale 0 (ready for the
        // pop-up notice) and is put at its away place with scale 1 on every show.
        bool panelWaitsAtScaleZero = false;
        // The reward picture is set when the claim is shown, not in playVideo.
        bool rewardPictureOnShow = false;
        // The video button freezes the screen for the half second before
        // playVideo (the hide's delayed unfreeze clears it at the same moment).
        bool freezesBeforeVideo = false;
        // The close button sets the free-coins mode again.
        bool closeReturnsToFreeCoins = false;
        Claim claim;
    };

    // The screen's own functions the panel calls.
    struct Handlers {
        std::function<void()> close = nullptr;      // ButtonCloseCallback
        std::function<void()> video = nullptr;      // ButtonVideoCallback
        std::function<void()> playVideo = nullptr;  // playVideo
        std::function<void()> claim = nullptr;      // ButtonClaimCallback
        std::function<void()> no = nullptr;         // ButtonNoCallback
        std::function<void()> yes = nullptr;        // ButtonYesCallback
    };

    // Adds the dimmer, the panel, the message label and the panel picture
    // (buildPictures), then the panel menu with its buttons (buildButtons).
    // A screen that puts its own nodes between the two calls them one by one.
    void build(SceneBase* host, CoinCounter* counter, const Config& config, Handlers handlers);
    void buildPictures(SceneBase* host, CoinCounter* counter, const Config& config,
                       Handlers handlers);
    void buildButtons();

    // Every widget to its away place (the opening of the screen); the message
    // label to its waiting place.
    void park();

    void setMode(Mode mode);
    // The screen's panelMode number; kNoMode before any mode was set.
    int panelMode() const;
    std::optional<Mode> mode() const;
    bool isMode(Mode mode) const { return this->mode() == mode; }
    // Question or notice for the next Buy show; a non-empty picture asks with
    // that picture on the panel instead of the message label's question. A
    // non-empty item picture (the thing for sale and its price) stands under
    // the message label's question.
    void setBuyContent(BuyContent content, const std::string& questionPicture = "",
                       const std::string& itemPicture = "");

    // Shows the panel in its current mode (showPanelKonfirmasi).
    void show();
    // Sends it away (hidePanelKonfirmasi); with `thenUnfreeze` false the
    // screen stays frozen (a purchase that closes the screen).
    void hide(bool thenUnfreeze = true);

    // The default work of the panel's buttons; each returns false when it
    // did nothing (a frozen coin shop).
    bool closePressed();
    bool videoPressed();
    bool claimPressed();
    bool noPressed();
    // The video request: reward-claim mode and the host's video for the free coins.
    void playVideo();

    // The host reports a watched video: shows the claim (through the
    // screen's showPanelKonfirmasi) only if the panel asked for one. From
    // then on the ten coins are due until they are claimed.
    void videoRewarded();
    bool isClaimDue() const { return claimDue_; }
    // Coins a video paid straight into the saved balance (one asked for
    // before the game was last closed): the claim's coins fly into the
    // counter and count up, with the claim's sound; the panel stays as it is.
    void countInSavedKoin(int koin);
    // Every way out of the screen calls this first: a claim still due is
    // paid as its claim button would (saved at once, or counted into the
    // screen's working balance), so leaving never drops it. Returns whether
    // it paid.
    bool payDueClaim();

    // The back key by activePanel: claim → claim, question → no, free-coins
    // offer or notice → close. Returns false when no panel of this widget is
    // open, so the screen takes the key itself.
    bool handleBackKey();

    // The pet selection's short not-enough pop-up: the panel and the notice
    // grow in the middle, stay a second and shrink away, the dimmer fades in
    // and out; the screen is frozen for those 2 s. activePanel stays 0.
    void flashNotEnough();

    bool isDimmerShown() const;

    engine::Node* dimmer() const { return dimmer_; }
    engine::Sprite* panel() const { return panelKonfirmasi_; }
    engine::Sprite* picture() const { return panelText_; }
    engine::Label* message() const { return messageLabel_; }
    engine::Sprite* item() const { return panelItem_; }
    engine::Sprite* purse() const { return panelPurse_; }
    engine::Menu* panelMenu() const { return panelMenu_; }
    engine::MenuItemImage* buttonClaim() const { return buttonClaim_; }
    engine::MenuItemImage* buttonVideo() const { return buttonVideo_; }
    engine::MenuItemImage* buttonClose() const { return buttonClose_; }
    engine::MenuItemImage* buttonNo() const { return buttonNo_; }
    engine::MenuItemImage* buttonYes() const { return buttonYes_; }
    const Config& config() const { return config_; }

  private:
    // How far the panel's pictures are made ready when it is built.
    engine::Readiness pageReadiness() const;
    int numberOf(Mode mode) const;
    void showDimmer();
    void hideDimmer();
    void claim();
    // Saves the ten coins in one batch; false when they did not land.
    bool saveClaim();
    // The coins fly and the number counts up.
    void creditClaim();
    // Only the buttons of the mode on show take touches; `shown` false
    // turns them all off (the panel is away or on its way).
    void enableButtons(bool shown);
    // The screen's own buttons under the panel take no touches while it shows.
    void enableHostMenu(bool enabled);
    void later(float seconds, std::function<void()> fn);
    bool blockedByFrozen() const;

    SceneBase* host_ = nullptr;
    CoinCounter* counter_ = nullptr;
    Config config_;
    Handlers handlers_;
    int mode_ = kNoMode;
    bool claimDue_ = false;
    BuyContent buyContent_ = BuyContent::Question;
    std::string questionPicture_;
    std::string itemPicture_;

    engine::Node* dimmer_ = nullptr;
    engine::Sprite* panelKonfirmasi_ = nullptr;
    engine::Sprite* panelText_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Sprite* panelItem_ = nullptr;
    engine::Sprite* panelPurse_ = nullptr;
    engine::Menu* panelMenu_ = nullptr;
    engine::MenuItemImage* buttonClaim_ = nullptr;
    engine::MenuItemImage* buttonVideo_ = nullptr;
    engine::MenuItemImage* buttonClose_ = nullptr;
    engine::MenuItemImage* buttonNo_ = nullptr;
    engine::MenuItemImage* buttonYes_ = nullptr;
};
