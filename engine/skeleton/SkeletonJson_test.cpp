/*
 * Runs skeleton files and short JSON texts through the loader and checks the data, or the refusal,
 * that comes back. Tests of good files go through loadRig, which turns a short name into a path
 * and pairs it with rig.atlas. Broken texts go straight to parse, broken files to load, where the
 * log line is checked too. Many checks address bones, slots and timelines by position, so
 * reordering entries in a fixture file changes what they look at.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::SkeletonTest;

// Adds nothing to its base, which points the asset root at the fixtures; a type of its own gives
// these tests their own suite name.
class SkeletonJsonTest : public SkeletonTest {};

TEST_F(SkeletonJsonTest, ReadsTheSetupPoseSkinsAndAnimations) {
    auto data = loadRig();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->file, "skeleton/rig.json");
    EXPECT_FLOAT_EQ(data->width, 60);
    EXPECT_EQ(data->bones.size(), 7u);
    // Parents are held as indices into bones, the same numbers findBone gives.
    EXPECT_EQ(data->bones[static_cast<size_t>(data->findBone("hand"))].parent,
              data->findBone("arm"));
    ASSERT_EQ(data->slots.size(), 5u);
    const SlotData& fx = data->slots[3];
    EXPECT_EQ(fx.blend, SlotBlend::Additive);
    EXPECT_FLOAT_EQ(fx.color.a, 0);
    // Slot 4 shows nothing in the setup pose, yet the skin still holds a "picture" for it, checked
    // below.
    EXPECT_TRUE(data->slots[4].attachment.empty());
    ASSERT_NE(data->skin(), nullptr);
    EXPECT_EQ(data->skin()->name, "default");
    const RegionAttachment* frown = data->skin()->find(2, "frown");
    ASSERT_NE(frown, nullptr);
    // Colour bytes are divided by 255, so 128 becomes about 0.502 rather than exactly one half.
    EXPECT_NEAR(frown->color.r, 128.0f / 255, 1e-6f);
    // Attachments are looked up by slot index and attachment name; the path may differ from that
    // name.
    EXPECT_EQ(data->skin()->find(4, "picture")->path, "trimmed");
    EXPECT_EQ(data->animations.size(), 11u);
    EXPECT_FLOAT_EQ(data->findAnimation("Short")->duration, 0.5f);
    EXPECT_FLOAT_EQ(data->findAnimation("Order")->duration, 1.0f);
    EXPECT_EQ(data->findAnimation("Nope"), nullptr);
}

TEST_F(SkeletonJsonTest, ReadsTheOlderSkinObjectAndNamesWhatItSkips) {
    auto data = loadRig("legacy");
    ASSERT_TRUE(data);
    ASSERT_NE(data->skin(), nullptr);
    EXPECT_NE(data->skin()->find(1, "smile"), nullptr);
    // A skipped attachment is simply absent from the skin; the load itself still succeeds.
    EXPECT_EQ(data->skin()->find(1, "mesh"), nullptr);
    EXPECT_TRUE(logged("Skeleton skeleton/legacy.json: not supported, ignored: mesh attachments"));
    EXPECT_FLOAT_EQ(data->findAnimation("Value")->duration, 2.0f);
}

TEST_F(SkeletonJsonTest, ScaleMultipliesEveryLengthButNotAnglesOrBoneScales) {
    auto one = loadRig("rig", 1);
    auto two = loadRig("rig", 2);
    ASSERT_TRUE(one && two);
    // Lengths are multiplied while loading, so the same files at another scale need a separate
    // copy.
    EXPECT_NE(one.get(), two.get());
    const BoneData& arm1 = one->bones[2];
    const BoneData& arm2 = two->bones[2];
    EXPECT_FLOAT_EQ(arm2.x, 2 * arm1.x);
    EXPECT_FLOAT_EQ(arm2.y, 2 * arm1.y);
    EXPECT_FLOAT_EQ(arm2.length, 2 * arm1.length);
    EXPECT_FLOAT_EQ(arm2.rotation, arm1.rotation);
    EXPECT_FLOAT_EQ(two->bones[3].scaleX, one->bones[3].scaleX);
    const RegionAttachment* b1 = one->skin()->find(0, "body");
    const RegionAttachment* b2 = two->skin()->find(0, "body");
    EXPECT_FLOAT_EQ(b2->height, 2 * b1->height);
    // Corners must carry the scale as well as the height.
    EXPECT_FLOAT_EQ(b2->corners[3].y, 2 * b1->corners[3].y);
    const BoneTimeline& move1 = one->findAnimation("Idle")->bones[1];
    const BoneTimeline& move2 = two->findAnimation("Idle")->bones[1];
    // Only translate keys grow with the scale, so the doubling below means something only if this
    // timeline is one.
    ASSERT_EQ(move2.property, BoneProperty::Translate);
    EXPECT_FLOAT_EQ(move2.keys[1].b, 2 * move1.keys[1].b);
    const BoneTimeline& turn2 = two->findAnimation("Idle")->bones[0];
    // The angle stays 10 at scale 2, where a scaled one would read 20.
    EXPECT_FLOAT_EQ(turn2.keys[1].a, 10);
}

TEST_F(SkeletonJsonTest, NodesOfTheSameFilesShareOneLoadedCopy) {
    auto a = loadRig();
    auto b = loadRig();
    // Compares addresses, not contents. The copy is shared only while someone holds it, so a must
    // still be alive when b is loaded.
    EXPECT_EQ(a.get(), b.get());
}

TEST_F(SkeletonJsonTest, MalformedTextIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Reasons give the path to the fault, with indices for arrays and names for objects. In the
    // fifth text, b has no parent and is not first, so bones[1] is refused.
    const Case cases[] = {
        {"{\"bones\": [", "not valid JSON"},
        {"[1]", "file: not a JSON object"},
        {"{}", "bones: missing or empty"},
        {R"({"bones": [{"x": 1}]})", "bones[0]: no \"name\""},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "bones[1]: only the first bone"},
        {R"({"bones": [{"name": "a", "rotation": true}]})", "bones[0].rotation: not a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
         "slots[0]: unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "slots[0].color: colour is not RRGGBBAA"},
        {R"({"bones": [{"name": "a"}], "skins": 3})", "skins: neither an array nor an object"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})",
         "skins.default.s: unknown slot"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": 5}}}}})",
         "animations.A.bones.a.rotate: not an array"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "unknown curve 'wobbly'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, and without an atlas: no text here contains a region attachment. A
        // case that does must set the atlas before parsing.
        SkeletonData data;
        std::string error, ignored;
        EXPECT_FALSE(SkeletonJson::parse(c.text, 1, data, error, ignored)) << c.text;
        // A partial match is enough, so "unknown curve 'wobbly'" leaves the path before it
        // unchecked.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(SkeletonJsonTest, MissingAndBrokenFilesGiveNullAndALogLineNamingTheFile) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* line;
    };
    // Reasons from parsing appear inside "malformed (...)". A path that climbs out of the asset
    // root gives the same "file missing" as an absent file.
    const Case cases[] = {
        {"skeleton/absent.json", "skeleton/rig.atlas",
         "Skeleton skeleton/absent.json not loaded: file missing"},
        {"skeleton/rig.json", "skeleton/absent.atlas",
         "Skeleton skeleton/rig.json not loaded: atlas skeleton/absent.atlas missing"},
        {"skeleton/rig.json", "skeleton/broken.atlas",
         "Skeleton skeleton/rig.json not loaded: atlas skeleton/broken.atlas malformed (line 4: "
         "bad xy"},
        {"skeleton/truncated.json", "skeleton/rig.atlas",
         "Skeleton skeleton/truncated.json not loaded: malformed (not valid JSON)"},
        {"skeleton/bad_parent.json", "skeleton/rig.atlas",
         "Skeleton skeleton/bad_parent.json not loaded: malformed (bones[1]: parent 'hip'"},
        {"skeleton/bad_value.json", "skeleton/rig.atlas",
         "Skeleton skeleton/bad_value.json not loaded: malformed (bones[0].x: not a number)"},
        {"skeleton/bad_timeline.json", "skeleton/rig.atlas",
         "Skeleton skeleton/bad_timeline.json not loaded: malformed (animations.Idle.bones.tail: "
         "unknown bone)"},
        {"skeleton/no_bones.json", "skeleton/rig.atlas",
         "Skeleton skeleton/no_bones.json not loaded: malformed (file: not a JSON object)"},
        {"../outside.json", "skeleton/rig.atlas",
         "Skeleton ../outside.json not loaded: file missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkeletonJson::load(c.json, c.atlas, 1), nullptr) << c.json;
        // Each expected line differs from the others, so a line logged for an earlier case cannot
        // satisfy a later one.
        EXPECT_TRUE(logged(c.line)) << c.line;
    }
}
