/*
 * Plays one music track and many overlapping effects through SDL_mixer, reached through mix_. The
 * device is opened at construction or on first need; if that fails the game goes on silently, with
 * effect ids still handed out and music still reported as playing. An effect goes from path to
 * cached chunk to channel, and owners_ and playing_ record, per channel, the id and chunk last
 * started there. The mixed sound then passes through a peak limiter.
 */
#include "engine/audio/MixerAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {
// The pool doubles when every channel is busy: 32, 64, 128, 256.
constexpr int kFirstChannels = 32, kMaxChannels = 256;
constexpr int kRate = 44100;
}  // namespace

MixerAudioPlayer::MixerAudioPlayer(bool openNow) {
    // Means "not shut down yet"; whether a device is really available is kept in device_.
    open_ = true;
    if (openNow) openDevice();
}

void MixerAudioPlayer::openDevice() {
    // One attempt only: after a failure tried_ keeps later sounds from retrying and logging again,
    // and after shutdown open_ keeps the device closed.
    if (!open_ || tried_) return;
    tried_ = true;
    mix_ = MixerLibrary::get();
    if (!mix_) {
        log("No audio device (no SDL_mixer): the game runs silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("No audio device (%s): the game runs silently", SDL_GetError());
        return;
    }
    mix_->Init(MIX_INIT_OGG);
    // Float samples: SDL adds float sounds without saturating, so the limiter
    // gets the true sum (16-bit mixing would clip each sound as it is added).
    if (mix_->OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
        log("No audio device (%s): the game runs silently", Mix_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
    int rate = kRate;
    Uint16 format = 0;
    // QuerySpec returns 0 on failure. The format then stays 0, which matches neither branch of
    // limitMix, so the sound passes through unlimited.
    if (mix_->QuerySpec(&rate, &format, &channels_) == 0) channels_ = 2;
    format_ = format;
    limiter_ = PeakLimiter(rate, kHeadroom, kCeiling, kRelease);
    mix_->SetPostMix(&MixerAudioPlayer::limitMix, this);
    const int n = mix_->AllocateChannels(kFirstChannels);
    // Both tables take the count really allocated, since channel numbers index them directly.
    owners_.assign(static_cast<size_t>(n), 0);
    playing_.assign(static_cast<size_t>(n), nullptr);
}

MixerAudioPlayer::~MixerAudioPlayer() {
    shutdown();
}

void MixerAudioPlayer::shutdown() {
    if (!open_) return;
    open_ = false;
    if (device_) {
        // The callback goes first because it uses this object. Playback is then halted before the
        // music and chunks it reads are freed, and the device closes last.
        mix_->SetPostMix(nullptr, nullptr);
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(music_);
        for (auto& [path, c] : chunks_)
            if (c) mix_->FreeChunk(c);
        mix_->CloseAudio();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music_ = nullptr;
    chunks_.clear();
    owners_.clear();
    playing_.clear();
    musicPath_.clear();
    device_ = false;
    format_ = 0;
}

void MixerAudioPlayer::limitMix(void* self, unsigned char* stream, int bytes) {
    auto* player = static_cast<MixerAudioPlayer*>(self);
    const int channels = std::max(1, player->channels_);
    if (player->format_ == AUDIO_F32SYS) {
        // Bytes to frames: 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
        const size_t frames = static_cast<size_t>(bytes) / sizeof(float) / channels;
        player->limiter_.process(reinterpret_cast<float*>(stream), frames, channels);
    } else if (player->format_ == AUDIO_S16SYS) {
        const size_t frames = static_cast<size_t>(bytes) / sizeof(int16_t) / channels;
        player->limiter_.process(reinterpret_cast<int16_t*>(stream), frames, channels);
    }
}

Mix_Chunk* MixerAudioPlayer::chunk(const std::string& path) {
    // Comes before the lookup and load, so a sound is not remembered as none merely because the
    // device was still closed.
    openDevice();
    auto it = chunks_.find(path);
    // A remembered null is a hit too, and lasts until unloadEffect erases the entry.
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!FileUtils::assetExists(path)) {
        FileUtils::reportMissing(path);
    } else if (device_) {
        // The file is closed here: SDL_mixer leaves it open when it cannot
        // decode it. The chunk holds the decoded sound, not the file.
        SDL_RWops* file = SDL_RWFromFile(FileUtils::fullPath(path).c_str(), "rb");
        if (file) {
            c = mix_->LoadWAV_RW(file, 0);
            SDL_RWclose(file);
        }
        if (!c) log("Cannot decode sound %s: %s", path.c_str(), Mix_GetError());
    }
    // A sound that cannot be had is remembered as none, so it is reported once.
    chunks_[path] = c;
    return c;
}

int MixerAudioPlayer::channelOf(unsigned id) const {
    // 0 marks a channel without an owner, so it can never be looked up as an id.
    if (id == 0) return -1;
    for (size_t ch = 0; ch < owners_.size(); ++ch)
        if (owners_[ch] == id) return static_cast<int>(ch);
    return -1;
}

unsigned MixerAudioPlayer::playEffect(const std::string& path, bool loop, float, float pan,
                                      float gain) {
    const unsigned id = nextId_++;
    // Skips 0 when the counter wraps round.
    if (nextId_ == 0) nextId_ = 1;
    Mix_Chunk* c = chunk(path);
    if (!c || !device_) return id;
    // Channel -1 asks for any free one; the last argument counts extra repeats, so 0 plays once
    // and -1 loops without end.
    int ch = mix_->PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(owners_.size()) < kMaxChannels) {
        // Every channel busy: open more.
        const int n =
            mix_->AllocateChannels(std::min(kMaxChannels, static_cast<int>(owners_.size()) * 2));
        owners_.resize(static_cast<size_t>(n), 0);
        playing_.resize(static_cast<size_t>(n), nullptr);
        ch = mix_->PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= static_cast<int>(owners_.size())) {
        log("No free sound channel for %s", path.c_str());
        return id;
    }
    owners_[ch] = id;
    playing_[ch] = c;
    mix_->Volume(ch, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 127 and right 255, and pan 0 leaves
    // both at 255.
    const auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    const auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    mix_->SetPanning(ch, left, right);
    return id;
}

bool MixerAudioPlayer::isEffectPlaying(unsigned id) const {
    const int ch = channelOf(id);
    // An effect that has ended keeps its table entry until its channel is reused, so the mixer has
    // to be asked as well.
    return ch >= 0 && device_ && mix_->Playing(ch) != 0;
}

void MixerAudioPlayer::stopEffect(unsigned id) {
    // Once a newer effect has taken the channel the old id no longer matches, so a late stop
    // cannot cut the newer sound.
    const int ch = channelOf(id);
    if (ch < 0) return;
    owners_[ch] = 0;
    playing_[ch] = nullptr;
    if (device_) mix_->HaltChannel(ch);
}

void MixerAudioPlayer::stopAllEffects() {
    if (device_) mix_->HaltChannel(-1);
    std::fill(owners_.begin(), owners_.end(), 0);
    std::fill(playing_.begin(), playing_.end(), nullptr);
}

void MixerAudioPlayer::pauseAllEffects() {
    if (device_) mix_->Pause(-1);
}

void MixerAudioPlayer::resumeAllEffects() {
    if (device_) mix_->Resume(-1);
}

void MixerAudioPlayer::preloadEffect(const std::string& path) {
    chunk(path);
}

void MixerAudioPlayer::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    if (Mix_Chunk* c = it->second) {
        // Channels that last played this chunk are halted and cleared before it is freed, so
        // neither the mixer nor playing_ keeps a pointer to it.
        for (size_t ch = 0; ch < playing_.size(); ++ch) {
            if (playing_[ch] != c) continue;
            if (device_) mix_->HaltChannel(static_cast<int>(ch));
            playing_[ch] = nullptr;
            owners_[ch] = 0;
        }
        mix_->FreeChunk(c);
    }
    chunks_.erase(it);
}

void MixerAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    stopBackgroundMusic();
    if (!FileUtils::assetExists(path)) {
        FileUtils::reportMissing(path);
        return;
    }
    // Set before the device check, so that without a device the track still counts as playing
    // until it is stopped.
    musicPath_ = path;
    musicPaused_ = false;
    openDevice();
    if (!device_) return;
    music_ = mix_->LoadMUS(FileUtils::fullPath(path).c_str());
    if (!music_) {
        log("Cannot decode music %s: %s", path.c_str(), Mix_GetError());
        musicPath_.clear();
        return;
    }
    mix_->VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
    // Unlike the count for effects, 1 here means a single play.
    mix_->PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudioPlayer::stopBackgroundMusic() {
    if (device_) {
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(music_);
    }
    music_ = nullptr;
    musicPath_.clear();
    musicPaused_ = false;
}

void MixerAudioPlayer::pauseBackgroundMusic() {
    if (musicPath_.empty()) return;
    musicPaused_ = true;
    if (device_) mix_->PauseMusic();
}

void MixerAudioPlayer::resumeBackgroundMusic() {
    if (musicPath_.empty() || !musicPaused_) return;
    musicPaused_ = false;
    if (device_) mix_->ResumeMusic();
}

bool MixerAudioPlayer::isBackgroundMusicPlaying() {
    if (musicPath_.empty() || musicPaused_) return false;
    // With no device there is no end of track to detect, so even an unlooped one counts as playing
    // until stopped.
    return !device_ || mix_->PlayingMusic() != 0;
}

void MixerAudioPlayer::setBackgroundMusicVolume(float volume) {
    // Kept even without a track, as playBackgroundMusic applies it to the next one.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) mix_->VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
