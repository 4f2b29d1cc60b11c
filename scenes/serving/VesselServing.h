#pragma once
// Serving from a bowl-shaped vessel (the chopper's bowl, the grinder's and
// the grater's catch bowls): the child drags the vessel onto the pet's bowl,
// the vessel tips over it, the food slides out with "sfx/jatuh", a copy of
// the food shows in the pet's bowl and the vessel goes back to its place.
// Nothing is frozen while it pours: Back and Next work at any time.
//
// The scene is built from a Layout, in this drawing order: background,
// table, the pet's bowl back, the food waiting hidden in the bowl, the bowl
// front, the vessel's shadow, then the vessel with the food inside it. The
// vessel is either an invisible copy of its front picture carrying its back,
// food and front (the catch bowls), or its back picture carrying the food and
// the front (the chopper). The shadow goes when the vessel is lifted.
//
// By default the vessel pours as the catch bowls do, with Next sliding in
// 2 s after the drop, and comes back with its shadow after a miss; a scene
// that pours differently (the chopper) overrides playDrop, playReturn and
// nextRevealDelay.

#include <string>

#include "engine/math/Vec2.h"
#include "scenes/serving/ServingBase.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class VesselServing : public ServingBase {
  public:
    // The pictures and places of one scene, in layer points.
    struct Layout {
        float tableY;
        engine::Vec2 bowlBack;
        engine::Vec2 bowlFood;
        float bowlFoodRotation;
        engine::Vec2 bowlFront;
        const char* shadowPicture;
        engine::Vec2 shadow;
        const char* vesselBackPicture;
        engine::Vec2 vesselBack;
        engine::Vec2 vesselFood;
        const char* vesselFrontPicture;
        engine::Vec2 vesselFront;
        // An invisible copy of the front carries the vessel (the catch
        // bowls); otherwise the back picture is dragged (the chopper).
        bool carried;
        // The drop counts on the bowl's front half (the catch bowls) or on
        // its back half (the chopper).
        bool dropOnBowlFront;
        // Where the pointing hand starts its (−200, 0) step.
        engine::Vec2 hint;
    };

    // The food sliding into the bowl.
    void soundEffect();

    // Where the dragged vessel rests: the carrier's place, or the back
    // picture's in the chopper.
    engine::Vec2 vesselHome() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlFood = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* shadow = nullptr;
    // The invisible carrier; nullptr when the back picture is dragged.
    engine::Sprite* carrier = nullptr;
    engine::Sprite* vesselBack = nullptr;
    engine::Sprite* vesselFood = nullptr;
    engine::Sprite* vesselFront = nullptr;

  protected:
    virtual const Layout& layout() const = 0;
    // What the scene draws over the vessel (the chopper's lid), added right
    // after the vessel.
    virtual void buildOverVessel() {}
    // Makes a food sprite look as this scene's food does (the grater's
    // shreds); called for the food in the vessel and its copy in the bowl.
    virtual void dressFood(engine::Sprite*) {}

    // "gfx/BahanTuang/<word><isFried + 1>.png".
    static std::string servedFoodPicture();

    void buildContent() override;
    HintPlan hintPlan() const override;
    float nextRevealDelay() const override { return 2.0f; }
    engine::Node* dragItem() const override;
    engine::Node* dropTarget() const override;
    void onDragStarted() override;
    // The catch bowls' pour: over the bowl, tipped by −105°, back home in
    // 2.5 s; the food slides out half a second in and shows in the bowl at
    // 1.5 s; the shadow comes back at 2.5 s.
    void playDrop() override;
    // Home in 0.5 s; the shadow comes back half a second later.
    void playReturn() override;
};
