#pragma once
// The setup pose and the animations of a skeleton, as loaded from its JSON
// file: bones (a tree, parents before children), slots (what is drawn, in
// setup drawing order, each on a bone), region attachments grouped in skins,
// and animations made of timelines. Shared read-only by every skeleton
// node made from the same files.
//
// Skeleton space is y-up with rotations counter-clockwise in degrees.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Curve.h"

namespace engine {

class Texture;

namespace skeleton {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, -1 for the root
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
};

enum class SlotBlend { Normal, Additive };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachment;  // setup attachment, empty for none
    SlotBlend blend = SlotBlend::Normal;
};

// A picture of the atlas placed on a bone. The four corners are kept in the
// bone's frame, already scaled, in the order bottom-left, bottom-right,
// top-left, top-right of the upright picture.
struct RegionAttachment {
    std::string name;
    std::string path;  // atlas region name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    const Texture* texture = nullptr;
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;  // same corner order; v = 0 at the page's top
};

struct Skin {
    std::string name;
    // Per slot index: attachment name -> attachment.
    std::vector<std::unordered_map<std::string, RegionAttachment>> attachments;
    const RegionAttachment* find(int slot, const std::string& name) const;
};

enum class BoneProperty { Rotate, Translate, Scale, Shear };

// Keyframes of one bone property. Values: angle (rotate) or x, y.
struct BoneTimeline {
    BoneProperty property = BoneProperty::Rotate;
    int bone = 0;
    struct Key {
        float time = 0;
        float a = 0, b = 0;
        Curve curve;  // towards the next key
    };
    std::vector<Key> keys;
};

struct ColorTimeline {
    int slot = 0;
    struct Key {
        float time = 0;
        Color4F color;
        Curve curve;
    };
    std::vector<Key> keys;
};

struct AttachmentTimeline {
    int slot = 0;
    struct Key {
        float time = 0;
        std::string name;  // empty: no attachment
    };
    std::vector<Key> keys;
};

struct DrawOrderTimeline {
    struct Key {
        float time = 0;
        std::vector<int> order;  // slot indexes in drawing order; empty: setup order
    };
    std::vector<Key> keys;
};

struct Animation {
    std::string name;
    float duration = 0;  // the time of the last key of any timeline
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline drawOrder;
};

struct SkeletonData {
    std::string file;                           // asset name of the JSON file
    float x = 0, y = 0, width = 0, height = 0;  // exporter's setup-pose bounds
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    int defaultSkin = -1;
    std::vector<Animation> animations;
    Atlas atlas;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    const Skin* skin() const {
        return defaultSkin >= 0 ? &skins[static_cast<size_t>(defaultSkin)] : nullptr;
    }
};

}  // namespace skeleton
}  // namespace engine
