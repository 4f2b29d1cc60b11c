#pragma once
// Grinder serving: the minced food lies in the grinder's catch bowl; dragged
// onto the pet's bowl (its front half counts), the catch bowl tips the food
// in and goes back to the table, its shadow coming back with it.

#include <string>

#include "scenes/serving/VesselServing.h"

class SceneTuangGilingan : public VesselServing {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangGilingan>(); }
    const char* className() const override { return "SceneTuangGilingan"; }

    static const Layout kLayout;

    // The grinder's crumbs, as its station piles them.
    static std::string crumbsPicture();

  protected:
    const Layout& layout() const override { return kLayout; }
    // The food is a mound of crumbs over its heap of bits;
    // food the grinder has no crumbs for keeps that heap.
    void dressFood(engine::Sprite* food) override;
};
