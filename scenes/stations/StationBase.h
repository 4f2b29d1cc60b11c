#pragma once
// What every cooking station shares, so that a station's own file holds only
// its mini-game: the home, next, tool and ingredient buttons; the first-play
// hint over the tool or ingredient button; the next button that slides in
// once; the back key; and the closing, which writes the station's tool index
// (`CustomVar::selectedAlat`) and its cook flags, then follows the station's
// table of destinations: the menu and pet selection with the main theme,
// the serving scene through the fade, and the tool and ingredient selections
// pushed over the station. A station under a selection is silent; when the
// selection pops it starts its loop again and goes on where it was.

#include <array>
#include <span>
#include <string>

#include "core/KivoAudio.h"
#include "scenes/SceneBase.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

class StationBase : public SceneBase {
  public:
    // nextScene values of the usual table.
    enum { kToMenu = 0, kToServing = 1, kToAlat = 2, kToBahan = 3, kToPetSelection = 4 };
    // A next button that has slid in carries this tag.
    static constexpr int kNextShownTag = 100;
    // How far the next button waits off the right edge.
    static constexpr float kNextAway = 200;

    enum class Leave {
        Replace,  // through the 0.5 s fade
        Push,     // over this station, no transition; the station stays below
    };
    struct Destination {
        int next;           // the nextScene value
        const char* scene;  // class name
        Leave how;
        bool startsMainTheme;  // stop the music, then the main theme
    };
    // The usual table: menu (home), the serving scene (next), the two
    // selections, pet selection (back key).
    static constexpr std::array<Destination, 5> usualDestinations(const char* serving) {
        return {{{kToMenu, "SceneMenu", Leave::Replace, true},
                 {kToServing, serving, Leave::Replace, false},
                 {kToAlat, "ScenePilihAlat", Leave::Push, false},
                 {kToBahan, "ScenePilihBahan", Leave::Push, false},
                 {kToPetSelection, "ScenePilihKarakter", Leave::Replace, true}}};
    }
    // Where this station can lead.
    virtual std::span<const Destination> destinations() const = 0;
    // The tool index written to `CustomVar::selectedAlat` on closing.
    virtual int toolIndex() const = 0;

    // The buttons (a station with stages of its own overrides them).
    virtual void ButtonHomeCallback() { pressButton(kToMenu, true); }
    virtual void ButtonNextCallback() { pressButton(kToServing, false); }
    virtual void ButtonAlatCallback() { pressButton(kToAlat, true); }
    virtual void ButtonBahanCallback() { pressButton(kToBahan, true); }

    // A new station has nothing cut waiting on it: a slice mark left over
    // from a knife that is gone is cleared before it opens. (Public, for the
    // scene factories.)
    bool init() override;

    // Frozen; the tool index and the cook flags written; afterClosing.
    void playClosing() override;
    // Stops the layer's actions and all effects, then leaves by the table.
    void afterClosing() override;

    engine::MenuItemImage* buttonHome = nullptr;
    engine::MenuItemImage* buttonNext = nullptr;
    engine::MenuItemImage* buttonAlat = nullptr;
    engine::MenuItemImage* buttonBahan = nullptr;
    engine::Sprite* hintSprite = nullptr;
    // The station's looping effect (one at a time), kNoSound while none
    // sounds (or while effects are off).
    unsigned loopSoundId = KivoAudio::kNoSound;

  protected:
    // The station's flags for the food it leaves with (playClosing).
    virtual void writeCookFlags() {}
    // The back key's destination.
    virtual int backKeyDestination() const { return kToPetSelection; }
    // Whether home, tool, ingredient work while the station is frozen (the
    // wok and the pot: a station without food is frozen for good). The next
    // button never does.
    virtual bool leavesWhileFrozen() const { return false; }
    // Whether the first-play hint stands over the tool button while the tool
    // selection has not been seen yet (the wok, the first station a new
    // player meets); the other stations show it only over the ingredient
    // button, once the tool selection has been seen.
    virtual bool hintsToolFirst() const { return false; }
    // Called after a selection was pushed over the station.
    virtual void afterPushed() {}
    // Called when that selection has popped and the station is in play
    // again, its loop already sounding as before: a timed step that the
    // closing cut short is taken up here.
    virtual void afterUncovered() {}

    // The station's loop: started once (a second start while it sounds does
    // nothing; one asked for before the station is entered sounds once it
    // is), stopped, and whether it is on.
    void startLoop(const char* name);
    void stopLoop();
    bool hasLoop() const { return !loopName_.empty(); }

    void onEnter() override;
    void onExit() override;

    // Whether a food is chosen (`CustomVar::selectedBahan` names one); a value
    // outside the catalogue counts as none, with a log line.
    static bool hasFood();
    // "gfx/FOLDER/STEMn.png" for the chosen food; call only with a food.
    static std::string foodPicture(const char* folder, int number);

    // Builds the menu with the four buttons where every station has them on
    // screen: home and next at the top corners, tool and ingredient at the
    // bottom corners.
    void buildButtons();
    // Each button grows from nothing over `seconds` with back-out easing; the
    // next button then waits off the right edge.
    void growButtons(float seconds);
    // On a first play, `hint` blinks once a second 100 above the tool or the
    // ingredient button (see hintsToolFirst). Returns whether it shows.
    bool showFirstPlayHint(engine::Sprite* hint);
    // The next button slides in after `delay` and pulses, once per station
    // (tag 100 marks it).
    void slideNextButtonIn(float delay);

    void onKeyPressed(int key) override;
    // The button pattern: ignored once the station has left, and while it is
    // frozen unless the button works while frozen (leavesWhileFrozen);
    // otherwise picks the destination, closes, then the touch sound.
    void pressButton(int destination, bool worksWhileFrozen);

  private:
    const Destination* destinationFor(int next) const;

    // Set when the station has been replaced: nothing may leave twice.
    bool left_ = false;
    // The loop that sounds, by name ("" for none).
    std::string loopName_;
    // The loop was asked for before the station was entered: onEnter starts it.
    bool loopWaits_ = false;
    // A selection is pushed over the station; the loop it silenced.
    bool covered_ = false;
    std::string coveredLoop_;
};
