// The loading scene builds the glyph atlases of the game's label fonts, one at
// a time while its bones fade, so that no later scene builds one as it opens.

#include "scenes/front/SceneLoading.h"

#include <gtest/gtest.h>

#include <iterator>

#include "engine/render/GlyphAtlas.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace {

class SceneLoadingTest : public testing_support::GameTest {
  protected:
    int atlasesBuilt() const {
        int n = 0;
        for (const auto& f : SceneLoading::kLabelFonts)
            n += engine::GlyphAtlas::has(f.font, f.size);
        return n;
    }
};

}  // namespace

TEST_F(SceneLoadingTest, BuildsTheLabelFontsGlyphAtlasesOneAtATimeBeforeTheMenu) {
    const int fonts = static_cast<int>(std::size(SceneLoading::kLabelFonts));
    // Its first tenths of a second: not all at once.
    auto out = run("frames 14\ndump\n", [] { return scenes::create("SceneLoading"); });
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "SceneLoading");
    EXPECT_GT(atlasesBuilt(), 0);
    EXPECT_LT(atlasesBuilt(), fonts);
}

TEST_F(SceneLoadingTest, HasBuiltEveryLabelFontsGlyphAtlasWhileTheBonesStillFade) {
    auto out = run("frames 45\ndump\n", [] { return scenes::create("SceneLoading"); });
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "SceneLoading");
    EXPECT_EQ(out[0]["transition"], false);
    EXPECT_EQ(atlasesBuilt(), static_cast<int>(std::size(SceneLoading::kLabelFonts)));
}
