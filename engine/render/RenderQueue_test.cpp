// The render queue: what it drops as invisible, how it batches across nodes
// without changing what drawing in order shows, and pictures drawn from
// their atlas page.

#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FrameCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Builds a rectangle with its lower left corner at (x, y), as y grows upward. The corners come in
// the order bottom-left, bottom-right, top-left, top-right, and v runs from 1 at the bottom to 0
// at the top. Tests that index vertices rely on this order: vertex 0 is bottom-left and vertex 3
// top-right.
Quad quadAt(float x, float y, float w, float h, uint8_t alpha = 255) {
    auto v = [&](float px, float py, float u, float tv) {
        return Vertex{px, py, u, tv, 255, 255, 255, alpha};
    };
    return {v(x, y, 0, 1), v(x + w, y, 1, 1), v(x, y + h, 0, 0), v(x + w, y + h, 1, 0)};
}

class RenderQueueTest : public ::testing::Test {
  protected:
    // The two textures bypass the cache, so TearDown has to release them itself. They have no
    // pixels; the tests only need two distinct pointers to tell batches apart.
    void SetUp() override {
        a = Texture::makeSolid("a", 8, 8);
        b = Texture::makeSolid("b", 8, 8);
        q.setScreen({0, 0, 640, 1136});
    }
    void TearDown() override {
        a->release();
        b->release();
    }
    // Which textures the draw calls use, in order.
    std::vector<const Texture*> calls() const {
        std::vector<const Texture*> out;
        // Clip markers and batches left without indices are skipped, so the result lists what is
        // drawn and not the length of the command list.
        for (const RenderCommand& c : q.commands())
            if (c.kind == RenderCommand::Kind::Triangles && c.count > 0) out.push_back(c.texture);
        return out;
    }
    RenderQueue q;
    Texture* a = nullptr;
    Texture* b = nullptr;
};
}  // namespace

TEST_F(RenderQueueTest, QuadsThatCannotShowAreDropped) {
    struct Case {
        const char* what;
        Quad quad;
        bool drawn;
    };
    // The edge cases follow from the 640 by 1136 screen: a quad 50 wide at x = -40 still reaches x
    // = 10, at -60 it ends at -10, and at y = -51 its top is at -1. Alpha 0 hides a quad, but
    // alpha 1 is enough to keep it.
    const Case cases[] = {
        {"on screen", quadAt(100, 100, 50, 50), true},
        {"partly off the left edge", quadAt(-40, 100, 50, 50), true},
        {"parked far above", quadAt(100, 2300, 50, 50), false},
        {"left of the screen", quadAt(-60, 100, 50, 50), false},
        {"right of the screen", quadAt(641, 100, 50, 50), false},
        {"below the screen", quadAt(100, -51, 50, 50), false},
        {"fully transparent", quadAt(100, 100, 50, 50, 0), false},
        {"nearly transparent", quadAt(100, 100, 50, 50, 1), true},
    };
    for (const Case& c : cases) {
        q.clear();
        q.addQuad(a, BlendMode::Normal, c.quad);
        EXPECT_EQ(q.drawCalls(), c.drawn ? 1 : 0) << c.what;
        EXPECT_EQ(q.quads(), c.drawn ? 1 : 0) << c.what;
        // A dropped quad must be counted as skipped, not vanish without trace.
        EXPECT_EQ(q.skippedQuads(), c.drawn ? 0 : 1) << c.what;
    }
}

// A shape quad only marks where the content may show, so its alpha of 0 must not get it dropped;
// the same quad as content is dropped.
TEST_F(RenderQueueTest, TransparentStencilShapesStillCount) {
    q.beginClip(1.0f, false);
    q.addQuad(nullptr, BlendMode::Normal, quadAt(100, 100, 50, 50, 0));
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(100, 100, 50, 50, 0));  // content: dropped
    q.addQuad(a, BlendMode::Normal, quadAt(110, 110, 20, 20, 255));
    q.endClip();
    // The two are the shape and the opaque content quad.
    EXPECT_EQ(q.quads(), 2);
    // Command 0 opens the clip, so command 1 is the shape. Its 6 indices are the two triangles of
    // one quad.
    EXPECT_EQ(q.commands()[1].texture, nullptr);
    EXPECT_EQ(q.commands()[1].count, 6u);
}

TEST_F(RenderQueueTest, BatchesAcrossNodesOnlyWhereNothingBetweenOverlaps) {
    struct Case {
        const char* what;
        float thirdX;  // the second picture-a quad; picture b sits at 200..260
        BlendMode thirdBlend;
        std::vector<const Texture*> want;
    };
    // Picture b covers x from 200 to 260. A third quad starting at 260 only shares an edge, which
    // is no overlap, while one at 230 covers 230 to 290 and would slip under b if it joined the
    // first batch. The last case stands clear of b, so the blend mode alone keeps it apart.
    const std::vector<Case> cases = {
        {"clear of b: joins the first batch", 400, BlendMode::Normal, {a, b}},
        {"touching b's edge: still joins", 260, BlendMode::Normal, {a, b}},
        {"over b: must draw after it", 230, BlendMode::Normal, {a, b, a}},
        {"another blend mode", 400, BlendMode::Additive, {a, b, a}},
    };
    for (const Case& c : cases) {
        q.clear();
        q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 60, 60));
        q.addQuad(b, BlendMode::Normal, quadAt(200, 0, 60, 60));
        q.addQuad(a, c.thirdBlend, quadAt(c.thirdX, 0, 60, 60));
        EXPECT_EQ(calls(), c.want) << c.what;
        EXPECT_EQ(q.drawCalls(), static_cast<int>(c.want.size())) << c.what;
    }
    // Joined quads keep their order within the batch.
    q.clear();
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 60, 60));
    q.addQuad(b, BlendMode::Normal, quadAt(200, 0, 60, 60));
    q.addQuad(a, BlendMode::Normal, quadAt(400, 0, 60, 60));
    q.addQuad(a, BlendMode::Normal, quadAt(420, 0, 60, 60));
    const RenderCommand& first = q.commands()[0];
    // Three quads of 6 indices each. The second quad's indices start at offset 6 and the third's
    // at 12, and the first index of each leads to a left corner, whose x tells which quad it is.
    ASSERT_EQ(first.count, 18u);
    EXPECT_EQ(q.vertices()[q.indices()[first.first + 6]].x, 400);
    EXPECT_EQ(q.vertices()[q.indices()[first.first + 12]].x, 420);
    // A b quad over the a quads that joined the first batch joins b's batch,
    // which draws after them.
    q.addQuad(b, BlendMode::Normal, quadAt(410, 0, 60, 60));
    // The new quad covers 410 to 470, on top of the a quads at 400 and 420. Those now sit in batch
    // 0 and b's batch is number 1, so joining b still draws it over them.
    EXPECT_EQ(calls(), (std::vector<const Texture*>{a, b}));
}

// All the a quads here share texture and blend mode and none overlap, so only the clip can keep
// them apart. Moving the last quad into the content batch would clip it, and moving it further
// back would carry it across stencil changes.
TEST_F(RenderQueueTest, ClippingEndsTheSearchForABatch) {
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 60, 60));
    q.beginClip(1.0f, false);
    q.addQuad(nullptr, BlendMode::Normal, quadAt(300, 300, 60, 60));
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(300, 300, 60, 60));
    q.endClip();
    q.addQuad(a, BlendMode::Normal, quadAt(500, 500, 60, 60));
    EXPECT_EQ(calls(), (std::vector<const Texture*>{a, nullptr, a, a}));
}

TEST_F(RenderQueueTest, AClipThatCannotShowAnythingIsTakenOutWhole) {
    // Content beside its shape, and content with nothing drawn.
    const Quad contents[] = {quadAt(400, 400, 50, 50), quadAt(100, 100, 50, 50, 0)};
    for (const Quad& content : contents) {
        q.clear();
        q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 60, 60));
        q.beginClip(0.5f, false);
        q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50));
        q.beginClipContent();
        q.addQuad(a, BlendMode::Normal, content);
        q.endClip();
        q.addQuad(a, BlendMode::Normal, quadAt(500, 500, 60, 60));
        // With the clip gone, the a quads before and after it become neighbours and share one
        // command. The 8 vertices are those two quads at 4 each, so the shape's vertices must be
        // taken back too, along with its count in quads().
        EXPECT_EQ(q.commands().size(), 1u);
        EXPECT_EQ(q.drawCalls(), 1);
        EXPECT_EQ(q.quads(), 2);
        EXPECT_EQ(q.vertices().size(), 8u);
        EXPECT_EQ(q.clipDepth(), 0);
    }
    // Inverted, the same content shows everywhere but in the shape: kept.
    q.clear();
    // This is the first content case again with only the inversion changed, so dropping it would
    // lose a visible quad.
    q.beginClip(0.5f, true);
    q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50));
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(400, 400, 50, 50));
    q.endClip();
    EXPECT_EQ(calls(), (std::vector<const Texture*>{b, a}));
}

// Clips can share a stencil when all their shapes are drawn first and all their content after.
// That shows the same picture only if no content lies over another clip's shape and the alpha test
// is the same for all of them.
TEST_F(RenderQueueTest, ClipsOneAfterAnotherShareAStencilWhenNoContentReachesTheOthersShape) {
    struct Case {
        const char* what;
        float secondX;     // where the second clip's shape and content stand
        float reach;       // how far its content reaches left of its shape
        float threshold2;  // the second clip's alpha threshold
        bool shared;
    } cases[] = {
        {"apart", 300, 0, 0.5f, true},
        {"content over the first shape", 300, 250, 0.5f, false},
        {"another threshold", 300, 0, 0.2f, false},
    };
    for (const Case& c : cases) {
        q.clear();
        for (int i = 0; i < 3; ++i) {
            // The shapes stand at x = 100, 300 and 500, each 50 wide.
            const float x = i == 0 ? 100 : c.secondX + (i - 1) * 200;
            q.beginClip(i == 0 ? 0.5f : c.threshold2, false);
            q.addQuad(b, BlendMode::Normal, quadAt(x, 100, 50, 50));
            q.beginClipContent();
            // Only the middle clip's content is stretched to the left. With a reach of 250 it
            // starts at 50 and is 310 wide, so it covers the first shape at 100 to 150.
            q.addQuad(a, BlendMode::Normal,
                      quadAt(x - (i == 1 ? c.reach : 0), 100, 60 + (i == 1 ? c.reach : 0), 60));
            q.endClip();
        }
        const auto& cmds = q.commands();
        if (c.shared) {
            // One shape batch, one content batch, and the undo of all three shapes.
            EXPECT_EQ(calls(), (std::vector<const Texture*>{b, a})) << c.what;
            // The five commands are the clip's start, the shapes, the switch to content, the
            // content and the clip's end.
            ASSERT_EQ(cmds.size(), 5u) << c.what;
            EXPECT_EQ(cmds[1].count, 18u) << c.what;
            EXPECT_EQ(cmds[2].kind, RenderCommand::Kind::ClipContent) << c.what;
            EXPECT_EQ(cmds[4].kind, RenderCommand::Kind::ClipEnd) << c.what;
            // The shape range is half-open: from command 1 up to but not including command 2,
            // which is the switch to content.
            EXPECT_EQ(cmds[4].shapeFirst, 1u) << c.what;
            EXPECT_EQ(cmds[4].shapeEnd, 2u) << c.what;
        } else {
            // Only a lower bound, since the second and third clips have equal thresholds and may
            // still share with each other.
            EXPECT_GT(q.drawCalls(), 2) << c.what;
            for (const RenderCommand& k : cmds) {
                if (k.kind == RenderCommand::Kind::ClipEnd) {
                    // Merging moves commands about, so each remaining end must still point at the
                    // switch that closes its own shapes.
                    EXPECT_EQ(cmds[k.shapeEnd].kind, RenderCommand::Kind::ClipContent) << c.what;
                }
            }
        }
        // Three shapes and three content quads, whether or not they share batches.
        EXPECT_EQ(q.quads(), 6) << c.what;
    }
}

TEST_F(RenderQueueTest, OverdrawCountsTheAreaOnScreen) {
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 640, 1136));
    // It spans x from -320 to 320, so it adds half a screen to the full one below it. Overlap
    // counts twice, giving 1 + 0.5 = 1.5.
    q.addQuad(b, BlendMode::Normal, quadAt(-320, 0, 640, 1136));  // half on screen
    EXPECT_NEAR(q.screensCovered(), 1.5f, 1e-4);
}

// A picture listed in the atlas map is drawn from its rectangle of the page,
// with its own name and size kept.
TEST(RenderQueueAtlasTest, PackedPicturesDrawFromTheirPage) {
    const fs::path root = fs::temp_directory_path() / ("tovrika-atlas-" + std::to_string(getpid()));
    fs::create_directories(root / "atlas");
    fs::create_directories(root / "gfx");
    const std::string oldRoot = FileUtils::assetRoot();
    FileUtils::setAssetRoot(root.string());
    ASSERT_TRUE(gl::writePng((root / "gfx/Pic.png").string(), 20, 10,
                             std::vector<unsigned char>(20 * 10 * 4, 255)));
    ASSERT_TRUE(gl::writePng((root / "gfx/Alone.png").string(), 4, 4,
                             std::vector<unsigned char>(4 * 4 * 4, 255)));
    ASSERT_TRUE(gl::writePng((root / "atlas/P-1.png").string(), 100, 50,
                             std::vector<unsigned char>(100 * 50 * 4, 255)));
    // The columns are picture, page, left, top, width and height. The last two must equal the real
    // 20 by 10 size of the picture, or it would be drawn as its own texture.
    std::ofstream(root / "atlas/atlas.tsv") << "gfx/Pic.png\tatlas/P-1.png\t30\t20\t20\t10\n";

    Texture* pic = TextureCache::get("gfx/Pic.png");
    Texture* alone = TextureCache::get("gfx/Alone.png");
    ASSERT_NE(pic->page(), nullptr);
    EXPECT_EQ(pic->page()->name(), "atlas/P-1.png");
    EXPECT_EQ(pic->width(), 20);
    EXPECT_EQ(alone->page(), nullptr);

    RenderQueue q;
    q.addQuad(pic, BlendMode::Normal, quadAt(0, 0, 20, 10));
    q.addQuad(alone, BlendMode::Normal, quadAt(0, 0, 4, 4));
    ASSERT_EQ(q.commands().size(), 2u);
    EXPECT_EQ(q.commands()[0].texture, pic->page());
    EXPECT_EQ(q.commands()[1].texture, alone);
    const auto& v = q.vertices();
    // On the 100 by 50 page the picture starts at (30, 20) from the top left. Its left edge is
    // 30/100 = 0.3 and its bottom (20 + 10)/50 = 0.6; its right edge is 50/100 = 0.5 and its top
    // 20/50 = 0.4.
    EXPECT_FLOAT_EQ(v[0].u, 0.3f);  // bottom-left: the picture's left, bottom edges
    EXPECT_FLOAT_EQ(v[0].v, 0.6f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);  // top-right
    EXPECT_FLOAT_EQ(v[3].v, 0.4f);
    EXPECT_FLOAT_EQ(v[4].u, 0.0f);  // the lone picture keeps its own coordinates
    // Drops the textures and the atlas map read under the temporary root, so later tests do not
    // find them. pic and alone must not be used after this.
    TextureCache::removeAll();
    FileUtils::setAssetRoot(oldRoot);
    fs::remove_all(root);
}
