/*
 * Turns a JSON skeleton and its atlas into SkeletonData that nodes can share. Loading first looks
 * for live data with the same resolved paths and scale; otherwise it reads the file, loads the
 * atlas and lets a Reader fill the data. The Reader goes through bones, slots, skins and
 * animations in that order, because each part names things from earlier ones and stores their
 * indexes. Lengths are multiplied by the scale on the way in, so the stored data is already in
 * final units. A broken value stops the load, while a feature that isn't supported is noted and
 * logged once at the end.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine::skeleton {
namespace {

using nlohmann::json;

// Reads one file; the first error stops the reader and is reported with the
// path of the value that caused it ("bones[2].x").
class Reader {
  public:
    // Keeps a reference to the data, which must outlive the reader. The data's atlas has to be
    // loaded beforehand, because attachments look up their regions during the read.
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    bool read(const json& root);
    // Stays empty until the first failure.
    std::string error;
    // Being a set, it holds each kind of unsupported feature once, however many bones or keys use
    // it.
    std::set<std::string> ignored;

  private:
    // Returns false so that callers can write "return fail(...)". The first message is kept, since
    // it names the value nearest to the cause.
    bool fail(const std::string& where, const std::string& why) {
        if (error.empty()) error = where + ": " + why;
        return false;
    }
    bool number(const json& obj, const char* key, float def, float& out, const std::string& at);
    bool string(const json& obj, const char* key, std::string& out, const std::string& at,
                bool required);
    bool color(const json& obj, const char* key, Color4F& out, const std::string& at);
    bool curve(const json& key, Curve& out, const std::string& at);

    bool readBones(const json& bones);
    bool readSlots(const json& slots);
    bool readSkins(const json& skins);
    bool readSkin(const std::string& name, const json& slots, const std::string& at);
    bool readAttachment(const std::string& key, const json& j, RegionAttachment& out,
                        const std::string& at, bool& skip);
    bool readAnimation(const std::string& name, const json& j, Animation& out);
    bool readBoneTimelines(const json& j, Animation& out, const std::string& at);
    bool readSlotTimelines(const json& j, Animation& out, const std::string& at);
    bool readDrawOrder(const json& j, Animation& out, const std::string& at);

    // Filled in place, so after a failed read it holds the parts read so far and must be thrown
    // away.
    SkeletonData& data_;
    // Applies to lengths and positions; angles, shears and scale factors have no unit of length
    // and stay as read.
    float scale_;
};

// A missing or null key gives the default, but a value of the wrong type is an error. Exporters
// may leave out default values, so the two cases must stay apart.
bool Reader::number(const json& obj, const char* key, float def, float& out,
                    const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out = def;
        return true;
    }
    if (!it->is_number()) return fail(at + "." + key, "not a number");
    out = it->get<float>();
    // A number such as 1e39 is valid JSON but beyond a float's range, and an infinity would spread
    // through the pose's transforms.
    if (!std::isfinite(out)) return fail(at + "." + key, "not a finite number");
    return true;
}

// When an optional key is absent, the output keeps what the caller put there; readAttachment
// relies on this for its fallbacks. A required key must be present, but its text may be empty.
bool Reader::string(const json& obj, const char* key, std::string& out, const std::string& at,
                    bool required) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required) return fail(at, std::string("no \"") + key + "\"");
        return true;
    }
    if (!it->is_string()) return fail(at + "." + key, "not a string");
    out = it->get<std::string>();
    return true;
}

// Takes six or eight hex digits in either case. An absent key leaves the output at the value it
// came with.
bool Reader::color(const json& obj, const char* key, Color4F& out, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return fail(at + "." + key, "not a colour string");
    const std::string s = it->get<std::string>();
    if (s.size() != 8 && s.size() != 6) return fail(at + "." + key, "colour is not RRGGBBAA");
    // Six digits fill three channels and leave alpha at 1, which is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char ch = s[i * 2 + k];
            unsigned d;
            if (ch >= '0' && ch <= '9')
                d = static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                d = static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                d = static_cast<unsigned>(ch - 'A' + 10);
            else
                return fail(at + "." + key, "colour is not RRGGBBAA");
            // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about
            // 0.502.
            v = v * 16 + d;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Accepts three spellings: a word, a first number with the rest in c2 to c4, or an array of four
// numbers. No curve at all means linear.
bool Reader::curve(const json& key, Curve& out, const std::string& at) {
    out = Curve::linear();
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return true;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "stepped") {
            out = Curve::stepped();
        } else if (s != "linear") {
            return fail(at + ".curve", "unknown curve '" + s + "'");
        }
        return true;
    }
    // These control points lie on the straight line from (0, 0) to (1, 1), so numbers left out
    // fall back towards linear.
    float c[4] = {0, 0, 1, 1};
    if (it->is_number()) {
        // In this form "curve" itself is the first number; a key with just "curve": 0.25 gives
        // 0.25, 0, 1, 1.
        c[0] = it->get<float>();
        if (!number(key, "c2", 0, c[1], at) || !number(key, "c3", 1, c[2], at) ||
            !number(key, "c4", 1, c[3], at))
            return false;
    } else if (it->is_array() && it->size() >= 4) {
        // Four numbers; a longer array (one curve per value) uses the first.
        if (it->size() > 4) ignored.insert("per-value curves (first one used)");
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) return fail(at + ".curve", "not a number");
            c[i] = (*it)[i].get<float>();
        }
    } else {
        return fail(at + ".curve", "not a curve");
    }
    // Has to come before the clamp, which would turn an infinite first or third number into 0 or 1
    // and hide it.
    for (float v : c)
        if (!std::isfinite(v)) return fail(at + ".curve", "not a finite number");
    // The first and third numbers are positions in time; keeping them within 0..1 stops the curve
    // from running backwards. The other two are free, so a value may overshoot its key.
    out = Curve::bezier(std::clamp(c[0], 0.0f, 1.0f), c[1], std::clamp(c[2], 0.0f, 1.0f), c[3]);
    return true;
}

// The order of the sections matters: slots look up bones, skins look up slots, and timelines look
// up both. Reading a section earlier would make its names unknown.
bool Reader::read(const json& root) {
    if (!root.is_object()) return fail("file", "not a JSON object");
    // The header is optional, and one that isn't an object is passed over, which leaves the bounds
    // at zero.
    if (auto it = root.find("skeleton"); it != root.end() && it->is_object()) {
        if (!number(*it, "x", 0, data_.x, "skeleton") ||
            !number(*it, "y", 0, data_.y, "skeleton") ||
            !number(*it, "width", 0, data_.width, "skeleton") ||
            !number(*it, "height", 0, data_.height, "skeleton"))
            return false;
        data_.x *= scale_;
        data_.y *= scale_;
        data_.width *= scale_;
        data_.height *= scale_;
    }
    // Bones are the one section a file can't do without, since slots hang on them.
    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array() || bones->empty())
        return fail("bones", "missing or empty");
    if (!readBones(*bones)) return false;
    if (auto it = root.find("slots"); it != root.end()) {
        if (!it->is_array()) return fail("slots", "not an array");
        if (!readSlots(*it)) return false;
    }
    if (auto it = root.find("skins"); it != root.end()) {
        if (!readSkins(*it)) return false;
    }
    // An absent or empty list leaves no note, so files that merely carry the key don't cause a log
    // line.
    for (const char* key : {"ik", "transform", "path"})
        if (auto it = root.find(key); it != root.end() && !it->empty())
            ignored.insert(std::string(key) + " constraints");
    if (auto it = root.find("animations"); it != root.end()) {
        if (!it->is_object()) return fail("animations", "not an object");
        // The library's default object type walks its keys in sorted order, so animations are
        // stored by name rather than in file order.
        for (auto& [name, anim] : it->items()) {
            Animation a;
            if (!readAnimation(name, anim, a)) return false;
            data_.animations.push_back(std::move(a));
        }
    }
    return true;
}

// Parents are looked up among the bones already stored. That gives parents before children and
// rules out cycles, since a bone that names itself or a later bone is rejected.
bool Reader::readBones(const json& bones) {
    for (size_t i = 0; i < bones.size(); ++i) {
        const json& j = bones[i];
        const std::string at = "bones[" + std::to_string(i) + "]";
        if (!j.is_object()) return fail(at, "not an object");
        BoneData b;
        // The index equals the position in the vector, and indexes found by name are used directly
        // as subscripts.
        b.index = static_cast<int>(i);
        if (!string(j, "name", b.name, at, true)) return false;
        // Lookups by name return the first match, so a second bone of the same name could never be
        // reached.
        if (data_.findBone(b.name) >= 0) return fail(at, "second bone named '" + b.name + "'");
        std::string parent;
        if (!string(j, "parent", parent, at, false)) return false;
        // A first bone that names a parent fails here too, as nothing is stored yet. Bone 0 is
        // therefore the one root.
        if (!parent.empty()) {
            b.parent = data_.findBone(parent);
            if (b.parent < 0) return fail(at, "parent '" + parent + "' is not an earlier bone");
        } else if (i > 0) {
            return fail(at, "only the first bone may have no parent");
        }
        if (!number(j, "length", 0, b.length, at) || !number(j, "x", 0, b.x, at) ||
            !number(j, "y", 0, b.y, at) || !number(j, "rotation", 0, b.rotation, at) ||
            !number(j, "scaleX", 1, b.scaleX, at) || !number(j, "scaleY", 1, b.scaleY, at) ||
            !number(j, "shearX", 0, b.shearX, at) || !number(j, "shearY", 0, b.shearY, at))
            return false;
        // At scale 2 a bone at x 5 is stored at 10. Children follow through their own scaled
        // offsets, so the scale must not go into scaleX or scaleY as well.
        b.length *= scale_;
        b.x *= scale_;
        b.y *= scale_;
        std::string mode;
        // On a bone, "transform" is a word for how it inherits from its parent. Other modes are
        // noted and the bone is kept as an ordinary one.
        if (!string(j, "transform", mode, at, false)) return false;
        if (!mode.empty() && mode != "normal") ignored.insert("bone inheritance '" + mode + "'");
        data_.bones.push_back(std::move(b));
    }
    return true;
}

// The array order is both the slot index and the setup drawing order, so it has to be kept as
// read.
bool Reader::readSlots(const json& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const json& j = slots[i];
        const std::string at = "slots[" + std::to_string(i) + "]";
        if (!j.is_object()) return fail(at, "not an object");
        SlotData s;
        s.index = static_cast<int>(i);
        std::string bone, blend;
        if (!string(j, "name", s.name, at, true) || !string(j, "bone", bone, at, true) ||
            !string(j, "attachment", s.attachment, at, false) ||
            !string(j, "blend", blend, at, false) || !color(j, "color", s.color, at))
            return false;
        if (data_.findSlot(s.name) >= 0) return fail(at, "second slot named '" + s.name + "'");
        // The name is turned into an index here, once, so posing needs no lookup by text.
        s.bone = data_.findBone(bone);
        if (s.bone < 0) return fail(at, "unknown bone '" + bone + "'");
        // Blend modes other than additive end up as normal; the unknown ones also leave a note.
        if (blend == "additive") {
            s.blend = SlotBlend::Additive;
        } else if (!blend.empty() && blend != "normal") {
            ignored.insert("blend '" + blend + "' (drawn normal)");
        }
        if (j.contains("dark")) ignored.insert("dark slot colours");
        data_.slots.push_back(std::move(s));
    }
    return true;
}

// Takes two layouts: an array of objects that hold a name and attachments, or an object with the
// skin names as keys. Both end in readSkin with the same slot map.
bool Reader::readSkins(const json& skins) {
    if (skins.is_array()) {
        for (size_t i = 0; i < skins.size(); ++i) {
            const json& s = skins[i];
            const std::string at = "skins[" + std::to_string(i) + "]";
            if (!s.is_object()) return fail(at, "not an object");
            std::string name;
            if (!string(s, "name", name, at, true)) return false;
            // Stands in for a skin without attachments, so that readSkin still adds an entry for
            // it. It is static because a reference to it is passed on.
            static const json none = json::object();
            auto att = s.find("attachments");
            if (!readSkin(name, att == s.end() ? none : *att, at + ".attachments")) return false;
            for (const char* key : {"bones", "ik", "transform", "path"})
                if (auto it = s.find(key); it != s.end() && !it->empty())
                    ignored.insert("skin constraints");
        }
    } else if (skins.is_object()) {
        for (auto& [name, slots] : skins.items())
            if (!readSkin(name, slots, "skins." + name)) return false;
    } else {
        return fail("skins", "neither an array nor an object");
    }
    // Without a skin called "default" the first one is used. With no skins at all the index stays
    // -1 and skin() returns null.
    for (size_t i = 0; i < data_.skins.size(); ++i)
        if (data_.skins[i].name == "default") data_.defaultSkin = static_cast<int>(i);
    if (data_.defaultSkin < 0 && !data_.skins.empty()) data_.defaultSkin = 0;
    return true;
}

bool Reader::readSkin(const std::string& name, const json& slots, const std::string& at) {
    if (!slots.is_object()) return fail(at, "not an object");
    Skin skin;
    skin.name = name;
    // Makes one map per slot, including slots this skin doesn't mention, so a slot index works as
    // a subscript. This is why slots must be read before skins.
    skin.attachments.resize(data_.slots.size());
    for (auto& [slotName, atts] : slots.items()) {
        const std::string slotAt = at + "." + slotName;
        const int slot = data_.findSlot(slotName);
        if (slot < 0) return fail(slotAt, "unknown slot");
        if (!atts.is_object()) return fail(slotAt, "not an object");
        for (auto& [key, j] : atts.items()) {
            RegionAttachment a;
            bool skip = false;
            if (!readAttachment(key, j, a, slotAt + "." + key, skip)) return false;
            // Stored under the key, which slots and attachment timelines use, even if the
            // attachment's own name differs. A skipped one is left out, so looking it up gives
            // null.
            if (!skip) skin.attachments[static_cast<size_t>(slot)].emplace(key, std::move(a));
        }
    }
    data_.skins.push_back(std::move(skin));
    return true;
}

// Returns true with skip set for something that can't be shown but doesn't make the file broken;
// false is kept for malformed values.
bool Reader::readAttachment(const std::string& key, const json& j, RegionAttachment& a,
                            const std::string& at, bool& skip) {
    if (!j.is_object()) return fail(at, "not an object");
    // Preset because the type may be left out for plain pictures.
    std::string type = "region";
    if (!string(j, "type", type, at, false)) return false;
    if (type != "region") {
        ignored.insert(type + " attachments");
        skip = true;
        return true;
    }
    // The names fall back in turn: the path defaults to the name and the name to the key. An
    // attachment "hand" with no name or path looks for the atlas region "hand".
    a.name = key;
    if (!string(j, "name", a.name, at, false)) return false;
    a.path = a.name;
    if (!string(j, "path", a.path, at, false)) return false;
    if (!number(j, "x", 0, a.x, at) || !number(j, "y", 0, a.y, at) ||
        !number(j, "rotation", 0, a.rotation, at) || !number(j, "scaleX", 1, a.scaleX, at) ||
        !number(j, "scaleY", 1, a.scaleY, at) || !number(j, "width", 0, a.width, at) ||
        !number(j, "height", 0, a.height, at) || !color(j, "color", a.color, at))
        return false;
    // Only the placement and size are lengths. scaleX and scaleY take part in the corners below
    // and would count the load scale twice if they had it too.
    a.x *= scale_;
    a.y *= scale_;
    a.width *= scale_;
    a.height *= scale_;
    // A picture the atlas lacks costs that one attachment; the rest of the skeleton still loads.
    const AtlasRegion* r = data_.atlas.findRegion(a.path);
    if (!r) {
        ignored.insert("attachments without an atlas region ('" + a.path + "')");
        skip = true;
        return true;
    }
    const auto& pages = data_.atlas.pages();
    // A plain pointer to the page's texture; the attachment doesn't own it.
    a.texture = pages[static_cast<size_t>(r->page)].texture;

    // The packed picture inside the attachment's box (whitespace trimmed by
    // the packer is given back through orig and offset).
    const float ow = r->originalWidth > 0 ? static_cast<float>(r->originalWidth) : 1.0f;
    const float oh = r->originalHeight > 0 ? static_cast<float>(r->originalHeight) : 1.0f;
    // Skeleton units per picture pixel, with the attachment's own scale included. A picture 40
    // pixels wide shown 20 wide gives 0.5.
    const float sx = a.width / ow * a.scaleX, sy = a.height / oh * a.scaleY;
    // The box is centred on the attachment's point and the packed part sits inside it. With width
    // and original width 20, offset 2 and packed width 16, left is -10 + 2 = -8 and right is -8 +
    // 16 = 8.
    const float left = -a.width * 0.5f * a.scaleX + static_cast<float>(r->offsetX) * sx;
    const float bottom = -a.height * 0.5f * a.scaleY + static_cast<float>(r->offsetY) * sy;
    const float right = left + static_cast<float>(r->width) * sx;
    const float top = bottom + static_cast<float>(r->height) * sy;
    const float rad = a.rotation * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Turns a corner about the attachment's centre and then moves it into the bone's frame. Moving
    // first would swing the picture around the bone instead.
    auto place = [&](float x, float y) {
        return Vec2{a.x + cs * x - sn * y, a.y + sn * x + cs * y};
    };
    a.corners = {place(left, bottom), place(right, bottom), place(left, top), place(right, top)};
    // Just the texture corners depend on how the picture was packed; the positions above are the
    // same in both cases.
    if (r->rotate) {
        // Stored turned 90° counter-clockwise: the picture's top edge runs up
        // the left side of its page rectangle.
        a.uvs = {Vec2{r->u2, r->v2}, Vec2{r->u2, r->v}, Vec2{r->u, r->v2}, Vec2{r->u, r->v}};
    } else {
        // Page v grows downwards, so the bottom corners take v2 and the top ones v.
        a.uvs = {Vec2{r->u, r->v2}, Vec2{r->u2, r->v2}, Vec2{r->u, r->v}, Vec2{r->u2, r->v}};
    }
    return true;
}

// Every timeline is a JSON array of key objects with a "time".
bool keyArray(const json& j) {
    return j.is_array();
}

// Hands each kind of timeline to its own reader and then works out the duration from what was
// stored.
bool Reader::readAnimation(const std::string& name, const json& j, Animation& a) {
    const std::string at = "animations." + name;
    if (!j.is_object()) return fail(at, "not an object");
    a.name = name;
    for (auto& [key, value] : j.items()) {
        if (key == "bones") {
            if (!readBoneTimelines(value, a, at + ".bones")) return false;
        } else if (key == "slots") {
            if (!readSlotTimelines(value, a, at + ".slots")) return false;
        } else if (key == "drawOrder" || key == "draworder") {
            if (!readDrawOrder(value, a, at + "." + key)) return false;
        } else if (key == "events") {
            // Nothing listens to events.
        } else if (!value.empty()) {
            ignored.insert(key + " timelines");
        }
    }
    // Key lists are sorted by now, so back() is the latest key. If the last bone key is at 1.0 s
    // and the last colour key at 1.5 s, the duration is 1.5. Skipped timelines don't count, and an
    // animation without keys lasts 0.
    float duration = 0;
    for (const auto& t : a.bones)
        if (!t.keys.empty()) duration = std::max(duration, t.keys.back().time);
    for (const auto& t : a.colors)
        if (!t.keys.empty()) duration = std::max(duration, t.keys.back().time);
    for (const auto& t : a.attachments)
        if (!t.keys.empty()) duration = std::max(duration, t.keys.back().time);
    if (!a.drawOrder.keys.empty()) duration = std::max(duration, a.drawOrder.keys.back().time);
    a.duration = duration;
    return true;
}

// Puts keys in time order even if the file doesn't. The sort is stable, so keys that share a time
// stay in file order and a jump between two values keeps its direction.
template <typename Key>
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& x, const Key& y) { return x.time < y.time; });
}

// Makes one timeline for each bone and property. An unknown bone is an error, while an unknown
// kind of timeline is noted and its keys aren't looked at.
bool Reader::readBoneTimelines(const json& j, Animation& a, const std::string& at) {
    if (!j.is_object()) return fail(at, "not an object");
    for (auto& [boneName, timelines] : j.items()) {
        const std::string boneAt = at + "." + boneName;
        const int bone = data_.findBone(boneName);
        if (bone < 0) return fail(boneAt, "unknown bone");
        if (!timelines.is_object()) return fail(boneAt, "not an object");
        for (auto& [kind, keys] : timelines.items()) {
            const std::string tAt = boneAt + "." + kind;
            BoneTimeline t;
            t.bone = bone;
            // What a missing x or y means, and the factor for lengths. Scale keys default to 1,
            // since 0 would collapse the bone; translate is the one kind measured in lengths.
            float def = 0, unit = 1;
            if (kind == "rotate") {
                t.property = BoneProperty::Rotate;
            } else if (kind == "translate") {
                t.property = BoneProperty::Translate;
                unit = scale_;
            } else if (kind == "scale") {
                t.property = BoneProperty::Scale;
                def = 1;
            } else if (kind == "shear") {
                t.property = BoneProperty::Shear;
            } else {
                ignored.insert("bone " + kind + " timelines");
                continue;
            }
            if (!keyArray(keys)) return fail(tAt, "not an array");
            for (size_t i = 0; i < keys.size(); ++i) {
                const json& k = keys[i];
                const std::string kAt = tAt + "[" + std::to_string(i) + "]";
                if (!k.is_object()) return fail(kAt, "not an object");
                BoneTimeline::Key key;
                if (!number(k, "time", 0, key.time, kAt) || !curve(k, key.curve, kAt)) return false;
                if (t.property == BoneProperty::Rotate) {
                    // The angle may be stored under either name, and "angle" wins if both are
                    // there. The second value stays 0 for rotations.
                    if (!number(k, k.contains("angle") ? "angle" : "value", 0, key.a, kAt))
                        return false;
                } else if (!number(k, "x", def, key.a, kAt) || !number(k, "y", def, key.b, kAt)) {
                    return false;
                }
                // At scale 2 a translate key with y 10 is stored as 20, in step with the scaled
                // bone positions. The other kinds multiply by 1.
                key.a *= unit;
                key.b *= unit;
                t.keys.push_back(key);
            }
            sortKeys(t.keys);
            // An empty timeline is dropped, so the stored ones have at least one key to read.
            if (!t.keys.empty()) a.bones.push_back(std::move(t));
        }
    }
    return true;
}

// Attachment keys have no curve, because a picture is swapped at the key's time; colour keys do
// have one and can blend.
bool Reader::readSlotTimelines(const json& j, Animation& a, const std::string& at) {
    if (!j.is_object()) return fail(at, "not an object");
    for (auto& [slotName, timelines] : j.items()) {
        const std::string slotAt = at + "." + slotName;
        const int slot = data_.findSlot(slotName);
        if (slot < 0) return fail(slotAt, "unknown slot");
        if (!timelines.is_object()) return fail(slotAt, "not an object");
        for (auto& [kind, keys] : timelines.items()) {
            const std::string tAt = slotAt + "." + kind;
            // Filtering first means that the else branch below can only be colour.
            if (kind != "attachment" && kind != "color") {
                ignored.insert("slot " + kind + " timelines");
                continue;
            }
            if (!keyArray(keys)) return fail(tAt, "not an array");
            if (kind == "attachment") {
                AttachmentTimeline t;
                t.slot = slot;
                for (size_t i = 0; i < keys.size(); ++i) {
                    const json& k = keys[i];
                    const std::string kAt = tAt + "[" + std::to_string(i) + "]";
                    if (!k.is_object()) return fail(kAt, "not an object");
                    AttachmentTimeline::Key key;
                    // A null or absent name leaves the key's name empty, which hides the slot's
                    // picture from that time on.
                    if (!number(k, "time", 0, key.time, kAt) ||
                        !string(k, "name", key.name, kAt, false))
                        return false;
                    t.keys.push_back(std::move(key));
                }
                sortKeys(t.keys);
                if (!t.keys.empty()) a.attachments.push_back(std::move(t));
            } else {
                ColorTimeline t;
                t.slot = slot;
                for (size_t i = 0; i < keys.size(); ++i) {
                    const json& k = keys[i];
                    const std::string kAt = tAt + "[" + std::to_string(i) + "]";
                    if (!k.is_object()) return fail(kAt, "not an object");
                    ColorTimeline::Key key;
                    // A key without a colour keeps the default Color4F value rather than the
                    // slot's setup colour.
                    if (!number(k, "time", 0, key.time, kAt) || !curve(k, key.curve, kAt) ||
                        !color(k, "color", key.color, kAt))
                        return false;
                    t.keys.push_back(key);
                }
                sortKeys(t.keys);
                if (!t.keys.empty()) a.colors.push_back(std::move(t));
            }
        }
    }
    return true;
}

// Turns each key's relative offsets into a full list of slot indexes, so playback can take the
// order as it stands.
bool Reader::readDrawOrder(const json& j, Animation& a, const std::string& at) {
    if (!keyArray(j)) return fail(at, "not an array");
    const int n = static_cast<int>(data_.slots.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        const std::string kAt = at + "[" + std::to_string(i) + "]";
        if (!k.is_object()) return fail(kAt, "not an object");
        DrawOrderTimeline::Key key;
        if (!number(k, "time", 0, key.time, kAt)) return false;
        auto offsets = k.find("offsets");
        // Without offsets the key's order stays empty. It is still stored, because it is what
        // brings the setup order back after an earlier change.
        if (offsets != k.end() && !offsets->is_null()) {
            if (!offsets->is_array()) return fail(kAt + ".offsets", "not an array");
            // Each listed slot moves by its offset; the others keep their
            // relative order in the places that are left.
            std::vector<std::pair<int, int>> moves;
            for (size_t m = 0; m < offsets->size(); ++m) {
                const json& o = (*offsets)[m];
                const std::string oAt = kAt + ".offsets[" + std::to_string(m) + "]";
                if (!o.is_object()) return fail(oAt, "not an object");
                std::string slotName;
                float offset = 0;
                if (!string(o, "slot", slotName, oAt, true) || !number(o, "offset", 0, offset, oAt))
                    return false;
                const int slot = data_.findSlot(slotName);
                if (slot < 0) return fail(oAt, "unknown slot '" + slotName + "'");
                // Offsets are read as floats, so they are rounded to whole places.
                moves.emplace_back(slot, static_cast<int>(std::lround(offset)));
            }
            // Sorting by slot makes the outcome independent of the order in which the file lists
            // the moves.
            std::sort(moves.begin(), moves.end());
            // -1 marks a place that no slot has taken yet.
            std::vector<int> order(static_cast<size_t>(n), -1);
            std::vector<bool> moved(static_cast<size_t>(n), false);
            for (auto [slot, offset] : moves) {
                const int to = slot + offset;
                // Refuses a target outside the list, a place already taken and a slot listed
                // twice. The result is then a true permutation, with no slot lost or drawn twice.
                if (to < 0 || to >= n || order[static_cast<size_t>(to)] >= 0 ||
                    moved[static_cast<size_t>(slot)])
                    return fail(kAt, "draw order offsets out of range");
                order[static_cast<size_t>(to)] = slot;
                moved[static_cast<size_t>(slot)] = true;
            }
            // Fills the free places with the unmoved slots in setup order. With four slots and
            // slot 0 moved by +2, the list goes from -1, -1, 0, -1 to 1, 2, 0, 3. There are as
            // many free places as unmoved slots, so the search for the next one stays within the
            // list.
            int next = 0;
            for (int place = 0; place < n; ++place) {
                if (order[static_cast<size_t>(place)] >= 0) continue;
                while (moved[static_cast<size_t>(next)]) ++next;
                order[static_cast<size_t>(place)] = next++;
            }
            key.order = std::move(order);
        }
        a.drawOrder.keys.push_back(std::move(key));
    }
    sortKeys(a.drawOrder.keys);
    return true;
}

// The set is ordered, so the same file gives the same text each time.
std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// The scale belongs to the key because it is already multiplied into the stored lengths; the same
// files at scale 1 and 2 are different data.
struct CacheKey {
    std::string json, atlas;
    float scale;
    bool operator<(const CacheKey& o) const {
        return std::tie(json, atlas, scale) < std::tie(o.json, o.atlas, o.scale);
    }
};

// Holds weak pointers, so the cache doesn't keep a skeleton alive; its data goes when the last
// holder lets go.
std::map<CacheKey, std::weak_ptr<const SkeletonData>>& cache() {
    static std::map<CacheKey, std::weak_ptr<const SkeletonData>> c;
    return c;
}

}  // namespace

// Expects the data's atlas to be loaded already. On failure the data may be half filled, and the
// notes gathered up to then are still handed back.
bool SkeletonJson::parse(const std::string& text, float scale, SkeletonData& data,
                         std::string& error, std::string& ignored) {
    // The false argument makes the library return a discarded value for bad text instead of
    // throwing.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    Reader reader(data, scale);
    bool ok;
    try {
        ok = reader.read(root);
    } catch (const std::exception& e) {
        // Only an unforeseen value shape gets here; keep the file out.
        reader.error = std::string("unexpected value: ") + e.what();
        ok = false;
    }
    // Empty after a successful read, so the return value and the text agree.
    error = reader.error;
    ignored = joined(reader.ignored);
    return ok;
}

std::shared_ptr<const SkeletonData> SkeletonJson::load(const std::string& jsonAsset,
                                                       const std::string& atlasAsset, float scale) {
    // Written as a negation so that NaN is caught too, as any comparison with it is false. A NaN
    // in the cache key would also break the map's ordering.
    if (!(scale > 0) || !std::isfinite(scale)) {
        log("Skeleton %s: scale %g is not positive, using 1", jsonAsset.c_str(),
            static_cast<double>(scale));
        scale = 1;
    }
    // Uses resolved paths, so two asset names that lead to the same file share one entry.
    const CacheKey key{FileUtils::fullPath(jsonAsset), FileUtils::fullPath(atlasAsset), scale};
    // An entry may outlive its data. In that case lock() gives null and the files are read again.
    if (auto it = cache().find(key); it != cache().end())
        if (auto shared = it->second.lock()) return shared;

    std::vector<unsigned char> bytes;
    if (key.json.empty() || !FileUtils::readFile(key.json, bytes)) {
        FileUtils::reportMissing(jsonAsset);
        log("Skeleton %s not loaded: file missing", jsonAsset.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->file = jsonAsset;
    std::string error, ignored;
    // The atlas comes before the JSON because attachments take their texture and corners from its
    // regions during the parse.
    if (!data->atlas.load(atlasAsset, error)) {
        log("Skeleton %s not loaded: atlas %s %s", jsonAsset.c_str(), atlasAsset.c_str(),
            error.c_str());
        return nullptr;
    }
    // The half-filled data is released on return and nothing enters the cache, so a later call
    // tries the files again.
    if (!parse(std::string(bytes.begin(), bytes.end()), scale, *data, error, ignored)) {
        log("Skeleton %s not loaded: malformed (%s)", jsonAsset.c_str(), error.c_str());
        return nullptr;
    }
    // Reported once per load rather than per node, since a cache hit returns before reaching this
    // point.
    for (const AtlasPage& page : data->atlas.pages())
        if (page.texture && page.texture->isPlaceholder())
            log("Skeleton %s: atlas page %s is missing, drawn as a placeholder", jsonAsset.c_str(),
                page.picture.c_str());
    if (!ignored.empty())
        log("Skeleton %s: not supported, ignored: %s", jsonAsset.c_str(), ignored.c_str());
    // Clears out entries whose data is gone, so the map doesn't grow as skeletons come and go.
    // erase() gives the next iterator, which keeps the loop valid while it removes.
    for (auto it = cache().begin(); it != cache().end();)
        it = it->second.expired() ? cache().erase(it) : std::next(it);
    // Stores a weak reference; from here on the returned pointer is what keeps the data alive.
    cache()[key] = data;
    return data;
}

}  // namespace engine::skeleton
