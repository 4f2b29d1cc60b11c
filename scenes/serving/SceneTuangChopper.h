#pragma once
// Chopper serving: the chopped food lies in the chopper's bowl under its
// lid. The lid clicks off and flies away (nothing can be dragged for those
// first 2 s); then the bowl is dragged onto the pet's bowl (its back half
// counts), tips far over it, the food tumbles out and bounces into the pet's
// bowl, and the chopper's bowl goes back. Its shadow goes for good when it
// is first lifted.

#include "scenes/serving/VesselServing.h"

class SceneTuangChopper : public VesselServing {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangChopper>(); }
    const char* className() const override { return "SceneTuangChopper"; }

    static const Layout kLayout;

    void afterOpening() override;
    // The lid coming off.
    void sKlek();

    engine::Sprite* lid = nullptr;
    // Where the bowl goes to tip (only the back marker's place is used; both
    // stay hidden).
    engine::Sprite* pourMarkerBack = nullptr;
    engine::Sprite* pourMarkerFront = nullptr;

  protected:
    const Layout& layout() const override { return kLayout; }
    void buildOverVessel() override;
    float nextRevealDelay() const override { return 3.0f; }
    void playDrop() override;
    void playReturn() override;
};
