/*
 * Tests atlas reading along two routes. Tests of load() name asset files and cover the picture's
 * path, its texture and the wording of errors. Tests of parse() pass their text inline with
 * texture loading off, so page sizes come from the "size:" lines alone and no picture is needed.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::SkeletonTest;

class AtlasTest : public SkeletonTest {};

TEST_F(AtlasTest, ReadsPagesAndRegionsWithTextureCoordinates) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load("skeleton/rig.atlas", error)) << error;
    // Fatal on failure, because the next line indexes the first page.
    ASSERT_EQ(atlas.pages().size(), 1u);
    const AtlasPage& page = atlas.pages()[0];
    EXPECT_EQ(page.picture, "skeleton/rig.png");
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 64);
    ASSERT_NE(page.texture, nullptr);
    EXPECT_FALSE(page.texture->isPlaceholder());
    EXPECT_EQ(atlas.regions().size(), 6u);

    const AtlasRegion* body = atlas.findRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width, 20);
    EXPECT_EQ(body->height, 40);
    EXPECT_FLOAT_EQ(body->u, 0);
    EXPECT_FLOAT_EQ(body->v, 0);
    EXPECT_FLOAT_EQ(body->u2, 20.0f / 64);
    EXPECT_FLOAT_EQ(body->v2, 40.0f / 64);

    // A turned region covers its height across and its width down the page.
    const AtlasRegion* star = atlas.findRegion("star");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->rotate);
    // The star spans 8 across and 16 down, so its upright size is 16 by 8. If the turn were
    // ignored, u2 would be 36/64 and v2 18/64.
    EXPECT_FLOAT_EQ(star->u, 20.0f / 64);
    EXPECT_FLOAT_EQ(star->v, 10.0f / 64);
    EXPECT_FLOAT_EQ(star->u2, 28.0f / 64);
    EXPECT_FLOAT_EQ(star->v2, 26.0f / 64);

    const AtlasRegion* trimmed = atlas.findRegion("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->originalWidth, 20);
    EXPECT_EQ(trimmed->offsetX, 2);
    EXPECT_EQ(trimmed->offsetY, 3);
    EXPECT_EQ(atlas.findRegion("nothing"), nullptr);
}

TEST_F(AtlasTest, ReadsTheNewerBoundsLinesAndSeveralPages) {
    // Without spaces after the colons or any indent, only the order of lines and the blank line
    // tell pages from regions. The second "size:" under b.png follows "stone" and so belongs to
    // that region.
    const std::string text =
        "a.png\nsize:32,32\nfilter:Linear,Linear\nleaf\nbounds:4,6,10,8\n"
        "offsets:1,2,12,12\n\nb.png\nsize:16,16\nstone\nxy:0,0\nsize:16,16\n";
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse(text, "dir", false, error)) << error;
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[1].picture, "dir/b.png");
    const AtlasRegion* leaf = atlas.findRegion("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->page, 0);
    EXPECT_EQ(leaf->x, 4);
    EXPECT_EQ(leaf->height, 8);
    EXPECT_EQ(leaf->offsetY, 2);
    EXPECT_EQ(leaf->originalWidth, 12);
    // x 4 plus width 10 from the bounds line, over the page width of 32.
    EXPECT_FLOAT_EQ(leaf->u2, 14.0f / 32);
    EXPECT_EQ(atlas.findRegion("stone")->page, 1);
}

TEST_F(AtlasTest, RejectsTextThatIsNotAnAtlas) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The oversized numbers reach different checks: 70000 fits an int but exceeds the limit of
    // 65536, while 99999999999999999999 overflows even a 64-bit long and is caught through errno.
    const Case cases[] = {
        {"", "no page"},
        {"size: 4,4\n", "property before the first page"},
        {"p.png\nsize: 4\n", "bad page size"},
        {"p.png\nr\n  xy: one, 2\n", "bad xy"},
        {"p.png\nr\n  rotate: sideways\n", "unsupported rotate"},
        // Numbers no picture has: their sums would not fit an int.
        {"p.png\nr\n  xy: 2147483000, 0\n  size: 2147483000, 4\n", "bad xy"},
        {"p.png\nr\n  xy: 0, 0\n  size: 2147483647, 2147483647\n", "bad size"},
        {"p.png\nr\n  bounds: 0, 0, 99999999999999999999, 4\n", "bad bounds"},
        {"p.png\nr\n  xy: -2147483648, 0\n", "bad xy"},
        {"p.png\nr\n  size: -4, 4\n", "bad size"},
        {"p.png\nr\n  orig: 4, 70000\n", "bad orig"},
        {"p.png\nr\n  offsets: 0, 0, 2147483647, 2147483647\n", "bad offsets"},
        {"p.png\nr\n  index: 2147483648\n", "bad index"},
        {"p.png\nsize: 3000000000, 4\n", "bad page size"},
    };
    for (const Case& c : cases) {
        // A fresh atlas and error string for each case, so that one message cannot satisfy the
        // next check.
        Atlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.parse(c.text, "", false, error)) << c.text;
        // Looks for a part of the message only, as parse() puts the line number in front.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(AtlasTest, LoadSaysWhyAFileCannotBeUsed) {
    Atlas missing;
    std::string error;
    EXPECT_FALSE(missing.load("skeleton/none.atlas", error));
    EXPECT_EQ(error, "missing");
    Atlas broken;
    EXPECT_FALSE(broken.load("skeleton/broken.atlas", error));
    // Compared in full: load() wraps the parser's message, which holds the line number, the key
    // and the trimmed value.
    EXPECT_EQ(error, "malformed (line 4: bad xy 'zero, 0')");
}
