#include "scenes/front/DailyWheel.h"

#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/store/Settings.h"
#include "scenes/SceneBase.h"
#include "scenes/widgets/CoinCounter.h"

using namespace engine;

namespace {

constexpr const char* kDir = "gfx/SceneDailyBonus/";

// Where the moving parts stand while the wheel is shown, and off screen.
const Vec2 kPointerShown{320, 672}, kPointerParked{320, 1808};
const Vec2 kOrnamentShown{320, 670}, kOrnamentParked{320, 1806};
const Vec2 kDiscShown{320, 361}, kDiscParked{320, 1497};
const Vec2 kSpinShown{321, 363}, kSpinParked{321, 1499};
const Vec2 kBackShown{52, 801}, kBackParked{-248, 801};
const Vec2 kPrizeAt{320, 365};
// Tag of the wait after a close, until the wheel's parts are off screen.
constexpr int kClosingTag = 4301;
constexpr float kSlideSeconds = 0.5f;

FiniteTimeAction* slide(Vec2 to) {
    return EaseBackOut::create(MoveTo::create(kSlideSeconds, to));
}

// Fades in, stays a second, fades out (the prize and the not-enough message).
ActionInterval* flash() {
    return Sequence::create({FadeIn::create(0.5f), DelayTime::create(1.0f), FadeOut::create(0.5f)});
}

// The twelve prizes; segment a of the disc shows prize a.
struct Prize {
    int coins;       // 0 for an ingredient prize
    int ingredient;  // ingredient index, -1 for coins
    int amount;
};
const Prize kPrizes[DailyWheel::kPrizeCount] = {{20, -1, 0}, {0, 6, 5},   {0, 1, 5}, {0, 8, 5},
                                                {0, 7, 5},   {10, -1, 0}, {0, 5, 5}, {0, 4, 5},
                                                {0, 3, 10},  {0, 2, 5},   {0, 7, 5}, {0, 0, 5}};

const Prize& prizeOf(int a) {
    return kPrizes[a >= 0 && a < DailyWheel::kPrizeCount ? a : 0];
}

}  // namespace

// ---------------------------------------------------------------- building

void DailyWheel::buildPictures(SceneBase* host, CoinCounter* counter, Node* dimmer, int openPanel) {
    host_ = host;
    counter_ = counter;
    dimmer_ = dimmer;
    openPanel_ = openPanel;
    gearSoundId = KivoAudio::kNoSound;

    const std::string dir = kDir;
    lightBackground_ =
        SceneBase::makeSprite(dir + "BackgroundCahaya.png", {320, 426}, "lightBackground");
    lightBackground_->setVisible(false);
    rim_ = SceneBase::makeSprite(dir + "Circel2.png", kDiscShown, "rim");
    disc_ = SceneBase::makeSprite(dir + "Circel3.png", kDiscShown, "disc");
    pointer_ = SceneBase::makeSprite(dir + "PanahPenahan.png", kPointerShown, "pointer");
    pointer_->setAnchorPoint({0.5f, 1.0f});
    ornament_ = SceneBase::makeSprite(dir + "Circel1.png", kOrnamentShown, "ornament");
    overlay_ = SceneBase::makeSprite(dir + "CircelForeground.png", {320, 390}, "overlay");
    overlay_->setOpacity(0);
    for (Node* n : {lightBackground_, rim_, disc_, pointer_, ornament_, overlay_})
        host_->addChild(n, 3);

    lightBurst_ = SceneBase::makeSprite(dir + "Cahaya.png", kPrizeAt, "lightBurst");
    prizeFrame_ = SceneBase::makeSprite(dir + "Panel.png", kPrizeAt, "prizeFrame");
    prizePicture_ = SceneBase::makeSprite(dir + "Bahan1.png", kPrizeAt, "prizePicture");
    for (Sprite* s : {lightBurst_, prizeFrame_, prizePicture_}) {
        s->setOpacity(0);
        host_->addChild(s, 4);
    }

    // An empty purse above the not-enough words, so the notice reads without
    // reading; from the wheel's own page, drawn with the frame before the words.
    emptyPurse_ =
        SceneBase::makeSprite(dir + "DompetKosong.png", kPrizeAt + Vec2{0, 84}, "emptyPurse");
    emptyPurse_->setScale(0.7f);
    emptyPurse_->setOpacity(0);
    host_->addChild(emptyPurse_, 4);

    messageLabel_ =
        Label::createWithTTF("Sorry, your coins aren't enough!", "fonts/KGRedHands.ttf", 40,
                             {475, 200}, TextHAlignment::Center, TextVAlignment::Center);
    messageLabel_->setTextColor({105, 35, 17, 255});
    messageLabel_->setPosition(kPrizeAt);
    messageLabel_->setOpacity(0);
    messageLabel_->setName("messageLabel");
    host_->addChild(messageLabel_, 4);
}

void DailyWheel::buildButtons(Menu* panelMenu, Handlers handlers) {
    auto call = [](std::function<void()> handler, std::function<void()> fallback) {
        return handler ? handler : fallback;
    };
    const std::string dir = kDir;
    buttonSpin_ = SceneBase::makeButton(dir + "CircelButtonA", kSpinShown, "buttonSpin",
                                        call(handlers.spin, [this] { spinPressed(); }));
    buttonPaidSpin_ = SceneBase::makeButton(dir + "CircelButtonB", kSpinShown, "buttonPaidSpin",
                                            call(handlers.paidSpin, [this] { paidSpinPressed(); }));
    buttonPaidSpin_->setVisible(false);
    buttonBack_ = SceneBase::makeButton("gfx/ButtonBack", kBackShown, "buttonBack",
                                        call(handlers.back, [this] { backPressed(); }));
    panelMenu->addChild(buttonSpin_);
    panelMenu->addChild(buttonPaidSpin_);
    panelMenu->addChild(buttonBack_);
}

std::array<DailyWheel::MovingPart, 7> DailyWheel::movingParts() const {
    return {{{buttonBack_, kBackShown, kBackParked},
             {ornament_, kOrnamentShown, kOrnamentParked},
             {rim_, kDiscShown, kDiscParked},
             {disc_, kDiscShown, kDiscParked},
             {pointer_, kPointerShown, kPointerParked},
             {buttonSpin_, kSpinShown, kSpinParked},
             {buttonPaidSpin_, kSpinShown, kSpinParked}}};
}

void DailyWheel::park() {
    for (const MovingPart& part : movingParts()) part.node->setPosition(part.parked);
}

bool DailyWheel::isOpen() const {
    return host_->activePanel == openPanel_;
}

// ---------------------------------------------------------------- showing and hiding

void DailyWheel::show() {
    host_->stopActionByTag(kClosingTag);
    if (host_->menu) host_->menu->setEnabled(false);
    KivoAudio::playEffect("sfx/moveDown");
    lightBackground_->setVisible(true);
    lightBackground_->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(2.0f, 0.9f), ScaleTo::create(2.0f, 1.0f)})));
    dimmer_->setVisible(true);
    hideCoveredMenuPieces();
    for (const MovingPart& part : movingParts()) part.node->runAction(slide(part.shown));
}

void DailyWheel::hide() {
    // The menu takes input again once the wheel is off screen: nothing else
    // opens while it slides away, not even in the frame it was closed.
    host_->isFrozen = true;
    host_->stopActionByTag(kClosingTag);
    SceneBase* host = host_;
    Action* closing = host_->runAction(
        Sequence::create({DelayTime::create(kSlideSeconds), CallFunc::create([this, host] {
                              showCoveredMenuPieces();
                              if (host->menu) host->menu->setEnabled(true);
                              host->unfreeze();
                          })}));
    closing->setTag(kClosingTag);
    lightBackground_->stopAllActions();
    lightBackground_->setVisible(false);
    dimmer_->setVisible(false);
    overlay_->setVisible(false);
    clearPrizeDisplay();
    for (const MovingPart& part : movingParts()) part.node->runAction(slide(part.parked));
}

namespace {

// The box a node has at `at` in its parent, at full size (the menu's buttons
// may still be growing in when the wheel comes).
Rect worldBoxAt(const Node* node, Vec2 at) {
    const Size size = node->getContentSize();
    const Rect box{at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height};
    return node->getParent() ? node->getParent()->nodeToWorldTransform().applyToRect(box) : box;
}

}  // namespace

void DailyWheel::hideCoveredMenuPieces() {
    showCoveredMenuPieces();
    if (Node* title = host_->getChildByName("title")) covered_.push_back(title);
    if (host_->menu) {
        const Rect back = worldBoxAt(buttonBack_, kBackShown);
        for (Node* button : host_->menu->getChildren())
            if (button->isVisible() &&
                worldBoxAt(button, button->getPosition()).intersectsRect(back))
                covered_.push_back(button);
    }
    for (Node* n : covered_) n->setVisible(false);
}

void DailyWheel::showCoveredMenuPieces() {
    for (Node* n : covered_) n->setVisible(true);
    covered_.clear();
}

void DailyWheel::clearPrizeDisplay() {
    for (Sprite* s : {lightBurst_, prizeFrame_, prizePicture_}) {
        s->stopAllActions();
        s->setOpacity(0);
    }
    overlay_->stopAllActions();
    buttonPaidSpin_->stopAllActions();
}

// ---------------------------------------------------------------- spinning

bool DailyWheel::startWheel() {
    const int a = drawAndSave(0);
    if (a < 0) return false;
    turn(a);
    return true;
}

int DailyWheel::drawAndSave(int cost) {
    int a = GlobalVar::getRandom(0, kPrizeCount - 1);
    while (a == CustomVar::randomGetBonus) a = GlobalVar::getRandom(0, kPrizeCount - 1);
    // Saved before the disc turns: a spin is paid even if the menu is left,
    // or the game ends, while it turns.
    return savePrize(a, cost) ? a : -1;
}

void DailyWheel::turn(int a) {
    buttonSpin_->setVisible(true);
    buttonPaidSpin_->setVisible(false);
    buttonBack_->setEnabled(false);
    // Ten full turns plus a segments brings segment a under the pointer.
    disc_->setRotation(0);
    disc_->runAction(
        Sequence::create({EaseSineOut::create(RotateBy::create(10.0f, 3600.0f + 30.0f * a)),
                          CallFunc::create([this] { stopWheel(); })}));
    pointer_->runAction(Sequence::create(
        {Repeat::create(
             Sequence::create({RotateTo::create(0.25f, -15), RotateTo::create(0.25f, 15)}), 20),
         RotateTo::create(0.1f, 0)}));
    if (gearSoundId == KivoAudio::kNoSound) gearSoundId = KivoAudio::playEffectLoop("sfx/gear");
    CustomVar::randomGetBonus = a;
}

bool DailyWheel::savePrize(int a, int cost) {
    const Prize& prize = prizeOf(a);
    // The prize and today's date (and a paid spin's coins): one event.
    Settings::Batch batch(cost > 0 ? "the wheel's paid spin" : "the wheel's spin");
    if (cost > 0) CustomVar::setKoin(CustomVar::getKoin() - cost);
    Settings::instance().setInteger("randomHadiah", a);
    if (prize.coins > 0)
        CustomVar::setKoin(CustomVar::getKoin() + prize.coins);
    else
        CustomVar::setJumlahBahan(prize.ingredient,
                                  CustomVar::getJumlahBahan(prize.ingredient) + prize.amount);
    CustomVar::takeDailyBonus();
    if (!batch.commit()) return false;
    // The coin counter shows these coins when the disc stops.
    counter_->heldBack = prize.coins;
    return true;
}

void DailyWheel::stopWheel() {
    buttonBack_->setEnabled(true);
    buttonSpin_->setVisible(false);
    buttonPaidSpin_->setEnabled(true);
    KivoAudio::stopEffect(gearSoundId);
    gearSoundId = KivoAudio::kNoSound;
    KivoAudio::playEffect("sfx/tepuk_tangan1");

    // The prize was saved when the spin started; now the player sees it.
    const Prize& prize = prizeOf(CustomVar::randomGetBonus);
    const bool shown = isOpen();
    if (prize.coins > 0) {
        prizePicture_->setTexture(std::string(kDir) + "Koin" + std::to_string(prize.coins) +
                                  ".png");
        CustomVar::Koin = CustomVar::getKoin() - counter_->heldBack - counter_->pendingSteps();
        KivoAudio::playEffect("sfx/koin_banyak2");
        const float interval = 1.0f / static_cast<float>(prize.coins);  // over 1 s
        counter_->count(prize.coins, true, interval, interval);
        // These coins only decorate: the count runs over 1 s.
        if (shown) counter_->flyCoins({320, 426}, -10, 0);
    } else {
        prizePicture_->setTexture(std::string(kDir) + "Bahan" +
                                  std::to_string(prize.ingredient + 1) + ".png");
    }
    counter_->heldBack = 0;
    // A wheel closed while it turned shows nothing of its prize over the menu.
    if (!shown) return;

    lightBurst_->runAction(Spawn::create({RotateBy::create(5.0f, 360), flash()}));
    prizeFrame_->runAction(flash());
    prizePicture_->runAction(flash());
    buttonPaidSpin_->runAction(Sequence::create({DelayTime::create(1.5f), Show::create()}));
    overlay_->setVisible(true);
    overlay_->runAction(FadeIn::create(1.0f));
}

// ---------------------------------------------------------------- buttons

void DailyWheel::spinPressed() {
    // A button still on its way off screen after a close does nothing.
    if (!isOpen()) return;
    KivoAudio::playEffect("sfx/touch");
    buttonSpin_->setEnabled(false);  // the free spin is used up for good
    // A spin that was not saved does not turn: the free spin waits.
    if (!startWheel()) buttonSpin_->setEnabled(true);
}

void DailyWheel::paidSpinPressed() {
    if (!isOpen()) return;
    KivoAudio::playEffect("sfx/touch");
    buttonPaidSpin_->setEnabled(false);
    if (CustomVar::getKoin() >= kPaidSpinCost) {
        const int before = CustomVar::getKoin();
        // The coins it costs and the prize it wins: one event, or none of it.
        const int a = drawAndSave(kPaidSpinCost);
        if (a < 0) {
            buttonPaidSpin_->setEnabled(true);
            return;
        }
        overlay_->setOpacity(0);
        KivoAudio::playEffect("sfx/koin_banyak2");
        CustomVar::Koin = before;
        counter_->count(kPaidSpinCost, false, 0.1f, 0.1f);
        turn(a);
        return;
    }
    host_->isFrozen = true;
    prizeFrame_->runAction(flash());
    messageLabel_->runAction(flash());
    emptyPurse_->runAction(flash());
    host_->runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] {
                                           // Closed by the back key meanwhile: done.
                                           if (!isOpen()) return;
                                           hide();
                                           host_->activePanel = 0;
                                       })}));
}

void DailyWheel::backPressed() {
    // The back button and the back key in one frame close the wheel once.
    if (!isOpen()) return;
    KivoAudio::playEffect("sfx/touch");
    host_->activePanel = 0;
    if (gearSoundId != KivoAudio::kNoSound) {
        KivoAudio::stopEffect(gearSoundId);
        gearSoundId = KivoAudio::kNoSound;
    }
    hide();
}
