// Reading PNG files a band of rows at a time: every colour type and depth
// comes out as the same RGBA the whole-file loader gives, whatever the
// bands; interlaced files are refused (they are decoded whole), and a file
// cut short says so instead of giving half a picture.

#include "engine/gl/PngRowReader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/gl/GLTextures.h"
#include "engine/gl/PictureDecoder.h"

using namespace engine::gl;
namespace fs = std::filesystem;

namespace {
// At 7 pixels, rows of 2 or 4 bits end inside a byte; 11 rows do not divide evenly into bands of
// 3.
constexpr int kW = 7, kH = 11;

// Writes a kW × kH PNG of the given colour type and depth (a palette of up
// to 16 colours, half of them translucent), every sample from its place.
bool writeTestPng(const std::string& path, int colour, int depth, bool interlaced) {
    // Samples per pixel; a palette index and a grey value both count as one.
    const int channels = colour == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : colour == PNG_COLOR_TYPE_RGB        ? 3
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
    // Bits rounded up to whole bytes: 2-bit grey needs 14 bits, so 2 bytes; a 4-bit palette row
    // needs 28 bits, so 4 bytes; 16-bit RGBA needs 56 bytes.
    const size_t rowBytes = (static_cast<size_t>(kW) * channels * depth + 7) / 8;
    std::vector<png_byte> pixels(rowBytes * kH);
    // Palette indices stay below 16, the size of the palette. At 4 bits a byte holds two pixels,
    // and multiplying by 0x11 gives both the same index: y = 1, i = 2 makes 5, stored as 0x55.
    for (int y = 0; y < kH; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            pixels[y * rowBytes + i] = static_cast<png_byte>(
                colour == PNG_COLOR_TYPE_PALETTE ? ((y * 3 + i) % 16) * (depth == 8 ? 1 : 0x11)
                                                 : (y * 37 + i * 11 + channels) & 0xff);
    std::vector<png_bytep> rows(kH);
    // libpng takes one pointer per row; these point into pixels, which must outlive
    // png_write_image.
    for (int y = 0; y < kH; ++y) rows[y] = &pixels[y * rowBytes];
    png_color palette[16];
    png_byte alpha[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                      static_cast<png_byte>(i * 5)};
        // Entries 0 to 7 are opaque; 8 to 15 run from 120 to 225, so the alpha from tRNS has to
        // survive the reading.
        alpha[i] = static_cast<png_byte>(i < 8 ? 255 : i * 15);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Everything with a destructor is made before the jump point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Both chunks must be set before png_write_info, which writes them ahead of the image data.
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 16);
        png_set_tRNS(png, info, alpha, 16, nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

class PngRowReaderTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovrika-pngrows-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};
}  // namespace

// The whole-file result is the reference: for each kind of file, the banded reader must match it
// byte for byte at three band sizes. Both readers open the same file, so a difference comes from
// the reading and not from the writing.
TEST_F(PngRowReaderTest, EveryKindOfPngReadsInBandsAsTheWholeFileLoaderReadsIt) {
    struct Case {
        const char* what;
        int colour, depth;
    } cases[] = {
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette, 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = at("kind.png");
        ASSERT_TRUE(writeTestPng(path, c.colour, c.depth, false));
        int w = 0, h = 0;
        std::vector<unsigned char> whole;
        std::string error;
        ASSERT_TRUE(loadPicture(path, w, h, whole, error)) << error;
        for (int band : {1, 3, kH}) {
            PngRowReader reader;
            ASSERT_TRUE(reader.open(path, error)) << error;
            EXPECT_EQ(reader.width(), kW);
            EXPECT_EQ(reader.height(), kH);
            // Starts empty; the first readRows sizes it to 7 × 11 × 4 = 308 bytes and later calls
            // fill in further rows.
            std::vector<unsigned char> rgba;
            int calls = 0;
            while (!reader.done()) {
                ASSERT_TRUE(reader.readRows(rgba, band, error)) << error;
                ++calls;
            }
            // Rounded up: bands of 1 take 11 calls, bands of 3 take 4 (3 + 3 + 3 + 2 rows), and a
            // band of 11 takes one.
            EXPECT_EQ(calls, (kH + band - 1) / band);
            EXPECT_EQ(rgba, whole) << "in bands of " << band;
        }
    }
}

// Goes through the ways a file can fail, first in the reader alone and then through
// PictureDecoder, which has to tell an interlaced file it can still decode from a damaged one it
// cannot.
TEST_F(PngRowReaderTest, InterlacedBrokenAndCutFiles) {
    std::string error;
    ASSERT_TRUE(writeTestPng(at("interlaced.png"), PNG_COLOR_TYPE_RGB_ALPHA, 8, true));
    PngRowReader interlaced;
    EXPECT_FALSE(interlaced.open(at("interlaced.png"), error));
    // open fails here as it does for a broken file; this flag is what sets the two apart.
    EXPECT_TRUE(interlaced.interlaced());

    // The temporary stream closes at the end of the statement, so the text is on disk before open
    // reads it.
    std::ofstream(at("text.png")) << "not a picture at all";
    PngRowReader text;
    EXPECT_FALSE(text.open(at("text.png"), error));
    // The signature check fails before any header is read, so the flag keeps the false that open
    // gave it.
    EXPECT_FALSE(text.interlaced());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngRowReader().open(at("absent.png"), error));

    // A file without its last bytes: its header reads, its rows do not all.
    ASSERT_TRUE(writeTestPng(at("full.png"), PNG_COLOR_TYPE_RGB_ALPHA, 8, false));
    // Binary mode on both streams keeps the bytes exact; writeTestPng has already closed the file.
    std::ifstream full(at("full.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(full)), {});
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the checksum of the last
    // image data chunk and the final 4 bytes of its data. The header at the front stays intact.
    std::ofstream(at("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    PngRowReader cut;
    // open reads only as far as the image data, so the damage does not show yet.
    ASSERT_TRUE(cut.open(at("cut.png"), error)) << error;
    std::vector<unsigned char> rgba;
    bool ok = true;
    while (ok && !cut.done()) ok = cut.readRows(rgba, 2, error);
    // The loop can end through done() or through a failure; this demands the failure, so a cut
    // picture never passes for a finished one.
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());

    // The decoder gives the interlaced one whole, and the cut one as broken.
    PictureDecoder decoder;
    decoder.request(at("interlaced.png"));
    decoder.request(at("cut.png"));
    // Taken in the order of the requests; the broken second file must not spoil the first.
    const DecodedPicture a = decoder.take(at("interlaced.png"));
    EXPECT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.width, kW);
    const DecodedPicture b = decoder.take(at("cut.png"));
    EXPECT_FALSE(b.ok);
    EXPECT_FALSE(b.error.empty());
}
