/*
 * Turns local bone values into skeleton-space transforms and resolves attachment names to the
 * skin's regions. Bones and slots are parallel to the arrays in the shared data, so one index
 * serves both. Changing local values, by an animation or a setup-pose reset, leaves the world
 * transforms stale until `updateWorldTransform` runs; `bounds` and the world getters read what
 * that call last stored.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
constexpr float kRadToDeg = 180.0f / static_cast<float>(M_PI);
}  // namespace

float Bone::worldRotationX() const {
    // (a, c) is where the bone's x axis points, so a = 0, c = 1 gives 90. The result lies between
    // -180 and 180, and full turns are lost.
    return std::atan2(c, a) * kRadToDeg;
}
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::worldScaleY() const {
    // A length has no sign, so a mirrored axis also reports a positive scale.
    return std::sqrt(b * b + d * d);
}

// `data` must not be null. Holding the shared pointer keeps alive the bone, slot and attachment
// data that the raw pointers refer to.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

const RegionAttachment* Skeleton::attachmentFor(int slot, const std::string& name) const {
    const Skin* skin = data_->skin();
    return skin ? skin->find(slot, name) : nullptr;
}

void Skeleton::setAttachment(int slot, const std::string& name) {
    // An index out of range changes nothing, whereas an unknown name on a valid slot clears its
    // attachment.
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    slots_[static_cast<size_t>(slot)].attachment = attachmentFor(slot, name);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
        b.shearX = d.shearX;
        b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.attachment = attachmentFor(static_cast<int>(i), s.data->attachment);
        // Back to slot order, undoing any reordering.
        drawOrder_[i] = static_cast<int>(i);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_) {
        const float rx = (b.rotation + b.shearX) * kDegToRad;
        const float ry = (b.rotation + 90.0f + b.shearY) * kDegToRad;
        // With rotation 90 and scale 1, the x axis becomes (la, lc) = (0, 1) and the y axis (lb,
        // ld) = (-1, 0).
        const float la = std::cos(rx) * b.scaleX, lc = std::sin(rx) * b.scaleX;
        const float lb = std::cos(ry) * b.scaleY, ld = std::sin(ry) * b.scaleY;
        if (b.data->parent < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        // Parents come before children, so the parent is already done.
        const Bone& p = bones_[static_cast<size_t>(b.data->parent)];
        // For a parent at (10, 0) turned by 90, a child at local (5, 0) lands at (10, 5).
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

bool Skeleton::bounds(Rect& out) const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Slot& s : slots_) {
        const RegionAttachment* a = s.attachment;
        if (!a || s.color.a * a->color.a <= 0) continue;
        const Bone& bone = bones_[static_cast<size_t>(s.data->bone)];
        for (const Vec2& corner : a->corners) {
            const Vec2 p = bone.localToWorld(corner);
            // The first corner seeds the box; starting from the zeros would stretch it to the
            // skeleton's origin.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    out = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
    return any;
}

}  // namespace engine::skeleton
