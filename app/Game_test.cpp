#include "app/Game.h"

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "tests/GameTest.h"

class GameTearDownTest : public testing_support::GameTest {};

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
