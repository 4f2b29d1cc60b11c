#pragma once
// One posed copy of a skeleton: the current local values of every bone and
// slot (set by animations or by hand), the bones' world transforms computed
// from them, and the slots' current attachments and drawing order.
//
// World transforms compose parent and child in skeleton space (y-up,
// rotations counter-clockwise in degrees). A bone's local frame has its x
// axis at `rotation + shearX` with length `scaleX` and its y axis at
// `rotation + 90 + shearY` with length `scaleY`, placed at (x, y) in the
// parent's frame.

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: a point (px, py) in the bone's frame is at
    // (a·px + b·py + worldX, c·px + d·py + worldY) in skeleton space.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 localToWorld(Vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotationX() const;
    float worldScaleX() const;
    float worldScaleY() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indexes in drawing order, first drawn first.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    // The attachment of the skin (default skin) for a slot, or null.
    const RegionAttachment* attachmentFor(int slot, const std::string& name) const;
    // Sets a slot's attachment by name; empty or unknown names show nothing.
    void setAttachment(int slot, const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, attachments and drawing order.
    void setSlotsToSetupPose();

    // Recomputes every bone's world transform from the local values.
    void updateWorldTransform();

    // Box around the four corners of every shown region attachment whose
    // colour is not fully transparent, in skeleton space; false when none.
    bool bounds(Rect& out) const;

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace engine::skeleton
