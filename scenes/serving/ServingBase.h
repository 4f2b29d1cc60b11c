#pragma once
// What every serving scene shares: the cooked food (or its vessel) is dragged
// onto the pet's bowl. A drop whose box meets the bowl's box plays the
// scene's drop animation, marks the item served (tag 100, never picked up
// again) and slides the Next button in from off the screen, pulsing; a drop
// elsewhere plays the return animation and restarts the pointing hand. Back
// (or the back key) returns to the scene's station with the ingredient
// choice cleared; Next opens the feeding scene. A serving scene adds only its
// own pictures, drag item, drop target and animations.

#include <string>
#include <vector>

#include "scenes/widgets/DragHelper.h"
#include "scenes/SceneBase.h"

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

class ServingBase : public SceneBase {
  public:
    // nextScene values.
    enum { kToStation = 0, kToFeeding = 1 };
    // The tag of an item dropped into the bowl, and of a Next button that has
    // been revealed.
    static constexpr int kServedTag = 100;
    // The Next button waits this far to the right of its place until a drop hits.
    static constexpr float kNextShift = 200;
    static constexpr const char* kFeedingScene = "SceneMakan";

    // Where Back leads from each serving scene.
    struct Route {
        const char* serving;
        const char* station;
    };
    static const std::vector<Route>& routes();
    // The station of a serving scene, or nullptr when it has none.
    static const char* stationOf(const std::string& servingScene);

    void playOpening() override;
    void afterClosing() override;

    void ButtonBackCallback();
    void ButtonNextCallback();

    // Puts the hand at its start and mimes the drag forever.
    void startHint();
    // Slides the Next button in after `delay` seconds and pulses it; only the
    // first call does anything.
    void revealNext(float delay);

    bool isDragging() const { return drag.isDragging(); }
    engine::Vec2 touchOffset() const { return drag.touchOffset(); }

    engine::MenuItemImage* buttonBack = nullptr;
    engine::MenuItemImage* buttonNext = nullptr;
    engine::Sprite* hint = nullptr;

  protected:
    // The pointing hand: where it is made, where its loop starts, its step.
    struct HintPlan {
        engine::Vec2 createdAt;
        engine::Vec2 start;
        engine::Vec2 step;
        float rotation = 0;
    };

    void build() final;
    // The scene's own pictures, in drawing order.
    virtual void buildContent() = 0;
    virtual HintPlan hintPlan() const = 0;
    // Seconds from a hit to the start of the Next button's slide.
    virtual float nextRevealDelay() const = 0;
    virtual engine::Node* dragItem() const = 0;
    virtual engine::Node* dropTarget() const = 0;
    // Whether the item may be picked up now: by default when it is still
    // (runs no action) and not served.
    virtual bool mayStartDrag() const;
    // The scene's extras when a drag starts, before each move of the item,
    // on a hit (after the item was marked served) and on a miss.
    virtual void onDragStarted() {}
    virtual void beforeDragMove() {}
    virtual void playDrop() = 0;
    virtual void playReturn() = 0;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyPressed(int key) override;

    // The picture word of the chosen ingredient ("Ikan" for fish); fish, with
    // a log line, when no valid ingredient is chosen.
    static const char* foodWord();
    // "gfx/<folder>/<word><number>.png" for the chosen ingredient; picture
    // number 1, with a log line, when that number was never drawn for it.
    static std::string foodPicture(const char* folder, int number);
    // "gfx/Wadah<n><part>.png" for the pet's kind (n = jenisPet + 1); part
    // is "", "Belakang" (back half) or "Depan" (front half).
    static std::string bowlPicture(const char* part = "");

    DragHelper drag{this, isFrozen};
};
