/*
 * Checks the layout offset over nine screen sizes, the window title, and a launch and a background
 * round trip on real AppDelegate objects. The lifecycle tests read back the director's state and
 * the calls logged by a RecordingAudioPlayer, and pass a factory that returns a plain scene so
 * that no game scene is needed.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "tests/GameTest.h"

using testing_support::GameTest;

TEST(JarakY, CentresTheLayoutFrameOnEveryScreen) {
    struct Case {
        int w, h, jarakY;
    } cases[] = {{640, 1136, 142},  {720, 1280, 143}, {1080, 1920, 143},
                 {1080, 2340, 267}, {800, 1280, 86},  {480, 800, 107},
                 {768, 1024, 1},    {1536, 2048, 1},  {1280, 1600, -26}};
    auto& d = engine::Director::instance();
    for (const Case& c : cases) {
        // The design resolution is applied again after each frame size, since the visible height
        // depends on both. For 720x1280 it is 640 x 1280 / 720 = 1137.8; the expected 143 needs
        // that rounded up to 1138, as 1137.8 itself would truncate to 142.
        d.setFrameSize(static_cast<float>(c.w), static_cast<float>(c.h));
        d.setDesignResolutionFixedWidth(640, 1136);
        EXPECT_EQ(AppDelegate::computeJarakY(d.getVisibleSize().height), c.jarakY)
            << c.w << "x" << c.h;
    }
    EXPECT_EQ(AppDelegate::computeJarakY(799), -26);  // -26.5 truncates toward zero
}

TEST(AppDelegateWindow, TheGameNamesItsWindow) {
    EXPECT_STREQ(AppDelegate().windowTitle(), "Tovrika");
}

class AppLifecycleTest : public GameTest {
  protected:
    // Null when another kind of player is installed, so the caller has to check it.
    engine::RecordingAudioPlayer* audio() {
        return dynamic_cast<engine::RecordingAudioPlayer*>(&engine::AudioPlayer::get());
    }
};

TEST_F(AppLifecycleTest, LaunchSetsTheScreenAndRunsTheFirstScene) {
    options.frameWidth = 1080;
    options.frameHeight = 1920;
    start();
    AppDelegate app([] { return engine::Scene::create(); });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(CustomVar::jarakY, 143);
    auto& d = engine::Director::instance();
    EXPECT_NE(d.getRunningScene(), nullptr);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(d.getContentScaleFactor(), 1.0f);
}

TEST_F(AppLifecycleTest, BackgroundPausesAndForegroundResumesOnlyWhatPlayed) {
    start();
    AppDelegate app([] { return engine::Scene::create(); });
    app.applicationDidFinishLaunching();
    auto* rec = audio();
    ASSERT_NE(rec, nullptr);

    // Without music: effects pause and resume, music stays silent.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_FALSE(app.musicPaused);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    auto calls = rec->takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "pause_all");
    EXPECT_EQ(calls[1].op, "resume_all");

    // With music: paused, then resumed exactly once.
    rec->playBackgroundMusic("sfx/theme.ogg", true);
    // Drops the calls logged so far, so that the count below covers only the round trip that
    // follows.
    rec->takeCalls();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(app.musicPaused);
    app.applicationWillEnterForeground();
    // The second call finds musicPaused already cleared and must not resume the music again.
    app.applicationWillEnterForeground();
    calls = rec->takeCalls();
    int resumes = 0;
    for (auto& c : calls) resumes += c.op == "music_resume";
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(rec->isBackgroundMusicPlaying());
}
