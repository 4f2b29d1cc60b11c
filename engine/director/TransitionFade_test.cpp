// A fade through black draws nothing in the frame it is fully dark (the
// cleared screen is that picture); through another colour the curtain covers
// the scene in every frame.

#include "engine/director/TransitionFade.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "tests/EngineTest.h"

using namespace engine;

class TransitionFadeTest : public testing_support::EngineTest {};

TEST_F(TransitionFadeTest, ThroughBlackNothingIsDrawnOnlyWhileTheScreenIsFullyDark) {
    const struct {
        Color3B color;
        int emptyFrames;
    } cases[] = {{{0, 0, 0}, 1}, {{255, 255, 255}, 0}};
    for (const auto& c : cases) {
        auto& d = Director::instance();
        d.reset();
        Scene* first = Scene::create();
        first->addChild(LayerColor::create({255, 200, 100, 255}, 100, 100));
        d.runWithScene(first);
        frames(1);
        Scene* second = Scene::create();
        second->addChild(LayerColor::create({100, 200, 255, 255}, 100, 100));
        d.replaceScene(TransitionFade::create(0.5f, second, c.color));
        int empty = 0, fading = 0;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            if (!d.isInTransition()) continue;
            ++fading;
            if (d.lastFrame().quads() == 0) ++empty;
        }
        EXPECT_GE(fading, 29) << "colour " << int(c.color.r);
        EXPECT_EQ(empty, c.emptyFrames) << "colour " << int(c.color.r);
        EXPECT_FALSE(d.isInTransition());
        EXPECT_EQ(d.lastFrame().quads(), 1);
    }
}
