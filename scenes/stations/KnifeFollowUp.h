#pragma once
// What the knife station's follow-up stages share: the layout offset, where
// the vessels' walls stand, and the next button waiting off the screen.

#include "core/CustomVar.h"
#include "engine/math/Vec2.h"
#include "scenes/stations/StationBase.h"

namespace engine {
class Node;
}

namespace knife_follow_up {

inline float J() {
    return static_cast<float>(CustomVar::jarakY);
}

// The vessels' walls stand this far off the layout offset, in whole units.
inline float wallLift() {
    return static_cast<float>(CustomVar::jarakY - 88);
}

inline engine::Vec2 offScreenNext() {
    return {589 + StationBase::kNextAway, 802 + 2 * J()};
}

// Stops the next button and puts it back off the screen at its own size.
void parkNextButton(engine::Node* next);
// Parks the next button, then slides it in after two seconds (the pot and
// the wok).
void slideNextInLater(engine::Node* next);
// Asks ahead for the pictures of the stage a chosen tool opens (the blender,
// the pot, the wok), so that they are decoded before it shows.
void preparePictures(int alat);

}  // namespace knife_follow_up
