#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AssetCatalogue.h"
#include "engine/platform/AtlasMap.h"
#include "engine/platform/FileUtils.h"
#include "tests/EngineTest.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::TextureCache;

namespace {
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// Big-endian 32-bit number, as PNG headers write sides.
std::string be32(unsigned v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The signature and 13-byte image header of a PNG with the given sides (raw
// 4-byte fields), without its CRC: enough for the size to be read.
std::string pngHeader(const std::string& width, const std::string& height) {
    return kPngSignature + std::string("\0\0\0\x0dIHDR", 8) + width + height;
}
std::string pngHeader(unsigned width, unsigned height) {
    return pngHeader(be32(width), be32(height));
}
}  // namespace

class TextureFileTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/tovrika-texture-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        fs::create_directories(dir / "gfx");
    }
    void TearDown() override {
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos;
        return n;
    }
    fs::path dir;
    std::string oldRoot;
};

// A picture that is there but unusable is logged as such, with its path,
// once, and shows the placeholder; "Missing asset" is kept for absent files.
TEST_F(TextureFileTest, APresentPictureThatCannotBeDecodedIsNotCalledMissing) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"gfx/garbage.png", "this is not a picture at all, just words"},
        {"gfx/empty.png", ""},
        {"gfx/signature-only.png", kPngSignature},
        {"gfx/no-frame.jpg", std::string("\xff\xd8\xff\xfe\x00\x04hi", 8)},
        {"gfx/huge.png", pngHeader(std::string("\x80\0\0\x10", 4), std::string("\0\0\0\x10", 4))},
        {"gfx/zero-wide.png", pngHeader(std::string(4, '\0'), std::string("\0\0\0\x10", 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        engine::Texture* t = TextureCache::get(c.name);
        EXPECT_EQ(TextureCache::get(c.name), t);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->width(), TextureCache::kPlaceholderSize);
        const std::string expected = std::string("Cannot decode picture ") + c.name + " (" +
                                     FileUtils::fullPath(c.name) + "): ";
        EXPECT_EQ(count(expected), 1);
    }
    EXPECT_EQ(count("Missing asset"), 0);

    // An absent file is still missing, and a good header gives the size.
    TextureCache::get("gfx/not-there-at-all.png");
    EXPECT_EQ(count("Missing asset: gfx/not-there-at-all.png"), 1);
    EXPECT_EQ(count("Cannot decode picture gfx/not-there-at-all.png"), 0);
    write("gfx/small.png", pngHeader(48, 32));
    engine::Texture* small = TextureCache::get("gfx/small.png");
    EXPECT_FALSE(small->isPlaceholder());
    EXPECT_EQ(small->width(), 48);
    EXPECT_EQ(small->height(), 32);
}

// A packed picture is drawn from its atlas page and its original is not
// shipped: its size comes from the map, and its own file is opened only when
// the page cannot hold it.
TEST_F(TextureFileTest, APackedPictureTakesItsSizeFromTheMapWithoutItsOwnFile) {
    write("atlas/Pack-1.png", pngHeader(64, 64));
    write(engine::AtlasMap::kPath,
          "gfx/Pack/OnPage.png\tatlas/Pack-1.png\t2\t2\t40\t30\n"
          "gfx/Pack/OnPageOtherFile.png\tatlas/Pack-1.png\t2\t36\t20\t10\n"
          "gfx/Pack/OffPage.png\tatlas/Pack-1.png\t50\t50\t40\t30\n"
          "gfx/Pack/OffPageNoFile.png\tatlas/Pack-1.png\t60\t0\t10\t10\n"
          "gfx/Pack/PageGone.png\tatlas/Gone-1.png\t2\t2\t10\t10\n"
          "gfx/Pack/OwnPage.png\tgfx/Pack/OwnPage.png\t0\t0\t10\t10\n");
    constexpr int kPlaceholder = TextureCache::kPlaceholderSize;
    struct Case {
        const char* name;
        std::string original;  // bytes of its own file; none when empty
        bool onPage;
        int width, height, x, y;
        bool placeholder;
        bool cannotHold;  // logs that the page cannot hold it
    } cases[] = {
        {"gfx/Pack/OnPage.png", "", true, 40, 30, 2, 2, false, false},
        // a stale original of another size, or one that does not decode, is
        // never opened
        {"gfx/Pack/OnPageOtherFile.png", "not a picture", true, 20, 10, 2, 36, false, false},
        {"gfx/Pack/OffPage.png", pngHeader(48, 32), false, 48, 32, 0, 0, false, true},
        {"gfx/Pack/OffPageNoFile.png", "", false, kPlaceholder, kPlaceholder, 0, 0, true, true},
        {"gfx/Pack/PageGone.png", "", false, kPlaceholder, kPlaceholder, 0, 0, true, true},
        {"gfx/Pack/OwnPage.png", "", false, kPlaceholder, kPlaceholder, 0, 0, true, true},
    };
    for (const Case& c : cases)
        if (!c.original.empty()) write(c.name, c.original);
    const engine::Texture* page = TextureCache::get("atlas/Pack-1.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture* t = TextureCache::get(c.name);
        EXPECT_EQ(TextureCache::get(c.name), t);
        EXPECT_EQ(t->page(), c.onPage ? page : nullptr);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
        EXPECT_EQ(t->pageX(), c.x);
        EXPECT_EQ(t->pageY(), c.y);
        EXPECT_EQ(t->isPlaceholder(), c.placeholder);
        EXPECT_EQ(count(std::string(" cannot hold ") + c.name), c.cannotHold ? 1 : 0);
        EXPECT_EQ(count(std::string("Missing asset: ") + c.name), c.placeholder ? 1 : 0);
        EXPECT_EQ(count(std::string("Cannot decode picture ") + c.name), 0);
        // Scenes asking whether a picture is there see the packed ones.
        EXPECT_TRUE(engine::AssetCatalogue::has(c.name));
    }
    EXPECT_EQ(count("Missing asset: atlas/Gone-1.png"), 1);
    EXPECT_EQ(count("Missing asset: atlas/Pack-1.png"), 0);
    EXPECT_FALSE(engine::AssetCatalogue::has("gfx/Pack/NeverMade.png"));
    // Making the folder ready opens its page, not the originals.
    EXPECT_EQ(TextureCache::prepareFolder("gfx/Pack"), 1);
}
