/*
 * Checks the path of a rewarded video from request to report, watching the host calls, the store,
 * the log and the layer in front. Most reports enter through host::videoFinished, and forged ones
 * go straight to VideoVar::jniUnlock. A restart is played by VideoVar::forgetRequest, which
 * empties the memory copy and leaves the stored one, so the next report takes the branch that pays
 * directly. Layers must be added under RewardedLayer::kScreenLayerTag to count as the screen in
 * front.
 */
#include "host/VideoVar.h"

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "host/HostEvents.h"
#include "host/HostTest.h"
#include "host/KoinSavedListener.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::RewardedLayer;

class VideoVarTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The awaited token is a static and outlives a test, so it is cleared before and after
        // each one; a leftover would make a report look requested.
        VideoVar::forgetRequest();
        auto host = std::make_unique<RecordingHostCalls>();
        // The host is handed over on the next line, so this plain pointer is for use only while
        // that host stays installed. Tests that set another host leave it alone.
        recording = host.get();
        HostCalls::set(std::move(host));
    }
    void TearDown() override {
        VideoVar::forgetRequest();
        HostCalls::set(std::make_unique<NoHostCalls>());
        EngineTest::TearDown();
    }
    // The stored keys besides the kept request's.
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        // rfind with start 0 can match only at the beginning, so this drops keys with that prefix.
        // A handled request leaves its keys behind with zeros, which would otherwise blur the
        // checks for the unlock mark.
        for (const auto& e : Settings::instance().all())
            if (e.key.rfind("_videoPending-", 0) != 0) keys.push_back(e.key);
        return keys;
    }
    void requestVideo() { VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1); }

    testing_support::TempStore store;
    RecordingHostCalls* recording = nullptr;
};

TEST_F(VideoVarTest, TheTokenIsKindDashIdAndOnlyTheOfferedRewardIsKnown) {
    EXPECT_EQ(VideoVar::tokenFor(VideoVar::GET_FREE_COIN, 1), "1-1");
    // The id's minus sign follows the dash, hence two dashes in a row.
    EXPECT_EQ(VideoVar::tokenFor(12, -3), "12--3");
    EXPECT_TRUE(VideoVar::isKnownToken("1-1"));
    // Tokens are compared as whole text, not as numbers: "01-1" would parse to the same pair and
    // is still refused. Names of other store keys are in the list because an accepted token is
    // used as a key itself.
    for (const char* forged : {"", "1-2", "2-1", "01-1", " 1-1", "1-1 ", "1-1\n", "1--1", "1-1-1",
                               "_jumlahKoin", "EFFECT", "Alat-1", "../1-1"})
        EXPECT_FALSE(VideoVar::isKnownToken(forged)) << forged;
    EXPECT_FALSE(VideoVar::isKnownToken(nullptr));
}

TEST_F(VideoVarTest, PlayingAskingAndReadingGoThroughTheVideoHost) {
    recording->setAnswer("isVideoAvailable", true);
    EXPECT_TRUE(VideoVar::jniIsVideoAvailable());
    recording->setAnswer("isVideoAvailable", false);
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    EXPECT_FALSE(VideoVar::isWaitingForVideo());
    requestVideo();
    EXPECT_TRUE(VideoVar::isWaitingForVideo());
    const auto calls = recording->take();
    // Two availability questions and one playVideo; isWaitingForVideo asks only memory and adds no
    // call.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "isVideoAvailable");
    EXPECT_EQ(calls[2].method, "playVideo");
    EXPECT_EQ(calls[2].arg, "1-1");
    EXPECT_FALSE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    // The mark's key is the token itself, so writing it by hand is enough for jniIsUnlocked.
    Settings::instance().setBool("1-1", true);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
}

TEST_F(VideoVarTest, WithoutAHostNoVideoIsAvailableAndEveryCallIsSkipped) {
    HostCalls::set(std::make_unique<NoHostCalls>());
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    requestVideo();
    // The request itself is still stored without a host, under the keys storedKeys leaves out;
    // empty here means that no unlock mark was written.
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(VideoVarTest, TheRequestIsKeptBeforeTheHostPlaysAndClearedWhenReported) {
    EXPECT_EQ(VideoVar::keptRequest(), "");
    EXPECT_EQ(VideoVar::koinFor(VideoVar::GET_FREE_COIN, 1), 10);
    EXPECT_EQ(VideoVar::koinFor(VideoVar::GET_FREE_COIN, 2), 0);
    // What the store holds when the host is asked to play.
    std::string keptWhenPlayed;
    // Reads the store from inside the host call. A check after requestVideo returns could not tell
    // whether the request was written before or after the host was asked.
    struct Peeking : RecordingHostCalls {
        std::string* seen;
        void callVoidWithString(const char* c, const char* m, const std::string& t) override {
            *seen = VideoVar::keptRequest() + " for " +
                    std::to_string(Settings::instance().getInteger(VideoVar::kKeptKoin, 0));
            // Passed on so that the call is still recorded.
            RecordingHostCalls::callVoidWithString(c, m, t);
        }
    };
    auto host = std::make_unique<Peeking>();
    host->seen = &keptWhenPlayed;
    HostCalls::set(std::move(host));
    requestVideo();
    EXPECT_EQ(keptWhenPlayed, "1-1 for 10");
    host::videoFinished("1-1");
    EXPECT_EQ(VideoVar::keptRequest(), "");
    // The default of -1 tells a key that was reset to 0 from one that is missing.
    EXPECT_EQ(Settings::instance().getInteger(VideoVar::kKeptKoin, -1), 0);
}

TEST_F(VideoVarTest, AKeptRequestReportedAfterARestartPaysItsCoinsOnceAndTellsTheScreen) {
    // Implements KoinSavedListener and not VideoRewardListener, since a request from an earlier
    // run is paid without a claim.
    struct CountingIn : engine::Layer, KoinSavedListener {
        void onKoinSaved(int koin) override { told.push_back(koin); }
        std::vector<int> told;
    };
    auto* screen = new CountingIn();
    screen->autorelease();
    scene->addChild(screen, 0, RewardedLayer::kScreenLayerTag);
    CustomVar::setKoin(40);
    requestVideo();
    VideoVar::forgetRequest();  // the game was ended while the video played
    host::videoFinished("1-1");
    // 40 saved coins plus the 10 kept with the request.
    EXPECT_EQ(CustomVar::getKoin(), 50);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(VideoVar::keptRequest(), "");
    EXPECT_EQ(screen->told, std::vector<int>{10});
    // Emptied so that the "already paid" line below can come only from the second report.
    logLines.clear();
    host::videoFinished("1-1");
    EXPECT_EQ(CustomVar::getKoin(), 50);
    EXPECT_EQ(screen->told, std::vector<int>{10});
    EXPECT_TRUE(logged("already paid"));
    // At the ceiling of the balance only what fits is paid, and told.
    CustomVar::setKoin(CustomVar::kMaxKoin - 3);
    requestVideo();
    VideoVar::forgetRequest();
    host::videoFinished("1-1");
    EXPECT_EQ(CustomVar::getKoin(), CustomVar::kMaxKoin);
    // 10 coins on top of kMaxKoin - 3 would pass the ceiling by 7, so the screen hears of 3.
    EXPECT_EQ(screen->told, (std::vector<int>{10, 3}));
}

TEST_F(VideoVarTest, ARequestedVideoWritesTheMarkAndTellsTheScreenInFrontOnce) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    ASSERT_NE(screen, nullptr);
    requestVideo();
    host::videoFinished("1-1");
    // The layer counts its calls; no coins are checked, because in this branch jniUnlock pays none
    // itself.
    EXPECT_EQ(screen->rewarded, 1);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_FALSE(VideoVar::isWaitingForVideo());

    // The host reports the same video again: nothing more.
    logLines.clear();
    host::videoFinished("1-1");
    host::videoFinished("1-1");
    EXPECT_EQ(screen->rewarded, 1);
    // One line for each repeated report. Both copies of the request were cleared by the first, so
    // neither branch of jniUnlock takes the repeats.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("did not ask for"), std::string::npos) << logLines[0];
}

TEST_F(VideoVarTest, AVideoTheGameNeverStartedIsLoggedAndWritesNothing) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    host::videoFinished("1-1");
    EXPECT_TRUE(logged("did not ask for"));
    EXPECT_EQ(screen->rewarded, 0);
    // The token is a known one here, so it is the missing request, not the token check, that stops
    // it.
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(VideoVarTest, AScreenWithoutVideosGetsTheMarkOnly) {
    struct Case {
        const char* what;
        bool listens;
        int tag;
    } cases[] = {
        {"a layer that offers no videos", false, RewardedLayer::kScreenLayerTag},
        {"a listener that is not the screen's layer", true, 7},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        // A store directory per case, named after its tag, keeps the first case's "1-1" mark from
        // satisfying the second.
        Settings::instance().open(store.dir() + "/" + std::to_string(c.tag));
        RewardedLayer* listener = nullptr;
        if (c.listens)
            listener = RewardedLayer::addTo(scene, c.tag);
        else
            scene->addChild(Layer::create(), 0, c.tag);
        requestVideo();
        host::videoFinished("1-1");
        EXPECT_EQ(storedKeys(), std::vector<std::string>{"1-1"}) << c.what;
        EXPECT_FALSE(VideoVar::isWaitingForVideo()) << c.what;
        if (listener) {
            EXPECT_EQ(listener->rewarded, 0) << c.what;
        }
    }
}

TEST_F(VideoVarTest, AForgedTokenIsLoggedWritesNothingAndKeepsTheRequest) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    requestVideo();
    // Far over the 32 characters the log shows. Cut to 35 with its dots, inside 56 characters of
    // message, it makes 91, which stays under the limit of 120 below.
    const std::string longToken(500, 'k');
    for (const char* forged : {"_jumlahKoin", "EFFECT", "MUSIC", "Pet-3", "1-2", "1-1 ", "",
                               longToken.c_str(), static_cast<const char*>(nullptr)}) {
        logLines.clear();
        // Called directly, so that null and the empty string reach the token check as they are.
        VideoVar::jniUnlock(forged);
        ASSERT_EQ(logLines.size(), 1u) << (forged ? forged : "null");
        EXPECT_NE(logLines[0].find("unknown reward token"), std::string::npos);
        EXPECT_LT(logLines[0].size(), 120u);
    }
    // The pending request is left out of storedKeys; its survival shows in the real report below,
    // which still reaches the screen.
    EXPECT_TRUE(storedKeys().empty());
    EXPECT_EQ(screen->rewarded, 0);
    // The real report still pays.
    host::videoFinished("1-1");
    EXPECT_EQ(screen->rewarded, 1);
}

TEST_F(VideoVarTest, TwoVideosInOneVisitAreTwoRewardsAndTheMarkStays) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    // Each round asks anew. From the second round on the mark is already set, which must not block
    // the reward: jniUnlock writes it but never reads it.
    for (int i = 0; i < 2; ++i) {
        requestVideo();
        host::videoFinished("1-1");
    }
    EXPECT_EQ(screen->rewarded, 2);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(storedKeys(), std::vector<std::string>{"1-1"});
}
