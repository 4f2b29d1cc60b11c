// The render queue: what it drops as invisible, how it batches across nodes
// without changing what drawing in order shows, and pictures drawn from
// their atlas page.

#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/gl/FrameCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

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

// A shape no single convex outline describes (an L of two quads within the
// box x..x+50, y..y+50), so its clip uses the stencil.
void addLShape(RenderQueue& q, const Texture* t, float x, float y, uint8_t alpha = 255) {
    q.addQuad(t, BlendMode::Normal, quadAt(x, y, 50, 25, alpha));
    q.addQuad(t, BlendMode::Normal, quadAt(x, y + 25, 25, 25, alpha));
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

TEST_F(RenderQueueTest, TransparentStencilShapesStillCount) {
    q.beginClip(1.0f, false);
    addLShape(q, nullptr, 100, 100, 0);
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(100, 100, 50, 50, 0));  // content: dropped
    q.addQuad(a, BlendMode::Normal, quadAt(110, 110, 20, 20, 255));
    q.endClip();
    EXPECT_EQ(q.quads(), 3);
    EXPECT_EQ(q.commands()[1].texture, nullptr);
    EXPECT_EQ(q.commands()[1].count, 12u);
}

TEST_F(RenderQueueTest, BatchesAcrossNodesOnlyWhereNothingBetweenOverlaps) {
    struct Case {
        const char* what;
        float thirdX;  // the second picture-a quad; picture b sits at 200..260
        BlendMode thirdBlend;
        std::vector<const Texture*> want;
    };
    const std::vector<Case> cases = {
        {"clear of b: joins the first batch", 400, BlendMode::Normal, {a, b}},
        {"touching b's edge: still joins", 260, BlendMode::Normal, {a, b}},
        {"over b: must draw after it", 230, BlendMode::Normal, {a, b, a}},
        {"another blend mode: blending is per vertex", 400, BlendMode::Additive, {a, b}},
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
    ASSERT_EQ(first.count, 18u);
    EXPECT_EQ(q.vertices()[q.indices()[first.first + 6]].x, 400);
    EXPECT_EQ(q.vertices()[q.indices()[first.first + 12]].x, 420);
    // A b quad over the a quads that joined the first batch joins b's batch,
    // which draws after them.
    q.addQuad(b, BlendMode::Normal, quadAt(410, 0, 60, 60));
    EXPECT_EQ(calls(), (std::vector<const Texture*>{a, b}));
}

// A glyph atlas has an opaque white column: a coloured card drawn right
// after its text comes from that column, in the text's batch, so the text
// over the card joins it too. After a texture without one it is a batch of
// its own, as before.
TEST_F(RenderQueueTest, UntexturedQuadsAfterABatchWithAWhiteColumnJoinIt) {
    a->setWhiteColumn(3);  // 8 pixels wide: u = 3 / 8
    auto solid = [](float x, float y, float w, float h) {
        Quad card = quadAt(x, y, w, h);
        for (Vertex* v : {&card.bl, &card.br, &card.tl, &card.tr}) v->g = v->b = 0;
        return card;
    };
    q.addQuad(b, BlendMode::Normal, quadAt(0, 0, 60, 60));
    q.addQuad(nullptr, BlendMode::Normal, solid(0, 0, 300, 300));
    q.addQuad(a, BlendMode::Normal, quadAt(10, 10, 40, 40));
    q.addQuad(nullptr, BlendMode::Normal, solid(100, 0, 100, 100));
    q.addQuad(a, BlendMode::Normal, quadAt(120, 10, 40, 40));
    const Vertex strip[3] = {{200, 0, 0.2f, 0.7f, 255, 0, 0, 255},
                             {260, 0, 0.9f, 0.1f, 255, 0, 0, 255},
                             {200, 60, 0.4f, 0.3f, 255, 0, 0, 255}};
    const uint16_t idx[3] = {0, 1, 2};
    q.addTriangles(nullptr, BlendMode::Normal, strip, 3, idx, 3);
    EXPECT_EQ(calls(), (std::vector<const Texture*>{b, nullptr, a}));
    const RenderCommand& text = q.commands()[2];
    ASSERT_EQ(text.count, 3u * 6 + 3);
    // The second card and the triangle sample the white column, whatever
    // their own coordinates; the text keeps its own.
    for (uint32_t k : {6u, 7u, 8u, 9u, 10u, 11u, 18u, 19u, 20u}) {
        const Vertex& v = q.vertices()[q.indices()[text.first + k]];
        EXPECT_FLOAT_EQ(v.u, 3.0f / 8) << k;
        EXPECT_FLOAT_EQ(v.v, 0.5f) << k;
        EXPECT_EQ(v.g, 0) << k;
    }
    EXPECT_EQ(q.vertices()[q.indices()[text.first + 12]].u, 0);

    // Off, to compare: the cards are a batch of their own.
    RenderQueue::setWhiteJoining(false);
    q.clear();
    q.addQuad(a, BlendMode::Normal, quadAt(10, 10, 40, 40));
    q.addQuad(nullptr, BlendMode::Normal, solid(100, 0, 100, 100));
    RenderQueue::setWhiteJoining(true);
    EXPECT_EQ(calls(), (std::vector<const Texture*>{a, nullptr}));
}

TEST_F(RenderQueueTest, ClippingEndsTheSearchForABatch) {
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 60, 60));
    q.beginClip(1.0f, false);
    addLShape(q, nullptr, 300, 300);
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
        addLShape(q, b, 100, 100);
        q.beginClipContent();
        q.addQuad(a, BlendMode::Normal, content);
        q.endClip();
        q.addQuad(a, BlendMode::Normal, quadAt(500, 500, 60, 60));
        EXPECT_EQ(q.commands().size(), 1u);
        EXPECT_EQ(q.drawCalls(), 1);
        EXPECT_EQ(q.quads(), 2);
        EXPECT_EQ(q.vertices().size(), 8u);
        EXPECT_EQ(q.clipDepth(), 0);
    }
    // Inverted, the same content shows everywhere but in the shape: kept.
    q.clear();
    q.beginClip(0.5f, true);
    addLShape(q, b, 100, 100);
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(400, 400, 50, 50));
    q.endClip();
    EXPECT_EQ(calls(), (std::vector<const Texture*>{b, a}));
}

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
            const float x = i == 0 ? 100 : c.secondX + (i - 1) * 200;
            q.beginClip(i == 0 ? 0.5f : c.threshold2, false);
            addLShape(q, b, x, 100);
            q.beginClipContent();
            q.addQuad(a, BlendMode::Normal,
                      quadAt(x - (i == 1 ? c.reach : 0), 100, 60 + (i == 1 ? c.reach : 0), 60));
            q.endClip();
        }
        const auto& cmds = q.commands();
        if (c.shared) {
            // One shape batch, one content batch, and the undo of all three shapes.
            EXPECT_EQ(calls(), (std::vector<const Texture*>{b, a})) << c.what;
            ASSERT_EQ(cmds.size(), 5u) << c.what;
            EXPECT_EQ(cmds[1].count, 36u) << c.what;
            EXPECT_EQ(cmds[2].kind, RenderCommand::Kind::ClipContent) << c.what;
            EXPECT_EQ(cmds[4].kind, RenderCommand::Kind::ClipEnd) << c.what;
            EXPECT_EQ(cmds[4].shapeFirst, 1u) << c.what;
            EXPECT_EQ(cmds[4].shapeEnd, 2u) << c.what;
        } else {
            EXPECT_GT(q.drawCalls(), 2) << c.what;
            for (const RenderCommand& k : cmds) {
                if (k.kind == RenderCommand::Kind::ClipEnd) {
                    EXPECT_EQ(cmds[k.shapeEnd].kind, RenderCommand::Kind::ClipContent) << c.what;
                }
            }
        }
        EXPECT_EQ(q.quads(), 9) << c.what;
    }
}

TEST_F(RenderQueueTest, OverdrawCountsTheAreaOnScreen) {
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 640, 1136));
    // It spans x from -320 to 320, so it adds half a screen to the full one below it. Overlap
    // counts twice, giving 1 + 0.5 = 1.5.
    q.addQuad(b, BlendMode::Normal, quadAt(-320, 0, 640, 1136));  // half on screen
    EXPECT_NEAR(q.screensCovered(), 1.5f, 1e-4);
}

namespace {
// A scratch asset root with an atlas folder, made the current one.
class RenderQueueAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tovrika-atlas-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "atlas");
        fs::create_directories(root / "gfx");
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(root.string());
    }
    void TearDown() override {
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        fs::remove_all(root);
    }
    // An opaque white picture of w × h under the root.
    void writeWhite(const std::string& name, int w, int h) {
        ASSERT_TRUE(gl::writePng((root / name).string(), w, h,
                                 std::vector<unsigned char>(static_cast<size_t>(w) * h * 4, 255)));
    }
    fs::path root;
    std::string oldRoot;
};
}  // namespace

// A picture listed in the atlas map is drawn from its rectangle of the page,
// with its own name and size kept.
TEST_F(RenderQueueAtlasTest, PackedPicturesDrawFromTheirPage) {
    writeWhite("gfx/Pic.png", 20, 10);
    writeWhite("gfx/Alone.png", 4, 4);
    writeWhite("atlas/P-1.png", 100, 50);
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
    EXPECT_FLOAT_EQ(v[0].u, 0.3f);  // bottom-left: the picture's left, bottom edges
    EXPECT_FLOAT_EQ(v[0].v, 0.6f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);  // top-right
    EXPECT_FLOAT_EQ(v[3].v, 0.4f);
    EXPECT_FLOAT_EQ(v[4].u, 0.0f);  // the lone picture keeps its own coordinates
}

// A black quad over the whole screen (a pop-up's dimmer) is not drawn: what
// is queued under it gets darker by its alpha, what comes after does not.
// Anything else (another colour, part of the screen, turned, additive,
// uneven alpha, in a clip, over added light) is drawn as it is.
TEST_F(RenderQueueTest, BlackOverTheWholeScreenDarkensWhatIsUnderInsteadOfBeingDrawn) {
    auto coloured = [](Quad quad, Color4B c) {
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
            v->r = c.r, v->g = c.g, v->b = c.b, v->a = c.a;
        return quad;
    };
    const Quad screen = quadAt(-10, -10, 660, 1160);
    Quad uneven = coloured(screen, {0, 0, 0, 153});
    uneven.tr.a = 100;
    Quad turned = coloured(screen, {0, 0, 0, 153});
    turned.bl.x -= 30;  // a rhombus whose box still holds the screen
    turned.tr.x += 30;
    struct Case {
        const char* what;
        Quad quad;
        BlendMode blend;
        bool inClip;
        bool darkens;
        BlendMode under = BlendMode::Normal;
    } cases[] = {
        {"black over the screen", coloured(screen, {0, 0, 0, 153}), BlendMode::Normal, false, true},
        {"grey", coloured(screen, {51, 51, 51, 153}), BlendMode::Normal, false, false},
        {"part of the screen", coloured(quadAt(0, 0, 640, 1000), {0, 0, 0, 153}), BlendMode::Normal,
         false, false},
        {"additive", coloured(screen, {0, 0, 0, 153}), BlendMode::Additive, false, false},
        {"uneven alpha", uneven, BlendMode::Normal, false, false},
        {"turned", turned, BlendMode::Normal, false, false},
        {"in a clip", coloured(screen, {0, 0, 0, 153}), BlendMode::Normal, true, false},
        {"over added light", coloured(screen, {0, 0, 0, 153}), BlendMode::Normal, false, false,
         BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q.clear();
        q.addQuad(a, c.under, coloured(quadAt(0, 0, 100, 100), {200, 100, 50, 255}));
        if (c.inClip) {
            q.beginClip(1, false);
            addLShape(q, b, 300, 300);
            q.beginClipContent();
        }
        q.addQuad(nullptr, c.blend, c.quad);
        if (c.inClip) q.endClip();
        q.addQuad(b, BlendMode::Normal, quadAt(10, 10, 20, 20));
        const std::vector<Vertex>& v = q.vertices();
        const Vertex& under = v[0];
        const Vertex& after = v.back();
        if (c.darkens) {
            // 255 - 153 = 102 of every 255 are left
            EXPECT_EQ(under.r, 80);
            EXPECT_EQ(under.g, 40);
            EXPECT_EQ(under.b, 20);
            EXPECT_EQ(under.a, 255);
            EXPECT_EQ(v.size(), 8u);  // nothing queued for the dimmer
            EXPECT_EQ(calls(), (std::vector<const Texture*>{a, b}));
        } else {
            EXPECT_EQ(under.r, 200);
            EXPECT_EQ(under.b, 50);
            EXPECT_GT(v.size(), 8u);
        }
        EXPECT_EQ(after.r, 255);  // drawn over the dimmer: as bright as ever
        EXPECT_EQ(q.quads(), c.inClip ? 5 : 3);
    }
    // Off, the dimmer is drawn like any quad.
    RenderQueue::setShading(false);
    q.clear();
    q.addQuad(a, BlendMode::Normal, coloured(quadAt(0, 0, 100, 100), {200, 100, 50, 255}));
    q.addQuad(nullptr, BlendMode::Normal, coloured(screen, {0, 0, 0, 153}));
    RenderQueue::setShading(true);
    EXPECT_EQ(q.vertices()[0].r, 200);
    EXPECT_EQ(calls(), (std::vector<const Texture*>{a, nullptr}));
}

// A packed picture whose pixels are all one colour (the map gives it) is
// drawn from one texel in its middle; a black one over the screen darkens
// what is under it. A colour the map garbles is logged and ignored.
TEST_F(RenderQueueAtlasTest, APictureOfOneColourReadsOneTexel) {
    writeWhite("atlas/P-1.png", 100, 50);
    std::ofstream(root / "atlas/atlas.tsv")
        << "gfx/Dim.png\tatlas/P-1.png\t2\t2\t20\t10\t00000099\n"
           "gfx/Tint.png\tatlas/P-1.png\t30\t20\t20\t10\tff800040\n"
           "gfx/Odd.png\tatlas/P-1.png\t60\t20\t20\t10\tblack\n";
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    Texture* dim = TextureCache::get("gfx/Dim.png");
    Texture* tint = TextureCache::get("gfx/Tint.png");
    Texture* odd = TextureCache::get("gfx/Odd.png");
    setLogSink(std::move(old));
    ASSERT_TRUE(dim->isFlat());
    EXPECT_EQ(dim->flatColour().a, 0x99);
    ASSERT_TRUE(tint->isFlat());
    EXPECT_EQ(tint->flatColour().r, 0xff);
    EXPECT_EQ(tint->flatColour().g, 0x80);
    EXPECT_EQ(tint->flatColour().a, 0x40);
    EXPECT_FALSE(odd->isFlat());
    ASSERT_NE(odd->page(), nullptr);  // still drawn from its page
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];

    RenderQueue q;
    q.setScreen({0, 0, 640, 1136});
    q.addQuad(tint, BlendMode::Normal, quadAt(0, 0, 20, 10));
    q.addQuad(odd, BlendMode::Normal, quadAt(0, 0, 20, 10));
    q.addQuad(dim, BlendMode::Normal, quadAt(0, 0, 640, 1136));
    const auto& v = q.vertices();
    ASSERT_EQ(v.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].u, 0.4f);  // the middle of its rectangle on the page
        EXPECT_FLOAT_EQ(v[i].v, 0.5f);
        EXPECT_EQ(v[i].r, 102);  // and darkened by the black picture after it
    }
    EXPECT_FLOAT_EQ(v[4].u, 0.6f);  // the other keeps its corners
    EXPECT_FLOAT_EQ(v[7].u, 0.8f);
}

// A picture the map gives parts is filled only there: a sprite's quad (turned,
// flipped or showing part of the picture) becomes one quad a part, each with
// its own piece of the picture, and still counts as one quad. Quads that are
// no sprite's, and a clip's shape, go whole; parts the map garbles are
// logged and ignored.
TEST_F(RenderQueueAtlasTest, APictureWithPartsIsFilledOnlyWhereItShows) {
    writeWhite("atlas/P-1.png", 200, 200);
    // An L: the top fifth, and the right 40 % below it.
    std::ofstream(root / "atlas/atlas.tsv")
        << "gfx/L.png\tatlas/P-1.png\t0\t0\t100\t100\t-\t0,0,100,20;60,20,40,80\n"
           "gfx/Odd.png\tatlas/P-1.png\t100\t0\t100\t100\t-\t0,0,100,20;60,90,40,80\n";
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    Texture* l = TextureCache::get("gfx/L.png");
    Texture* odd = TextureCache::get("gfx/Odd.png");
    setLogSink(std::move(old));
    ASSERT_EQ(l->parts().size(), 2u);
    EXPECT_TRUE(odd->parts().empty());  // its second part reaches out of the picture
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 2"), std::string::npos) << lines[0];

    auto turned = [](Quad q, float degrees) {
        const float c = std::cos(degrees * 3.14159265f / 180),
                    s = std::sin(degrees * 3.14159265f / 180);
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            const float x = v->x, y = v->y;
            v->x = 300 + (x - 300) * c - (y - 300) * s;
            v->y = 300 + (x - 300) * s + (y - 300) * c;
        }
        return q;
    };
    Quad flipped = quadAt(250, 250, 100, 100);
    std::swap(flipped.bl.u, flipped.br.u);
    std::swap(flipped.tl.u, flipped.tr.u);
    Quad leftHalf = quadAt(250, 250, 50, 100);  // u 0 .. 0.5: only the top part shows
    leftHalf.br.u = leftHalf.tr.u = 0.5f;
    Quad skewed = quadAt(250, 250, 100, 100);
    skewed.tr.x += 20;  // no parallelogram
    Quad shaded = quadAt(250, 250, 100, 100);
    shaded.tl.a = shaded.tr.a = 100;
    struct Case {
        const char* what;
        Quad quad;
        bool inShape;
        size_t vertices;
        float area;  // of the screen
    } cases[] = {
        {"upright", quadAt(250, 250, 100, 100), false, 8, 0.52f},
        {"turned", turned(quadAt(250, 250, 100, 100), 30), false, 8, 0.52f},
        {"flipped", flipped, false, 8, 0.52f},
        {"half of the picture", leftHalf, false, 4, 0.10f},
        {"skewed", skewed, false, 4, 1.1f},
        {"uneven alpha", shaded, false, 4, 1.0f},
        {"a clip's shape", quadAt(250, 250, 100, 100), true, 4, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderQueue q;
        q.setScreen({0, 0, 640, 1136});
        if (c.inShape) q.beginClip(0.5f, false);
        q.addQuad(l, BlendMode::Normal, c.quad);
        EXPECT_EQ(q.quads(), 1);
        EXPECT_EQ(q.vertices().size(), c.vertices);
        EXPECT_NEAR(q.screensCovered() * 640 * 1136 / 1e4f, c.area, 0.01f);
    }
    // Upright: the top part is the top fifth of the quad, drawn from the top
    // fifth of the picture; the other its lower right.
    RenderQueue q;
    q.setScreen({0, 0, 640, 1136});
    q.addQuad(l, BlendMode::Normal, quadAt(250, 250, 100, 100));
    const auto& v = q.vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].x, 250);  // bottom-left of the top part
    EXPECT_FLOAT_EQ(v[0].y, 330);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.1f);  // page coordinates: the picture is the page's top-left quarter
    EXPECT_FLOAT_EQ(v[4].x, 310);   // bottom-left of the other part
    EXPECT_FLOAT_EQ(v[4].y, 250);
    EXPECT_FLOAT_EQ(v[4].u, 0.3f);
    EXPECT_FLOAT_EQ(v[4].v, 0.5f);
    // Off, it is filled whole.
    RenderQueue::setPartFilling(false);
    RenderQueue whole;
    whole.addQuad(l, BlendMode::Normal, quadAt(250, 250, 100, 100));
    RenderQueue::setPartFilling(true);
    EXPECT_EQ(whole.vertices().size(), 4u);
}

// Clips whose shape is one picture or one convex polygon need no stencil:
// their content is cut to the shape here, and batches like any other.
namespace {
// A convex or concave polygon drawn as a fan, the way a DrawNode fills one.
void addFan(RenderQueue& q, const Texture* t, const std::vector<Vec2>& points,
            uint8_t alpha = 255) {
    std::vector<Vertex> v;
    for (Vec2 p : points) v.push_back(Vertex{p.x, p.y, 0, 0, 255, 255, 255, alpha});
    std::vector<uint16_t> idx;
    for (size_t k = 1; k + 1 < points.size(); ++k)
        idx.insert(idx.end(), {0, static_cast<uint16_t>(k), static_cast<uint16_t>(k + 1)});
    q.addTriangles(t, BlendMode::Normal, v.data(), v.size(), idx.data(), idx.size());
}

bool usesStencil(const RenderQueue& q) {
    for (const RenderCommand& c : q.commands())
        if (c.kind != RenderCommand::Kind::Triangles) return true;
    return false;
}

Rect boundsOfAll(const std::vector<Vertex>& v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

TEST_F(RenderQueueTest, APictureShapedClipCutsItsContentToThePictureAndMasksItByItsAlpha) {
    q.beginClip(0.5f, false);
    q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50, 128));  // half opaque
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(125, 75, 50, 50));  // over its bottom-right quarter
    q.endClip();
    EXPECT_FALSE(usesStencil(q));
    ASSERT_EQ(q.commands().size(), 1u);
    const RenderCommand& c = q.commands()[0];
    EXPECT_EQ(c.texture, a);
    EXPECT_EQ(c.mask, b);
    // The shape's alpha scales the picture's: 0.5 of 128/255 is 0.5 × 255 / 128 of the picture.
    EXPECT_NEAR(c.maskThreshold, 0.5f * 255 / 128, 1e-5);
    EXPECT_EQ(q.quads(), 1);
    EXPECT_EQ(q.clipDepth(), 0);
    const Rect box = boundsOfAll(q.vertices());
    EXPECT_FLOAT_EQ(box.minX(), 125);
    EXPECT_FLOAT_EQ(box.maxX(), 150);
    EXPECT_FLOAT_EQ(box.minY(), 100);
    EXPECT_FLOAT_EQ(box.maxY(), 125);
    EXPECT_NEAR(q.screensCovered(), 25.0f * 25 / (640 * 1136), 1e-7);
    for (const Vertex& v : q.vertices()) {
        // Picture coordinates of the content and mask coordinates of the
        // shape, both where the point lies (v runs top 0 to bottom 1).
        EXPECT_NEAR(v.u, (v.x - 125) / 50, 1e-5);
        EXPECT_NEAR(v.v, (125 - v.y) / 50, 1e-5);
        EXPECT_NEAR(v.mu, (v.x - 100) / 50, 1e-5);
        EXPECT_NEAR(v.mv, (150 - v.y) / 50, 1e-5);
    }
}

TEST_F(RenderQueueTest, OverlappingPictureClipsOneAfterAnotherAreOneDrawCall) {
    // Sixteen bits, each seen only through its own window, the windows
    // overlapping: one batch, the bits in drawing order.
    for (int i = 0; i < 16; ++i) {
        q.beginClip(0.1f, false);
        q.addQuad(b, BlendMode::Normal, quadAt(100 + i * 20, 100, 50, 200));
        q.beginClipContent();
        q.addQuad(a, BlendMode::Normal, quadAt(110 + i * 20, 150 + i * 3, 30, 30));
        q.endClip();
    }
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 640, 50));  // after them, unclipped
    EXPECT_FALSE(usesStencil(q));
    EXPECT_EQ(q.drawCalls(), 1);
    EXPECT_EQ(q.quads(), 17);
    const auto& v = q.vertices();
    EXPECT_FLOAT_EQ(v[0].x, 110);
    EXPECT_FLOAT_EQ(v[4].x, 130);
    EXPECT_EQ(v.back().mu, kNoMask);  // the unclipped quad carries no mask
}

TEST_F(RenderQueueTest, PictureClipsWithDifferentThresholdsAreNeverOneDrawCall) {
    // Two windows of the same picture side by side, each showing its own bit:
    // the shader tests one threshold per draw call, so only windows of the
    // same threshold share one.
    struct Case {
        float left, right;
        int drawCalls;
    };
    for (const Case& k : {Case{0.3f, 0.3f, 1}, Case{0.3f, 0.6f, 2}, Case{0.6f, 0.3f, 2}}) {
        SCOPED_TRACE(testing::Message() << "thresholds " << k.left << " and " << k.right);
        RenderQueue queue;
        queue.setScreen({0, 0, 640, 1136});
        const float thresholds[2] = {k.left, k.right};
        for (int i = 0; i < 2; ++i) {
            queue.beginClip(thresholds[i], false);
            queue.addQuad(b, BlendMode::Normal, quadAt(100 + i * 200.0f, 100, 50, 50));
            queue.beginClipContent();
            queue.addQuad(a, BlendMode::Normal, quadAt(110 + i * 200.0f, 110, 30, 30));
            queue.endClip();
        }
        EXPECT_FALSE(usesStencil(queue));
        EXPECT_EQ(queue.drawCalls(), k.drawCalls);
        // Every vertex of a draw call is masked at that call's threshold:
        // its bit lies in the window of the same threshold (left or right).
        const auto& v = queue.vertices();
        const auto& idx = queue.indices();
        for (const RenderCommand& c : queue.commands()) {
            if (c.kind != RenderCommand::Kind::Triangles) continue;
            EXPECT_EQ(c.mask, b);
            for (uint32_t n = c.first; n < c.first + c.count; ++n) {
                const float windowThreshold = v[idx[n]].x < 300 ? k.left : k.right;
                EXPECT_FLOAT_EQ(c.maskThreshold, windowThreshold);
            }
        }
    }
}

TEST_F(RenderQueueTest, AConvexPolygonClipCutsItsContentWithoutAMask) {
    // A diamond around (200, 200), drawn as a fan in clockwise order.
    q.beginClip(1.0f, false);
    addFan(q, nullptr, {{200, 300}, {300, 200}, {200, 100}, {100, 200}}, 0);
    q.beginClipContent();
    Quad content = quadAt(100, 100, 200, 200);
    content.bl.r = content.tl.r = 0;  // red runs 0 on the left to 255 on the right
    q.addQuad(a, BlendMode::Additive, content);
    q.endClip();
    EXPECT_FALSE(usesStencil(q));
    ASSERT_EQ(q.drawCalls(), 1);
    EXPECT_EQ(q.commands()[0].mask, nullptr);
    EXPECT_NEAR(q.screensCovered(), 20000.0f / (640 * 1136), 1e-6);  // the diamond's area
    for (const Vertex& v : q.vertices()) {
        EXPECT_EQ(v.mu, kNoMask);
        EXPECT_EQ(v.additive, 1);
        EXPECT_LE(std::fabs(v.x - 200) + std::fabs(v.y - 200), 100.01f);
        EXPECT_NEAR(v.u, (v.x - 100) / 200, 1e-5);  // attributes follow the cut
        EXPECT_NEAR(v.r, (v.x - 100) / 200 * 255, 0.6);
    }
}

TEST_F(RenderQueueTest, ClipsNoOutlineDescribesUseTheStencil) {
    struct Case {
        const char* what;
        float threshold;
        bool inverted;
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"inverted", 1.0f, true,
         [&] { q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50)); }},
        {"two quads", 1.0f, false, [&] { addLShape(q, nullptr, 100, 100); }},
        {"a concave polygon", 1.0f, false,
         [&] {
             addFan(q, nullptr, {{100, 100}, {200, 100}, {150, 130}, {200, 200}, {100, 200}});
         }},
        {"a textured polygon whose alpha counts", 0.5f, false,
         [&] {
             addFan(q, b, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
         }},
        {"a polygon too faint for its threshold", 0.5f, false,
         [&] {
             addFan(q, nullptr, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 100);
         }},
        {"a picture fading across", 0.5f, false,
         [&] {
             Quad s = quadAt(100, 100, 50, 50);
             s.tr.a = 100;
             q.addQuad(b, BlendMode::Normal, s);
         }},
        {"a picture inside another picture's clip", 0.5f, false,
         [&] { q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50)); }},
    };
    for (const Case& c : cases) {
        q.clear();
        const bool nested = std::string(c.what).find("inside") != std::string::npos;
        if (nested) {
            q.beginClip(0.5f, false);
            q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 400, 400));
            q.beginClipContent();
        }
        q.beginClip(c.threshold, c.inverted);
        c.shape();
        q.beginClipContent();
        q.addQuad(a, BlendMode::Normal, quadAt(110, 110, 60, 60));
        q.endClip();
        if (nested) q.endClip();
        EXPECT_TRUE(usesStencil(q)) << c.what;
        EXPECT_EQ(q.clipDepth(), 0) << c.what;
    }
    // And every clip, with cutting turned off.
    RenderQueue::setClipCutting(false);
    q.clear();
    q.beginClip(0.5f, false);
    q.addQuad(b, BlendMode::Normal, quadAt(100, 100, 50, 50));
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(110, 110, 60, 60));
    q.endClip();
    RenderQueue::setClipCutting(true);
    EXPECT_TRUE(usesStencil(q));
}

TEST_F(RenderQueueTest, NestedClipsCutToWhatBothShow) {
    // A square outline around a picture-shaped clip, and inside that a stencil clip.
    q.beginClip(1.0f, false);
    addFan(q, nullptr, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    q.beginClipContent();
    q.beginClip(0.5f, false);
    q.addQuad(b, BlendMode::Normal, quadAt(50, 50, 100, 100));
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 200, 200));
    q.beginClip(1.0f, false);
    addLShape(q, nullptr, 60, 60);
    q.beginClipContent();
    q.addQuad(a, BlendMode::Normal, quadAt(0, 0, 200, 200));
    q.endClip();
    q.endClip();
    q.endClip();
    const auto& cmds = q.commands();
    ASSERT_FALSE(cmds.empty());
    // Only the innermost clip is in the stencil, at depth 1.
    EXPECT_EQ(cmds[1].kind, RenderCommand::Kind::ClipBegin);
    EXPECT_EQ(cmds[1].clipDepth, 1);
    EXPECT_EQ(q.clipDepth(), 0);
    // Everything shown inside lies within both outlines, 50..100 both ways
    // (the stencil's own shape is not cut: it only marks).
    std::vector<Vertex> shown;
    for (const RenderCommand& c : cmds)
        if (c.kind == RenderCommand::Kind::Triangles && c.texture == a)
            for (uint32_t k = c.first; k < c.first + c.count; ++k)
                shown.push_back(q.vertices()[q.indices()[k]]);
    ASSERT_FALSE(shown.empty());
    const Rect box = boundsOfAll(shown);
    EXPECT_FLOAT_EQ(box.minX(), 50);
    EXPECT_FLOAT_EQ(box.maxX(), 100);
    EXPECT_FLOAT_EQ(box.minY(), 50);
    EXPECT_FLOAT_EQ(box.maxY(), 100);
    for (const RenderCommand& c : cmds) {
        if (c.kind == RenderCommand::Kind::Triangles && c.texture == a) {
            EXPECT_EQ(c.mask, b);
        }
    }
}

TEST_F(RenderQueueTest, APictureClipThatCannotShowAnythingDrawsNothing) {
    struct Case {
        const char* what;
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"no shape", [] {}},
        {"a shape off the screen",
         [&] { q.addQuad(b, BlendMode::Normal, quadAt(-500, 0, 50, 50)); }},
        {"a fully transparent picture",
         [&] { q.addQuad(b, BlendMode::Normal, quadAt(0, 0, 50, 50, 0)); }},
        {"content beside the shape",
         [&] { q.addQuad(b, BlendMode::Normal, quadAt(400, 400, 50, 50)); }},
    };
    for (const Case& c : cases) {
        q.clear();
        q.beginClip(0.5f, false);
        c.shape();
        q.beginClipContent();
        q.addQuad(a, BlendMode::Normal, quadAt(10, 10, 100, 100));
        q.endClip();
        EXPECT_EQ(q.drawCalls(), 0) << c.what;
        EXPECT_EQ(q.quads(), 0) << c.what;
        EXPECT_TRUE(q.commands().empty()) << c.what;
    }
}
