/*
 * Finds bones, slots, animations and attachments by exact name; a miss gives -1 or null and is
 * left to the caller.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    // An empty name means no attachment, so it counts as a miss.
    if (slot < 0 || static_cast<size_t>(slot) >= attachments.size() || name.empty()) return nullptr;
    const auto& forSlot = attachments[static_cast<size_t>(slot)];
    auto it = forSlot.find(name);
    return it == forSlot.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(const std::string& name) const {
    for (const BoneData& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

// The pointer leads into the animations vector, so adding animations may invalidate it.
const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine::skeleton
