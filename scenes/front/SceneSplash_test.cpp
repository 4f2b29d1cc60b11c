// The splash's first frame draws from the pictures a window has decoded
// while it opens, and from no others.

#include <gtest/gtest.h>

#include <set>

#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/render/Texture.h"
#include "tests/GameTest.h"

using SplashTest = testing_support::GameTest;

TEST_F(SplashTest, ItsFirstFrameDrawsFromThePicturesTheWindowDecodesAhead) {
    run("frames 1\n");
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(engine::gl::renderCurrentFrame(w, h, rgba));
    std::set<std::string> drawn;
    for (const engine::Texture* t : engine::gl::bindHeadlessFrame()->textures().drawnThisFrame())
        drawn.insert(t->name());

    std::set<std::string> ahead;
    for (const std::string& name : AppDelegate().firstScenePictures()) {
        const engine::Texture* t = engine::TextureCache::get(name);
        ahead.insert(t->page() ? t->page()->name() : t->name());
    }
    EXPECT_EQ(drawn, ahead);
    EXPECT_EQ(ahead.size(), 2u);  // the background and the logo's page
    // A test that starts elsewhere has nothing decoded ahead.
    EXPECT_TRUE(AppDelegate([] { return nullptr; }).firstScenePictures().empty());
}
