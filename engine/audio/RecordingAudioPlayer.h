#pragma once
// Audio backend of headless runs: plays nothing, remembers every call in
// order and which music and loops are still playing. One-shot effects count
// as finished at once.

#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace engine {

class RecordingAudioPlayer : public AudioPlayer {
  public:
    struct Call {
        std::string op;  // effect, loop, stop, stop_all, pause_all, resume_all, music,
                         // music_stop, music_pause, music_resume, volume
        std::string name;
        long id = -1;
        float value = 0;  // volume
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override { return !music_.empty() && !musicPaused_; }
    float getBackgroundMusicVolume() override { return volume_; }
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}

    // Calls since the last take, oldest first.
    std::vector<Call> takeCalls();
    const std::vector<Call>& calls() const { return calls_; }
    const std::string& music() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    std::vector<std::string> playingLoops() const;
    bool effectsPaused() const { return effectsPaused_; }

  private:
    struct Loop {
        unsigned id;
        std::string name;
    };
    std::vector<Call> calls_;
    std::vector<Loop> loops_;
    std::string music_;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float volume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace engine
