#pragma once
// The one way scenes play sound: names without extension under sfx/, the
// player's effect and music switches, the music themes, and a timed fade of
// the music volume.

namespace engine {
class Node;
}

class KivoAudio {
  public:
    // Longest sound name accepted, extension included.
    static constexpr int kMaxNameLength = 1023;

    static bool isEffectEnabled();
    static void setEffectEnabled(bool enabled);
    static bool isMusicEnabled();
    static void setMusicEnabled(bool enabled);

    // Returns the effect's id, or -1 (matching no sound) when effects are off.
    static unsigned playEffect(const char* name);
    static unsigned playEffectLoop(const char* name);
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    static void preloadEffect(const char* name);
    static void unloadEffect(const char* name);

    static void playBackgroundMusic(const char* name, bool loop);
    static void stopBackgroundMusic();
    static bool isBackgroundMusicPlaying();

    static void playMainTheme();
    static void playGameTheme();
    static void playGameThemeIndex(int n);
    static void playGameThemeRandom(int first, int last);

    // Fades the music volume to `target` over about `seconds`, in ticks of
    // 0.06 s run on the layer's actions.
    static void setVolume(engine::Node* layer, float seconds, float target);
    static void volumeTick();

    static float targetVolume;
    static float volumeNow;
    static float difPerUpdate;
    static int totalUpdate;

    static constexpr unsigned kNoSound = static_cast<unsigned>(-1);
};
