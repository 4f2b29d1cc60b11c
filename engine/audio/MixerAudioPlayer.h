#pragma once
// The audio backend of window runs, on SDL_mixer: effects play on mixer
// channels and are known by ids that keep naming their sound (a finished,
// stopped or unknown id stops harmlessly and never touches a newer sound on
// the same channel); one music track. A missing sound file is logged once
// with its name and plays nothing. Without an audio device the player keeps
// the music state but plays nothing, and says so once in the log.
// SDL_mixer cannot change pitch; the pitch argument is ignored. The device
// mixes in floating point, so a sum of sounds never saturates on its way,
// and the mix leaves through a limiter (PeakLimiter) that keeps it under
// full scale.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class MixerAudioPlayer : public AudioPlayer {
  public:
    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver),
    // at once or, with openNow false, at openDevice() or the first sound,
    // whichever comes first.
    explicit MixerAudioPlayer(bool openNow = true);
    void openDevice();
    ~MixerAudioPlayer() override;

    bool hasDevice() const { return device_; }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    float getBackgroundMusicVolume() override { return volume_; }
    void setBackgroundMusicVolume(float volume) override;

    // pan -1 (left) .. 1 (right); gain 0..1.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void shutdown() override;

    // True while the effect with this id is still sounding (or paused).
    bool isEffectPlaying(unsigned id) const;
    size_t cachedEffects() const { return chunks_.size(); }
    const std::string& currentMusic() const { return musicPath_; }
    // The headroom and the ceiling of the mix's limiter.
    static constexpr float kHeadroom = 0.7f, kCeiling = 0.89f, kRelease = 0.25f;

  private:
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(unsigned id) const;
    static void limitMix(void* self, unsigned char* stream, int bytes);

    bool device_ = false;
    bool open_ = false;
    bool tried_ = false;  // the device was asked for
    const MixerLibrary* mix_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> owners_;     // per channel: the id of the last effect started on it
    std::vector<Mix_Chunk*> playing_;  // per channel: the chunk started on it
    unsigned nextId_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicPaused_ = false;
    float volume_ = 1.0f;
    unsigned format_ = 0;
    int channels_ = 2;
    PeakLimiter limiter_{44100, kHeadroom, kCeiling, kRelease};
};

}  // namespace engine
