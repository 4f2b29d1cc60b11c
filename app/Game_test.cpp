#include "app/Game.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "tests/GameTest.h"

class GameTearDownTest : public testing_support::GameTest {};
class HeadlessFramesTest : public testing_support::GameTest {};

// The fonts the labels and glyph atlases opened are closed when the game
// ends, and open again in the next run.
TEST_F(GameTearDownTest, ClosesEveryFontTheGameOpened) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        start();
        ASSERT_NE(engine::GlyphAtlas::get("fonts/KGRedHands.ttf", 30), nullptr);
        ASSERT_NE(engine::Fonts::open("fonts/Dimbo.ttf", 24), nullptr);
        EXPECT_EQ(engine::Fonts::openCount(), 2u);
        game::tearDown();
        EXPECT_EQ(engine::Fonts::openCount(), 0u);
        EXPECT_FALSE(engine::GlyphAtlas::has("fonts/KGRedHands.ttf", 30));
    }
}

// A headless frame builds no draw list unless something reads it: a dump
// still reports the frame it falls on as it is drawn, and its peak covers the
// frames built since the dump before (with --every-frame, all of them).
TEST_F(HeadlessFramesTest, ADumpReportsTheFrameItFallsOnWhetherOrNotEveryFrameIsBuilt) {
    // The splash, the menu opening with its wheel, and the wheel closing.
    const std::string script = "wait 1\ndump\nwait 7\ndump\ntap 52 943\nwait 0.3\ndump\n";
    options.buildEveryFrame = true;
    const auto every = run(script);
    game::tearDown();
    options.buildEveryFrame = false;
    const auto asked = run(script);
    ASSERT_EQ(every.size(), 3u);
    ASSERT_EQ(asked.size(), every.size());
    for (size_t i = 0; i < every.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i]["scene"], every[i]["scene"]);
        EXPECT_GE(asked[i]["draw_calls"].get<int>(), 1);
        EXPECT_EQ(asked[i]["draw_calls"], every[i]["draw_calls"]);
        EXPECT_EQ(asked[i]["quads"], every[i]["quads"]);
        // Only the dumped frame was built since the dump before.
        EXPECT_EQ(asked[i]["draw_calls_peak"], asked[i]["draw_calls"]);
        EXPECT_GE(every[i]["draw_calls_peak"].get<int>(), every[i]["draw_calls"].get<int>());
    }
    // The fades between splash, menu and wheel drew more in some frame than
    // the frames the dumps fell on.
    bool busier = false;
    for (size_t i = 0; i < every.size(); ++i)
        busier |= every[i]["draw_calls_peak"].get<int>() > every[i]["draw_calls"].get<int>();
    EXPECT_TRUE(busier);
}

// Nothing draws a headless frame, so the frame loop leaves its draw list
// unbuilt until a dump asks for it.
TEST_F(HeadlessFramesTest, AHeadlessFrameLeavesItsDrawListUnbuiltUntilADump) {
    run("wait 2\n");
    EXPECT_EQ(engine::Director::instance().lastFrame().quads(), 0);
    game::tearDown();
    options.buildEveryFrame = true;
    run("wait 2\n");
    EXPECT_GT(engine::Director::instance().lastFrame().quads(), 0);
}
