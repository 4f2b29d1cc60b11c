// Labels: wrapping in a box, "\n", alignment of lines and block, and fonts
// that are missing or cannot be decoded. Measured with the game's own font.

#include "engine/node/Label.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "tests/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Relative to the asset root, which the fixtures below set.
constexpr const char* kFont = "fonts/KGRedHands.ttf";
constexpr const char* kNotEnough = "Sorry, your coins aren't enough !";

// The separator goes before each line except the first, so there is none at either end.
std::string joined(const std::vector<TextLine>& lines, const char* between) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? between : "") + lines[i].text;
    return s;
}

// True when no line starts inside a UTF-8 sequence or stops before its end.
bool wholeCharacters(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // A continuation byte in lead position gives 0, which the next check rejects together with
        // a sequence that runs past the end of the line.
        const size_t n = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}
}  // namespace

// Points the asset root at the generated assets for the length of a test and puts the old root
// back afterwards, so tests that follow are not affected.
class LabelTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(TOVRIKA_ASSET_DIR);
        // Fails here with a clear message, since without the font the measured widths in these
        // tests would mean little.
        ASSERT_TRUE(FileUtils::assetExists(kFont)) << "no generated font in " TOVRIKA_ASSET_DIR;
    }
    void TearDown() override {
        FileUtils::setAssetRoot(oldRoot);
        EngineTest::TearDown();
    }
    static Label* boxed(const std::string& text, float size, Size box,
                        TextHAlignment h = TextHAlignment::Left,
                        TextVAlignment v = TextVAlignment::Top) {
        return Label::createWithTTF(text, kFont, size, box, h, v);
    }
    std::string oldRoot;
};

TEST_F(LabelTest, TheNotEnoughSentenceWrapsInsideItsBox) {
    const float oneLine = Fonts::measure(kFont, 40, kNotEnough).width;
    ASSERT_GT(oneLine, 475);  // the reason it has to wrap
    Label* l = boxed(kNotEnough, 40, {475, 200}, TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(l->getContentSize(), Size(475, 200));
    const auto& lines = l->getLines();
    ASSERT_GE(lines.size(), 2u);
    // Wrapping drops the space at each break, so joining the lines with one space must give back
    // the exact sentence.
    EXPECT_EQ(joined(lines, " "), kNotEnough);  // broken at spaces, nothing lost
    for (const Rect& r : l->lineRects()) {
        EXPECT_GT(r.size.width, 0);
        EXPECT_LE(r.size.width, 475);
        // The hundredth of slack here and below allows for float rounding in the centring.
        EXPECT_GE(r.minX(), -0.01f);
        EXPECT_LE(r.maxX(), 475.01f);
        EXPECT_NEAR(r.minX() + r.size.width / 2, 475 / 2.0f, 0.01f);  // centred
        EXPECT_GE(r.minY(), 0);
        EXPECT_LE(r.maxY(), 200);
    }
    const Rect block = l->textRect();
    // The block's middle must sit at half the box height of 200.
    EXPECT_NEAR(block.minY() + block.size.height / 2, 100, 0.01f);
}

TEST_F(LabelTest, LinesAndBlockSitWhereTheAlignmentSays) {
    // Two lines of different widths in a 400 × 300 box.
    const std::string first = "Yoyo", second = "likes fish";
    const float w1 = Fonts::measure(kFont, 30, first).width;
    const float w2 = Fonts::measure(kFont, 30, second).width;
    const float glyphs = Fonts::height(kFont, 30), skip = Fonts::lineHeight(kFont, 30);
    // Two lines: one step from line to line plus the glyph height of the last.
    const float blockHeight = skip + glyphs;
    const float W = 400, H = 300;
    // Expected places are worked out from the box alone. The label reaches them in two steps, and
    // the widest line cancels out: (widest - w1) / 2 inside the block plus (W - widest) / 2 for
    // the block gives (W - w1) / 2. For Center the top edge is (H - blockHeight) / 2 +
    // blockHeight, which is (H + blockHeight) / 2.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x1, x2;     // left edges of the two lines
        float topOfText;  // top of the first line
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0, H},
        {TextHAlignment::Center, TextVAlignment::Top, (W - w1) / 2, (W - w2) / 2, H},
        {TextHAlignment::Right, TextVAlignment::Top, W - w1, W - w2, H},
        {TextHAlignment::Left, TextVAlignment::Center, 0, 0, (H + blockHeight) / 2},
        {TextHAlignment::Center, TextVAlignment::Center, (W - w1) / 2, (W - w2) / 2,
         (H + blockHeight) / 2},
        {TextHAlignment::Right, TextVAlignment::Center, W - w1, W - w2, (H + blockHeight) / 2},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, 0, blockHeight},
        {TextHAlignment::Center, TextVAlignment::Bottom, (W - w1) / 2, (W - w2) / 2, blockHeight},
        {TextHAlignment::Right, TextVAlignment::Bottom, W - w1, W - w2, blockHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "h " << static_cast<int>(c.h) << " v " << static_cast<int>(c.v));
        Label* l = boxed(first + "\n" + second, 30, {W, H}, c.h, c.v);
        const std::vector<Rect> r = l->lineRects();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_NEAR(r[0].minX(), c.x1, 0.01f);
        EXPECT_NEAR(r[1].minX(), c.x2, 0.01f);
        EXPECT_NEAR(r[0].maxY(), c.topOfText, 0.01f);
        // The second line's top lies one line height below the first, whatever the vertical
        // alignment.
        EXPECT_NEAR(r[1].maxY(), c.topOfText - skip, 0.01f);
        // Changing the alignment afterwards lays the lines out the same way.
        Label* later = boxed(first + "\n" + second, 30, {W, H});
        // Starts from the default left and top alignment, so this fails if setAlignment does not
        // lay the lines out again.
        later->setAlignment(c.h, c.v);
        EXPECT_NEAR(later->lineRects()[1].minX(), c.x2, 0.01f);
        EXPECT_NEAR(later->lineRects()[0].maxY(), c.topOfText, 0.01f);
    }
}

TEST_F(LabelTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    const std::string word = "Supercalifragilistic";
    Label* l = boxed("a " + word + " b", 40, {120, 400});
    const auto& lines = l->getLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "a");  // the long word starts a line of its own
    for (const TextLine& line : lines) EXPECT_LE(line.width, 120);
    // Joined without a separator, because breaks inside the word drop no character.
    std::string all = joined(lines, "");
    std::erase(all, ' ');  // the word's last piece may share its line with "b"
    EXPECT_EQ(all, "a" + word + "b");
    // A box narrower than any character still ends, one character per line.
    Label* narrow = boxed("abc", 40, {2, 100});
    // No character fits in a width of 2, so this also shows that wrapping moves on by at least one
    // character per line.
    ASSERT_EQ(narrow->getLines().size(), 3u);
    EXPECT_EQ(narrow->getLines()[2].text, "c");
}

// The text mixes characters of one, two, three and four bytes, and the narrow widths force breaks
// inside words.
TEST_F(LabelTest, WrappingNeverSplitsAMultiByteCharacter) {
    const std::string text = "Kucing ÄÖÜäöüßéèêëÿ€€€ ñandú 🐟🐟🐟";
    for (float width : {30.0f, 60.0f, 90.0f, 150.0f}) {
        Label* l = boxed(text, 30, {width, 300});
        ASSERT_GE(l->getLines().size(), 2u) << width;
        std::string all;
        for (const TextLine& line : l->getLines()) {
            EXPECT_TRUE(wholeCharacters(line.text)) << width << ": " << line.text;
            all += line.text;
        }
        // Spaces are removed from both sides before comparing, since a break at a space drops it
        // and a break inside a word does not.
        std::erase(all, ' ');
        std::string noSpaces = text;
        std::erase(noSpaces, ' ');
        EXPECT_EQ(all, noSpaces) << width;
    }
}

TEST_F(LabelTest, NewLinesAreHonouredWithAndWithoutABox) {
    const float glyphs = Fonts::height(kFont, 30), skip = Fonts::lineHeight(kFont, 30);
    Label* free = Label::createWithTTF("one\n\nthree", kFont, 30);
    ASSERT_EQ(free->getLines().size(), 3u);
    // The empty line between the two newlines is kept and takes up height, as the next check
    // shows.
    EXPECT_EQ(free->getLines()[1].text, "");
    // Three lines make two steps plus one glyph height.
    EXPECT_NEAR(free->getContentSize().height, 2 * skip + glyphs, 0.01f);
    // The widest line sets the width, and here that is the last one.
    EXPECT_NEAR(free->getContentSize().width, Fonts::measure(kFont, 30, "three").width, 0.01f);
    Label* inBox = boxed("one two\nthree", 30, {600, 200});
    ASSERT_EQ(inBox->getLines().size(), 2u);
    // A width of 600 leaves room for both words, so only the newline breaks the text.
    EXPECT_EQ(inBox->getLines()[0].text, "one two");
    EXPECT_EQ(inBox->getContentSize(), Size(600, 200));
}

TEST_F(LabelTest, WithoutABoxTheTextStaysOneLine) {
    Label* l = Label::createWithTTF(kNotEnough, kFont, 40);
    ASSERT_EQ(l->getLines().size(), 1u);
    const Size own = Fonts::measure(kFont, 40, kNotEnough);
    // With a single line no line step is added, so the height is the font's glyph height alone.
    EXPECT_EQ(l->getContentSize(), Size(own.width, Fonts::height(kFont, 40)));
    // Giving it a box later wraps it; a width alone wraps and keeps the text's height.
    l->setDimensions(475, 0);
    EXPECT_GE(l->getLines().size(), 2u);
    EXPECT_EQ(l->getContentSize().width, 475);
    // A height of 0 means no box in that direction, so the content height follows the wrapped
    // text.
    EXPECT_NEAR(l->getContentSize().height, l->textRect().size.height, 0.01f);
    // The box stays in force when the text changes, and the short word fits it on one line.
    l->setString("Sorry");
    EXPECT_EQ(l->getLines().size(), 1u);
}

TEST_F(LabelTest, TextTallerThanTheBoxKeepsItsLinesAndDraws) {
    Label* l = boxed("one two three four five six seven eight", 40, {100, 50},
                     TextHAlignment::Center, TextVAlignment::Top);
    EXPECT_EQ(l->getContentSize(), Size(100, 50));
    const std::vector<Rect> r = l->lineRects();
    ASSERT_GE(r.size(), 4u);
    EXPECT_NEAR(r.front().maxY(), 50, 0.01f);  // from the top down, past the bottom
    // The last line hangs below the box's bottom edge at 0, which shows that overflowing lines are
    // kept.
    EXPECT_LT(r.back().minY(), 0);
    scene->addChild(l);
    // Nothing is compared after this: the frames only have to run with text that overflows its
    // box.
    frames(2);
}

// Quads of the label, bottom-left corners in the label's content box.
std::vector<Vec2> glyphCorners(Label* l) {
    // A queue of its own and a default state leave out the scene, so the vertices stay in the
    // label's frame.
    RenderQueue q;
    l->draw(q, DrawState{});
    std::vector<Vec2> out;
    // Each quad has four vertices and the bottom-left one comes first, hence the step of 4.
    for (size_t i = 0; i < q.vertices().size(); i += 4)
        out.push_back({q.vertices()[i].x, q.vertices()[i].y});
    return out;
}

TEST_F(LabelTest, LinesDrawAsGlyphQuadsAtTheirPlaces) {
    Label* l = boxed("WWWWWWWW\nii", 30, {400, 200}, TextHAlignment::Right);
    const std::vector<Vec2> quads = glyphCorners(l);
    // Eight glyphs on the first line and two on the second. The newline makes none.
    ASSERT_EQ(quads.size(), 10u);  // one a glyph
    const std::vector<Rect> lines = l->lineRects();
    ASSERT_EQ(lines.size(), 2u);
    // Each glyph within a pixel or two of its line; the short right-aligned
    // line starts far right.
    for (size_t i = 0; i < quads.size(); ++i) {
        // Quads come in text order, so the first eight belong to the top line.
        const Rect& line = lines[i < 8 ? 0 : 1];
        // The slack covers pixel rounding and glyphs that start slightly left of the pen or reach
        // below the line.
        EXPECT_GE(quads[i].x, line.minX() - 3) << i;
        EXPECT_LE(quads[i].x, line.maxX()) << i;
        EXPECT_GE(quads[i].y, line.minY() - 2) << i;
        EXPECT_LE(quads[i].y, line.maxY()) << i;
    }
    // The wide first line starts at the block's left edge, which right alignment puts at 400 minus
    // the text width.
    EXPECT_LT(quads[0].x, 400 - l->textRect().size.width + 10);
    // The two narrow letters sit near the right edge, far from where the first line starts.
    EXPECT_GT(quads[8].x, 300);
    for (size_t i = 1; i < 8; ++i) EXPECT_GT(quads[i].x, quads[i - 1].x);  // left to right
}

TEST_F(LabelTest, LabelsOfOneFontAndSizeShareOneAtlasWhateverTheyShow) {
    Label* coins = Label::createWithTTF("120", kFont, 30);
    Label* other = Label::createWithTTF("Hello there", kFont, 30);
    Label* bigger = Label::createWithTTF("120", kFont, 40);
    scene->addChild(coins);
    scene->addChild(other);
    scene->addChild(bigger);
    coins->setPosition(100, 100);
    other->setPosition(300, 300);
    bigger->setPosition(300, 600);
    frames(1);
    // Counted after the first frame, when both atlases are in use, so growth later on must come
    // from the changing text.
    const size_t textures = TextureCache::count();
    const RenderQueue& q = Director::instance().lastFrame();
    EXPECT_EQ(q.drawCalls(), 2);  // one atlas for 30 points, one for 40
    // "Hello there" has eleven characters, but its space makes no quad, so it counts 10.
    EXPECT_EQ(q.quads(), 3 + 10 + 3);
    const Texture* atlas = q.commands()[0].texture;
    ASSERT_NE(atlas, nullptr);
    for (int value = 121; value < 160; ++value) {
        // The two bytes are one character, so each text has four glyphs: three digits and the
        // letter.
        coins->setString(std::to_string(value) + "\xc3\xa9");  // with an accented letter
        frames(1);
    }
    EXPECT_EQ(TextureCache::count(), textures);  // no texture per value
    // The same texture object must still be in use, which a mere count would not show.
    EXPECT_EQ(Director::instance().lastFrame().commands()[0].texture, atlas);
    EXPECT_EQ(Director::instance().lastFrame().quads(), 4 + 10 + 3);
}

// Runs with a temporary asset root that holds one unreadable font, so failures can be provoked
// without touching the real assets. The directory is removed again after each test.
class LabelFontFailureTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A writable array, because mkdtemp replaces the X characters in place with the unique
        // name.
        char tmpl[] = "/tmp/tovrika-label-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        fs::create_directories(dir / "fonts");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a label opens the file.
        std::ofstream(dir / "fonts/Broken.ttf") << "this is not a TrueType font at all";
    }
    void TearDown() override {
        FileUtils::setAssetRoot(oldRoot);
        // With an error code, remove_all reports a failure without throwing, so the teardown goes
        // on.
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    fs::path dir;
    std::string oldRoot;
};

TEST_F(LabelFontFailureTest, AGarbageFontIsLoggedAsUndecodableAndTheLabelStillLaysOut) {
    Label* l = Label::createWithTTF(kNotEnough, "fonts/Broken.ttf", 40, {475, 200},
                                    TextHAlignment::Center, TextVAlignment::Center);
    const std::string path = (dir / "fonts/Broken.ttf").string();
    EXPECT_TRUE(logged("Cannot decode font " + path));
    // The file exists, so the failure must be reported as a decoding problem and not as a missing
    // asset.
    EXPECT_FALSE(logged("Missing asset:"));
    EXPECT_EQ(l->getContentSize(), Size(475, 200));
    EXPECT_GE(l->getLines().size(), 2u);  // wrapped with an estimate
    // Estimated widths must respect the box just as measured ones do.
    for (const TextLine& line : l->getLines()) EXPECT_LE(line.width, 475);
    scene->addChild(l);
    frames(2);
    // A font that cannot be opened draws nothing rather than a blank box.
    RenderQueue q;
    // Visited directly with a fresh queue, so only this label could have added quads.
    l->visit(q, DrawState{});
    EXPECT_EQ(q.quads(), 0);
    int decodeLines = 0;
    // Adds 1 for each log line that contains the message. The layout and two frames before this
    // must have logged it just once.
    for (const auto& line : logLines)
        decodeLines += line.find("Cannot decode font") != std::string::npos;
    EXPECT_EQ(decodeLines, 1);  // once, not every frame
}

TEST_F(LabelFontFailureTest, AnAbsentFontIsAMissingAsset) {
    // Misses are logged once per name: a name of this run's own.
    const std::string name = "fonts/Absent-" + dir.filename().string() + ".ttf";
    Label* l = Label::createWithTTF("Hello", name, 40);
    EXPECT_TRUE(logged("Missing asset: " + name));
    EXPECT_FALSE(logged("Cannot decode"));
    // Even without a font file the text gets an estimated width, so the label still takes up room.
    EXPECT_GT(l->getContentSize().width, 0);
}
