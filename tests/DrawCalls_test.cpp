// Every screen that exists draws in at most eight draw calls (pictures come
// from atlas pages, labels from glyph atlases, and batches join across
// nodes): checked through the script driver's dump on each screen.

#include <gtest/gtest.h>

#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace {

class DrawCallsTest : public testing_support::GameTest {};

struct Screen {
    const char* scene;
    const char* script;  // each dump is one state of the screen
};

}  // namespace

TEST_F(DrawCallsTest, EveryScreenDrawsInAtMostEightDrawCalls) {
    const Screen screens[] = {
        {"SceneSplash", "wait 1\ndump\nwait 3\ndump\n"},
        {"SceneLoading", "wait 0.6\ndump\nwait 1\ndump\n"},
        // A fresh install: the daily wheel opens over the menu.
        {"SceneMenu", "wait 0.3\ndump\nwait 1.2\ndump\n"},
        {"SceneSetting", "wait 1\ndump\n"},
        {"SceneExit", "wait 1.1\ndump\n"},
        {"ScenePurchaseCoin", "wait 1\ndump\n"},
        {"ScenePilihKarakter", "wait 1\ndump\n"},
    };
    for (const Screen& s : screens) {
        const std::string scene = s.scene;
        const auto out = run(s.script, [scene] { return scenes::create(scene); });
        ASSERT_FALSE(out.empty()) << s.scene;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_GE(out[i]["quads"].get<int>(), 1) << s.scene << " dump " << i;
            EXPECT_GE(out[i]["draw_calls"].get<int>(), 1) << s.scene << " dump " << i;
            EXPECT_LE(out[i]["draw_calls"].get<int>(), 8)
                << s.scene << " dump " << i << " in " << out[i]["scene"];
        }
        game::tearDown();
    }
}
