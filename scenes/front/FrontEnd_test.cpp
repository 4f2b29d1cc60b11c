// The first screens end to end through the script driver: splash, loading,
// settings and exit. Screen points on the 640 × 1136 test screen are layer
// points raised by jarakY = 142.

#include <gtest/gtest.h>

#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;

namespace {

class FrontEndTest : public testing_support::GameTest {
  protected:
    // Starts the script in the scene registered under the given name. Tests that call run without
    // this factory begin at the splash instead.
    std::vector<json> from(const std::string& scene, const std::string& script) {
        return run(script, [scene] { return scenes::create(scene); });
    }
};

}  // namespace

TEST_F(FrontEndTest, SplashPlaysItsTaglineAtHalfASecondAndLastsFourPointSevenSeconds) {
    // At 60 frames a second the tagline is due on frame 30 (0.5 s), so the dumps sit on frames 29
    // and 30. The next pair sits on 30 + 251 = 281 and on 282, which is 4.7 × 60.
    auto out =
        run("frames 29\n"
            "dump\n"
            "frames 1\n"
            "dump\n"
            "key back\n"
            "frames 251\n"
            "dump\n"
            "frames 1\n"
            "dump\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["scene"], "SceneSplash");
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/tumbo_tagline"), 0);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/tumbo_tagline"), 1);
    EXPECT_EQ(out[2]["scene"], "SceneSplash");   // frame 281, back key ignored
    EXPECT_EQ(out[3]["scene"], "SceneLoading");  // frame 282 = 4.7 s, no fade
    // The splash is cut straight to the loading scene, so no transition may be running on the
    // first frame after it.
    EXPECT_EQ(out[3]["transition"], false);
    // The host log keeps the order of the calls: the scene name is reported first, then the banner
    // is hidden.
    EXPECT_EQ(out[0]["host"][0]["arg"], "SceneSplash");
    EXPECT_EQ(out[0]["host"][1]["call"], "hideBanner");
}

TEST_F(FrontEndTest, LoadingFadesFiveBonesThenFadesToTheMenu) {
    // The closing is due at 1.3 s, which is frame 78: 77 frames stop just before it and one more
    // starts it. The back key at the start must not change that timing.
    auto out = from("SceneLoading",
                    "key back\n"
                    "frames 77\n"
                    "dump\n"
                    "node bone1\n"
                    "node bone5\n"
                    "node bone6\n"
                    "frames 1\n"
                    "dump\n"
                    "node bone6\n"
                    "wait 0.5\n"
                    "dump\n");
    // Dumps and node queries share one result list in script order: 0, 4 and 6 are dumps, 1 to 3
    // and 5 are bones.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["scene"], "SceneLoading");
    EXPECT_EQ(out[0]["transition"], false);
    EXPECT_EQ(out[1]["opacity"], 0);
    // One frame left of a 30-frame fade leaves about 255 / 30 = 8.5 of the opacity, hence the
    // limit of 9.
    EXPECT_LE(out[2]["opacity"].get<int>(), 9);  // bone 5: 0.8 s to 1.3 s, one frame left
    EXPECT_EQ(out[3]["opacity"], 255);
    EXPECT_EQ(out[3]["visible"], true);
    EXPECT_EQ(out[4]["transition"], true);  // 1.3 s: the fade to the menu starts
    // During a fade the dump already names the incoming scene, so the transition flag is what
    // tells a running fade from a finished one.
    EXPECT_EQ(out[4]["scene"], "SceneMenu");
    EXPECT_EQ(out[6]["scene"], "SceneMenu");
    EXPECT_EQ(out[6]["transition"], false);
}

TEST_F(FrontEndTest, SplashLayerIsRaisedByJarakYLessFiftyFourAndLoadingByJarakY) {
    // 4.8 s is just past the splash's 4.7 s, so bone1 is looked up in the loading scene.
    auto out = run("node title\nwait 4.8\nnode bone1\n");
    ASSERT_EQ(out.size(), 2u);
    // Title at (320, 320) in a layer raised by 142 - 54 = 88; its box is centred there.
    const auto& t = out[0]["box"];
    // A box is x, y, width, height, so y plus half the height is the vertical centre: 408 here,
    // and 374 for the bone below.
    EXPECT_NEAR(t[1].get<double>() + t[3].get<double>() / 2, 320 + 88, 0.01);
    const auto& b = out[1]["box"];
    EXPECT_NEAR(b[1].get<double>() + b[3].get<double>() / 2, 232 + 142, 0.01);
}

TEST_F(FrontEndTest, SettingsLinksWorkDuringTheOpeningAndCloseGoesBackToTheMenu) {
    auto out = from("SceneSetting",
                    "wait 0.76\n"
                    "tap 141 641\n"  // rate has popped up; the others still pop
                    "key back\n"     // each link asks a grown-up first: dismissed
                    "wait 0.3\n"
                    "tap 141 562\n"  // more
                    "key back\n"
                    "tap 141 486\n"  // mail
                    "key back\n"
                    "tap 141 406\n"  // facebook
                    "key back\n"
                    "tap 141 329\n"  // twitter
                    "key back\n"
                    "dump\n"
                    "key back\n"
                    "frames 1\n"
                    "dump\n"
                    "wait 0.6\n"
                    "dump\n");
    // The last back key finds no gate to dismiss, so it closes the scene itself; the three dumps
    // show the state before it, one frame after it and once the fade is over.
    ASSERT_EQ(out.size(), 3u);
    for (const char* call : {"showRate", "showMore", "showMail", "showFacebook", "showTwitter"})
        EXPECT_EQ(countHostCalls(out[0], call), 1) << call;
    // One touch sound for each of the five taps; the back keys between them must add none.
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 5);
    EXPECT_EQ(out[1]["transition"], true);
    EXPECT_EQ(out[1]["scene"], "SceneMenu");
    EXPECT_EQ(out[2]["scene"], "SceneMenu");
}

TEST_F(FrontEndTest, SettingsCloseButtonActsLikeTheBackKey) {
    // One second lets the opening finish before the close button is tapped.
    auto out = from("SceneSetting", "wait 1\ntap 584 773\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "SceneMenu");
}

TEST_F(FrontEndTest, ExitSceneReviewsClosesAndEndsTheGame) {
    // The review button sits at (319, 193) in the layer, so the tap goes to 193 + 142 = 335. It
    // takes a second to grow, hence the wait of 1.1 s.
    auto review = from("SceneExit", "wait 1.1\ntap 319 335\ndump\nnode buttonExit\n");
    ASSERT_EQ(review.size(), 2u);
    EXPECT_EQ(countHostCalls(review[0], "showRate"), 1);
    // The exit button hugs the top-left corner: 56 units below the top edge.
    const auto& box = review[1]["box"];
    // The button stands at 796 + 142 = 938 in the layer, and the layer is raised by 142 again:
    // 1080 = 1136 - 56.
    EXPECT_NEAR(box[1].get<double>() + box[3].get<double>() / 2, 1136 - 56, 0.01);
    // Each part of this test starts a game of its own, so the one before is torn down first.
    game::tearDown();

    auto back = from("SceneExit", "key back\nwait 0.6\ndump\n");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["scene"], "SceneMenu");
    game::tearDown();

    auto leave = from("SceneExit", "wait 1.1\ntap 102 1080\nwait 1\ndump\n");
    EXPECT_TRUE(leave.empty());  // the game ended before the dump
    EXPECT_EQ(exitCode, 0);
}

TEST_F(FrontEndTest, TheGrownUpsGateIsTheGamesRimmedCardWithRoundedKeysInsideItsRim) {
    std::string script = "wait 1\ntap 141 641\nwait 0.2\nnode gateCard\nnode gateClose\n";
    for (int d = 0; d < 10; ++d) script += "node gateKey" + std::to_string(d) + "\n";
    auto out = from("SceneSetting", script);
    // The card, the close button and the ten digit keys, in the order the script asks for them.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0]["picture"], "gfx/ParentalGate/Kartu.png");
    EXPECT_EQ(out[1]["picture"], "gfx/ParentalGate/TombolTutup.png");
    // The rim scales with the card's width: a card drawn 280 wide has a rim of 36 × 280 / 560 =
    // 18.
    const json& card = out[0]["box"];
    // The card's rim and its shadow edge: no key sits on them.
    const float rim = 36 * card[2].get<float>() / 560;
    // Starts at 1 to leave out the card itself. The close button is held to the same limits as the
    // keys, but has a picture of its own.
    for (size_t i = 1; i < out.size(); ++i) {
        const json& n = out[i];
        if (i > 1) {
            EXPECT_EQ(n["picture"], "gfx/ParentalGate/Tombol.png") << n["name"];
        }
        const json& b = n["box"];
        EXPECT_GE(b[0].get<float>(), card[0].get<float>() + rim) << n["name"];
        EXPECT_GE(b[1].get<float>(), card[1].get<float>() + rim) << n["name"];
        EXPECT_LE(b[0].get<float>() + b[2].get<float>(),
                  card[0].get<float>() + card[2].get<float>() - rim)
            << n["name"];
        EXPECT_LE(b[1].get<float>() + b[3].get<float>(),
                  card[1].get<float>() + card[3].get<float>() - rim)
            << n["name"];
    }
}
