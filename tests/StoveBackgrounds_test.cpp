// The background of every scene around the stove (the wok, the pot, the
// knife, their serving scenes and the feeding yard) fills the whole screen on
// a phone, a tablet and a long phone: no bar shows above or below it.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace {

using StoveBackgroundsTest = testing_support::GameTest;

const char* const kScenes[] = {"SceneMasakWajan", "SceneMasakPanci", "SceneMasakPisau",
                               "SceneTuangWajan", "SceneTuangPanci", "SceneMakan"};

}  // namespace

TEST_F(StoveBackgroundsTest, TheBackgroundCoversTheScreenOnEverySize) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1536, 2048}, std::pair{1080, 2400}}) {
        for (const char* scene : kScenes) {
            options.frameWidth = w;
            options.frameHeight = h;
            const std::string what =
                std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h);
            auto out = run("wait 1\nnode background\n", [scene] {
                CustomVar::selectedBahan = 0;
                CustomVar::selectedAlat = 1;
                return scenes::create(scene);
            });
            ASSERT_EQ(out.size(), 1u) << what;
            ASSERT_EQ(out[0]["found"], true) << what;
            const float x0 = out[0]["box"][0], y0 = out[0]["box"][1];
            const float bw = out[0]["box"][2], bh = out[0]["box"][3];
            const float screen = engine::Director::instance().getVisibleSize().height;
            EXPECT_LE(x0, 0) << what;
            EXPECT_GE(x0 + bw, 640) << what;
            EXPECT_LE(y0, 0) << what;
            EXPECT_GE(y0 + bh, screen) << what;
            game::tearDown();
        }
    }
}
