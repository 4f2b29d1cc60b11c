// The template scene compiles and behaves as a scene must: it opens taking
// input, its home button and the back key each lead to the menu through the
// fade, once, with the touch sound.

#include "tests/template/SceneTemplate.h"

#include <gtest/gtest.h>

#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

class SceneTemplateTest : public testing_support::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        scenes::swapFactory("SceneTemplate", [] { return SceneTemplate::scene(); });
    }
    void TearDown() override {
        GameTest::TearDown();
        scenes::swapFactory("SceneTemplate", nullptr);
    }
};

}  // namespace

TEST_F(SceneTemplateTest, OpensTakingInputAndLeavesForTheMenuByEitherWay) {
    // The home button sits at (51, 802) in a layer raised by 142.
    for (const std::string leave : {"tap 51 944\n", "key back\n"}) {
        SCOPED_TRACE(leave);
        auto out = run("frames 1\ndump\nnode buttonHome\n" + leave + leave + "wait 1\ndump\n",
                       [] { return scenes::create("SceneTemplate"); });
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0]["scene"], "SceneTemplate");
        EXPECT_EQ(out[0]["frozen"], false);
        EXPECT_EQ(out[1]["found"], true);
        EXPECT_EQ(out[2]["stack"], json::array({"SceneMenu"}));
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/touch"), 1);
        game::tearDown();
        logLines.clear();
    }
}
