/*
 * Checks the skeleton node from the outside: its boxes, the vertices it queues, what the script
 * driver reports and how it behaves without usable files. Tests pose a small rig through the
 * shared fixture, step time with frames() at 60 frames a second, and compare boxes or a fresh
 * RenderQueue with numbers worked out from the rig's setup pose. Expected values therefore depend
 * on the rig's files; changing those shifts the numbers in many tests at once.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/action/MoveActions.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using testing_support::SkeletonTest;

// Adds two helpers to the shared fixture: a box comparison with a tolerance for float error, and a
// one-off drawing into a new queue.
class SkeletonNodeTest : public SkeletonTest {
  protected:
    static void expectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.origin.x, x, 1e-3f);
        EXPECT_NEAR(r.origin.y, y, 1e-3f);
        EXPECT_NEAR(r.size.width, w, 1e-3f);
        EXPECT_NEAR(r.size.height, h, 1e-3f);
    }
    // Visits the node with a default state apart from the opacity, which stands in for that of its
    // ancestors. No time passes, so the pose drawn is the current one.
    static RenderQueue drawn(Node* n, float parentOpacity = 1) {
        RenderQueue q;
        DrawState s;
        s.opacity = parentOpacity;
        n->visit(q, s);
        return q;
    }
};

// Setup pose in skeleton space: x −10..20, y 20..92.5.
TEST_F(SkeletonNodeTest, TheOriginSitsAtThePositionAndTheAnchorDoesNothing) {
    SkeletonAnimation* n = rigNode();
    ASSERT_FALSE(n->isEmpty());
    EXPECT_EQ(n->getContentSize(), Size(0, 0));
    n->setPosition(320, 360);
    // The position is added to the setup box: 320 - 10 = 310 and 360 + 20 = 380.
    expectRect(n->getBoundingBox(), 310, 380, 30, 72.5f);
    n->setAnchorPoint({0.5f, 0});
    // With a content size of zero the anchor has nothing to take a fraction of, so the box stays
    // put.
    expectRect(n->getBoundingBox(), 310, 380, 30, 72.5f);
    expectRect(n->getSkeletonBounds(), -10, 20, 30, 72.5f);
}

TEST_F(SkeletonNodeTest, TheBoxFollowsThePoseAndTheNodeTransform) {
    SkeletonAnimation* n = rigNode();
    n->setPosition(100, 50);
    n->setAnimation(0, "Idle", false);
    frames(60);  // body lifted by 10, upright again
    // The lift adds to the node's y: 50 + 20 + 10 = 80, while x stays at 100 - 10 = 90.
    expectRect(n->getBoundingBox(), 90, 80, 30, 72.5f);

    n->setScale(0.5f);
    // Scaling is about the skeleton's origin, so the offsets halve too: 100 - 10 / 2 = 95 and 50 +
    // 30 / 2 = 65.
    expectRect(n->getBoundingBox(), 95, 65, 15, 36.25f);
    n->setScale(1);
    // Mirrored across the origin's vertical line.
    n->setFlippedX(true);
    // Mirroring turns x from -10..20 into -20..10, so the left edge lies at 100 - 20 = 80.
    expectRect(n->getBoundingBox(), 80, 80, 30, 72.5f);
    n->setFlippedX(false);
    // A quarter turn clockwise (the engine's node rotation): x −10..20 becomes y 10..−20.
    n->setRotation(90);
    // The lifted pose spans y 30..102.5, which becomes x: 100 + 30 = 130 with width 72.5. The
    // lower edge is 50 - 20 = 30.
    expectRect(n->getBoundingBox(), 130, 30, 72.5f, 30);
}

TEST_F(SkeletonNodeTest, TheBoxIsInTheParentsFrameAndThePoseBoxInTheWorld) {
    Node* holder = Node::create();
    holder->setPosition(200, 100);
    holder->setScale(2);
    scene->addChild(holder);
    auto* n = SkeletonAnimation::createWithJsonFile("skeleton/rig.json", "skeleton/rig.atlas");
    holder->addChild(n);
    n->setPosition(10, 0);
    expectRect(n->getBoundingBox(), 0, 20, 30, 72.5f);
    // The holder's scale and position apply on top of the box in its frame: 200 + 2 * 0 = 200, 100
    // + 2 * 20 = 140, and both sizes double.
    expectRect(n->getPoseWorldBoundingBox(), 200, 140, 60, 145);
}

TEST_F(SkeletonNodeTest, ScaleAtCreationScalesThePoseAndItsMovements) {
    SkeletonAnimation* one = rigNode(1);
    SkeletonAnimation* two = rigNode(2);
    expectRect(two->getBoundingBox(), -20, 40, 60, 145);
    one->setAnimation(0, "Idle", false);
    two->setAnimation(0, "Idle", false);
    frames(60);
    const Rect a = one->getBoundingBox(), b = two->getBoundingBox();
    // Tells whether keyed movement is scaled along with the setup pose: a lift left at 10 would
    // put the larger skeleton's bottom at 40 + 10 = 50 instead of 60.
    EXPECT_NEAR(b.origin.y, 2 * a.origin.y, 1e-3f);
    EXPECT_NEAR(b.size.height, 2 * a.size.height, 1e-3f);
    EXPECT_NEAR(two->getSkeleton()->findBone("body")->y, 60, 1e-4f);
}

TEST_F(SkeletonNodeTest, ActionsMoveJumpAndScaleItLikeAnyNode) {
    SkeletonAnimation* n = rigNode();
    n->setPosition(0, 0);
    n->runAction(JumpBy::create(0.5f, {0, 0}, 25, 1));
    frames(15);
    // Fifteen frames are 0.25 s, the middle of the jump, so the box is up by the full 25.
    EXPECT_NEAR(n->getBoundingBox().minY(), 20 + 25, 0.5f);
    frames(15);
    EXPECT_NEAR(n->getBoundingBox().minY(), 20, 1e-3f);
    n->runAction(MoveBy::create(0.5f, {40, 0}));
    // Runs alongside the move; after 0.5 s the node is at x = 40 with scale 2, so the left edge is
    // 40 - 2 * 10 = 20.
    n->runAction(ScaleTo::create(0.5f, 2));
    frames(30);
    expectRect(n->getBoundingBox(), 40 - 20, 40, 60, 145);
}

TEST_F(SkeletonNodeTest, AOnePageSkeletonIsOneDrawCallInDrawingOrder) {
    SkeletonAnimation* n = rigNode();
    n->setPosition(100, 0);
    const RenderQueue q = drawn(n);
    EXPECT_EQ(q.quads(), 3);  // body, hand, face; the star is transparent, the trim slot empty
    // The three quads share one page texture, which lets the queue merge them.
    EXPECT_EQ(q.drawCalls(), 1);
    ASSERT_EQ(q.commands().size(), 1u);
    EXPECT_EQ(q.commands()[0].texture->name(), "skeleton/rig.png");
    for (const Vertex& v : q.vertices()) EXPECT_EQ(v.additive, 0);
    // First quad: the body, corners bottom-left, bottom-right, top-left, top-right.
    const auto& v = q.vertices();
    // Four vertices a quad: the body has 0 to 3, the hand 4 to 7 and the face 8 to 11. Other tests
    // here rely on the face starting at 8.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, 90);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    EXPECT_FLOAT_EQ(v[3].x, 110);
    EXPECT_FLOAT_EQ(v[3].y, 60);
    // v grows downwards, so the picture's bottom edge has the larger value, 40/64, and its top
    // edge has 0.
    EXPECT_FLOAT_EQ(v[0].v, 40.0f / 64);
    EXPECT_FLOAT_EQ(v[3].u, 20.0f / 64);
    EXPECT_FLOAT_EQ(v[3].v, 0);
    // Third quad: the face in its slot colour ff8080.
    EXPECT_EQ(v[8].r, 255);
    EXPECT_EQ(v[8].g, 128);
    EXPECT_EQ(v[8].b, 128);
    EXPECT_EQ(v[8].a, 255);
}

TEST_F(SkeletonNodeTest, OpacityTintAndSlotColoursMultiply) {
    SkeletonAnimation* n = rigNode();
    n->setColor({128, 255, 255});
    n->setOpacity(128);
    const RenderQueue q = drawn(n, 0.5f);
    const Vertex& face = q.vertices()[8];
    // Red is the tint's 128 times a full slot red; green is a full tint times the slot's 0x80.
    // Both give 128 by different routes.
    EXPECT_EQ(face.r, 128);
    EXPECT_EQ(face.g, 128);
    // 0.5 from the parent times 128/255 is about 0.251, which rounds to 64.
    EXPECT_EQ(face.a, 64);
    n->setOpacity(0);
    EXPECT_EQ(drawn(n).quads(), 0);
}

TEST_F(SkeletonNodeTest, ColourAndAttachmentKeysShowInTheDrawing) {
    SkeletonAnimation* n = rigNode();
    n->setAnimation(0, "Attach", false);
    frames(18);  // 0.3 s: the additive star is lit
    RenderQueue q = drawn(n);
    EXPECT_EQ(q.quads(), 4);
    // The additive star batches with the rest: blending is per vertex.
    ASSERT_EQ(q.drawCalls(), 1);
    ASSERT_EQ(q.vertices().size(), 16u);
    // The star is the last quad in drawing order, so vertices 12 to 15 carry the additive flag.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(q.vertices()[i].additive, i >= 12 ? 1 : 0) << i;
    n->setAnimation(0, "Colors", false);
    frames(30);
    q = drawn(n);
    // Halfway through the clip's colour change the face is still the third quad, so its first
    // vertex remains number 8.
    EXPECT_EQ(q.vertices()[8].r, 128);
    EXPECT_EQ(q.vertices()[8].b, 128);
    EXPECT_EQ(q.vertices()[8].a, 192);
}

TEST_F(SkeletonNodeTest, FlipsMirrorTheDrawing) {
    SkeletonAnimation* n = rigNode();
    n->setFlippedX(true);
    n->setFlippedY(true);
    const RenderQueue q = drawn(n);
    const Vertex& bodyBottomLeft = q.vertices()[0];
    // The body's bottom-left corner (-10, 20) is negated on both axes.
    EXPECT_FLOAT_EQ(bodyBottomLeft.x, 10);
    EXPECT_FLOAT_EQ(bodyBottomLeft.y, -20);
    EXPECT_FLOAT_EQ(bodyBottomLeft.u, 0);  // the picture's own corner keeps its texture corner
}

TEST_F(SkeletonNodeTest, TheScriptDriverReportsFileAndAnimationsPerTrack) {
    SkeletonAnimation* n = rigNode();
    n->setName("pet");
    n->setAnimation(0, "Idle", true);
    // Track 1 is left unused, so the answer must hold the keys "0" and "2" with no entry between
    // them.
    n->setAnimation(2, "Colors", false);
    const nlohmann::json j = ScriptDriver::describeNode(*n);
    EXPECT_EQ(j["type"], "SkeletonAnimation");
    EXPECT_EQ(j["skeleton"], "skeleton/rig.json");
    EXPECT_EQ(j["animations"], (nlohmann::json{{"0", "Idle"}, {"2", "Colors"}}));
    // No frame has run since the animations were set, so this is still the setup box. Rounding to
    // three decimals allows an exact comparison.
    EXPECT_EQ(j["pose_box"], (nlohmann::json{-10, 20, 30, 72.5}));

    // The same answer is asked for again as a text command, which shows that the description also
    // survives being written out and parsed.
    std::stringstream in, out;
    ScriptDriver driver(in, out, {});
    EXPECT_TRUE(driver.execute("node pet"));
    const nlohmann::json answer = nlohmann::json::parse(out.str());
    EXPECT_EQ(answer["animations"]["0"], "Idle");
}

TEST_F(SkeletonNodeTest, BrokenOrMissingFilesGiveAnEmptyNodeThatIgnoresEverything) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* line;
    };
    const Case cases[] = {
        {"skeleton/absent.json", "skeleton/rig.atlas",
         "Skeleton skeleton/absent.json not loaded: file missing"},
        {"skeleton/rig.json", "skeleton/absent.atlas",
         "Skeleton skeleton/rig.json not loaded: atlas skeleton/absent.atlas missing"},
        {"skeleton/truncated.json", "skeleton/rig.atlas",
         "Skeleton skeleton/truncated.json not loaded: malformed"},
        {"skeleton/bad_parent.json", "skeleton/rig.atlas",
         "Skeleton skeleton/bad_parent.json not loaded: malformed"},
    };
    // A failed load must still give a node that can be added, moved, drawn and described, so
    // callers need no special path for it.
    for (const Case& c : cases) {
        auto* n = SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 1);
        ASSERT_NE(n, nullptr) << c.json;
        scene->addChild(n);
        EXPECT_TRUE(logged(c.line)) << c.line;
        EXPECT_TRUE(n->isEmpty());
        EXPECT_EQ(n->getSkeletonFile(), c.json);
        n->setPosition(5, 6);
        EXPECT_EQ(n->setAnimation(0, "Idle", true), nullptr);
        EXPECT_EQ(n->addAnimation(0, "Idle", true), nullptr);
        n->clearTracks();
        n->setToSetupPose();
        n->setStartListener([](int, const std::string&) {});
        frames(2);
        EXPECT_EQ(n->getCurrentAnimationName(0), "");
        // With no skeleton the box shrinks to a point at the node's position, (5, 6).
        expectRect(n->getBoundingBox(), 5, 6, 0, 0);
        EXPECT_EQ(drawn(n).quads(), 0);
        const nlohmann::json j = ScriptDriver::describeNode(*n);
        // An object without keys, not null, so readers can look up tracks in the same way as for a
        // loaded skeleton.
        EXPECT_EQ(j["animations"], nlohmann::json::object());
    }
}

TEST_F(SkeletonNodeTest, AMissingPagePictureDrawsAPlaceholderAndSaysSo) {
    auto* n =
        SkeletonAnimation::createWithJsonFile("skeleton/rig.json", "skeleton/lost_page.atlas");
    scene->addChild(n);
    EXPECT_TRUE(
        logged("Skeleton skeleton/rig.json: atlas page skeleton/lost.png is missing, drawn as a "
               "placeholder"));
    // Unlike a missing atlas, a missing picture does not empty the node: the geometry is known, so
    // the quads are still queued, in one call because they share the placeholder.
    ASSERT_FALSE(n->isEmpty());
    const RenderQueue q = drawn(n);
    ASSERT_EQ(q.drawCalls(), 1);
    EXPECT_TRUE(q.commands()[0].texture->isPlaceholder());
}
