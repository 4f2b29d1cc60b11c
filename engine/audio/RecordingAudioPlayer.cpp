/*
 * Holds the process-wide current player and implements the backend that only keeps records. Each
 * play, stop, pause, resume or volume call appends an entry to a list, while the music name, pause
 * flags and running loops are updated beside it. Tests or tools read that state directly or empty
 * the list with takeCalls. Missing assets are still reported, so a silent run finds them too.
 */
#include "engine/audio/RecordingAudioPlayer.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Built on first use with a recording player, so get() has one to return before set() is called.
std::unique_ptr<AudioPlayer>& current() {
    static std::unique_ptr<AudioPlayer> p = std::make_unique<RecordingAudioPlayer>();
    return p;
}
// Sound names in the log are shown the way the game names them, without ".ogg".
std::string shortName(const std::string& path) {
    const std::string ext = ".ogg";
    // "sfx/touch.ogg" becomes "sfx/touch"; other extensions stay, and so does a bare ".ogg".
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}
void checkExists(const std::string& path) {
    if (!FileUtils::assetExists(path)) FileUtils::reportMissing(path);
}
}  // namespace

AudioPlayer& AudioPlayer::get() {
    return *current();
}
void AudioPlayer::set(std::unique_ptr<AudioPlayer> player) {
    // Null is ignored so that get() can always dereference. The old player is destroyed here,
    // which leaves references from earlier get() calls dangling.
    if (player) current() = std::move(player);
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& path, bool) {
    checkExists(path);
    // Recorded even if the file is missing, so the music then counts as playing.
    music_ = shortName(path);
    musicPaused_ = false;
    calls_.push_back({"music", music_, -1, 0});
}

void RecordingAudioPlayer::stopBackgroundMusic() {
    // Logged before the name is cleared, so the entry tells which track was stopped.
    calls_.push_back({"music_stop", music_, -1, 0});
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    calls_.push_back({"music_pause", music_, -1, 0});
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    calls_.push_back({"music_resume", music_, -1, 0});
    musicPaused_ = false;
}

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({"volume", music_, -1, volume_});
}

unsigned RecordingAudioPlayer::playEffect(const std::string& path, bool loop, float, float, float) {
    checkExists(path);
    const unsigned id = nextId_++;
    const std::string name = shortName(path);
    calls_.push_back({loop ? "loop" : "effect", name, static_cast<long>(id), 0});
    // Only loops are remembered; a one-shot leaves just its call entry.
    if (loop) loops_.push_back({id, name});
    return id;
}

void RecordingAudioPlayer::stopEffect(unsigned id) {
    std::string name;
    for (auto it = loops_.begin(); it != loops_.end(); ++it)
        if (it->id == id) {
            name = it->name;
            loops_.erase(it);
            break;
        }
    // A one-shot, unknown or already stopped id is recorded too, with an empty name.
    calls_.push_back({"stop", name, static_cast<long>(id), 0});
}

void RecordingAudioPlayer::stopAllEffects() {
    loops_.clear();
    calls_.push_back({"stop_all", "", -1, 0});
}

void RecordingAudioPlayer::pauseAllEffects() {
    effectsPaused_ = true;
    calls_.push_back({"pause_all", "", -1, 0});
}

void RecordingAudioPlayer::resumeAllEffects() {
    effectsPaused_ = false;
    calls_.push_back({"resume_all", "", -1, 0});
}

std::vector<RecordingAudioPlayer::Call> RecordingAudioPlayer::takeCalls() {
    std::vector<Call> out;
    // Hands over the entries without copying and leaves the list empty for the next take.
    out.swap(calls_);
    return out;
}

std::vector<std::string> RecordingAudioPlayer::playingLoops() const {
    std::vector<std::string> names;
    // In starting order, once per running loop, so a name can repeat. Paused loops are included.
    for (const Loop& l : loops_) names.push_back(l.name);
    return names;
}

}  // namespace engine
