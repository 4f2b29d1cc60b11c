#pragma once
// Grater serving: the grated food lies in the grater's catch bowl; dragged
// onto the pet's bowl (its front half counts), the catch bowl tips the
// shreds in and goes back to the table, its shadow coming back with it.
// Back returns to the grater.

#include "scenes/serving/VesselServing.h"

class SceneTuangParutan : public VesselServing {
  public:
    static engine::Scene* scene() { return wrap<SceneTuangParutan>(); }
    const char* className() const override { return "SceneTuangParutan"; }

    static const Layout kLayout;

  protected:
    const Layout& layout() const override { return kLayout; }
};
