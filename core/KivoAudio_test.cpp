/*
 * Plays sounds through KivoAudio and reads back what reached a recording audio player. The first
 * fixture starts the game and picks up the recorder found there; the fade test installs its own on
 * a bare engine scene and lets time pass with wait(). Taking the recorded calls also empties the
 * list, so each check sees only what happened since the last one.
 */
#include "core/KivoAudio.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/node/Node.h"
#include "engine/platform/Random.h"
#include "tests/EngineTest.h"
#include "tests/GameTest.h"

using engine::RecordingAudioPlayer;

class KivoAudioTest : public testing_support::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        // The cast proves that a recorder is in place; the assertion stops the test before a null
        // one is used.
        audio = dynamic_cast<RecordingAudioPlayer*>(&engine::AudioPlayer::get());
        ASSERT_NE(audio, nullptr);
        // Throws away whatever starting the game has played.
        audio->takeCalls();
    }
    RecordingAudioPlayer* audio = nullptr;
};

TEST_F(KivoAudioTest, EffectsAppendOggAndHonourTheSwitch) {
    unsigned id = KivoAudio::playEffect("sfx/touch");
    auto calls = audio->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "effect");
    // The recorder reports names without the extension that KivoAudio added.
    EXPECT_EQ(calls[0].name, "sfx/touch");
    EXPECT_EQ(calls[0].id, static_cast<long>(id));

    KivoAudio::setEffectEnabled(false);
    EXPECT_EQ(KivoAudio::playEffect("sfx/touch"), KivoAudio::kNoSound);
    EXPECT_EQ(KivoAudio::playEffectLoop("sfx/gear"), KivoAudio::kNoSound);
    // Must not reach the player, or the list checked next would not be empty.
    KivoAudio::stopEffect(KivoAudio::kNoSound);
    EXPECT_TRUE(audio->takeCalls().empty());
}

TEST_F(KivoAudioTest, LoopsPlayUntilStopped) {
    unsigned gear = KivoAudio::playEffectLoop("sfx/gear");
    EXPECT_EQ(audio->playingLoops(), std::vector<std::string>{"sfx/gear"});
    KivoAudio::stopEffect(gear);
    EXPECT_TRUE(audio->playingLoops().empty());
    KivoAudio::playEffectLoop("sfx/gear");
    KivoAudio::stopAllEffects();
    EXPECT_TRUE(audio->playingLoops().empty());
}

TEST_F(KivoAudioTest, ThemesFollowTheMusicSwitchAndWhatPlays) {
    KivoAudio::playMainTheme();
    EXPECT_EQ(audio->music(), "sfx/theme");
    KivoAudio::playGameThemeIndex(1);
    EXPECT_EQ(audio->music(), "sfx/gameplay1");
    KivoAudio::playMainTheme();  // a theme already plays: it goes on
    EXPECT_EQ(audio->music(), "sfx/gameplay1");

    KivoAudio::setMusicEnabled(false);
    KivoAudio::playGameThemeIndex(3);
    KivoAudio::playGameThemeRandom(1, 2);
    // Turning the switch off did not stop gameplay1, so it is stopped by hand; the main theme must
    // then stay silent although nothing is playing.
    KivoAudio::stopBackgroundMusic();
    KivoAudio::playMainTheme();
    EXPECT_EQ(audio->music(), "");
    KivoAudio::setMusicEnabled(true);
    KivoAudio::playGameTheme();
    EXPECT_EQ(audio->music(), "sfx/gameplay");
}

TEST_F(KivoAudioTest, RandomGameThemeIsOneOrTwoEvenly) {
    engine::Random::seed(5);
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) {
        KivoAudio::playGameThemeRandom(1, 2);
        ++seen[audio->music()];
    }
    // Exactly two names means that no draw fell outside 1 to 2.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen["sfx/gameplay1"], 1000, 100);
    EXPECT_NEAR(seen["sfx/gameplay2"], 1000, 100);
}

TEST_F(KivoAudioTest, OverlongNamesAreRefused) {
    std::string name(1020, 'a');  // 1020 + ".ogg" = 1024 > 1023
    EXPECT_EQ(KivoAudio::playEffect(name.c_str()), KivoAudio::kNoSound);
    EXPECT_TRUE(logged("too long"));
    // With its extension this is 1023 characters, exactly the limit.
    std::string fits(1019, 'a');
    EXPECT_NE(KivoAudio::playEffect(fits.c_str()), KivoAudio::kNoSound);
    // That name is played (and, there being no such sound, reported missing).
    std::erase_if(logLines, [](const std::string& l) { return l.find("aaaa.ogg") != l.npos; });
}

class VolumeFadeTest : public testing_support::EngineTest {};

TEST_F(VolumeFadeTest, FadeRunsItsTicksOnTheLayer) {
    engine::AudioPlayer::set(std::make_unique<RecordingAudioPlayer>());
    auto& audio = engine::AudioPlayer::get();
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);

    audio.setBackgroundMusicVolume(1.0f);
    // 1 / 0.06 is cut to 16 ticks, and the way of 0.8 makes each 0.05.
    KivoAudio::setVolume(layer, 1.0f, 0.2f);
    EXPECT_EQ(KivoAudio::totalUpdate, 16);
    EXPECT_NEAR(KivoAudio::difPerUpdate, 0.05, 1e-6);
    EXPECT_TRUE(logged("Diff = 0.050000"));
    wait(0.06 * 8);
    // Eight ticks done: 1.0 - 8 * 0.05.
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 0.6, 1e-4);
    // Eight ticks remain; the extra half second shows that the volume rests at the target.
    wait(0.06 * 8 + 0.5);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 0.2, 1e-4);
    EXPECT_TRUE(logged("Volume = 0.2"));

    // 0.05 / 0.06 is cut to 0 and raised to one tick, so the step is the full 0.8.
    KivoAudio::setVolume(layer, 0.05f, 1.0f);  // one tick covers the whole way
    EXPECT_EQ(KivoAudio::totalUpdate, 1);
    wait(0.06);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 1.0, 1e-4);

    KivoAudio::setVolume(layer, 1.0f, 0.0f);  // stopping the layer's actions stops the fade
    // Long enough for two ticks, at 0.06 and 0.12 s.
    wait(0.13);
    layer->stopAllActions();
    // The other 14 ticks need 0.84 s, so a fade still running would have reached 0 by now.
    wait(1.0);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 1.0 - 2 * (1.0 / 16), 1e-4);
}
