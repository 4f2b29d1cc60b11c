#pragma once
// Grinder serving: the minced food lies in the grinder's catch bowl; dragged
// onto the pet's bowl (its front half counts), the catch bowl tips the food
// in and goes back to the table, its shadow coming back with it.

#include "scenes/serving/VesselServing.h"

class SceneTuangGilingan : public VesselServing {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangGilingan>(); }
    const char* className() const override { return "SceneTuangGilingan"; }

    static const Layout kLayout;

  protected:
    const Layout& layout() const override { return kLayout; }
};
