#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::SkeletonTest;

class SkeletonPoseTest : public SkeletonTest {};

TEST_F(SkeletonPoseTest, ComposesParentAndChildWithRotationScaleAndShear) {
    auto data = loadRig();
    ASSERT_TRUE(data);
    Skeleton sk(data);
    struct Expected {
        const char* bone;
        float a, b, c, d, x, y;
    };
    const float sin120 = std::sqrt(3.0f) / 2;
    const Expected table[] = {
        {"root", 1, 0, 0, 1, 0, 0},
        {"body", 1, 0, 0, 1, 0, 20},
        // Turned a quarter counter-clockwise: x axis up, y axis to the left.
        {"arm", 0, -1, 1, 0, 10, 50},
        // Turned back, stretched 2 along x and 0.5 along y, at the arm's tip.
        {"hand", 2, 0, 0, 0.5f, 10, 90},
        // Shear tilts only the y axis, to 120°.
        {"sheared", 1, -0.5f, 0, sin120, -20, 0},
        {"stretch", 2, 0, 0, 1, 100, 0},
        // A turned child of a bone stretched along x: its y axis (pointing
        // along the parent's x) is stretched, its x axis is not.
        {"turned", 0, -2, 1, 0, 110, 5},
    };
    for (const Expected& e : table) {
        const Bone* b = sk.findBone(e.bone);
        ASSERT_NE(b, nullptr) << e.bone;
        EXPECT_NEAR(b->a, e.a, 1e-5f) << e.bone;
        EXPECT_NEAR(b->b, e.b, 1e-5f) << e.bone;
        EXPECT_NEAR(b->c, e.c, 1e-5f) << e.bone;
        EXPECT_NEAR(b->d, e.d, 1e-5f) << e.bone;
        EXPECT_NEAR(b->worldX, e.x, 1e-4f) << e.bone;
        EXPECT_NEAR(b->worldY, e.y, 1e-4f) << e.bone;
    }
    EXPECT_NEAR(sk.findBone("arm")->worldRotationX(), 90, 1e-4f);
    EXPECT_NEAR(sk.findBone("hand")->worldScaleX(), 2, 1e-5f);
}

TEST_F(SkeletonPoseTest, ChangedLocalValuesReachTheChildrenOnUpdate) {
    Skeleton sk(loadRig());
    Bone* body = sk.findBone("body");
    body->rotation = -90;  // clockwise quarter turn: the arm's offset (10, 30) goes to (30, -10)
    body->x = 5;
    sk.updateWorldTransform();
    const Bone* arm = sk.findBone("arm");
    EXPECT_NEAR(arm->worldX, 35, 1e-4f);
    EXPECT_NEAR(arm->worldY, 10, 1e-4f);
    EXPECT_NEAR(arm->worldRotationX(), 0, 1e-4f);
}

TEST_F(SkeletonPoseTest, RegionCornersFollowTheAttachmentAndTheAtlasTrim) {
    auto data = loadRig();
    Skeleton sk(data);
    const int trim = data->findSlot("trim");
    const RegionAttachment* picture = sk.attachmentFor(trim, "picture");
    ASSERT_NE(picture, nullptr);
    // 20 × 20 box at (1, 2); the packed 10 × 12 picture sits 2 right, 3 up from its corner.
    const Vec2 want[4] = {{-7, -5}, {3, -5}, {-7, 7}, {3, 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(picture->corners[i].x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(picture->corners[i].y, want[i].y, 1e-5f) << i;
    }
    // The star is turned a quarter on its bone and stored turned in the atlas.
    const RegionAttachment* star = sk.attachmentFor(data->findSlot("fx"), "star");
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(star->corners[0].x, 4, 1e-5f);
    EXPECT_NEAR(star->corners[0].y, 112, 1e-5f);
    EXPECT_NEAR(star->corners[3].x, -4, 1e-5f);
    EXPECT_NEAR(star->corners[3].y, 128, 1e-5f);
    EXPECT_FLOAT_EQ(star->uvs[0].x,
                    28.0f / 64);  // bottom-left of the picture at the page rectangle's bottom-right
    EXPECT_FLOAT_EQ(star->uvs[0].y, 26.0f / 64);
    EXPECT_FLOAT_EQ(star->uvs[3].x, 20.0f / 64);  // top-right at its top-left
    EXPECT_FLOAT_EQ(star->uvs[3].y, 10.0f / 64);
    const RegionAttachment* body = sk.slots()[0].attachment;
    EXPECT_FLOAT_EQ(body->uvs[0].y, 40.0f / 64);  // bottom-left: v grows downwards
    EXPECT_FLOAT_EQ(body->uvs[3].x, 20.0f / 64);
    EXPECT_FLOAT_EQ(body->uvs[3].y, 0);
}

TEST_F(SkeletonPoseTest, BoundsCoverShownAttachmentsOnly) {
    Skeleton sk(loadRig());
    Rect r;
    ASSERT_TRUE(sk.bounds(r));
    // body (-10..10, 20..60), hand (0..20, 87.5..92.5), face; the star is
    // fully transparent and the trim slot shows nothing.
    EXPECT_NEAR(r.minX(), -10, 1e-4f);
    EXPECT_NEAR(r.maxX(), 20, 1e-4f);
    EXPECT_NEAR(r.minY(), 20, 1e-4f);
    EXPECT_NEAR(r.maxY(), 92.5f, 1e-4f);
    sk.findSlot("fx")->color.a = 1;
    ASSERT_TRUE(sk.bounds(r));
    EXPECT_NEAR(r.maxY(), 128, 1e-4f);
    for (Slot& s : sk.slots()) s.attachment = nullptr;
    EXPECT_FALSE(sk.bounds(r));
}

TEST_F(SkeletonPoseTest, SetupPoseResetsBonesAndSlotsSeparately) {
    Skeleton sk(loadRig());
    Bone* arm = sk.findBone("arm");
    Slot* face = sk.findSlot("face");
    arm->rotation = 3;
    arm->scaleY = 4;
    face->color = {0, 0, 0, 0};
    sk.setAttachment(2, "frown");
    std::swap(sk.drawOrder()[0], sk.drawOrder()[1]);

    sk.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(arm->rotation, 90);
    EXPECT_FLOAT_EQ(arm->scaleY, 1);
    EXPECT_FLOAT_EQ(face->color.a, 0);
    EXPECT_EQ(face->attachment->name, "frown");

    sk.setSlotsToSetupPose();
    EXPECT_FLOAT_EQ(face->color.r, 1);
    EXPECT_NEAR(face->color.g, 128.0f / 255, 1e-6f);
    EXPECT_EQ(face->attachment->name, "smile");
    EXPECT_EQ(sk.drawOrder()[0], 0);

    sk.setAttachment(2, "no such picture");
    EXPECT_EQ(face->attachment, nullptr);
}
