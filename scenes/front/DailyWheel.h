#pragma once
// The daily prize wheel the main menu opens over itself on its first opening
// of a day: a disc of twelve prizes, coins or ingredient stock. The first spin
// is free; after it the child may spin again for 10 coins as long as the
// coins reach, or leave with the back button. A spin saves its prize, the
// day and a paid spin's cost as one event when the disc starts; the prize is
// shown when the disc stops 10 s later and a coin prize is counted up then.
// A wheel closed while its disc turns still pays, but shows nothing.
//
// The menu owns one and keeps its wheel functions as one-line forwards:
//
//     void SceneMenu::showDailyBonus() { wheel.show(); }
//     void SceneMenu::ButtonBackCallback() { wheel.backPressed(); }
//
// Building, in the menu's drawing order: `buildPictures` before the menu's
// panel menu is added to the layer (the wheel lies under the panel buttons),
// `buildButtons(panelMenu, ...)` after it. The wheel shares the menu's dimmer
// and coin counter and reaches the menu through SceneBase: it writes
// `isFrozen` and `activePanel` and runs its delays on the menu's layer.
//
// Nodes, by name (for the script driver): lightBackground, rim, disc, pointer,
// ornament, overlay, lightBurst, prizeFrame, prizePicture, messageLabel,
// buttonSpin, buttonPaidSpin, buttonBack.

#include <array>
#include <functional>
#include <vector>

#include "core/KivoAudio.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

class CoinCounter;
class SceneBase;

class DailyWheel {
  public:
    static constexpr int kPrizeCount = 12;
    static constexpr int kPaidSpinCost = 10;

    // The menu's own button functions the wheel's buttons call.
    struct Handlers {
        std::function<void()> spin;      // ButtonSpinCallback
        std::function<void()> paidSpin;  // ButtonPaidSpinCallback
        std::function<void()> back;      // ButtonBackCallback
    };

    // The light, the disc and its frame (z 3), the prize display and the
    // not-enough message (z 4). `openPanel` is the host's activePanel while
    // the wheel is open.
    void buildPictures(SceneBase* host, CoinCounter* counter, engine::Node* dimmer, int openPanel);
    // The spin, paid-spin and back buttons, added to `panelMenu`.
    void buildButtons(engine::Menu* panelMenu, Handlers handlers);

    // Every moving part to its place off screen (the menu's opening).
    void park();

    // showDailyBonus: the wheel slides in. The host has set activePanel and
    // isFrozen already.
    void show();
    // hideDailyBonus: the wheel slides away; the host stays frozen, its
    // buttons off, until the parts are off screen (0.5 s).
    void hide();
    // Draws the prize, saves it and turns the disc for 10 s; false, with
    // nothing changed, when the save did not land.
    bool startWheel();
    // The disc stopped: the prize is shown (if the wheel is still open).
    void stopWheel();

    // The default work of the buttons.
    void spinPressed();
    void paidSpinPressed();
    void backPressed();

    // Whether the wheel is on screen (its disc may still turn after it closed).
    bool isOpen() const;

    // The looping gear sound while the disc turns; KivoAudio::kNoSound when none.
    unsigned gearSoundId = KivoAudio::kNoSound;

  private:
    // A part that slides in with the wheel and away with it.
    struct MovingPart {
        engine::Node* node;
        engine::Vec2 shown, parked;
    };
    std::array<MovingPart, 7> movingParts() const;
    // Draws a prize and saves it; the prize, or -1 when the save did not land.
    int drawAndSave(int cost);
    // The disc turns to prize a for 10 s.
    void turn(int a);
    // Saves prize a with today's date (and a paid spin's `cost`), in one
    // store batch; whether it landed.
    bool savePrize(int a, int cost);
    // The prize display (light burst, frame, picture) stops and goes.
    void clearPrizeDisplay();
    // The menu's pieces the shown wheel stands on (the title under its
    // ornament, a button under its back button) step aside while it is open.
    void hideCoveredMenuPieces();
    void showCoveredMenuPieces();

    SceneBase* host_ = nullptr;
    CoinCounter* counter_ = nullptr;
    engine::Node* dimmer_ = nullptr;
    int openPanel_ = 1;

    engine::Sprite* lightBackground_ = nullptr;
    engine::Sprite* rim_ = nullptr;
    engine::Sprite* disc_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::Sprite* ornament_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
    engine::Sprite* lightBurst_ = nullptr;
    engine::Sprite* prizeFrame_ = nullptr;
    engine::Sprite* prizePicture_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Sprite* emptyPurse_ = nullptr;
    engine::MenuItemImage* buttonSpin_ = nullptr;
    engine::MenuItemImage* buttonPaidSpin_ = nullptr;
    engine::MenuItemImage* buttonBack_ = nullptr;
    std::vector<engine::Node*> covered_;
};
