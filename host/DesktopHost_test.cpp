/*
 * Drives the desktop host the way the game does, through GlobalVar and VideoVar, and checks what
 * comes of it: the analytics file, log lines, the gate or overlay on the scene, opened links and
 * rewards. The fixture installs a new host over a temporary folder for each test and replaces it
 * afterwards. Links are followed until the gate is solved, and a video until its reward. The last
 * test stands outside the fixture and checks which host the game's own setup installs.
 */
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "core/GlobalVar.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "host/ExternalLinks.h"
#include "host/HostTest.h"
#include "host/ParentalGate.h"
#include "host/ScriptedHost.h"
#include "host/VideoOverlay.h"
#include "host/VideoVar.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::RewardedLayer;

class DesktopHostTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto desktop = std::make_unique<host::DesktopHost>(store.dir());
        // Taken before the move: HostCalls owns the host from the next line on, and this pointer
        // is good until TearDown installs another one.
        host = desktop.get();
        HostCalls::set(std::move(desktop));
    }
    void TearDown() override {
        VideoVar::forgetRequest();
        // Opened links are kept outside the fixture, so any left over are taken here and not seen
        // by the next test.
        host::takeOpenedLinks();
        HostCalls::set(std::make_unique<NoHostCalls>());
        EngineTest::TearDown();
    }
    std::string analytics() const {
        // A file that was never created reads as empty text, so "" means that no event was
        // recorded.
        std::ifstream in(host->analyticsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Node* overlay() const { return scene->getChildByName(host::VideoOverlay::kName); }

    testing_support::TempStore store;
    host::DesktopHost* host = nullptr;
};

TEST_F(DesktopHostTest, SceneNamesAreAppendedToTheAnalyticsLogAndNothingElse) {
    GlobalVar::jniLogEvent("SceneMenu");
    GlobalVar::jniLogEvent("ScenePilihKarakter");
    GlobalVar::jniLogEvent("SceneMasakWajan");
    // Each name breaks the rule in its own way: empty, apostrophe and space, at sign and dot, line
    // break, dots and slash.
    for (const char* notAName : {"", "Dipty's owner", "mail@example.org", "Scene\nMenu", "../x"})
        GlobalVar::jniLogEvent(notAName);
    // Every character is allowed here; 65 of them are one more than the limit.
    GlobalVar::jniLogEvent(std::string(65, 'S').c_str());
    EXPECT_EQ(analytics(), "SceneMenu\nScenePilihKarakter\nSceneMasakWajan\n");
    EXPECT_EQ(host->analyticsPath(), store.dir() + "/analytics.log");
}

TEST_F(DesktopHostTest, AdRequestsAreLoggedAndNoAdShows) {
    struct Case {
        // Lambdas that capture nothing convert to a plain function pointer.
        void (*call)();
        const char* logLine;
    };
    const Case cases[] = {
        {[] { GlobalVar::jniHideBannerAds(); }, "ad request hideBanner"},
        {[] { GlobalVar::jniShowCloseAdsMust(); }, "ad request showCloseAdsMust"},
        {[] {
             // With the counter at 1 this single call is expected to reach the host; it goes back
             // to 0 after the loop.
             GlobalVar::interstitialCounter = 1;
             GlobalVar::jniShowInterstitialAds();
         },
         "ad request showInterstitial"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of one below covers this call alone.
        logLines.clear();
        c.call();
        ASSERT_EQ(logLines.size(), 1u) << c.logLine;
        EXPECT_NE(logLines[0].find(c.logLine), std::string::npos) << logLines[0];
        EXPECT_TRUE(scene->getChildren().empty());
    }
    GlobalVar::interstitialCounter = 0;
    EXPECT_EQ(analytics(), "");
}

TEST_F(DesktopHostTest, EveryLinkShowsTheParentalGateAndOnlyASolvedGateOpensIt) {
    struct Case {
        void (*call)();
        const char* method;
    };
    const Case cases[] = {
        {[] { GlobalVar::jniShowRate(); }, "showRate"},
        {[] { GlobalVar::jniShowMore(); }, "showMore"},
        {[] { GlobalVar::jniShowMail(); }, "showMail"},
        {[] { GlobalVar::jniShowFB(); }, "showFacebook"},
        {[] { GlobalVar::jniShowTwitter(); }, "showTwitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        c.call();
        host::ParentalGate* gate = host::ParentalGate::current();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->getParent(), scene);
        EXPECT_EQ(gate->link(), c.method);
        // Nothing may open while the gate still waits for its answer.
        EXPECT_TRUE(host::takeOpenedLinks().empty());
        EXPECT_TRUE(logged(std::string("link request ") + c.method + "; the parental gate shows"));
        // The answer typed in, digit by digit, as its keys would.
        std::string digits;
        // The stream holds its own copy of the question, so the loop does not read from the gate
        // after it has closed. Words that name no digit are passed over: "three seven" would press
        // 3, then 7.
        std::istringstream words(gate->question());
        const char* const names[] = {"zero", "one", "two",   "three", "four",
                                     "five", "six", "seven", "eight", "nine"};
        for (std::string w; words >> w;)
            for (int d = 0; d < 10; ++d)
                if (w == names[d]) gate->press(d);
        // The last right digit closes the gate by itself; no confirming key is pressed.
        EXPECT_EQ(host::ParentalGate::current(), nullptr);
        // Taking the links also empties the list, which the next case needs for its own check that
        // nothing opened early.
        EXPECT_EQ(host::takeOpenedLinks(), std::vector<std::string>{c.method});
    }
    // A dismissed gate opens nothing.
    GlobalVar::jniShowRate();
    ASSERT_NE(host::ParentalGate::current(), nullptr);
    host::ParentalGate::current()->dismiss();
    EXPECT_TRUE(host::takeOpenedLinks().empty());
    EXPECT_EQ(analytics(), "");
}

TEST_F(DesktopHostTest, WithNoSceneALinkIsNotOpened) {
    // Leaves no scene for the gate to appear on, so the request must end in a log line.
    Director::instance().reset();
    GlobalVar::jniShowMail();
    EXPECT_TRUE(logged("link showMail not opened"));
    EXPECT_TRUE(host::takeOpenedLinks().empty());
}

TEST_F(DesktopHostTest, AVideoPlaysAsAnOverlayThatTakesAllInputThenReportsCompletion) {
    // The layer stands in for a menu that waits for the reward; its counter shows whether and how
    // often it was told.
    RewardedLayer* menu = RewardedLayer::addTo(scene);
    int keys = 0, touches = 0;
    auto* key = KeyListener::create();
    key->onKeyPressed = [&keys](int) { ++keys; };
    EventDispatcher::instance().addKeyListener(key, menu);
    auto* touch = TouchListener::create();
    // Counts the touch and returns true, so the button claims every touch that gets this far.
    touch->onTouchBegan = [&touches](Touch*) { return ++touches > 0; };
    Node* button = Node::create();  // above the layer's own listener
    menu->addChild(button, 1);
    EventDispatcher::instance().addTouchListener(touch, button);

    ASSERT_TRUE(VideoVar::jniIsVideoAvailable());
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    ASSERT_NE(overlay(), nullptr);
    frames(1);
    EXPECT_EQ(overlay()->getLocalZOrder(), host::VideoOverlay::kZOrder);
    RenderQueue drawn;
    overlay()->visit(drawn, DrawState{});
    EXPECT_GE(drawn.quads(), 5u);  // dimmer, card, picture, bar and its fill at least

    // Both inputs arrive while the video plays; the zero counts further down show that the overlay
    // kept them.
    tap(320, 500);
    EventDispatcher::instance().keyPressed(kKeyBack);
    // Stops just short of the end, when there must be no reward yet; the 0.2 seconds waited later
    // carry the video past it.
    wait(host::VideoOverlay::kSeconds - 0.1);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(menu->rewarded, 0);
    EXPECT_FALSE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));

    wait(0.2);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(menu->rewarded, 1);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(touches, 0);

    // The same inputs again, now with the overlay gone. Both listeners get them, so the zeros
    // above came from the overlay and not from listeners that never worked.
    tap(320, 500);
    EventDispatcher::instance().keyPressed(kKeyBack);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(DesktopHostTest, WithNoSceneRunningTheVideoGivesNoReward) {
    Director::instance().reset();
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    EXPECT_TRUE(logged("no scene to play the video over"));
    // The request alone unlocks nothing; without an overlay there is no completion to report.
    EXPECT_FALSE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
}

TEST_F(DesktopHostTest, UnknownHostMethodsAreSkipped) {
    // These calls go straight to the host, one for each of its three entry points, and each must
    // leave exactly one log line.
    EXPECT_FALSE(host->callBool("com/vevuvarede/wrapper/VideoWrapper", "isAdReady"));
    host->callVoid("com/vevuvarede/wrapper/CreativeWrapper", "showNothing");
    host->callVoidWithString("com/vevuvarede/wrapper/CreativeWrapper", "openUrl", "x");
    EXPECT_EQ(logLines.size(), 3u);
    EXPECT_EQ(overlay(), nullptr);
}

TEST(DesktopHostSetUp, AWindowedRunGetsTheDesktopHostAndAHeadlessRunTheScriptedOne) {
    testing_support::TempStore store;
    RunOptions options;
    options.dataDir = store.dir();
    options.quietLog = true;
    options.headless = false;
    game::setUp(options);
    // The cast gives null for any host of another type, so this checks the actual class.
    EXPECT_NE(dynamic_cast<host::DesktopHost*>(&HostCalls::get()), nullptr);
    // Only this option changes, so it alone decides which host the second setup installs.
    options.headless = true;
    game::setUp(options);
    // It records every call for the driver, and gates links like the desktop host.
    EXPECT_NE(dynamic_cast<host::ScriptedHost*>(&HostCalls::get()), nullptr);
    game::tearDown();
    // No fixture cleans up after this test, so it replaces the installed host itself.
    HostCalls::set(std::make_unique<NoHostCalls>());
}
