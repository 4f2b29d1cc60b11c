// Renderer tests: small scenes drawn offscreen with OpenGL ES 2 (llvmpipe, no
// X server), checked with pixel probes. Pictures are written by the tests.

#include "engine/gl/GLRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/director/TransitionFade.h"
#include "engine/gl/FrameCapture.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/ClippingNode.h"
#include "engine/node/DrawNode.h"
#include "engine/node/Label.h"
#include "engine/node/MotionStreak.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "tests/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct RGBA {
    int r, g, b, a;
};
using PixelFn = std::function<RGBA(int x, int y)>;

void writePicture(const fs::path& path, int w, int h, const PixelFn& fn) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const RGBA c = fn(x, y);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = static_cast<unsigned char>(c.a);
        }
    ASSERT_TRUE(gl::writePng(path.string(), w, h, px));
}

// A JPEG of one colour, 40 / 160 / 220.
void writeBlueJpeg(const fs::path& path, int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 220, 255));
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

Color4F clear() {
    return {0, 0, 0, 0};
}
}  // namespace

class RendererTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/tovrika-render-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        writePicture(dir / "white.png", 32, 32, [](int, int) { return RGBA{255, 255, 255, 255}; });
        // Left half red, right half blue.
        writePicture(dir / "halves.png", 40, 20, [](int x, int) {
            return x < 20 ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 255, 255};
        });
        // Left half fully transparent, right half opaque.
        writePicture(dir / "mask.png", 100, 100, [](int x, int) {
            return x < 50 ? RGBA{255, 255, 255, 0} : RGBA{255, 255, 255, 255};
        });
    }
    void TearDown() override {
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }

    // Renders the running scene; false when no GL context could be made.
    void render() {
        ASSERT_TRUE(gl::renderCurrentFrame(width, height, pixels));
        ASSERT_EQ(width, 640);
        ASSERT_EQ(height, 1136);
        // TOVRIKA_RENDER_SHOTS=DIR keeps every rendered frame for a look.
        if (const char* keep = std::getenv("TOVRIKA_RENDER_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& ch : name)
                if (ch == '/') ch = '_';
            gl::writePng(std::string(keep) + "/" + name + "-" + std::to_string(shots++) + ".png",
                         width, height, pixels);
        }
    }
    // What a frame drawn the render queue's way looked like.
    struct Drawn {
        std::vector<unsigned char> pixels;
        int drawCalls = 0, quads = 0;
        size_t vertices = 0;
        float screens = 0;
        bool usedStencil = false;
    };
    // Draws what `build` makes once the render queue's way (with `way` on,
    // as the game runs) and once the plain way (`way` off), to compare:
    // returns the first; the second stays in `pixels` and the last frame.
    Drawn renderBothWays(const std::function<void()>& build, void (*way)(bool)) {
        build();
        render();
        const RenderQueue& q = Director::instance().lastFrame();
        Drawn first{
            pixels,        q.drawCalls(), q.quads(), q.vertices().size(), q.screensCovered(),
            usesStencil(q)};
        way(false);
        build();
        render();
        way(true);
        return first;
    }
    static bool usesStencil(const RenderQueue& q) {
        for (const RenderCommand& c : q.commands())
            if (c.kind != RenderCommand::Kind::Triangles) return true;
        return false;
    }
    // How many pixels of `other` differ from the last frame's by more than
    // `tolerance` in any colour channel.
    size_t differingPixels(const std::vector<unsigned char>& other, int tolerance) const {
        size_t differ = 0;
        for (size_t i = 0; i + 3 < pixels.size() && i + 3 < other.size(); i += 4) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k)
                same = same && std::abs(other[i + k] - pixels[i + k]) <= tolerance;
            differ += !same;
        }
        return differ;
    }
    // The pixel at design point (x, y) (origin bottom-left; zoom 1 here).
    RGBA at(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void expectColor(int x, int y, RGBA want, int tolerance = 2) const {
        const RGBA got = at(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }
    // The texture of a picture, looked up without asking for it (which
    // would keep it through the next scene change).
    static Texture* lookUp(const std::string& picture) {
        TextureCache::ReadinessScope lookOnly(Readiness::AskedLater);
        return TextureCache::get(picture);
    }
    Sprite* addSprite(const std::string& picture, float x, float y, Node* parent = nullptr) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(x, y);
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    DrawNode* rect(float x0, float y0, float x1, float y1, Color4F fill) {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect({x0, y0}, {x1, y1}, fill);
        return d;
    }

    fs::path dir;
    std::string oldRoot;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int shots = 0;
};

TEST_F(RendererTest, TintedSpriteShowsItsTintAndOpacity) {
    Sprite* red = addSprite("white.png", 100, 100);
    red->setColor({255, 0, 0});
    Sprite* dim = addSprite("white.png", 200, 100);
    dim->setColor({0, 255, 0});
    dim->setOpacity(128);
    render();
    expectColor(100, 100, {255, 0, 0, 255});
    expectColor(200, 100, {0, 128, 0, 255});
    expectColor(300, 100, {0, 0, 0, 255});  // background
    // The sprite covers exactly its 32 × 32 pixels around its position.
    expectColor(84, 100, {255, 0, 0, 255});
    expectColor(82, 100, {0, 0, 0, 255});
}

TEST_F(RendererTest, JpegPicturesLoadToo) {
    writeBlueJpeg(dir / "bg.jpg", 48);
    Sprite* bg = addSprite("bg.jpg", 100, 100);
    EXPECT_FALSE(bg->getSpriteFrame().texture->isPlaceholder());
    EXPECT_EQ(bg->getContentSize(), Size(48, 48));
    render();
    expectColor(100, 100, {40, 160, 220, 255}, 6);  // lossy
}

TEST_F(RendererTest, FlippedSpriteSwapsItsHalves) {
    addSprite("halves.png", 100, 100);
    addSprite("halves.png", 200, 100)->setFlippedX(true);
    render();
    expectColor(90, 100, {255, 0, 0, 255});
    expectColor(110, 100, {0, 0, 255, 255});
    expectColor(190, 100, {0, 0, 255, 255});
    expectColor(210, 100, {255, 0, 0, 255});
}

TEST_F(RendererTest, RotatedAndScaledSpriteCoversItsTransformedBox) {
    Sprite* s = addSprite("halves.png", 300, 300);
    s->setScaleX(2);     // 80 wide
    s->setRotation(90);  // clockwise: the red left half ends up on top
    render();
    expectColor(300, 320, {255, 0, 0, 255});
    expectColor(300, 280, {0, 0, 255, 255});
    expectColor(315, 300, {0, 0, 0, 255});  // 20 high, turned: 20 wide
}

struct ClipCase {
    const char* name;
    bool inverted;
    bool nested;
    // Expected white at x = 50, 150, 250 (the content spans 0..300).
    bool white[3];
};

class ClipTest : public RendererTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, ContentShowsOnlyWhereTheStencilAllows) {
    const ClipCase& c = GetParam();
    // The stencil covers x 0..100 (its fill is fully transparent: it still clips).
    ClippingNode* outer = ClippingNode::create(rect(0, 0, 100, 400, clear()));
    outer->setInverted(c.inverted);
    scene->addChild(outer);
    Node* holder = outer;
    if (c.nested) {
        // Inside the outer clip, a second one covering x 0..200.
        ClippingNode* inner = ClippingNode::create(rect(0, 0, 200, 400, clear()));
        outer->addChild(inner);
        holder = inner;
    }
    holder->addChild(LayerColor::create({255, 255, 255, 255}, 300, 400));
    render();
    const int xs[3] = {50, 150, 250};
    for (int i = 0; i < 3; ++i)
        expectColor(xs[i], 200, c.white[i] ? RGBA{255, 255, 255, 255} : RGBA{0, 0, 0, 255});
    // What follows the clip is drawn unclipped again.
    scene->removeAllChildren();
    scene->addChild(LayerColor::create({0, 0, 255, 255}, 300, 400));
    render();
    expectColor(250, 200, {0, 0, 255, 255});
}

INSTANTIATE_TEST_SUITE_P(
    Clipping, ClipTest,
    ::testing::Values(ClipCase{"normal", false, false, {true, false, false}},
                      ClipCase{"inverted", true, false, {false, true, true}},
                      ClipCase{"nested", false, true, {true, false, false}},
                      ClipCase{"nested_in_inverted", true, true, {false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, SiblingClipsDoNotLeakIntoEachOther) {
    ClippingNode* a = ClippingNode::create(rect(0, 0, 100, 100, clear()));
    a->addChild(LayerColor::create({255, 0, 0, 255}, 400, 100));
    ClippingNode* b = ClippingNode::create(rect(200, 0, 300, 100, clear()));
    b->addChild(LayerColor::create({0, 255, 0, 255}, 400, 100));
    scene->addChild(a);
    scene->addChild(b);
    render();
    expectColor(50, 50, {255, 0, 0, 255});
    expectColor(150, 50, {0, 0, 0, 255});
    expectColor(250, 50, {0, 255, 0, 255});
    expectColor(350, 50, {0, 0, 0, 255});
}

TEST_F(RendererTest, AlphaThresholdKeepsOnlyOpaqueStencilPixels) {
    for (float threshold : {0.05f, 1.0f}) {
        scene->removeAllChildren();
        Node* stencil = Node::create();
        Sprite* mask = Sprite::create("mask.png");  // x 100..200: transparent half 100..150
        mask->setPosition(150, 150);
        stencil->addChild(mask);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->addChild(LayerColor::create({255, 255, 0, 255}, 400, 400));
        scene->addChild(clip);
        render();
        const RGBA yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
        SCOPED_TRACE(threshold);
        expectColor(125, 150, threshold < 1 ? black : yellow);
        expectColor(175, 150, yellow);
        expectColor(250, 150, black);
    }
}

// Clips the queue cuts (a picture's shape, a convex polygon, one inside the
// other) look the same as the stencil draws them.
TEST_F(RendererTest, CutClipsShowWhatStencilClipsShow) {
    auto build = [&] {
        scene->removeAllChildren();
        Sprite* window = Sprite::create("mask.png");
        window->setPosition(200, 300);
        window->setRotation(30);
        window->setScale(1.5f);
        ClippingNode* pictureClip = ClippingNode::create(window);
        pictureClip->setAlphaThreshold(0.05f);
        Sprite* halves = addSprite("halves.png", 210, 300, pictureClip);
        halves->setScale(5);
        halves->setRotation(-10);
        Sprite* glow = addSprite("white.png", 180, 330, pictureClip);
        glow->setColor({60, 60, 60});
        glow->setBlendMode(BlendMode::Additive);
        glow->setScale(3);
        scene->addChild(pictureClip);

        DrawNode* pentagon = DrawNode::create();
        const Vec2 p[5] = {{0, 90}, {85, 28}, {53, -73}, {-53, -73}, {-85, 28}};
        pentagon->drawPolygon(p, 5, clear(), 0, clear());
        ClippingNode* polygonClip = ClippingNode::create(pentagon);
        polygonClip->setPosition(420, 700);
        polygonClip->setRotation(12);
        polygonClip->addChild(LayerColor::create({0, 200, 0, 255}, 100, 100));
        Sprite* inner = Sprite::create("mask.png");
        inner->setPosition(-20, -20);
        ClippingNode* nested = ClippingNode::create(inner);
        nested->setAlphaThreshold(0.5f);
        Sprite* red = addSprite("halves.png", -30, -30, nested);
        red->setScale(4);
        polygonClip->addChild(nested);
        scene->addChild(polygonClip);
    };
    const Drawn cut = renderBothWays(build, RenderQueue::setClipCutting);
    EXPECT_FALSE(cut.usedStencil);
    EXPECT_TRUE(usesStencil(Director::instance().lastFrame()));
    ASSERT_EQ(cut.pixels.size(), pixels.size());
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
    EXPECT_GT(lit, 10000u);  // the clips show a good deal
    const size_t differ = differingPixels(cut.pixels, 2);
    EXPECT_LE(differ, pixels.size() / 4 / 1000) << differ << " pixels differ";
}

// A black layer over the whole screen, between what it dims and what it does
// not, shows what drawing it gives, without filling the screen again.
TEST_F(RendererTest, ADimmerOverTheScreenShowsWhatDrawingItShows) {
    auto build = [&] {
        scene->removeAllChildren();
        Sprite* halves = addSprite("halves.png", 300, 500);
        halves->setScale(6);
        Sprite* faint = addSprite("white.png", 250, 450);
        faint->setColor({90, 40, 10});
        faint->setOpacity(140);
        faint->setScale(4);
        LayerColor* dimmer = LayerColor::create({0, 0, 0, 150});
        scene->addChild(dimmer);
        Sprite* above = addSprite("white.png", 320, 560);
        above->setColor({250, 200, 0});
        above->setScale(2);
        Sprite* glow = addSprite("white.png", 330, 570);
        glow->setColor({90, 40, 10});
        glow->setBlendMode(BlendMode::Additive);
        glow->setScale(2);
    };
    const Drawn shaded = renderBothWays(build, RenderQueue::setShading);
    EXPECT_EQ(Director::instance().lastFrame().quads(), shaded.quads);
    EXPECT_GT(Director::instance().lastFrame().screensCovered(), shaded.screens + 0.9f);
    ASSERT_EQ(shaded.pixels.size(), pixels.size());
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
    EXPECT_GT(lit, 10000u);
    EXPECT_EQ(differingPixels(shaded.pixels, 2), 0u);
}

// A picture filled only in its parts shows what filling it whole shows,
// turned, scaled and flipped: the parts leave out only pixels that are
// transparent and next to none that is not, and meet without seams.
TEST_F(RendererTest, APictureFilledInPartsShowsWhatFillingItWholeShows) {
    // A ring of 128 × 128 with soft edges, on a page with room around it.
    constexpr int kSide = 128, kCell = 16;
    auto alpha = [](int x, int y) {
        const float r = std::hypot(x + 0.5f - 64, y + 0.5f - 64);
        return std::clamp(static_cast<int>((6 - std::fabs(r - 52)) * 80), 0, 255);
    };
    fs::create_directories(dir / "atlas");
    writePicture(dir / "atlas/Ring-1.png", kSide + 4, kSide + 4, [&](int x, int y) {
        const int px = std::clamp(x - 2, 0, kSide - 1), py = std::clamp(y - 2, 0, kSide - 1);
        return RGBA{200, 60 + px, 40 + py, alpha(px, py)};
    });
    // Its parts: per band of kCell rows, the runs of cells with any alpha
    // in them or a pixel away.
    std::string parts;
    for (int y0 = 0; y0 < kSide; y0 += kCell) {
        auto shows = [&](int cx) {
            for (int y = std::max(0, y0 - 1); y < std::min(kSide, y0 + kCell + 1); ++y)
                for (int x = std::max(0, cx - 1); x < std::min(kSide, cx + kCell + 1); ++x)
                    if (alpha(x, y) > 0) return true;
            return false;
        };
        for (int x0 = 0; x0 < kSide;) {
            if (!shows(x0)) {
                x0 += kCell;
                continue;
            }
            int x1 = x0;
            while (x1 < kSide && shows(x1)) x1 += kCell;
            parts += (parts.empty() ? "" : ";") + std::to_string(x0) + "," + std::to_string(y0) +
                     "," + std::to_string(x1 - x0) + "," + std::to_string(kCell);
            x0 = x1;
        }
    }
    std::ofstream(dir / "atlas/atlas.tsv")
        << "gfx/Ring.png\tatlas/Ring-1.png\t2\t2\t128\t128\t-\t" << parts << "\n";
    ASSERT_GT(std::count(parts.begin(), parts.end(), ';'), 4) << parts;
    auto build = [&] {
        scene->removeAllChildren();
        scene->addChild(LayerColor::create({30, 90, 30, 255}));
        Sprite* big = addSprite("gfx/Ring.png", 200, 300);
        big->setScale(2.3f);
        big->setRotation(23);
        Sprite* flipped = addSprite("gfx/Ring.png", 450, 700);
        flipped->setScale(1.7f);
        flipped->setFlippedX(true);
        flipped->setOpacity(180);
        Sprite* small = addSprite("gfx/Ring.png", 500, 250);
        small->setScale(0.6f);
    };
    const Drawn inParts = renderBothWays(build, RenderQueue::setPartFilling);
    EXPECT_GT(inParts.vertices, Director::instance().lastFrame().vertices().size());
    ASSERT_EQ(inParts.pixels.size(), pixels.size());
    size_t ring = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) ring += pixels[i] > 100;
    EXPECT_GT(ring, 20000u);  // the rings show a good deal
    // Coordinates interpolated over a part instead of the whole quad may
    // round a filtered pixel the other way: off by one at most.
    EXPECT_EQ(differingPixels(inParts.pixels, 1), 0u);
}

TEST_F(RendererTest, AdditiveBlendingBrightens) {
    scene->addChild(LayerColor::create({100, 100, 100, 255}, 640, 400));
    Sprite* normal = addSprite("white.png", 100, 100);
    normal->setColor({100, 0, 0});
    Sprite* additive = addSprite("white.png", 200, 100);
    additive->setColor({100, 0, 0});
    additive->setBlendMode(BlendMode::Additive);
    render();
    expectColor(100, 100, {100, 0, 0, 255});
    expectColor(200, 100, {200, 100, 100, 255});
}

TEST_F(RendererTest, MissingPictureShowsTheCheckerboard) {
    Sprite* s = addSprite("no/such/picture.png", 320, 300);
    EXPECT_TRUE(s->getSpriteFrame().texture->isPlaceholder());
    render();
    // 64 × 64 around (320, 300): 8-pixel cells of magenta and black.
    int magenta = 0, black = 0;
    for (int y = 270; y < 330; y += 4)
        for (int x = 290; x < 350; x += 4) {
            const RGBA p = at(x, y);
            if (p.r > 250 && p.g < 5 && p.b > 250) ++magenta;
            if (p.r < 5 && p.g < 5 && p.b < 5) ++black;
        }
    EXPECT_GT(magenta, 60);
    EXPECT_GT(black, 60);
    EXPECT_TRUE(logged("Missing asset: no/such/picture.png"));
}

TEST_F(RendererTest, ProgressBarShowsOnlyItsPart) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("halves.png"));  // 40 × 20
    bar->setScale(4);                                                          // 160 × 80
    bar->setPosition(320, 200);
    bar->setMidpoint({1, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);  // the right quarter: x 360..400, blue
    scene->addChild(bar);
    render();
    expectColor(300, 200, {0, 0, 0, 255});
    expectColor(350, 200, {0, 0, 0, 255});
    expectColor(380, 200, {0, 0, 255, 255});
    expectColor(320, 230, {0, 0, 0, 255});
    expectColor(380, 235, {0, 0, 255, 255});
}

TEST_F(RendererTest, PolygonsFillInsideTheirBorder) {
    DrawNode* d = DrawNode::create();
    const Vec2 square[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    d->drawPolygon(square, 4, {0, 1, 0, 1}, 10, {1, 0, 0, 1});
    scene->addChild(d);
    render();
    expectColor(200, 200, {0, 255, 0, 255});
    expectColor(200, 102, {255, 0, 0, 255});  // the border straddles the outline
    expectColor(200, 97, {255, 0, 0, 255});
    expectColor(200, 92, {0, 0, 0, 255});
    expectColor(302, 302, {255, 0, 0, 255});  // mitred corner
}

TEST_F(RendererTest, MotionStreakDrawsAFadingStroke) {
    MotionStreak* streak = MotionStreak::create(0.5f, 1, 20, {255, 255, 255}, "white.png");
    scene->addChild(streak);
    for (int i = 0; i <= 10; ++i) {  // a swipe over ten frames
        streak->setPosition(100.0f + 30 * i, 600);
        frames(1);
    }
    render();
    const RGBA fresh = at(395, 600), old = at(105, 600);
    EXPECT_GT(fresh.r, 230);
    EXPECT_GT(old.r, 120);  // fading, still there
    EXPECT_LT(old.r, fresh.r - 40);
    expectColor(250, 615, {0, 0, 0, 255});  // 20 wide: 10 to each side
}

TEST_F(RendererTest, LabelTextSitsWhereItsAlignmentSays) {
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(font)) GTEST_SKIP() << "no DejaVu font on this machine";
    fs::create_directories(dir / "fonts");
    fs::copy_file(font, dir / "fonts/test.ttf");
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    // Box x 100..500, y 300..500.
    for (Case c : {Case{TextHAlignment::Right, TextVAlignment::Top},
                   Case{TextHAlignment::Left, TextVAlignment::Bottom},
                   Case{TextHAlignment::Center, TextVAlignment::Center}}) {
        scene->removeAllChildren();
        Label* l = Label::createWithTTF("MMMM", "fonts/test.ttf", 40, {400, 200}, c.h, c.v);
        l->setPosition(300, 400);
        l->setTextColor({255, 255, 255, 255});
        scene->addChild(l);
        render();
        int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
        for (int y = 250; y < 550; ++y)
            for (int x = 50; x < 550; ++x)
                if (at(x, y).r > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_GE(minX, 100);
        EXPECT_LE(maxX, 500);
        EXPECT_GE(minY, 300);
        EXPECT_LE(maxY, 500);
        const Rect r = l->textRect();  // in the label's box
        const float textLeft = 100 + r.minX(), textRight = textLeft + r.size.width;
        if (c.h == TextHAlignment::Right) {
            EXPECT_GT(minX, 300);
        }
        if (c.h == TextHAlignment::Left) {
            EXPECT_LT(maxX, 300);
        }
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR((minX + maxX) / 2.0, 300, 6);
        }
        if (c.v == TextVAlignment::Top) {
            EXPECT_GT(minY, 420);
        }
        if (c.v == TextVAlignment::Bottom) {
            EXPECT_LT(maxY, 380);
        }
        if (c.v == TextVAlignment::Center) {
            EXPECT_NEAR((minY + maxY) / 2.0, 400, 12);
        }
        EXPECT_GE(minX, textLeft - 1);
        EXPECT_LE(maxX, textRight + 1);
    }
}

TEST_F(RendererTest, SameFrameGivesTheSamePixels) {
    auto* p = ParticleFlower::createWithTotalParticles(40);
    p->setTexture("white.png");
    p->setPosition(320, 500);
    scene->addChild(p);
    Sprite* s = addSprite("halves.png", 100, 700);
    s->setRotation(33);
    s->setScale(1.7f);
    ClippingNode* clip = ClippingNode::create(rect(300, 100, 500, 300, clear()));
    clip->addChild(LayerColor::create({10, 200, 30, 180}, 640, 400));
    scene->addChild(clip);
    frames(30);
    render();
    const std::vector<unsigned char> first = pixels;
    render();
    EXPECT_TRUE(first == pixels);
}

TEST_F(RendererTest, OneDrawCallPerBatch) {
    for (int i = 0; i < 5; ++i) addSprite("white.png", 40.0f + 40 * i, 100);
    render();
    ASSERT_NE(gl::headlessRenderer(), nullptr);
    EXPECT_EQ(gl::headlessRenderer()->lastStats().batches, 1);
    EXPECT_EQ(gl::headlessRenderer()->lastStats().glDraws, 1);
    EXPECT_EQ(gl::headlessRenderer()->lastStats().quads, 5);
    // A white square clear of the other picture joins the first batch; one
    // over it must draw after it, in a batch of its own.
    addSprite("halves.png", 300, 300);
    addSprite("white.png", 400, 300);
    render();
    EXPECT_EQ(gl::headlessRenderer()->lastStats().batches, 2);
    addSprite("white.png", 310, 300);
    render();
    EXPECT_EQ(gl::headlessRenderer()->lastStats().batches, 3);
    EXPECT_EQ(gl::headlessRenderer()->lastStats().glDraws, 3);
}

// A picture with no see-through pixel, drawn at full opacity in normal
// blending, hides what is under it: it is drawn without blending, and shows
// what blending it shows. Anything that lets the picture under it show is
// blended as before.
TEST_F(RendererTest, WhatHidesWhatIsUnderItIsDrawnWithoutBlending) {
    writeBlueJpeg(dir / "bg.jpg", 32);
    // Opaque but for one pixel in a corner.
    writePicture(dir / "corner.png", 32, 32, [](int x, int y) {
        return x == 31 && y == 31 ? RGBA{255, 255, 255, 254} : RGBA{255, 255, 255, 255};
    });
    struct Case {
        const char* name;
        const char* picture;
        GLubyte opacity;
        BlendMode blend;
        int unblended;
        RGBA shows;  // over a dim red square
    };
    const Case cases[] = {
        {"opaque png", "white.png", 255, BlendMode::Normal, 1, {255, 255, 255, 255}},
        {"jpeg", "bg.jpg", 255, BlendMode::Normal, 1, {40, 160, 220, 255}},
        {"one see-through pixel", "corner.png", 255, BlendMode::Normal, 0, {255, 255, 255, 255}},
        {"transparent half", "mask.png", 255, BlendMode::Normal, 0, {255, 255, 255, 255}},
        {"opaque png at opacity 128", "white.png", 128, BlendMode::Normal, 0, {192, 128, 128, 255}},
        {"opaque png, additive", "white.png", 255, BlendMode::Additive, 0, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Under it, a red square at alpha 128 (blended itself).
        scene->addChild(rect(100, 100, 400, 400, {1, 0, 0, 128.0f / 255}));
        Sprite* top = addSprite(c.picture, 300, 250);
        top->setScale(4);
        top->setOpacity(c.opacity);
        top->setBlendMode(c.blend);
        render();
        render();  // the first frame uploads: what it knows of the picture comes with it
        ASSERT_NE(gl::headlessRenderer(), nullptr);
        EXPECT_EQ(gl::headlessRenderer()->lastStats().unblended, c.unblended);
        expectColor(340, 250, c.shows, 6);
        expectColor(150, 150, {128, 0, 0, 255});  // the square beside it
    }
}

// The offscreen frame has a stencil only while frames clip with one: a frame
// that does not clip after one that did has none, and one that clips again
// gets it back and clips.
TEST_F(RendererTest, TheOffscreenFrameHasAStencilOnlyWhileItClips) {
    auto stencilAttached = [] {
        GLint bits = 0;
        gl::api.GetIntegerv(GL_STENCIL_BITS, &bits);
        return bits > 0;
    };
    auto drawWith = [&](bool clip) {
        scene->removeAllChildren();
        Node* holder = scene;
        if (clip) {
            ClippingNode* c = ClippingNode::create(rect(0, 0, 100, 400, clear()));
            // Two shapes make a stencil clip (one convex shape is cut instead).
            c->getStencil()->addChild(rect(200, 0, 220, 400, clear()));
            scene->addChild(c);
            holder = c;
        }
        holder->addChild(LayerColor::create({255, 255, 255, 255}, 300, 400));
        render();
        ASSERT_NE(gl::bindHeadlessFrame(), nullptr);  // the frame's framebuffer, to look at
    };
    for (bool clip : {false, true, false, true}) {
        SCOPED_TRACE(clip ? "clips" : "does not clip");
        drawWith(clip);
        EXPECT_EQ(stencilAttached(), clip);
        EXPECT_EQ(usesStencil(Director::instance().lastFrame()), clip);
        expectColor(50, 200, {255, 255, 255, 255});
        expectColor(150, 200, clip ? RGBA{0, 0, 0, 255} : RGBA{255, 255, 255, 255});
    }
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrameSize) {
    Director::instance().setFrameSize(360, 640);    // zoom 0.5625
    addSprite("white.png", 320, 568)->setScale(4);  // screen centre, 128 units wide
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(gl::saveHeadlessScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ABGR8888, 0);
    auto px = [&](int x, int y) {
        return static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(px(180, 320)[0], 255);  // centre: the white square
    EXPECT_EQ(px(180, 320)[3], 255);
    EXPECT_EQ(px(10, 10)[0], 0);  // corner: black
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(RendererTest, PicturesAskedForAheadShowTheSamePixels) {
    render();  // the renderer is up: pictures asked for from now on decode ahead
    writePicture(dir / "later.png", 40, 20, [](int x, int) {
        return x < 20 ? RGBA{0, 255, 0, 255} : RGBA{255, 255, 0, 255};
    });
    addSprite("later.png", 300, 300);
    render();
    expectColor(290, 300, {0, 255, 0, 255});
    expectColor(310, 300, {255, 255, 0, 255});
    EXPECT_NE(TextureCache::get("later.png")->handle, 0u);
}

TEST_F(RendererTest, PicturesOfScenesThatLeftTheStackAreLetGoOnceTheChangeIsOver) {
    auto& d = Director::instance();
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            render();
        }
    };
    addSprite("white.png", 100, 100);
    step(1);
    Texture* white = lookUp("white.png");
    ASSERT_NE(white->handle, 0u);

    Scene* next = Scene::create();
    Sprite* halves = Sprite::create("halves.png");
    halves->setPosition(300, 300);
    next->addChild(halves);
    d.replaceScene(TransitionFade::create(0.5f, next));
    step(20);  // fading: both scenes' pictures are held
    EXPECT_NE(white->handle, 0u);
    step(20);  // over
    ASSERT_FALSE(d.isInTransition());
    EXPECT_EQ(white->handle, 0u);
    Texture* halvesTexture = lookUp("halves.png");
    EXPECT_NE(halvesTexture->handle, 0u);
    expectColor(290, 300, {255, 0, 0, 255});

    // A scene pushed over another keeps the one underneath ready for the pop;
    // the popped scene's pictures go.
    Scene* over = Scene::create();
    Sprite* mask = Sprite::create("mask.png");
    mask->setPosition(300, 600);
    over->addChild(mask);
    d.pushScene(over);
    step(2);
    Texture* maskTexture = lookUp("mask.png");
    EXPECT_NE(maskTexture->handle, 0u);
    EXPECT_NE(halvesTexture->handle, 0u);
    d.popScene();
    step(2);
    EXPECT_EQ(maskTexture->handle, 0u);
    EXPECT_NE(halvesTexture->handle, 0u);
    // Drawn again, a let-go picture comes back.
    d.replaceScene(TransitionFade::create(0.5f, Scene::create()));
    step(40);
    Scene* back = d.getRunningScene();
    Sprite* again = Sprite::create("white.png");
    again->setPosition(100, 100);
    back->addChild(again);
    step(1);
    expectColor(100, 100, {255, 255, 255, 255});
}

TEST_F(RendererTest, ACoveredSceneHoldsOnlyThePicturesItShowedLast) {
    auto& d = Director::instance();
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            render();
        }
    };
    Sprite* before = addSprite("white.png", 100, 100);
    step(2);
    Texture* white = lookUp("white.png");
    ASSERT_NE(white->handle, 0u);
    before->removeFromParent();
    addSprite("halves.png", 300, 300);
    step(2);
    Texture* halves = lookUp("halves.png");
    EXPECT_NE(white->handle, 0u);  // no change yet: nothing goes

    Scene* over = Scene::create();
    Sprite* mask = Sprite::create("mask.png");
    mask->setPosition(300, 600);
    over->addChild(mask);
    d.pushScene(over);
    step(2);
    EXPECT_EQ(white->handle, 0u);  // shown once, but not when it was covered
    EXPECT_NE(halves->handle, 0u);
    d.popScene();
    step(1);
    expectColor(290, 300, {255, 0, 0, 255});
}

// Coloured cards drawn from a glyph atlas's white column, in the batch of
// the text around them, show what drawing them on their own shows.
TEST_F(RendererTest, CardsDrawnFromAGlyphAtlasShowWhatSolidCardsShow) {
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(font)) GTEST_SKIP() << "no DejaVu font on this machine";
    fs::create_directories(dir / "fonts");
    fs::copy_file(font, dir / "fonts/test.ttf");
    auto build = [&] {
        scene->removeAllChildren();
        addSprite("halves.png", 320, 560)->setScale(16);  // red left, blue right
        for (int i = 0; i < 3; ++i) {
            Label* title = Label::createWithTTF("Tap 42", "fonts/test.ttf", 40);
            title->setPosition(320, 300 + 250 * i);
            scene->addChild(title);
            LayerColor* card = LayerColor::create({240, 180, 60, 200}, 180, 110);
            card->setPosition(230, 330 + 250 * i);
            scene->addChild(card);
            Label* digit = Label::createWithTTF(std::to_string(i), "fonts/test.ttf", 40);
            digit->setTextColor({30, 90, 200, 255});
            digit->setPosition(320, 385 + 250 * i);
            scene->addChild(digit);
        }
    };
    const Drawn joined = renderBothWays(build, RenderQueue::setWhiteJoining);
    EXPECT_EQ(joined.drawCalls, 2);  // the picture, then the text with its cards
    EXPECT_GT(Director::instance().lastFrame().drawCalls(), joined.drawCalls);
    ASSERT_EQ(joined.pixels.size(), pixels.size());
    expectColor(240, 600, {243, 141, 47, 255}, 3);  // the middle card at 200/255 over red
    EXPECT_EQ(differingPixels(joined.pixels, 1), 0u);
}
