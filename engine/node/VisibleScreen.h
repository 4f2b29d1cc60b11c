#pragma once
// The part of the design canvas the screen shows, in design units: what a
// full-screen node (a scene, a layer, a menu, a particle system's field) is
// as large as. The director keeps it (engine/director/VisibleScreen.cpp);
// nodes ask here, below the director that runs them.

#include "engine/math/Vec2.h"

namespace engine {

Size visibleScreenSize();

}  // namespace engine
