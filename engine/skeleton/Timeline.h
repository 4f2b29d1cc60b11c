#pragma once
// Posing a skeleton from an animation's timelines at a given time. Bone
// values are relative to the setup pose: rotate adds an angle (the shorter
// way round between two keys), translate adds an offset, scale multiplies,
// shear adds. Slot colours, attachments and the drawing order are set as
// keyed. Before a timeline's first key its property is at the setup pose;
// after the last key it holds the last value.

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

// Poses every property the animation keys. With `loop` the time wraps
// around the animation's duration.
void applyAnimation(const Animation& animation, Skeleton& skeleton, double time, bool loop);

// Puts every property the animation keys back to the setup pose (done when
// an animation is replaced, so that what it moved does not stay moved).
void restoreKeyedToSetupPose(const Animation& animation, Skeleton& skeleton);

}  // namespace engine::skeleton
