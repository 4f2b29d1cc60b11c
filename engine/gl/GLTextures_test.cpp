// The texture store's uploads ahead: a scene's atlas pages are asked for when
// its sprites are made, and a prepared picture is made and uploaded within a
// budget of bytes a frame, its storage in a frame of its own when the budget
// cannot hold it too, its rows in bands after that.

#include "engine/gl/GLTextures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/gl/FrameCapture.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "tests/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Rows of four colours, a quarter of the picture each, top first.
const unsigned char kBands[4][4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

void writeBands(const fs::path& path, int side) {
    std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int k = 0; k < 4; ++k)
                px[(static_cast<size_t>(y) * side + x) * 4 + k] = kBands[y * 4 / side][k];
    ASSERT_TRUE(gl::writePng(path.string(), side, side, px));
}
}  // namespace

class TextureStoreTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("tovrika-textures-" + std::to_string(getpid()));
        fs::create_directories(dir / "atlas");
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        renderer = gl::bindHeadlessFrame();
        if (!renderer) GTEST_SKIP() << "no offscreen OpenGL ES 2 context";
    }
    void TearDown() override {
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    gl::TextureStore& store() { return renderer->textures(); }

    fs::path dir;
    std::string oldRoot;
    gl::GLRenderer* renderer = nullptr;
};

TEST_F(TextureStoreTest, APictureOverTheBudgetGetsItsStorageInAFrameOfItsOwnThenBandsOfRows) {
    writeBands(dir / "big.png", 64);              // 16 KB
    Texture* big = TextureCache::get("big.png");  // asked for ahead by the cache
    store().finishDecoding();
    constexpr size_t kBudget = 4096;  // 16 rows a frame

    EXPECT_EQ(store().uploadPrepared(kBudget), 0);
    EXPECT_EQ(store().spentLastFrame(), 64u * 64 * 4);  // the storage, over the budget
    EXPECT_TRUE(store().isUploading(*big));
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(big->handle, 0u) << "band " << band;
        EXPECT_EQ(store().uploadPrepared(kBudget), band == 3 ? 1 : 0);
        EXPECT_EQ(store().spentLastFrame(), kBudget);
    }
    EXPECT_NE(big->handle, 0u);
    EXPECT_FALSE(store().isUploading(*big));
    EXPECT_EQ(store().uploadPrepared(kBudget), 0);  // nothing left
    EXPECT_EQ(store().spentLastFrame(), 0u);

    // Every band is where it belongs.
    Sprite* s = Sprite::create("big.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(gl::renderCurrentFrame(w, h, px));
    for (int band = 0; band < 4; ++band) {
        const int y = 100 + 32 - 8 - band * 16;  // design y, origin bottom-left
        const unsigned char* p = &px[(static_cast<size_t>(h - 1 - y) * w + 100) * 4];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], kBands[band][k], 2) << "band " << band;
    }
}

TEST_F(TextureStoreTest, ASecondNewTextureWaitsForAFrameWithRoomForItsStorage) {
    writeBands(dir / "a.png", 16);  // 1 KB each
    writeBands(dir / "b.png", 16);
    Texture* a = TextureCache::get("a.png");
    Texture* b = TextureCache::get("b.png");
    store().finishDecoding();
    // Room for one picture's storage and rows (2 KB), not for the second's storage.
    EXPECT_EQ(store().uploadPrepared(2500), 1);
    EXPECT_EQ(store().spentLastFrame(), 2048u);
    EXPECT_NE(a->handle, 0u);
    EXPECT_EQ(b->handle, 0u);
    EXPECT_FALSE(store().isUploading(*a));
    EXPECT_TRUE(store().isUploading(*b));  // decoded, waiting
    EXPECT_EQ(store().uploadPrepared(2500), 1);
    EXPECT_NE(b->handle, 0u);

    // With room for both, both in one frame.
    writeBands(dir / "c.png", 16);
    writeBands(dir / "d.png", 16);
    Texture* c = TextureCache::get("c.png");
    Texture* d = TextureCache::get("d.png");
    store().finishDecoding();
    EXPECT_EQ(store().uploadPrepared(4096), 2);
    EXPECT_NE(c->handle, 0u);
    EXPECT_NE(d->handle, 0u);
}

TEST_F(TextureStoreTest, ASceneAtlasPageIsPreparedWhenItsSpriteIsMade) {
    writeBands(dir / "atlas" / "Scene-1.png", 32);
    std::ofstream(dir / "atlas" / "atlas.tsv")
        << "gfx/Scene/a.png\tatlas/Scene-1.png\t0\t0\t8\t8\n";
    fs::create_directories(dir / "gfx" / "Scene");
    writeBands(dir / "gfx" / "Scene" / "a.png", 8);
    AtlasMap::reset();
    Sprite* s = Sprite::create("gfx/Scene/a.png");  // made, not drawn
    const Texture* page = s->getSpriteFrame().texture->page();
    ASSERT_NE(page, nullptr);
    store().finishDecoding();
    EXPECT_EQ(store().uploadPrepared(SIZE_MAX), 1);  // decoded ahead: ready with no frame drawn
    EXPECT_NE(page->handle, 0u);
}

TEST_F(TextureStoreTest, APictureDrawnBeforeItsUploadIsThroughIsFinishedAtOnce) {
    writeBands(dir / "big.png", 64);
    Texture* big = TextureCache::get("big.png");
    store().finishDecoding();
    store().uploadPrepared(4096);  // the storage only
    ASSERT_TRUE(store().isUploading(*big));
    Sprite* s = Sprite::create("big.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(gl::renderCurrentFrame(w, h, px));
    EXPECT_NE(big->handle, 0u);
    EXPECT_FALSE(store().isUploading(*big));
    const unsigned char* p = &px[(static_cast<size_t>(h - 1 - 70) * w + 100) * 4];  // lowest band
    EXPECT_NEAR(p[0], kBands[3][0], 2);
    EXPECT_NEAR(p[1], kBands[3][1], 2);
    EXPECT_NEAR(p[2], kBands[3][2], 2);
}

TEST_F(TextureStoreTest, APictureAskedForDecodedUntilDrawnGoesToTheGpuOnlyWhenFirstDrawn) {
    writeBands(dir / "panel.png", 64);
    Texture* panel = nullptr;
    {
        TextureCache::ReadinessScope decodedOnly(Readiness::DecodedUntilDrawn);
        panel = TextureCache::get("panel.png");
    }
    store().finishDecoding();
    EXPECT_EQ(store().uploadPrepared(SIZE_MAX), 0);
    EXPECT_EQ(panel->handle, 0u);
    EXPECT_TRUE(store().waitsDecoded(*panel));
    EXPECT_EQ(store().held().count(panel), 0u);
    EXPECT_EQ(store().bytes(), 0u);

    // Its first draw uploads the decoded pixels: nothing is decoded then.
    Sprite* s = Sprite::create("panel.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(gl::renderCurrentFrame(w, h, px));
    EXPECT_NE(panel->handle, 0u);
    EXPECT_FALSE(store().waitsDecoded(*panel));
    EXPECT_EQ(store().held().at(panel), 64u * 64 * 4);
    EXPECT_FALSE(logged("decoded on the spot")) << "the decoder had it";
    const unsigned char* p = &px[(static_cast<size_t>(h - 1 - 70) * w + 100) * 4];
    EXPECT_NEAR(p[2], kBands[3][2], 2);
}

TEST_F(TextureStoreTest, APictureWaitingDecodedThatIsAskedForAsUsualIsUploadedAhead) {
    writeBands(dir / "panel.png", 32);
    Texture* panel = nullptr;
    {
        TextureCache::ReadinessScope decodedOnly(Readiness::DecodedUntilDrawn);
        panel = TextureCache::get("panel.png");
    }
    store().finishDecoding();
    store().uploadPrepared(SIZE_MAX);
    ASSERT_TRUE(store().waitsDecoded(*panel));
    TextureCache::get("panel.png");  // a screen that shows it at once
    EXPECT_EQ(store().uploadPrepared(SIZE_MAX), 1);
    EXPECT_NE(panel->handle, 0u);
    EXPECT_FALSE(store().waitsDecoded(*panel));
}

TEST_F(TextureStoreTest, WaitingDecodedPixelsNotAskedForAgainGoAtTheSecondRelease) {
    writeBands(dir / "panel.png", 32);
    Texture* panel = nullptr;
    auto ask = [&] {
        TextureCache::ReadinessScope decodedOnly(Readiness::DecodedUntilDrawn);
        panel = TextureCache::get("panel.png");
    };
    ask();
    store().finishDecoding();
    store().uploadPrepared(SIZE_MAX);
    auto none = [](const Texture&) { return false; };
    store().releaseUnused(none);  // the change that brought the screen in
    EXPECT_TRUE(store().waitsDecoded(*panel));
    ask();  // the next screen asks for it too
    store().releaseUnused(none);
    EXPECT_TRUE(store().waitsDecoded(*panel));
    store().releaseUnused(none);  // asked for by no screen since
    EXPECT_FALSE(store().waitsDecoded(*panel));
}

TEST_F(TextureStoreTest, APictureAskedForLaterIsNotDecodedUntilAskedForAgain) {
    writeBands(dir / "stage.png", 32);
    Texture* stage = nullptr;
    {
        TextureCache::ReadinessScope later(Readiness::AskedLater);
        stage = TextureCache::get("stage.png");
    }
    EXPECT_EQ(stage->width(), 32);  // its size is known all the same
    EXPECT_FALSE(store().decodingAhead());
    store().finishDecoding();
    EXPECT_EQ(store().uploadPrepared(SIZE_MAX), 0);
    EXPECT_EQ(stage->handle, 0u);
    TextureCache::get("stage.png");  // the choice that brings the stage
    store().finishDecoding();
    EXPECT_EQ(store().uploadPrepared(SIZE_MAX), 1);
    EXPECT_NE(stage->handle, 0u);
}

TEST_F(TextureStoreTest, AHeldPictureAskedForAgainStaysThroughTheNextRelease) {
    writeBands(dir / "food.png", 32);
    Texture* food = TextureCache::get("food.png");
    store().finishDecoding();
    store().uploadPrepared(SIZE_MAX);
    ASSERT_NE(food->handle, 0u);
    auto none = [](const Texture&) { return false; };
    store().releaseUnused(none);  // asked for ahead before this release: kept
    ASSERT_NE(food->handle, 0u);
    store().nextFrame();
    TextureCache::get("food.png");  // a new scene that shows it later
    store().releaseUnused(none);
    EXPECT_NE(food->handle, 0u);
    store().releaseUnused(none);  // neither drawn nor asked for since
    EXPECT_EQ(food->handle, 0u);
}
