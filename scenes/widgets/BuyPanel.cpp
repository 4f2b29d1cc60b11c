/*
 * Runs the sliding panel with which a screen offers free coins for a video, pays out that reward,
 * asks about a purchase or says that the coins fall short. build makes the nodes and parks them;
 * the mode set beforehand decides what show slides in and what hide slides out. A video press goes
 * through hide and playVideo, and videoRewarded then has the host show the panel again for the
 * claim, which saves the coins and hands them to the counter. The panel works on the host's
 * activePanel, isFrozen and menu, so build has to come before the other calls.
 */
#include "scenes/widgets/BuyPanel.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Menu.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"
#include "host/VideoVar.h"
#include "scenes/SceneBase.h"
#include "scenes/widgets/CoinCounter.h"

using namespace engine;

namespace {

constexpr const char* kDir = "gfx/SceneKonfirmasiPembelian/";
constexpr const char* kTextVideo = "gfx/SceneKonfirmasiPembelian/TextVideo.png";
constexpr const char* kTextReward = "gfx/SceneKonfirmasiPembelian/TextReward.png";
constexpr const char* kQuestion = "Are you sure to buy this item?";
constexpr const char* kNotEnough = "Sorry, your coins aren't enough!";
constexpr const char* kNoVideo =
    "Video is unavailable at this moment. Please try again later or check your internet "
    "connection..";
constexpr const char* kEmptyPurse = "gfx/SceneKonfirmasiPembelian/DompetKosong.png";
// Used both for the balance that saveClaim writes and for the count that creditClaim starts; the
// two must agree or the number on show would end beside the saved one.
constexpr int kRewardCoins = 10;
// Tag of a widget's slide, so a new slide replaces one still running.
constexpr int kSlideTag = 5501;

// Stops just the tagged slide, so a pop or fade running on the same node is left alone. Callers
// that need those gone stop all actions first.
void slide(Node* node, Vec2 to) {
    node->stopActionByTag(kSlideTag);
    Action* a = node->runAction(EaseBackOut::create(MoveTo::create(0.5f, to)));
    a->setTag(kSlideTag);
}

// Grows from 0 to 1, stays a second, shrinks back to 0: 2 s.
ActionInterval* popInAndOut() {
    return Sequence::create({EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                             DelayTime::create(1.0f),
                             EaseBackIn::create(ScaleTo::create(0.5f, 0.0f))});
}

}  // namespace

// ---------------------------------------------------------------- building

void BuyPanel::build(SceneBase* host, CoinCounter* counter, const Config& config,
                     Handlers handlers) {
    // The order matters: buildPictures stores the host, config and handlers that buildButtons
    // reads, and buildButtons ends with park, which moves the pictures.
    buildPictures(host, counter, config, std::move(handlers));
    buildButtons();
}

void BuyPanel::buildPictures(SceneBase* host, CoinCounter* counter, const Config& config,
                             Handlers handlers) {
    host_ = host;
    counter_ = counter;
    config_ = config;
    // pageReadiness reads config_, so this scope can open only after the config has been stored
    // above.
    TextureCache::ReadinessScope readiness(pageReadiness());
    handlers_ = std::move(handlers);
    mode_ = kNoMode;
    const Places& at = config_.places;

    if (config_.dimmer.kind == DimmerKind::ColourLayer) {
        dimmer_ = LayerColor::create(config_.dimmer.colour);
        // The layer is raised by jarakY; the dimmer reaches down to the screen's edge.
        dimmer_->setPosition(0, -static_cast<float>(CustomVar::jarakY));
        dimmer_->setName("dimmer");
        dimmer_->setVisible(false);
    } else {
        // The dimming picture has two ways of being off: PictureByOpacity stays visible at opacity
        // 0, the other kind is made invisible. showDimmer, hideDimmer and isDimmerShown follow the
        // same split.
        dimmer_ = SceneBase::makeSprite("gfx/BGTransparan.png", config_.dimmer.at, "dimmer");
        if (config_.dimmer.kind == DimmerKind::PictureByOpacity)
            dimmer_->setOpacity(0);
        else
            dimmer_->setVisible(false);
    }
    host_->addChild(dimmer_, config_.z.dimmer);

    // A panel that waits at scale 0 already stands in its shown place, where flashNotEnough pops
    // it up; the other kind waits off at panelAway.
    panelKonfirmasi_ = SceneBase::makeSprite(
        std::string(kDir) + "Panel.png",
        config_.panelWaitsAtScaleZero ? at.panelShown : at.panelAway, "panelKonfirmasi");
    if (config_.panelWaitsAtScaleZero) panelKonfirmasi_->setScale(0);
    host_->addChild(panelKonfirmasi_, config_.z.panel);

    if (config_.hasMessageLabel) {
        const MessageStyle& m = config_.message;
        messageLabel_ = Label::createWithTTF(config_.firstMessage, m.font, m.size, m.box, m.h, m.v);
        messageLabel_->setTextColor(m.colour);
        messageLabel_->setName("messageLabel");
        host_->addChild(messageLabel_, config_.z.message);
    }

    panelText_ = SceneBase::makeSprite(config_.firstPicture, at.pictureAway, "panelText");
    host_->addChild(panelText_, config_.z.picture);
    if (config_.hasMessageLabel) {
        panelPurse_ = SceneBase::makeSprite(kEmptyPurse, at.purseAway, "panelPurse");
        host_->addChild(panelPurse_, config_.z.picture);
        if (config_.hasYesNo) {
            // Its picture is the one of each question.
            panelItem_ = SceneBase::makeSprite(kEmptyPurse, at.itemAway, "panelItem");
            // The purse is only a placeholder here, so the node stays hidden until show has given
            // it an item's picture.
            panelItem_->setVisible(false);
            host_->addChild(panelItem_, config_.z.picture);
        }
    }
    // Comes last because the mode may be kept in the panel's tag, which needs the panel to exist.
    // A screen without a free-coins mode stays at kNoMode.
    setMode(Mode::FreeCoins);
}

Readiness BuyPanel::pageReadiness() const {
    // Off the screen until it opens, the panel's page waits decoded for that;
    // a panel that waits on the screen at scale 0 is drawn from the start.
    return config_.panelWaitsAtScaleZero ? Readiness::Uploaded : Readiness::DecodedUntilDrawn;
}

void BuyPanel::buildButtons() {
    TextureCache::ReadinessScope readiness(pageReadiness());
    const Places& at = config_.places;
    panelMenu_ = Menu::create();
    panelMenu_->setPosition(0, 0);
    panelMenu_->setName("panelMenu");
    // A handler from the screen replaces the default press entirely; the default doesn't run as
    // well. The returned function holds its own copy of the handler, so changing handlers_ later
    // would not reach a button already made.
    auto call = [](const std::function<void()>& handler, auto fallback) {
        return [handler, fallback] { handler ? handler() : fallback(); };
    };
    buttonClaim_ =
        SceneBase::makeButton(std::string(kDir) + "ButtonClaim", at.buttonAway, "buttonClaim",
                              call(handlers_.claim, [this] { claimPressed(); }));
    buttonVideo_ =
        SceneBase::makeButton(std::string(kDir) + "ButtonVideo", at.buttonAway, "buttonVideo",
                              call(handlers_.video, [this] { videoPressed(); }));
    buttonClose_ = SceneBase::makeButton("gfx/ButtonClose", at.closeAway, "buttonClose",
                                         call(handlers_.close, [this] { closePressed(); }));
    panelMenu_->addChild(buttonClaim_);
    panelMenu_->addChild(buttonVideo_);
    panelMenu_->addChild(buttonClose_);
    if (config_.hasYesNo) {
        buttonNo_ = SceneBase::makeButton(std::string(kDir) + "ButtonNo", at.noAway, "buttonNo",
                                          call(handlers_.no, [this] { noPressed(); }));
        // Yes has an empty fallback: the purchase itself is up to the screen, and without a
        // handler the press does nothing.
        buttonYes_ = SceneBase::makeButton(std::string(kDir) + "ButtonYes", at.yesAway, "buttonYes",
                                           call(handlers_.yes, [] {}));
        panelMenu_->addChild(buttonNo_);
        panelMenu_->addChild(buttonYes_);
    }
    host_->addChild(panelMenu_, config_.z.menu);
    park();
}

// Puts the nodes back to their waiting state at once, without animation. The label, item, purse,
// No and Yes exist only on some screens, so put accepts null.
void BuyPanel::park() {
    const Places& at = config_.places;
    auto put = [](Node* n, Vec2 p) {
        if (!n) return;
        n->stopActionByTag(kSlideTag);
        n->setPosition(p);
    };
    if (config_.panelWaitsAtScaleZero) {
        put(panelKonfirmasi_, at.panelShown);
        panelKonfirmasi_->setScale(0);
    } else {
        put(panelKonfirmasi_, at.panelAway);
    }
    put(panelText_, at.pictureAway);
    put(panelItem_, at.itemAway);
    // The purse may be caught in the middle of flashNotEnough's pop, so its scaling is stopped as
    // well and its full size restored.
    if (panelPurse_) {
        panelPurse_->stopAllActions();
        panelPurse_->setScale(1);
    }
    put(panelPurse_, at.purseAway);
    put(buttonClaim_, at.buttonAway);
    put(buttonVideo_, at.buttonAway);
    put(buttonClose_, at.closeAway);
    put(buttonNo_, at.noAway);
    put(buttonYes_, at.yesAway);
    if (messageLabel_) {
        put(messageLabel_, config_.messageWaitsAt.value_or(at.messageAway));
        messageLabel_->setScale(config_.messageWaitScale);
    }
    hideDimmer();
    enableButtons(false);
}

// ---------------------------------------------------------------- modes

int BuyPanel::numberOf(Mode mode) const {
    switch (mode) {
        case Mode::FreeCoins:
            return config_.modes.freeCoins;
        case Mode::RewardClaim:
            return config_.modes.rewardClaim;
        case Mode::Buy:
            return config_.modes.buy;
    }
    return kNoMode;
}

void BuyPanel::setMode(Mode mode) {
    const int n = numberOf(mode);
    if (n == kNoMode) return;  // a mode this screen does not have
    mode_ = n;
    // The number goes to both places, but panelMode believes the tag where the screen uses it, so
    // a tag set from elsewhere also changes the mode.
    if (config_.modeInPanelTag && panelKonfirmasi_) panelKonfirmasi_->setTag(n);
}

int BuyPanel::panelMode() const {
    if (config_.modeInPanelTag && panelKonfirmasi_) return panelKonfirmasi_->getTag();
    return mode_;
}

// Turns the current number back into a mode. If a config gave two modes the same number, the
// earlier one in this list would win; a number that belongs to none gives nullopt.
std::optional<BuyPanel::Mode> BuyPanel::mode() const {
    const int n = panelMode();
    for (Mode m : {Mode::FreeCoins, Mode::RewardClaim, Mode::Buy})
        if (numberOf(m) != kNoMode && numberOf(m) == n) return m;
    return std::nullopt;
}

// Only stores what the next show in Buy mode will use. An empty question picture selects the text
// label instead. hide looks at questionPicture_ again to decide whether to slide the picture out,
// so it must not be changed while a question is on show.
void BuyPanel::setBuyContent(BuyContent content, const std::string& questionPicture,
                             const std::string& itemPicture) {
    buyContent_ = content;
    questionPicture_ = questionPicture;
    itemPicture_ = itemPicture;
}

// ---------------------------------------------------------------- show and hide

void BuyPanel::show() {
    const Places& at = config_.places;
    if (config_.freezes) {
        host_->isFrozen = true;
        KivoAudio::playEffect("sfx/moveDown");
    }
    // This kind waits at scale 0 in the middle, so it is first made full size and moved off the
    // screen to have somewhere to slide in from.
    if (config_.panelWaitsAtScaleZero) {
        panelKonfirmasi_->stopAllActions();
        panelKonfirmasi_->setScale(1);
        panelKonfirmasi_->setPosition(at.panelAway);
    }
    if (messageLabel_ && config_.panelWaitsAtScaleZero) {
        // The not-enough pop-up may still be on show: this panel takes its place.
        messageLabel_->stopAllActions();
        messageLabel_->setPosition(config_.messageWaitsAt.value_or(at.messageAway));
        messageLabel_->setScale(config_.messageWaitScale);
        dimmer_->stopAllActions();
    }
    slide(panelKonfirmasi_, at.panelShown);
    showDimmer();
    // The host's own buttons are off for as long as the panel is up; hide turns them on again.
    enableHostMenu(false);

    const std::optional<Mode> m = mode();
    enableButtons(true);
    if (!m) return;
    switch (*m) {
        case Mode::FreeCoins:
            host_->activePanel = config_.activePanels.freeCoins;
            // Set on each showing, because a reward or a question may have left another picture on
            // this same node.
            panelText_->setTexture(kTextVideo);
            slide(panelText_, at.pictureShown);
            slide(buttonClose_, at.closeShown);
            slide(buttonVideo_, at.buttonShown);
            break;
        case Mode::RewardClaim:
            host_->activePanel = config_.activePanels.rewardClaim;
            // Screens without this flag get the reward picture earlier, in playVideo.
            if (config_.rewardPictureOnShow) panelText_->setTexture(kTextReward);
            slide(panelText_, at.pictureShown);
            slide(buttonClaim_, at.buttonShown);
            break;
        case Mode::Buy:
            // A question needs the Yes and No buttons; a screen without them falls through to the
            // not-enough notice, provided it has a label.
            if (buyContent_ == BuyContent::Question && config_.hasYesNo) {
                host_->activePanel = config_.activePanels.question;
                if (!questionPicture_.empty()) {
                    panelText_->setTexture(questionPicture_);
                    slide(panelText_, at.pictureShown);
                } else if (messageLabel_) {
                    // flashNotEnough leaves the label at scale 0 in the middle, so it is stopped,
                    // made full size and moved off before it slides in with new text.
                    messageLabel_->stopAllActions();
                    messageLabel_->setScale(1);
                    messageLabel_->setPosition(at.messageAway);
                    messageLabel_->setString(kQuestion);
                    slide(messageLabel_, at.questionShown);
                    if (panelItem_ && !itemPicture_.empty()) {
                        panelItem_->setTexture(itemPicture_);
                        panelItem_->setVisible(true);
                        slide(panelItem_, at.itemShown);
                    }
                }
                slide(buttonNo_, at.noShown);
                slide(buttonYes_, at.yesShown);
            } else if (messageLabel_) {
                host_->activePanel = config_.activePanels.notEnough;
                messageLabel_->stopAllActions();
                messageLabel_->setScale(1);
                messageLabel_->setPosition(at.messageAway);
                messageLabel_->setString(kNotEnough);
                slide(messageLabel_, at.noticeShown);
                if (panelPurse_) {
                    panelPurse_->stopAllActions();
                    panelPurse_->setScale(1);
                    panelPurse_->setPosition(at.purseAway);
                    slide(panelPurse_, at.purseShown);
                }
                slide(buttonClose_, at.closeShown);
            }
            break;
    }
}

// Slides out what the current mode shows, so callers must not switch to another mode until this
// has run. With thenUnfreeze false on a screen that freezes, the host stays frozen and the caller
// has to release it.
void BuyPanel::hide(bool thenUnfreeze) {
    const Places& at = config_.places;
    // Zero means no panel is open, so from here on handleBackKey leaves the key to its caller,
    // even while the panel is still sliding.
    host_->activePanel = 0;
    // One press per showing: a second button pressed in the same frame, or
    // while the panel slides away, does nothing.
    enableButtons(false);
    enableHostMenu(true);
    slide(panelKonfirmasi_, at.panelAway);
    hideDimmer();
    if (const std::optional<Mode> m = mode()) {
        switch (*m) {
            case Mode::FreeCoins:
                slide(panelText_, at.pictureAway);
                slide(buttonClose_, at.closeAway);
                slide(buttonVideo_, at.buttonAway);
                break;
            case Mode::RewardClaim:
                slide(panelText_, at.pictureAway);
                slide(buttonClaim_, at.buttonAway);
                break;
            // buyContent_ isn't consulted: the nodes of both the question and the notice are sent
            // away, and those that never came in simply stay where they wait.
            case Mode::Buy:
                if (messageLabel_) slide(messageLabel_, at.messageAway);
                if (!questionPicture_.empty()) slide(panelText_, at.pictureAway);
                if (panelItem_) slide(panelItem_, at.itemAway);
                if (panelPurse_) slide(panelPurse_, at.purseAway);
                if (buttonNo_) slide(buttonNo_, at.noAway);
                if (buttonYes_) slide(buttonYes_, at.yesAway);
                slide(buttonClose_, at.closeAway);
                break;
        }
    }
    if (config_.freezes && thenUnfreeze) {
        SceneBase* host = host_;
        // The callback holds the host and not the panel, as unfreezing needs nothing else.
        later(config_.unfreezeDelay, [host] { host->unfreeze(); });
    }
}

void BuyPanel::showDimmer() {
    if (config_.dimmer.kind == DimmerKind::PictureByOpacity)
        dimmer_->setOpacity(255);
    else
        dimmer_->setVisible(true);
}

void BuyPanel::hideDimmer() {
    if (config_.dimmer.kind == DimmerKind::PictureByOpacity)
        dimmer_->setOpacity(0);
    else
        dimmer_->setVisible(false);
}

// Only the buttons of the current mode are enabled, for example Close and Video for FreeCoins.
// With false, or without a known mode, m is empty and all five go off.
void BuyPanel::enableButtons(bool shown) {
    const std::optional<Mode> m = shown ? mode() : std::nullopt;
    // These two conditions repeat the branches of Mode::Buy in show; a change to one needs the
    // same change in the other, or a button would be on show but dead.
    const bool question = m == Mode::Buy && buyContent_ == BuyContent::Question && config_.hasYesNo;
    const bool notice = m == Mode::Buy && !question && messageLabel_;
    auto set = [](MenuItemImage* b, bool on) {
        if (b) b->setEnabled(on);
    };
    set(buttonClose_, m == Mode::FreeCoins || notice);
    set(buttonVideo_, m == Mode::FreeCoins);
    set(buttonClaim_, m == Mode::RewardClaim);
    set(buttonNo_, question);
    set(buttonYes_, question);
}

void BuyPanel::enableHostMenu(bool enabled) {
    if (host_->menu) host_->menu->setEnabled(enabled);
}

bool BuyPanel::isDimmerShown() const {
    if (config_.dimmer.kind == DimmerKind::PictureByOpacity)
        return dimmer_->isVisible() && dimmer_->getOpacity() > 0;
    return dimmer_->isVisible();
}

// ---------------------------------------------------------------- buttons

bool BuyPanel::blockedByFrozen() const {
    // Ignoring presses while frozen is a choice of each screen. A screen that freezes while its
    // panel is open needs this off, or Close, Video and Claim would not answer.
    return config_.handlersHonourFrozen && host_->isFrozen;
}

// The wait runs as an action of the host, so a function that captures the panel relies on the
// panel still being there when the time is up.
void BuyPanel::later(float seconds, std::function<void()> fn) {
    host_->runAction(
        Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

// False means that the press was refused because of the freeze and nothing changed.
bool BuyPanel::closePressed() {
    if (blockedByFrozen()) return false;
    KivoAudio::playEffect("sfx/touch");
    // Hide first: what goes away is what the mode showed.
    hide();
    if (config_.closeReturnsToFreeCoins) setMode(Mode::FreeCoins);
    return true;
}

bool BuyPanel::noPressed() {
    KivoAudio::playEffect("sfx/touch");
    hide();
    return true;
}

// Returns true even if there is no video to play: the press was taken and the panel has gone, with
// a message box to explain.
bool BuyPanel::videoPressed() {
    if (blockedByFrozen()) return false;
    KivoAudio::playEffect("sfx/touch");
    hide();
    if (!VideoVar::jniIsVideoAvailable()) {
        MessageBox::show(kNoVideo, "Information");
        return true;
    }
    if (config_.freezesBeforeVideo) host_->isFrozen = true;
    // Half a second is the length of a slide, so the panel is off the screen by the time the video
    // starts.
    later(0.5f, [this] { handlers_.playVideo ? handlers_.playVideo() : playVideo(); });
    return true;
}

void BuyPanel::playVideo() {
    // The mode changes before the video starts because videoRewarded accepts a reward only in
    // RewardClaim.
    setMode(Mode::RewardClaim);
    if (!config_.rewardPictureOnShow) panelText_->setTexture(kTextReward);
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
}

void BuyPanel::videoRewarded() {
    // A reward reported in another mode neither opens the panel nor makes a claim due.
    if (!isMode(Mode::RewardClaim)) return;
    // Marked before the host shows the panel, so the claim already counts as due during that call
    // and payDueClaim can settle it.
    claimDue_ = true;
    host_->showPanelKonfirmasi();
}

// Sound and counting only: this method itself writes no balance, as the coins it is given are
// already saved.
void BuyPanel::countInSavedKoin(int koin) {
    const Claim& c = config_.claim;
    KivoAudio::playEffect("sfx/koin_banyak2");
    counter_->countInSaved(koin, c.coinsFrom, c.coinsStepY, c.firstDelay);
}

// Pays a reward whose Claim button was not pressed, regardless of a freeze. claim clears the mark,
// so a second call returns false and pays nothing.
bool BuyPanel::payDueClaim() {
    if (!claimDue_) return false;
    claim();
    return true;
}

bool BuyPanel::claimPressed() {
    if (blockedByFrozen()) return false;
    claim();
    return true;
}

// Example with savesAtOnce: 120 saved, 4 steps still to run, none held back. countFrom is 116, the
// save makes 130, and the 4 old and 10 new steps lead from 116 to 130. countFrom has to be taken
// before the save, or it would already include the reward. Without savesAtOnce nothing is written
// here and saved is simply true.
void BuyPanel::claim() {
    claimDue_ = false;
    const Claim& c = config_.claim;
    // Where the number starts its count: the saved balance less the steps
    // still to run (and the coins held back), so a count already under way
    // ends on the balance saved here.
    const int countFrom = CustomVar::getKoin() - counter_->pendingSteps() - counter_->heldBack;
    // A claim that was not saved shows no coins: the number stays on the
    // balance the store keeps.
    const bool saved = !c.savesAtOnce || saveClaim();
    KivoAudio::playEffect("sfx/touch");
    if (saved && !c.bonusSoundAfterHide) KivoAudio::playEffect("sfx/koin_banyak2");
    // payDueClaim can arrive in another mode; setting this one makes hide slide out the reward
    // picture and the Claim button.
    setMode(Mode::RewardClaim);
    hide();
    if (!saved) return;
    if (c.bonusSoundAfterHide) KivoAudio::playEffect("sfx/koin_banyak2");
    // Set back after the save and before creditClaim, so that the count climbs from the number on
    // show to the new balance.
    if (c.savesAtOnce) CustomVar::Koin = countFrom;
    creditClaim();
}

// Adds to the saved balance and not to the number on show, which may lag behind while a count is
// running. The result tells whether the batch was committed.
bool BuyPanel::saveClaim() {
    Settings::Batch batch("claiming the " + std::to_string(kRewardCoins) + " coins of a video");
    CustomVar::setKoin(CustomVar::getKoin() + kRewardCoins);
    return batch.commit();
}

// claim has just called hide, which switched the dimmer off; the last two cases bring it back for
// a second while the coins fly.
void BuyPanel::creditClaim() {
    const Claim& c = config_.claim;
    switch (c.dimmer) {
        case ClaimDimmer::None:
            break;
        case ClaimDimmer::FadeOut:
            // Both are set because, depending on its kind, the dimmer was hidden by visibility or
            // by opacity.
            dimmer_->setVisible(true);
            dimmer_->setOpacity(255);
            dimmer_->runAction(FadeOut::create(1.0f));
            break;
        case ClaimDimmer::HoldOneSecond:
            dimmer_->runAction(
                Sequence::create({Show::create(), DelayTime::create(1.0f), Hide::create()}));
            break;
    }
    counter_->flyCoins(c.coinsFrom, c.coinsStepY, c.firstDelay);
    // The number starts a tenth of a second after the coins: with a firstDelay of 0.5 it is given
    // 0.6.
    counter_->count(kRewardCoins, true, c.firstDelay + 0.1f, 0.1f);
}

// Makes the back key act as the open panel's own button: Claim for a reward, No for a question,
// Close for the rest. True means that the key is used up, even if the press was then refused
// because of a freeze; false leaves it to the caller.
bool BuyPanel::handleBackKey() {
    const int a = host_->activePanel;
    if (a == 0) return false;
    const ActivePanels& p = config_.activePanels;
    auto call = [](const std::function<void()>& handler, auto fallback) {
        handler ? handler() : fallback();
    };
    if (a == p.rewardClaim) {
        call(handlers_.claim, [this] { claimPressed(); });
    } else if (a == p.question && config_.hasYesNo) {
        call(handlers_.no, [this] { noPressed(); });
    } else if (a == p.freeCoins || (a == p.notEnough && messageLabel_)) {
        call(handlers_.close, [this] { closePressed(); });
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- pop-up notice

void BuyPanel::flashNotEnough() {
    const Vec2 middle = config_.places.panelShown;
    host_->isFrozen = true;
    if (messageLabel_) {
        messageLabel_->stopAllActions();
        messageLabel_->setString(kNotEnough);
        messageLabel_->setPosition(middle);
        messageLabel_->setScale(0);
        messageLabel_->runAction(popInAndOut());
    }
    if (panelPurse_) {
        panelPurse_->stopAllActions();
        // Keeps the purse as far from the text as in the sliding notice: with purseShown 80 above
        // noticeShown, it pops up 80 above the middle.
        panelPurse_->setPosition(middle + (config_.places.purseShown - config_.places.noticeShown));
        panelPurse_->setScale(0);
        panelPurse_->runAction(popInAndOut());
    }
    panelKonfirmasi_->stopAllActions();
    panelKonfirmasi_->setPosition(middle);
    panelKonfirmasi_->setScale(0);
    SceneBase* host = host_;
    // The unfreeze is the last step of the panel's own sequence, so it comes once the panel has
    // shrunk away, after 2 s.
    panelKonfirmasi_->runAction(
        Sequence::create({popInAndOut(), CallFunc::create([host] { host->unfreeze(); })}));
    // Either form of dimming lasts the same 2 s as the pop: 0.5 in, 1 held and 0.5 out, or shown
    // for 2 and then hidden.
    dimmer_->stopAllActions();
    if (config_.dimmer.kind == DimmerKind::PictureByOpacity)
        dimmer_->runAction(Sequence::create(
            {FadeIn::create(0.5f), DelayTime::create(1.0f), FadeOut::create(0.5f)}));
    else
        dimmer_->runAction(
            Sequence::create({Show::create(), DelayTime::create(2.0f), Hide::create()}));
}
