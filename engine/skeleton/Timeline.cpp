/*
 * Works out the pose of a skeleton at one moment by writing straight into its bones, slots and
 * drawing order. applyAnimation turns the time into one within the animation and hands it to an
 * apply function for each timeline. These find the current key with keyAtOrBefore, and bones and
 * colours then blend towards the next key through progress, while attachments and drawing order
 * switch at once. Bone results start from the setup data and not from the current pose, so posing
 * twice at one time adds nothing up. World transforms are left to the caller.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

// Index of the last key at or before `t`, -1 before the first key.
template <typename Key>
int keyAtOrBefore(const std::vector<Key>& keys, float t) {
    // The keys must be sorted by time. With keys at 0, 0.5 and 1 and t = 0.5, the search stops at
    // index 2 and the result is 1, so a key takes effect exactly at its own time. Of keys sharing
    // a time the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key& k) { return time < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1 at time t, through key i's curve.
template <typename Key>
float progress(const std::vector<Key>& keys, int i, float t) {
    // Key i + 1 must exist; callers check that first.
    const Key& k = keys[static_cast<size_t>(i)];
    const float gap = keys[static_cast<size_t>(i) + 1].time - k.time;
    // Keys at the same time would divide by zero, so the step counts as finished.
    if (gap <= 0) return 1;
    return k.curve.apply((t - k.time) / gap);
}

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

// Angle difference brought into [-180, 180).
float shortestTurn(float degrees) {
    // From 170 to -170 the difference is -340; the floor gives -1, so the result is 20 and the
    // turn passes through 180.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

void setupBoneProperty(Bone& bone, BoneProperty property) {
    const BoneData& d = *bone.data;
    switch (property) {
        case BoneProperty::Rotate:
            bone.rotation = d.rotation;
            break;
        case BoneProperty::Translate:
            bone.x = d.x;
            bone.y = d.y;
            break;
        case BoneProperty::Scale:
            bone.scaleX = d.scaleX;
            bone.scaleY = d.scaleY;
            break;
        case BoneProperty::Shear:
            bone.shearX = d.shearX;
            bone.shearY = d.shearY;
            break;
    }
}

void applyBone(const BoneTimeline& t, Skeleton& skeleton, float time) {
    Bone& bone = skeleton.bones()[static_cast<size_t>(t.bone)];
    // Past the last key there is no next key to blend with, so a and b keep that key's values.
    const int i = keyAtOrBefore(t.keys, time);
    if (i < 0) {
        setupBoneProperty(bone, t.property);
        return;
    }
    const auto& k = t.keys[static_cast<size_t>(i)];
    float a = k.a, b = k.b;
    if (static_cast<size_t>(i) + 1 < t.keys.size()) {
        const auto& next = t.keys[static_cast<size_t>(i) + 1];
        const float f = progress(t.keys, i, time);
        // An angle uses only a. A plain lerp from 170 to -170 would swing back through 0.
        if (t.property == BoneProperty::Rotate) {
            a = k.a + shortestTurn(next.a - k.a) * f;
        } else {
            a = lerp(k.a, next.a, f);
            b = lerp(k.b, next.b, f);
        }
    }
    const BoneData& d = *bone.data;
    switch (t.property) {
        case BoneProperty::Rotate:
            bone.rotation = d.rotation + a;
            break;
        case BoneProperty::Translate:
            bone.x = d.x + a;
            bone.y = d.y + b;
            break;
        case BoneProperty::Scale:
            bone.scaleX = d.scaleX * a;
            bone.scaleY = d.scaleY * b;
            break;
        case BoneProperty::Shear:
            bone.shearX = d.shearX + a;
            bone.shearY = d.shearY + b;
            break;
    }
}

void applyColor(const ColorTimeline& t, Skeleton& skeleton, float time) {
    Slot& slot = skeleton.slots()[static_cast<size_t>(t.slot)];
    const int i = keyAtOrBefore(t.keys, time);
    if (i < 0) {
        slot.color = slot.data->color;
        return;
    }
    const Color4F& c = t.keys[static_cast<size_t>(i)].color;
    // The last key has no successor, and progress would read past the end.
    if (static_cast<size_t>(i) + 1 == t.keys.size()) {
        slot.color = c;
        return;
    }
    const Color4F& n = t.keys[static_cast<size_t>(i) + 1].color;
    const float f = progress(t.keys, i, time);
    slot.color = {lerp(c.r, n.r, f), lerp(c.g, n.g, f), lerp(c.b, n.b, f), lerp(c.a, n.a, f)};
}

void applyAttachment(const AttachmentTimeline& t, Skeleton& skeleton, float time) {
    const int i = keyAtOrBefore(t.keys, time);
    const Slot& slot = skeleton.slots()[static_cast<size_t>(t.slot)];
    skeleton.setAttachment(t.slot,
                           i < 0 ? slot.data->attachment : t.keys[static_cast<size_t>(i)].name);
}

void setupDrawOrder(Skeleton& skeleton) {
    // Slot i is drawn at place i in the setup order; the list keeps its length.
    auto& order = skeleton.drawOrder();
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
}

void applyDrawOrder(const DrawOrderTimeline& t, Skeleton& skeleton, float time) {
    const int i = keyAtOrBefore(t.keys, time);
    // A key with an empty order stands for the setup order.
    if (i < 0 || t.keys[static_cast<size_t>(i)].order.empty()) {
        setupDrawOrder(skeleton);
        return;
    }
    skeleton.drawOrder() = t.keys[static_cast<size_t>(i)].order;
}

}  // namespace

void applyAnimation(const Animation& animation, Skeleton& skeleton, double time, bool loop) {
    // With a duration of 1, time 1.25 becomes 0.25 and exactly 1 becomes 0. A zero duration would
    // make fmod return NaN.
    if (loop && animation.duration > 0)
        time = std::fmod(time, static_cast<double>(animation.duration));
    const float t = static_cast<float>(time);
    for (const BoneTimeline& tl : animation.bones) applyBone(tl, skeleton, t);
    for (const ColorTimeline& tl : animation.colors) applyColor(tl, skeleton, t);
    for (const AttachmentTimeline& tl : animation.attachments) applyAttachment(tl, skeleton, t);
    // Without this check an animation that keys no drawing order would reset the one already in
    // place.
    if (!animation.drawOrder.keys.empty()) applyDrawOrder(animation.drawOrder, skeleton, t);
}

// Touches the same properties as applyAnimation but needs no time, and leaves the rest of the pose
// alone.
void restoreKeyedToSetupPose(const Animation& animation, Skeleton& skeleton) {
    for (const BoneTimeline& tl : animation.bones)
        setupBoneProperty(skeleton.bones()[static_cast<size_t>(tl.bone)], tl.property);
    for (const ColorTimeline& tl : animation.colors) {
        Slot& s = skeleton.slots()[static_cast<size_t>(tl.slot)];
        s.color = s.data->color;
    }
    for (const AttachmentTimeline& tl : animation.attachments)
        skeleton.setAttachment(tl.slot,
                               skeleton.slots()[static_cast<size_t>(tl.slot)].data->attachment);
    if (!animation.drawOrder.keys.empty()) setupDrawOrder(skeleton);
}

}  // namespace engine::skeleton
