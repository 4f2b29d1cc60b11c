#pragma once
// Grater serving: the grated food lies in the grater's catch bowl; dragged
// onto the pet's bowl (its front half counts), the catch bowl tips the
// shreds in and goes back to the table, its shadow coming back with it.
// Back returns to the grater.

#include <string>

#include "scenes/serving/VesselServing.h"

class SceneTuangParutan : public VesselServing {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangParutan>(); }
    const char* className() const override { return "SceneTuangParutan"; }

    static const Layout kLayout;

    // "gfx/SceneMasakParut/<stem>Parut<k>.png", the grater's shreds: k is
    // 1 or 2, plus 2 when the food was fried.
    static std::string shredPicture(int k);

  protected:
    const Layout& layout() const override { return kLayout; }
    // The served food is a heap of the shreds the grater made, in place of
    // the heap of bits (whose picture stays, unseen, under them).
    void dressFood(engine::Sprite* food) override;
};
