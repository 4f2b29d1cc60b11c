#pragma once
// The coin counter in the top-right corner of the selection screens, the
// coin shop and the main menu: the coin panel, the number on it, and the ten
// coins that fly into it when coins are earned. The number counts one coin
// per step; each step is an action on the screen's layer, so leaving the
// screen (which stops the layer's actions) stops the count, and
// `settledKoin()` still knows where the count was heading.
//
// Use, in a screen's build step:
//     CoinCounter::Config c;                       // the usual places, z-order 4
//     c.panelAt = {550, 809 + J};  c.labelAt = {550, 811 + J};
//     counter.build(this, c);
// then `counter.showValue(CustomVar::getKoin())` when the screen opens,
// `counter.countDown(price, 1.0f)` after a purchase, and `counter.flyCoins`
// with `counter.count` for a prize (the confirmation panel's claim does both).
// The screen's own `addKoin()` forwards to `counter.addKoin()`.
//
// Nodes, by name: coinPanel, coinLabel, coin0 … coin9.

#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SceneBase;

class CoinCounter {
  public:
    static constexpr int kFlyingCoins = 10;

    struct Config {
        // Layer coordinates; the screen adds CustomVar::jarakY itself.
        engine::Vec2 panelAt{550, 809};
        engine::Vec2 labelAt{550, 811};
        // z-order of the coin panel and its number.
        int z = 4;
        // z-order of the flying coins (above everything else).
        int coinsZ = 5;
    };

    // Adds the coin panel and its number (z `config.z`) and the ten hidden
    // coins (z `config.coinsZ`) to `host`, in that order. The number reads
    // "9999" until the screen shows a value.
    void build(SceneBase* host, const Config& config);

    // The number shows `value` as a plain decimal number.
    void showValue(int value);
    // One step: CustomVar::Koin goes up by one while `isAddingKoin`, down by
    // one otherwise, and the number shows it.
    void addKoin();
    // `steps` steps up (or down), step i after `firstAt + i * interval`
    // seconds; sets `isAddingKoin` to the direction. Each step keeps its own
    // direction, so a claim during a spending count still adds up right.
    void count(int steps, bool up, float firstAt, float interval);
    // The spending count-down: `isAddingKoin` = false and `price` steps down,
    // step i after (i + 1) × seconds / price, so the number reaches the new
    // balance after `seconds`. A price of 0 runs no step.
    void countDown(int price, float seconds);
    // `koin` coins already added to the saved balance behind the screen's
    // back: the working count is set to the saved balance without them (less
    // the steps still to run and the coins held back), the coins fly in as
    // in flyCoins and the number counts them up, so it ends on the balance.
    void countInSaved(int koin, engine::Vec2 from, float stepY, float firstDelay);
    // Steps scheduled but not run yet, signed (+1 per step up, −1 per step down).
    int pendingSteps() const { return pending_; }
    // Where the count is heading: CustomVar::Koin plus the steps still to run.
    int settledKoin() const;

    // Coin k (k = 0…9) appears at `from` + (0, stepY × k) with scale 1, waits
    // `firstDelay` + 0.1 × k seconds, flies into the coin panel while shrinking
    // to 0.1 over 0.1 s, and hides.
    void flyCoins(engine::Vec2 from, float stepY, float firstDelay);

    // The coin panel and its number start at scale 0 and, after `delay`,
    // grow to 1 over `duration` with back-out easing (the opening of a screen).
    void growIn(float delay, float duration, bool withLabel = true);

    // Whether a point of the layer lies on the coin panel (the free-coin hot spot).
    bool contains(engine::Vec2 point) const;

    engine::Sprite* coinPanel() const { return coinPanel_; }
    engine::Label* coinLabel() const { return coinLabel_; }
    engine::Sprite* coin(int k) const { return coins_[k]; }

    // Direction of addKoin: true counts up, false down.
    bool isAddingKoin = false;
    // Coins already saved that the number does not show yet (a prize on the
    // menu's wheel, counted up when its disc stops). A claim in the meantime
    // starts its count below them.
    int heldBack = 0;

  private:
    void step(int delta);

    SceneBase* host_ = nullptr;
    engine::Sprite* coinPanel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Sprite* coins_[kFlyingCoins] = {};
    int pending_ = 0;
};
