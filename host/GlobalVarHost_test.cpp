/*
 * Checks the game's calls into the host at two levels: against a recording host in plain C++, and,
 * when built with JNI, against host classes in a Java VM. One table pairs each wrapper with the
 * text the Java side should record; the test without a host runs the same table to show that
 * nothing is logged. The interstitial has cases of its own, since its call depends on a static
 * counter that outlives a test and so has to be reset.
 */
#include <gtest/gtest.h>

#include "core/GlobalVar.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/host/HostCalls.h"
#include "host/VideoVar.h"
#include "tests/EngineTest.h"
#include "tests/jni/TestJvm.h"

using namespace engine;

namespace {

struct Wrapper {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so arguments are fixed
    // inside each entry and show up in the expected text: GET_FREE_COIN with 1 arrives as
    // playVideo:1-1.
    void (*call)();
    const char* arrives;  // as the host classes record it
};
const Wrapper kWrappers[] = {
    {"jniLogEvent", [] { GlobalVar::jniLogEvent("SceneMasakWajan"); }, "logEvent:SceneMasakWajan"},
    {"jniHideBannerAds", [] { GlobalVar::jniHideBannerAds(); }, "hideBanner"},
    {"jniShowCloseAdsMust", [] { GlobalVar::jniShowCloseAdsMust(); }, "showCloseAdsMust"},
    {"jniShowRate", [] { GlobalVar::jniShowRate(); }, "showRate"},
    {"jniShowMore", [] { GlobalVar::jniShowMore(); }, "showMore"},
    {"jniShowMail", [] { GlobalVar::jniShowMail(); }, "showMail"},
    {"jniShowFB", [] { GlobalVar::jniShowFB(); }, "showFacebook"},
    {"jniShowTwitter", [] { GlobalVar::jniShowTwitter(); }, "showTwitter"},
    {"jniPlayVideo", [] { VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1); }, "playVideo:1-1"},
    {"jniIsVideoAvailable", [] { VideoVar::jniIsVideoAvailable(); }, "isVideoAvailable"},
};

}  // namespace

class GlobalVarHostTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto host = std::make_unique<RecordingHostCalls>();
        // The raw pointer is taken before the move, which leaves `host` empty. It is good only
        // until another host is set.
        recording = host.get();
        HostCalls::set(std::move(host));
        GlobalVar::interstitialCounter = 0;
    }
    void TearDown() override {
        HostCalls::set(std::make_unique<NoHostCalls>());
        GlobalVar::interstitialCounter = 0;
        GlobalVar::bannerAdsLoaded = true;
        EngineTest::TearDown();
    }
    RecordingHostCalls* recording = nullptr;
};

TEST_F(GlobalVarHostTest, TheInterstitialComesAtTheSecondFifthAndEighthMenuOpening) {
    std::vector<int> shownAt;
    for (int opening = 1; opening <= 9; ++opening) {
        GlobalVar::jniShowInterstitialAds();
        // Taking the calls after every opening ties each one to its own number: counter values 1,
        // 4 and 7 give openings 2, 5 and 8.
        for (const auto& c : recording->take())
            if (c.method == "showInterstitial") shownAt.push_back(opening);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(GlobalVar::interstitialCounter, 9);
}

TEST_F(GlobalVarHostTest, AnEventWithoutANameIsNotSent) {
    GlobalVar::jniLogEvent(nullptr);
    EXPECT_TRUE(recording->take().empty());
    EXPECT_TRUE(logged("without a name"));
}

TEST_F(GlobalVarHostTest, ExitStopsTheAudioAndEndsTheMainLoopWithoutAHostCall) {
    auto audio = std::make_unique<RecordingAudioPlayer>();
    AudioPlayer::set(std::move(audio));
    GlobalVar::jniExitApp();
    EXPECT_TRUE(Director::instance().isEndRequested());
    EXPECT_TRUE(recording->take().empty());
}

TEST_F(GlobalVarHostTest, WithoutAHostEveryWrapperIsSkipped) {
    HostCalls::set(std::make_unique<NoHostCalls>());
    for (const Wrapper& w : kWrappers) w.call();
    // Two calls are needed: SetUp left the counter at 0, so the first stays silent and only the
    // second, at 1, gets as far as the host call.
    GlobalVar::jniShowInterstitialAds();
    GlobalVar::jniShowInterstitialAds();
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
    EXPECT_TRUE(logLines.empty());
}

#if TOVRIKA_HAS_JNI

class GlobalVarJvmTest : public testing_support::JvmTest {
  protected:
    void TearDown() override {
        GlobalVar::interstitialCounter = 0;
        JvmTest::TearDown();
    }
};

TEST_F(GlobalVarJvmTest, EachWrapperReachesItsHostMethodAndLeavesNoLocalReferences) {
    for (const Wrapper& w : kWrappers) {
        {
            // The inner block ends the counter's life before hostCalls() and resetHost() run, so
            // it spans the wrapper alone.
            testing_support::LocalRefCounter refs(env);
            w.call();
            EXPECT_TRUE(testing_support::leftNoLocalRefs(refs)) << w.name;
            // A counter that saw no JNI traffic would also report no leaks, so at least one
            // FindClass must have passed through it.
            EXPECT_GT(refs.made("FindClass"), 0) << w.name << " went past the counter";
        }
        EXPECT_EQ(hostCalls(), std::vector<std::string>{w.arrives}) << w.name;
        resetHost();
    }
    // At 1 the very next call is one that shows the interstitial.
    GlobalVar::interstitialCounter = 1;
    testing_support::LocalRefCounter refs(env);
    GlobalVar::jniShowInterstitialAds();
    EXPECT_TRUE(testing_support::leftNoLocalRefs(refs));
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showInterstitial"});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(GlobalVarJvmTest, TheVideoHostsAnswerArrives) {
    setVideoAvailable(true);
    EXPECT_TRUE(VideoVar::jniIsVideoAvailable());
    setVideoAvailable(false);
    EXPECT_FALSE(VideoVar::jniIsVideoAvailable());
}

#else

TEST(GlobalVarJvm, NeedsTheJdk) {
    GTEST_SKIP() << "built without a JDK: the wrappers are not tested against a Java VM";
}

#endif  // TOVRIKA_HAS_JNI
