// The SDL_mixer backend with SDL's dummy audio driver: real channels, no
// sound card. Sounds are short WAV files written by the tests.

#include "engine/audio/MixerAudioPlayer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A mono 16-bit tone of `seconds`.
void writeWav(const fs::path& path, double seconds) {
    const int rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size counts everything after its own first eight bytes: 36 bytes of headers plus
    // the data. Half a second is 11025 samples, so 22050 data bytes and a RIFF size of 22086.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    // Twenty-five samples high and twenty-five low make a 441 Hz square wave. As unsigned, -3000
    // becomes 62536, the same two bytes that a signed reader takes as -3000.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 3000 : -3000));
}
}  // namespace

// Gives each test its own temporary asset root with three real sound files, and a log sink that
// collects lines for count(). The root and the sink outlive a single test, so the previous ones
// are kept here and put back afterwards.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tovrika-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "sfx");
        writeWav(dir / "sfx/long.wav", 3.0);
        writeWav(dir / "sfx/blip.wav", 0.5);
        writeWav(dir / "sfx/theme.wav", 4.0);
        oldRoot = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir.string());
        sink = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it has to be taken out before the fixture
        // is destroyed.
        setLogSink(std::move(sink));
        FileUtils::setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string oldRoot;
    std::vector<std::string> lines;
    LogSink sink;
};

TEST_F(MixerAudioTest, EffectIdsKeepNamingTheirSound) {
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver should open";
    const unsigned a = audio.playEffect("sfx/long.wav", true, 1, 0, 1);
    // This one-shot lasts half a second, so the later checks that it still plays hold only while
    // the test reaches them within that time.
    const unsigned b = audio.playEffect("sfx/blip.wav", false, 1, 0.5f, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    // The freed channel goes to a new sound; the old id must not reach it.
    const unsigned c = audio.playEffect("sfx/long.wav", true, 1, 0, 1);
    EXPECT_NE(c, a);
    audio.stopEffect(a);
    audio.stopEffect(12345);  // never handed out
    EXPECT_TRUE(audio.isEffectPlaying(c));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_FALSE(audio.isEffectPlaying(c));
    audio.stopEffect(c);  // already stopped: harmless
}

TEST_F(MixerAudioTest, AFinishedEffectsIdStopsNothing) {
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    const unsigned done = audio.playEffect("sfx/blip.wav", false, 1, 0, 1);
    // The mixer ends every channel, as when a sound has played to its end;
    // the player still remembers the id.
    Mix_HaltChannel(-1);
    // Halting the channel directly leaves the player's record of the id in place, so the answer
    // has to depend on the mixer's state as well as on that record.
    EXPECT_FALSE(audio.isEffectPlaying(done));
    const unsigned next = audio.playEffect("sfx/long.wav", true, 1, 0, 1);  // same channel
    audio.stopEffect(done);
    EXPECT_TRUE(audio.isEffectPlaying(next));
}

TEST_F(MixerAudioTest, ManyEffectsAtOnceAllGetChannels) {
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    std::vector<unsigned> ids;
    // SDL_mixer starts with 8 channels, so 40 loops that never end by themselves pass only if the
    // player allocates more. They share one path and therefore one cached chunk.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("sfx/long.wav", true, 1, 0, 1));
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_EQ(audio.cachedEffects(), 1u);
}

TEST_F(MixerAudioTest, MissingSoundIsLoggedOnceAndPlaysNothing) {
    MixerAudioPlayer audio;
    const unsigned first = audio.playEffect("sfx/nothing.ogg", false, 1, 0, 1);
    const unsigned second = audio.playEffect("sfx/nothing.ogg", true, 1, 0, 1);
    // A sound that cannot play still uses up an id, so a caller can hold it and stop it like any
    // other.
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(second));
    audio.stopEffect(second);
    EXPECT_EQ(count("Missing asset: sfx/nothing.ogg"), 1);

    audio.playBackgroundMusic("sfx/no-theme.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(count("Missing asset: sfx/no-theme.ogg"), 1);
}

TEST_F(MixerAudioTest, UndecodableSoundIsLoggedAndSilent) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the player reads them. The file exists, which leads past the missing-asset message to
    // the decoder.
    std::ofstream(dir / "sfx/broken.ogg") << "not a sound";
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    const unsigned id = audio.playEffect("sfx/broken.ogg", false, 1, 0, 1);
    audio.playEffect("sfx/broken.ogg", false, 1, 0, 1);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_EQ(count("Cannot decode sound sfx/broken.ogg"), 1);
}

TEST_F(MixerAudioTest, MusicPausesResumesAndKeepsItsVolume) {
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic("sfx/theme.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
    audio.pauseBackgroundMusic();
    // Mix_PlayingMusic still reports paused music as playing, so the player has to take its own
    // pause state into account.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, PauseAllHoldsEffectsAndUnloadStopsThem) {
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.preloadEffect("sfx/long.wav");
    EXPECT_EQ(audio.cachedEffects(), 1u);
    const unsigned id = audio.playEffect("sfx/long.wav", true, 1, -1, 1);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // A paused effect counts as playing too, so this shows that pausing and resuming did not end
    // the loop, not that it is audible again.
    EXPECT_TRUE(audio.isEffectPlaying(id));
    // A looping channel reads the chunk's samples, so unloading has to end the effect as well as
    // drop the cache entry.
    audio.unloadEffect("sfx/long.wav");
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_EQ(audio.cachedEffects(), 0u);
    // Playing it again loads it again.
    EXPECT_TRUE(audio.isEffectPlaying(audio.playEffect("sfx/long.wav", true, 1, 0, 1)));
}

TEST_F(MixerAudioTest, WithoutADeviceTheGameRunsSilently) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // Has to be set before the player is built, since the default constructor opens the device at
    // once.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        MixerAudioPlayer audio;
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_EQ(count("No audio device"), 1);
        const unsigned id = audio.playEffect("sfx/long.wav", true, 1, 0, 1);
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(audio.isEffectPlaying(id));
        audio.stopEffect(id);
        // The music state still follows the game, so pausing and resuming work.
        audio.playBackgroundMusic("sfx/theme.wav", true);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.playEffect("sfx/blip.wav", false, 1, 0, 1);
        EXPECT_EQ(count("No audio device"), 1);
    }
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(MixerAudioTest, TheDeviceMixesInFloat) {
    // 16-bit mixing saturates each sound as it is added; float keeps the
    // whole sum for the limiter to bring under full scale.
    MixerAudioPlayer audio;
    ASSERT_TRUE(audio.hasDevice());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Returns how many times the device was opened, so 0 would mean that the three outputs were
    // not filled in.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    // Two sounds peaking at 0.8 can add up to 1.6 here, where 16 bits would cut the sum at 1.0.
    // The headroom makes that 1.12, and a limiter gain of about 0.79 brings it to the 0.89
    // ceiling.
    EXPECT_EQ(format, AUDIO_F32SYS);
}
