// The picture decoder: results come back whole whatever the worker's timing,
// pictures never asked for are decoded on the spot, broken files say why, and
// one can wait for everything asked for.

#include "engine/gl/PictureDecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/gl/FrameCapture.h"

using namespace engine::gl;
namespace fs = std::filesystem;

class PictureDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovrika-decoder-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::vector<unsigned char> px(6 * 4 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7);
        pixels = px;
        ASSERT_TRUE(writePng((dir / "a.png").string(), 6, 4, px));
        ASSERT_TRUE(writePng((dir / "b.png").string(), 6, 4, px));
        std::ofstream(dir / "broken.png") << "not a picture";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::vector<unsigned char> pixels;
};

TEST_F(PictureDecoderTest, RequestedPicturesComeBackWhole) {
    PictureDecoder decoder;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    decoder.request(a);
    decoder.request(b);
    decoder.request(a);  // asked twice: decoded once
    EXPECT_TRUE(decoder.requested(a));
    for (const std::string& path : {b, a}) {
        const DecodedPicture p = decoder.take(path);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.width, 6);
        EXPECT_EQ(p.height, 4);
        EXPECT_EQ(p.rgba, pixels);
        EXPECT_FALSE(decoder.requested(path));  // taken: gone from the decoder
    }
    DecodedPicture none;
    EXPECT_FALSE(decoder.takeIfReady(a, none));
    EXPECT_TRUE(decoder.ready().empty());
}

TEST_F(PictureDecoderTest, UnrequestedAndBrokenPictures) {
    PictureDecoder decoder;
    const DecodedPicture direct = decoder.take((dir / "a.png").string());
    ASSERT_TRUE(direct.ok);
    EXPECT_EQ(direct.rgba, pixels);
    decoder.request((dir / "broken.png").string());
    const DecodedPicture broken = decoder.take((dir / "broken.png").string());
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.error.empty());
    const DecodedPicture missing = decoder.take((dir / "absent.png").string());
    EXPECT_FALSE(missing.ok);
    decoder.request((dir / "b.png").string());
    decoder.clear();
    EXPECT_FALSE(decoder.requested((dir / "b.png").string()));
}

TEST_F(PictureDecoderTest, WaitAllReturnsOnceEveryRequestIsDecoded) {
    PictureDecoder decoder;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    decoder.request(a);
    decoder.request(b);
    decoder.waitAll();
    EXPECT_EQ(decoder.ready(), (std::vector<std::string>{a, b}));
    DecodedPicture p;
    ASSERT_TRUE(decoder.takeIfReady(b, p));
    EXPECT_EQ(p.rgba, pixels);
    decoder.waitAll();  // nothing asked for: at once
}

// Ahead of need the worker decodes a budget of pixels a frame and no more,
// unless that would not have everything done within kReadyWithinFrames;
// waiting for a picture (or for all) lifts the budget, so a take never
// depends on frames coming.
TEST_F(PictureDecoderTest, DecodesABudgetAFrameUntilDueOrWaitedFor) {
    constexpr int kW = 6, kH = 40;
    std::vector<unsigned char> px(kW * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 13);
    const std::string big = (dir / "big.png").string(), other = (dir / "other.png").string();
    ASSERT_TRUE(writePng(big, kW, kH, px));
    ASSERT_TRUE(writePng(other, kW, kH, px));
    {
        // 480 pixels, 48 a frame: the budget is enough to be done in time.
        constexpr int kBudget = kW * 8;
        PictureDecoder decoder(kBudget);
        decoder.request(big);
        decoder.request(other);
        for (unsigned long frame = 1; frame <= 3; ++frame) {
            decoder.settle();
            EXPECT_EQ(decoder.pixelsDecoded(), frame * kBudget);
            decoder.nextFrame();
        }
        decoder.settle();
        DecodedPicture early;
        EXPECT_FALSE(decoder.takeIfReady(big, early));  // 192 of its 240 pixels
        const DecodedPicture p = decoder.take(big);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.rgba, px);
        decoder.waitAll();
        DecodedPicture q;
        ASSERT_TRUE(decoder.takeIfReady(other, q));
        EXPECT_EQ(q.rgba, px);
    }
    {
        // 6 a frame would take 80 frames: the worker goes faster, and has
        // it all by the time it is due.
        PictureDecoder decoder(kW);
        decoder.request(big);
        decoder.request(other);
        decoder.settle();
        EXPECT_GE(decoder.pixelsDecoded(), 480u / PictureDecoder::kReadyWithinFrames - kW);
        for (unsigned long frame = 1; frame <= PictureDecoder::kReadyWithinFrames; ++frame) {
            decoder.nextFrame();
            decoder.settle();
        }
        EXPECT_EQ(decoder.pixelsDecoded(), 480u);
        EXPECT_EQ(decoder.ready(), (std::vector<std::string>{big, other}));
    }
}

// Hurried (the first scene's pictures while the window opens), the worker
// decodes everything asked for without waiting for frames; the next frame
// brings the budget back for what is asked for after it.
TEST_F(PictureDecoderTest, HurriedItDecodesPastTheBudgetUntilTheNextFrame) {
    constexpr int kW = 6, kH = 40, kBudget = kW * 8;
    std::vector<unsigned char> px(kW * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 11);
    const std::string big = (dir / "big.png").string(), other = (dir / "other.png").string();
    const std::string later = (dir / "later.png").string();
    for (const std::string& path : {big, other, later}) ASSERT_TRUE(writePng(path, kW, kH, px));
    PictureDecoder decoder(kBudget);
    decoder.request(big);
    decoder.request(other);
    decoder.hurry();
    decoder.settle();
    EXPECT_EQ(decoder.pixelsDecoded(), 480u);
    EXPECT_EQ(decoder.ready(), (std::vector<std::string>{big, other}));
    DecodedPicture p;
    ASSERT_TRUE(decoder.takeIfReady(big, p));
    EXPECT_EQ(p.rgba, px);

    decoder.nextFrame();
    decoder.request(later);
    decoder.settle();
    EXPECT_EQ(decoder.pixelsDecoded(), 480u + kBudget);
}

// A request that raises the budget in the middle of a frame lets the worker
// decode more in that same frame: once the request is made, settle() waits
// for the worker to spend the raised budget, not for a wait it had already
// begun under the old one.
TEST_F(PictureDecoderTest, ARequestThatRaisesTheBudgetIsSpentInTheSameFrame) {
    constexpr int kW = 6, kH = 40;
    std::vector<unsigned char> px(kW * kH * 4, 200);
    const std::string big = (dir / "big.png").string(), other = (dir / "other.png").string();
    ASSERT_TRUE(writePng(big, kW, kH, px));
    ASSERT_TRUE(writePng(other, kW, kH, px));
    // Many times over: the worker's timing must not matter.
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        PictureDecoder decoder(kW);
        // 240 pixels due within 12 frames: 20 a frame, so three rows of 6.
        decoder.request(big);
        decoder.settle();
        ASSERT_EQ(decoder.pixelsDecoded(), 18u);
        // With the other 240 the frame may hold ceil((480 - 18) / 12) = 39:
        // three more rows.
        decoder.request(other);
        decoder.settle();
        EXPECT_EQ(decoder.pixelsDecoded(), 36u);
    }
}
