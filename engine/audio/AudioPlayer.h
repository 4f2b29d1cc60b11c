#pragma once
// The audio player: one background music track and any number of overlapping
// effects, each effect known by an unsigned id. Paths are asset names with
// their extension ("sfx/touch.ogg"). The backend is chosen by the platform: a
// device mixer in a window, a recording one in headless runs.

#include <memory>
#include <string>

namespace engine {

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // Stops everything and frees the device (the game is closing).
    virtual void shutdown() {}

    static AudioPlayer& get();
    static void set(std::unique_ptr<AudioPlayer> player);
};

}  // namespace engine
