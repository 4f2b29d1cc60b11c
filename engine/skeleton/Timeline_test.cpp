/*
 * Checks timeline posing against rigs loaded from test files. Most tests call posed, which builds
 * a new skeleton, applies one named animation at one time and updates the world transforms, so no
 * pose carries over between cases. The expected numbers are setup values combined with key values,
 * worked out by hand or by a closed formula. The last test instead applies two animations to one
 * skeleton and restores them one after the other.
 */
#include "engine/skeleton/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::SkeletonTest;

// Fixture that adds a one-call way to get a posed skeleton to the shared rig loading.
class TimelineTest : public SkeletonTest {
  protected:
    // A fresh setup-pose skeleton posed by one animation at one time.
    Skeleton posed(const std::string& animation, double time, bool loop = false,
                   const std::string& file = "rig") {
        auto data = loadRig(file);
        // The ASSERT macros return without a value, so a helper that returns a skeleton has to use
        // EXPECT.
        EXPECT_TRUE(data);
        Skeleton sk(data);
        const Animation* a = data->findAnimation(animation);
        EXPECT_NE(a, nullptr) << animation;
        // An unknown name has already failed the test above; the skeleton then stays in its setup
        // pose.
        if (a) applyAnimation(*a, sk, time, loop);
        // Applying an animation changes local values only. Tests that read worldX or worldY depend
        // on this step.
        sk.updateWorldTransform();
        return sk;
    }
};

TEST_F(TimelineTest, BoneTimelinesInterpolateRelativeToTheSetupPose) {
    // Closed form of the eased curve: time runs as s cubed while the value runs as 1 - (1 - s)
    // cubed. At t = 0.125, s is 0.5, so the value is 80 * 0.875 = 70, the figure written out in
    // the first Bezier case.
    auto steep = [](float t) { return 80 * (1 - std::pow(1 - std::cbrt(t), 3.0f)); };
    // The expected values are local ones with the setup pose included: an arm keyed to 20 degrees
    // shows as 90 + 20 = 110.
    struct Case {
        const char* animation;
        double time;
        bool loop;
        const char* bone;
        float rotation, x, y, scaleX, scaleY, shearX, shearY;
    };
    // Setup values: body (0, 20) rotation 0; arm (10, 30) rotation 90.
    const Case cases[] = {
        {"Idle", 0.25, false, "body", 5, 0, 22.5f, 1, 1, 0, 0},
        {"Idle", 0.75, false, "body", 5, 0, 27.5f, 1, 1, 0, 0},
        {"Idle", 1.0, false, "body", 0, 0, 30, 1, 1, 0, 0},
        {"Idle", 3.0, false, "body", 0, 0, 30, 1, 1, 0, 0},     // holds the last key
        {"Idle", 1.25, true, "body", 5, 0, 22.5f, 1, 1, 0, 0},  // wraps when looping
        {"Stepped", 0, false, "arm", 110, 10, 30, 1, 1, 0, 0},
        {"Stepped", 0.99, false, "arm", 110, 10, 30, 1, 1, 0, 0},
        {"Stepped", 1.0, false, "arm", 180, 10, 30, 1, 1, 0, 0},
        {"Bezier", 0.125, false, "arm", 90 + 70, 10, 30, 1, 1, 0, 0},
        {"Bezier", 0.5, false, "arm", 90 + steep(0.5f), 10, 30, 1, 1, 0, 0},
        {"Bezier", 0.8, false, "arm", 90 + steep(0.8f), 10, 30, 1, 1, 0, 0},
        // 170 to −170 goes the short way, through 180.
        {"Wrap", 0.25, false, "arm", 90 + 175, 10, 30, 1, 1, 0, 0},
        {"Wrap", 0.5, false, "arm", 90 + 180, 10, 30, 1, 1, 0, 0},
        {"Wrap", 0.75, false, "arm", 90 + 185, 10, 30, 1, 1, 0, 0},
        {"Scale", 0.5, false, "body", 0, 0, 20, 1.5f, 2, 0, 0},
        {"Shear", 0.5, false, "body", 0, 0, 20, 1, 1, 10, -5},
    };
    for (const Case& c : cases) {
        Skeleton sk = posed(c.animation, c.time, c.loop);
        const Bone* b = sk.findBone(c.bone);
        const std::string what = std::string(c.animation) + " at " + std::to_string(c.time);
        // Compares angles modulo a full turn, so 265 and -95 count as equal.
        EXPECT_NEAR(std::remainder(b->rotation - c.rotation, 360.0f), 0, 1e-3f) << what;
        EXPECT_NEAR(b->x, c.x, 1e-4f) << what;
        EXPECT_NEAR(b->y, c.y, 1e-4f) << what;
        EXPECT_NEAR(b->scaleX, c.scaleX, 1e-5f) << what;
        EXPECT_NEAR(b->scaleY, c.scaleY, 1e-5f) << what;
        EXPECT_NEAR(b->shearX, c.shearX, 1e-4f) << what;
        EXPECT_NEAR(b->shearY, c.shearY, 1e-4f) << what;
    }
}

TEST_F(TimelineTest, PosedBonesMoveTheirChildren) {
    Skeleton sk = posed("Idle", 1.0);  // body lifted by 10
    // Body at 20 + 10, arm 30 above it and hand 40 along the upright arm: 30 + 30 + 40 = 100.
    EXPECT_NEAR(sk.findBone("hand")->worldY, 100, 1e-4f);
    Skeleton turned = posed("Stepped", 1.0);  // arm points left
    const Bone* hand = turned.findBone("hand");
    // At 180 degrees the hand's 40 run to the left of the arm's x of 10. The body is not lifted
    // here, so the height is 20 + 30 = 50.
    EXPECT_NEAR(hand->worldX, 10 - 40, 1e-4f);
    EXPECT_NEAR(hand->worldY, 50, 1e-4f);
}

TEST_F(TimelineTest, ColourTimelinesBlendEveryChannel) {
    Skeleton sk = posed("Colors", 0.5);
    const Color4F c = sk.findSlot("face")->color;
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    // Halfway between an alpha of 1 and one of 128/255, about 0.751.
    EXPECT_NEAR(c.a, (1 + 128.0f / 255) / 2, 1e-5f);
    // Before its first key a colour timeline leaves the setup colour.
    Skeleton early = posed("Attach", 0.2);
    EXPECT_FLOAT_EQ(early.findSlot("fx")->color.a, 0);
    Skeleton late = posed("Attach", 0.3);
    EXPECT_FLOAT_EQ(late.findSlot("fx")->color.a, 1);
}

TEST_F(TimelineTest, AttachmentTimelinesSwitchPicturesAndHideThem) {
    struct Case {
        double time;
        const char* shown;  // null: nothing
    };
    // The times sit just before and exactly on each switch, which shows that a key counts from its
    // own time on. The last one lies well past the final key.
    const Case cases[] = {{0, "smile"},    {0.49, "smile"}, {0.5, "frown"},
                          {0.74, "frown"}, {0.75, nullptr}, {2, nullptr}};
    for (const Case& c : cases) {
        Skeleton sk = posed("Attach", c.time);
        const RegionAttachment* a = sk.findSlot("face")->attachment;
        if (c.shown) {
            // Stops the test here, as the next line reads through the pointer.
            ASSERT_NE(a, nullptr) << c.time;
            EXPECT_EQ(a->name, c.shown) << c.time;
        } else {
            EXPECT_EQ(a, nullptr) << c.time;
        }
    }
}

TEST_F(TimelineTest, DrawOrderKeysMoveSlotsAndAnEmptyKeyRestoresTheSetupOrder) {
    EXPECT_EQ(posed("Order", 0.4).drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Slot 0 moves behind slots 1 and 2 while 3 and 4 keep their places.
    EXPECT_EQ(posed("Order", 0.5).drawOrder(), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(posed("Order", 1.0).drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimelineTest, OlderCurveArraysAndValueKeysReadTheSame) {
    Skeleton ease = posed("Ease", 0.125, false, "legacy");
    // The same 70 that the eased curve gives at 0.125 in the main rig.
    EXPECT_NEAR(ease.findBone("body")->rotation, 70, 1e-3f);
    Skeleton held = posed("Held", 0.5, false, "legacy");
    EXPECT_NEAR(held.findBone("body")->x, 5, 1e-5f);
    Skeleton value = posed("Value", 1.0, false, "legacy");
    EXPECT_NEAR(value.findBone("body")->rotation, 20, 1e-4f);
}

TEST_F(TimelineTest, RestoringPutsOnlyTheKeyedPropertiesBack) {
    auto data = loadRig();
    Skeleton sk(data);
    applyAnimation(*data->findAnimation("Idle"), sk, 0.25, false);
    applyAnimation(*data->findAnimation("Attach"), sk, 0.5, false);
    // Set by hand to stand for a change made by something other than the animation.
    sk.findBone("arm")->rotation = 45;  // not keyed by Idle
    restoreKeyedToSetupPose(*data->findAnimation("Idle"), sk);
    EXPECT_FLOAT_EQ(sk.findBone("body")->rotation, 0);
    EXPECT_FLOAT_EQ(sk.findBone("body")->y, 20);
    EXPECT_FLOAT_EQ(sk.findBone("arm")->rotation, 45);
    // Attach keyed the face and Idle did not, so restoring Idle must leave the frown in place.
    EXPECT_EQ(sk.findSlot("face")->attachment->name, "frown");
    restoreKeyedToSetupPose(*data->findAnimation("Attach"), sk);
    EXPECT_EQ(sk.findSlot("face")->attachment->name, "smile");
}
