/*
 * Runs the coin number as one-coin steps, each a delayed action on the host node. count books its
 * steps in pending_ at once and step takes them off as they fire, so settledKoin can tell the end
 * value in mid-count. The working count itself lives in the global CustomVar::Koin. build must
 * come first, since it creates the nodes that the display and animation methods use.
 */
#include "scenes/widgets/CoinCounter.h"

#include <algorithm>
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneBase.h"

using namespace engine;

namespace {
constexpr const char* kFont = "fonts/KGRedHands.ttf";
}

void CoinCounter::build(SceneBase* host, const Config& config) {
    host_ = host;
    pending_ = 0;
    isAddingKoin = false;
    coinPanel_ = SceneBase::makeSprite("gfx/PanelCoin.png", config.panelAt, "coinPanel");
    host->addChild(coinPanel_, config.z);
    coinLabel_ = Label::createWithTTF("9999", kFont, 30, {125, 107}, TextHAlignment::Right,
                                      TextVAlignment::Center);
    coinLabel_->setPosition(config.labelAt);
    coinLabel_->setName("coinLabel");
    host->addChild(coinLabel_, config.z);
    // Added from the last to the first, as the menu always did.
    for (int k = kFlyingCoins - 1; k >= 0; --k) {
        coins_[k] = SceneBase::makeSprite("gfx/Coin.png", {320, 426 + 5.0f * k},
                                          "coin" + std::to_string(k));
        coins_[k]->setVisible(false);
        host->addChild(coins_[k], config.coinsZ);
    }
}

void CoinCounter::showValue(int value) {
    GlobalVar::setLabelWithValue(coinLabel_, value, 1);
}

void CoinCounter::addKoin() {
    // Leaves pending_ alone, so a call here also shifts what settledKoin returns. Only the upper
    // end is clamped.
    CustomVar::Koin = std::min(CustomVar::Koin + (isAddingKoin ? 1 : -1), CustomVar::kMaxKoin);
    showValue(CustomVar::Koin);
}

void CoinCounter::step(int delta) {
    // A step moves from pending_ into Koin, so their sum holds: Koin 50 with three steps down
    // booked settles at 47 before, during and after the count.
    pending_ -= delta;
    // The count stops at the ceiling the saved balance stops at.
    CustomVar::Koin = std::min(CustomVar::Koin + delta, CustomVar::kMaxKoin);
    showValue(CustomVar::Koin);
}

void CoinCounter::count(int steps, bool up, float firstAt, float interval) {
    isAddingKoin = up;
    const int delta = up ? 1 : -1;
    for (int i = 0; i < steps; ++i) {
        pending_ += delta;
        // The callback captures this, so the counter must outlive these actions.
        host_->runAction(
            Sequence::create({DelayTime::create(firstAt + interval * static_cast<float>(i)),
                              CallFunc::create([this, delta] { step(delta); })}));
    }
}

void CoinCounter::countDown(int price, float seconds) {
    isAddingKoin = false;
    // Must precede the division. Price 4 over 1 second gives an interval of 0.25, with steps at
    // 0.25, 0.5, 0.75 and 1.
    if (price <= 0) return;
    const float interval = seconds / static_cast<float>(price);
    count(price, false, interval, interval);
}

void CoinCounter::countInSaved(int koin, Vec2 from, float stepY, float firstDelay) {
    // Must run before count, which adds koin to pending_. With 120 saved, koin 20, five steps down
    // pending and nothing held back, Koin starts at 120 - 20 + 5 = 105, and the steps end on 120.
    CustomVar::Koin = CustomVar::getKoin() - koin - pending_ - heldBack;
    flyCoins(from, stepY, firstDelay);
    // The extra 0.1 is the flight time, so the first step fires as coin 0 arrives.
    count(koin, true, firstDelay + 0.1f, 0.1f);
}

int CoinCounter::settledKoin() const {
    return std::min(CustomVar::Koin + pending_, CustomVar::kMaxKoin);
}

void CoinCounter::flyCoins(Vec2 from, float stepY, float firstDelay) {
    for (int k = 0; k < kFlyingCoins; ++k) {
        Sprite* c = coins_[k];
        // An earlier flight still running would go on moving, shrinking and hiding the restarted
        // coin.
        c->stopAllActions();
        c->setVisible(true);
        c->setScale(1);
        c->setPosition(from.x, from.y + stepY * static_cast<float>(k));
        c->runAction(
            Sequence::create({DelayTime::create(firstDelay + 0.1f * static_cast<float>(k)),
                              Spawn::create({MoveTo::create(0.1f, coinPanel_->getPosition()),
                                             ScaleTo::create(0.1f, 0.1f)}),
                              Hide::create()}));
    }
}

void CoinCounter::growIn(float delay, float duration, bool withLabel) {
    auto grow = [&](Node* n) {
        n->setScale(0);
        n->runAction(Sequence::create(
            {DelayTime::create(delay), EaseBackOut::create(ScaleTo::create(duration, 1.0f))}));
    };
    grow(coinPanel_);
    if (withLabel) grow(coinLabel_);
}

bool CoinCounter::contains(Vec2 point) const {
    return coinPanel_->getBoundingBox().containsPoint(point);
}
