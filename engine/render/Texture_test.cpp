/*
 * Checks how picture files on disk turn into cached textures: broken and absent files become
 * placeholders with different log lines, and a readable header gives the size. Each test works in
 * its own temporary asset root, and the log lines gathered by the base fixture are searched for
 * the messages.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/EngineTest.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::TextureCache;

class TextureFileTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/tovrika-texture-XXXXXX";
        // mkdtemp writes the final name into its argument, so this must be a writable array.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        fs::create_directories(dir / "gfx");
    }
    void TearDown() override {
        // The cache goes first, so that no texture read from this folder outlives the root it came
        // from.
        TextureCache::removeAll();
        FileUtils::setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Counts the log lines that contain the text, not its occurrences.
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
    const std::string pngSignature = "\x89PNG\r\n\x1a\n";
    // The 13-byte image header of a PNG with the given sides, without its CRC.
    auto pngHeader = [&](const std::string& width, const std::string& height) {
        // The length is given because the string starts with zero bytes, which would otherwise end
        // it at once. 0x0d is the 13 bytes of header data.
        return pngSignature + std::string("\0\0\0\x0dIHDR", 8) + width + height;
    };
    // The huge case has a width of 0x80000010, beyond the 31 bits PNG allows and negative if read
    // as a signed int; the last has a width of 0.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"gfx/garbage.png", "this is not a picture at all, just words"},
        {"gfx/empty.png", ""},
        {"gfx/signature-only.png", pngSignature},
        {"gfx/no-frame.jpg", std::string("\xff\xd8\xff\xfe\x00\x04hi", 8)},
        {"gfx/huge.png", pngHeader(std::string("\x80\0\0\x10", 4), std::string("\0\0\0\x10", 4))},
        {"gfx/zero-wide.png", pngHeader(std::string(4, '\0'), std::string("\0\0\0\x10", 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        engine::Texture* t = TextureCache::get(c.name);
        // The second lookup must not log again, which the count of 1 below confirms.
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
    // PNG sizes are big-endian: 0x30 is 48 and 0x20 is 32. No image data follows, so the header
    // alone must do.
    write("gfx/small.png", pngHeader(std::string("\0\0\0\x30", 4), std::string("\0\0\0\x20", 4)));
    engine::Texture* small = TextureCache::get("gfx/small.png");
    EXPECT_FALSE(small->isPlaceholder());
    EXPECT_EQ(small->width(), 48);
    EXPECT_EQ(small->height(), 32);
}
