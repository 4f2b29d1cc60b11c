#include "host/VideoVar.h"

#include <gtest/gtest.h>

#include "engine/host/HostCalls.h"
#include "host/HostEvents.h"
#include "host/HostTest.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::OfferingLayer;

class VideoVarTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto host = std::make_unique<RecordingHostCalls>();
        recording = host.get();
        HostCalls::set(std::move(host));
    }
    void TearDown() override {
        HostCalls::set(std::make_unique<NoHostCalls>());
        EngineTest::TearDown();
    }
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        for (const auto& e : Settings::instance().all()) keys.push_back(e.key);
        return keys;
    }

    testing_support::TempStore store;
    RecordingHostCalls* recording = nullptr;
};

TEST_F(VideoVarTest, TheTokenIsKindDashIdAndOnlyTheOfferedRewardIsKnown) {
    EXPECT_EQ(VideoVar::tokenFor(VideoVar::GET_FREE_COIN, 1), "1-1");
    EXPECT_EQ(VideoVar::tokenFor(12, -3), "12--3");
    EXPECT_TRUE(VideoVar::isKnownToken("1-1"));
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
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    const auto calls = recording->take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "isVideoAvailable");
    EXPECT_EQ(calls[2].method, "playVideo");
    EXPECT_EQ(calls[2].arg, "1-1");
    EXPECT_FALSE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    Settings::instance().setBool("1-1", true);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
}

TEST_F(VideoVarTest, WithoutAHostNoVideoIsAvailableAndEveryCallIsSkipped) {
    HostCalls::set(std::make_unique<NoHostCalls>());
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(VideoVarTest, AFinishedVideoWritesTheMarkAndShowsTheClaimOfEachOfferingScene) {
    for (const char* name : {"SceneMenu", "ScenePilihAlat", "ScenePilihBahan", "ScenePilihKarakter",
                             "ScenePurchaseCoin"}) {
        scene->removeAllChildren();
        Settings::instance().open(store.dir() + "/" + name);
        OfferingLayer* layer = OfferingLayer::addTo(scene, name);
        ASSERT_NE(layer, nullptr);
        VideoVar::jniUnlock("1-1");
        EXPECT_EQ(layer->panelShown, 1) << name;
        EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1)) << name;
    }
}

TEST_F(VideoVarTest, ASceneWithoutAVideoPanelGetsTheMarkOnly) {
    OfferingLayer* feeding = OfferingLayer::addTo(scene, "SceneMakan");
    VideoVar::jniUnlock("1-1");
    EXPECT_EQ(feeding->panelShown, 0);
    EXPECT_EQ(storedKeys(), std::vector<std::string>{"1-1"});

    // A menu layer that is not the scene's layer (tag 1) is not asked either.
    scene->removeAllChildren();
    OfferingLayer* menu = OfferingLayer::addTo(scene, "SceneMenu");
    menu->setTag(7);
    VideoVar::jniUnlock("1-1");
    EXPECT_EQ(menu->panelShown, 0);
}

TEST_F(VideoVarTest, AForgedTokenIsLoggedAndWritesNothing) {
    OfferingLayer* menu = OfferingLayer::addTo(scene, "SceneMenu");
    const std::string longToken(500, 'k');
    for (const char* forged : {"_jumlahKoin", "EFFECT", "MUSIC", "Pet-3", "1-2", "1-1 ", "",
                               longToken.c_str(), static_cast<const char*>(nullptr)}) {
        logLines.clear();
        VideoVar::jniUnlock(forged);
        ASSERT_EQ(logLines.size(), 1u) << (forged ? forged : "null");
        EXPECT_NE(logLines[0].find("unknown reward token"), std::string::npos);
        EXPECT_LT(logLines[0].size(), 120u);
    }
    EXPECT_TRUE(storedKeys().empty());
    EXPECT_EQ(menu->panelShown, 0);
}

TEST_F(VideoVarTest, TwoVideosInOneVisitShowTheClaimTwiceAndTheMarkStays) {
    OfferingLayer* menu = OfferingLayer::addTo(scene, "SceneMenu");
    host::videoFinished("1-1");
    host::videoFinished("1-1");
    EXPECT_EQ(menu->panelShown, 2);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(storedKeys(), std::vector<std::string>{"1-1"});
}
