/*
 * Runs clipping nodes in a real scene and checks what they leave in the last frame: the kinds and
 * order of render commands, the vertices and the number of quads. One test instead follows the
 * stencil's own action and running state. The stencil chosen decides the path: a single square
 * with default settings is cut geometrically and leaves no clip commands, while two separate
 * squares bring out the full begin, content and end sequence.
 */
#include "engine/node/ClippingNode.h"

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/node/DrawNode.h"
#include "engine/node/Scene.h"
#include "engine/render/RenderQueue.h"
#include "tests/EngineTest.h"

using namespace engine;
using Kind = RenderCommand::Kind;

class ClippingNodeTest : public testing_support::EngineTest {
  protected:
    // Alpha is 0, yet the square still clips at the default threshold, where geometry counts and
    // colour does not.
    DrawNode* square() {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect({0, 0}, {10, 10}, {0, 0, 0, 0});
        return d;
    }
    // Two squares side by side: no one outline, so its clip needs the stencil.
    DrawNode* twoSquares() {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect({0, 0}, {10, 10}, {0, 0, 0, 0});
        d->drawSolidRect({20, 0}, {30, 10}, {0, 0, 0, 0});
        return d;
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const auto& c : Director::instance().lastFrame().commands()) out.push_back(c.kind);
        return out;
    }
};

TEST_F(ClippingNodeTest, StencilThenContentThenEnd) {
    ClippingNode* clip = ClippingNode::create(square());
    // With this threshold and the inversion, even a single square goes through the clip commands,
    // unlike the plain square in the last test.
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    clip->setPosition(50, 60);
    clip->addChild(LayerColor::create({255, 0, 0, 255}, 20, 20));
    scene->addChild(clip);
    frames(1);
    const std::vector<Kind> want = {Kind::ClipBegin, Kind::Triangles, Kind::ClipContent,
                                    Kind::Triangles, Kind::ClipEnd};
    EXPECT_EQ(kinds(), want);
    const auto& cmds = Director::instance().lastFrame().commands();
    EXPECT_FLOAT_EQ(cmds[0].alphaThreshold, 0.05f);
    EXPECT_TRUE(cmds[0].inverted);
    // The end command points back at the stencil's drawing: from command 1, the first Triangles,
    // up to but not including command 2, ClipContent.
    EXPECT_EQ(cmds[4].shapeFirst, 1u);
    EXPECT_EQ(cmds[4].shapeEnd, 2u);
    // The stencil lies in the clipping node's frame.
    EXPECT_FLOAT_EQ(Director::instance().lastFrame().vertices()[0].x, 50);
    EXPECT_FLOAT_EQ(Director::instance().lastFrame().vertices()[0].y, 60);
}

TEST_F(ClippingNodeTest, WithoutAStencilOnlyAnInvertedClipShowsItsContent) {
    ClippingNode* normal = ClippingNode::create();
    normal->addChild(LayerColor::create({255, 0, 0, 255}, 20, 20));
    scene->addChild(normal);
    frames(1);
    EXPECT_EQ(Director::instance().lastFrame().quads(), 0);
    normal->setInverted(true);
    frames(1);
    // Inverted with no stencil, nothing is excluded, so the content is drawn plainly with no clip
    // commands around it.
    EXPECT_EQ(Director::instance().lastFrame().quads(), 1);
    EXPECT_TRUE(kinds() == std::vector<Kind>{Kind::Triangles});
}

TEST_F(ClippingNodeTest, TheStencilsActionsRunWhileTheClipIsShown) {
    DrawNode* stencil = square();
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    stencil->runAction(MoveBy::create(1, {100, 0}));
    wait(1);
    EXPECT_NEAR(stencil->getPositionX(), 100, 1e-3);
    RefPtr<DrawNode> keep(stencil);  // outlives the clip
    clip->removeFromParent();
    // The stencil is handed to the clip by create(), not addChild(), so this checks that the clip
    // passes its own exit on to it.
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClippingNodeTest, NestedClipsNest) {
    ClippingNode* outer = ClippingNode::create(twoSquares());
    ClippingNode* inner = ClippingNode::create(twoSquares());
    inner->addChild(LayerColor::create({255, 0, 0, 255}, 20, 20));
    outer->addChild(inner);
    scene->addChild(outer);
    frames(1);
    const std::vector<Kind> want = {Kind::ClipBegin, Kind::Triangles, Kind::ClipContent,
                                    Kind::ClipBegin, Kind::Triangles, Kind::ClipContent,
                                    Kind::Triangles, Kind::ClipEnd,   Kind::ClipEnd};
    EXPECT_EQ(kinds(), want);
    // Command 3 is the inner ClipBegin; its depth of 2 counts the outer clip as well.
    EXPECT_EQ(Director::instance().lastFrame().commands()[3].clipDepth, 2);
}

TEST_F(ClippingNodeTest, AClipShapedLikeOneConvexPolygonCutsItsContentInstead) {
    ClippingNode* clip = ClippingNode::create(square());
    clip->setPosition(50, 60);
    clip->addChild(LayerColor::create({255, 0, 0, 255}, 20, 20));
    scene->addChild(clip);
    frames(1);
    EXPECT_TRUE(kinds() == std::vector<Kind>{Kind::Triangles});
    // The content is cut to the square, in the clipping node's frame.
    for (const Vertex& v : Director::instance().lastFrame().vertices()) {
        // The 10-unit square placed at (50, 60) spans x 50..60 and y 60..70. The content is 20
        // units wide and high, so uncut it could not fit these bounds.
        EXPECT_GE(v.x, 50 - 1e-3f);
        EXPECT_LE(v.x, 60 + 1e-3f);
        EXPECT_GE(v.y, 60 - 1e-3f);
        EXPECT_LE(v.y, 70 + 1e-3f);
    }
}
