/*
 * Turns the scenes' sound requests into calls on the audio player. Names gain their extension in
 * soundPath, and the effect and theme functions first consult the switches kept in the settings.
 * Changing a switch only stores it; whatever is playing goes on until it is stopped. A fade is
 * split in two: setVolume works out the step and schedules the ticks, and volumeTick applies them.
 * Both work on one set of static members, so there is a single fade state for the whole game.
 */
#include "core/KivoAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "engine/store/Settings.h"

using engine::AudioPlayer;

float KivoAudio::targetVolume = 1.0f;
float KivoAudio::volumeNow = 1.0f;
float KivoAudio::difPerUpdate = 0.0f;
int KivoAudio::totalUpdate = 0;

namespace {
// name + ".ogg", refused (false) when it would not fit the name limit.
bool soundPath(const char* name, std::string& out) {
    if (!name) return false;
    const size_t len = std::strlen(name);
    // The 4 is the length of ".ogg", so 1019 characters are the most that pass.
    if (len + 4 > static_cast<size_t>(KivoAudio::kMaxNameLength)) {
        engine::log("Sound name of %zu characters is too long; not played", len);
        return false;
    }
    out.assign(name, len);
    out += ".ogg";
    return true;
}
}  // namespace

bool KivoAudio::isEffectEnabled() {
    // Sound is on until the player turns it off, since an absent key reads as true.
    return engine::Settings::instance().getBool("EFFECT", true);
}
void KivoAudio::setEffectEnabled(bool e) {
    engine::Settings::instance().setBool("EFFECT", e);
}
bool KivoAudio::isMusicEnabled() {
    return engine::Settings::instance().getBool("MUSIC", true);
}
void KivoAudio::setMusicEnabled(bool e) {
    engine::Settings::instance().setBool("MUSIC", e);
}

unsigned KivoAudio::playEffect(const char* name) {
    std::string path;
    // The switch is tested first, so a name that is too long is not logged while effects are off.
    if (!isEffectEnabled() || !soundPath(name, path)) return kNoSound;
    return AudioPlayer::get().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

unsigned KivoAudio::playEffectLoop(const char* name) {
    std::string path;
    if (!isEffectEnabled() || !soundPath(name, path)) return kNoSound;
    return AudioPlayer::get().playEffect(path, true, 1.0f, 0.0f, 1.0f);
}

void KivoAudio::stopEffect(unsigned id) {
    // Callers may hand back whatever a play function returned, even when nothing was started.
    if (id == kNoSound) return;
    AudioPlayer::get().stopEffect(id);
}

void KivoAudio::stopAllEffects() {
    AudioPlayer::get().stopAllEffects();
}

void KivoAudio::preloadEffect(const char* name) {
    std::string path;
    if (soundPath(name, path)) AudioPlayer::get().preloadEffect(path);
}

void KivoAudio::unloadEffect(const char* name) {
    std::string path;
    if (soundPath(name, path)) AudioPlayer::get().unloadEffect(path);
}

void KivoAudio::playBackgroundMusic(const char* name, bool loop) {
    // The music switch is not consulted here; the theme functions do that before calling.
    std::string path;
    if (soundPath(name, path)) AudioPlayer::get().playBackgroundMusic(path, loop);
}

void KivoAudio::stopBackgroundMusic() {
    AudioPlayer::get().stopBackgroundMusic();
}

bool KivoAudio::isBackgroundMusicPlaying() {
    return AudioPlayer::get().isBackgroundMusicPlaying();
}

void KivoAudio::playMainTheme() {
    // Unlike the game themes, this one never interrupts: music that is already playing continues.
    if (!isBackgroundMusicPlaying() && isMusicEnabled()) playBackgroundMusic("sfx/theme", true);
}

void KivoAudio::playGameTheme() {
    if (!isMusicEnabled()) return;
    if (isBackgroundMusicPlaying()) stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay", true);
}

void KivoAudio::playGameThemeIndex(int n) {
    if (!isMusicEnabled()) return;
    if (isBackgroundMusicPlaying()) stopBackgroundMusic();
    const std::string name = "sfx/gameplay" + std::to_string(n);
    playBackgroundMusic(name.c_str(), true);
}

void KivoAudio::playGameThemeRandom(int first, int last) {
    if (!isMusicEnabled()) return;
    if (isBackgroundMusicPlaying()) stopBackgroundMusic();
    const std::string name = "sfx/gameplay" + std::to_string(GlobalVar::getRandom(first, last));
    playBackgroundMusic(name.c_str(), true);
}

void KivoAudio::setVolume(engine::Node* layer, float seconds, float target) {
    using namespace engine;
    targetVolume = target;
    // The fraction is dropped: 1 second gives 16 ticks, or 0.96 s. Anything under 0.06 s gives 0,
    // which is raised to 1 to avoid a division by zero.
    totalUpdate = static_cast<int>(seconds / 0.06f);
    if (totalUpdate == 0) totalUpdate = 1;
    // Starts from the player's real volume, so a fade begun halfway through another does not jump.
    volumeNow = AudioPlayer::get().getBackgroundMusicVolume();
    // Only the size of the step is kept, such as 0.8 / 16 = 0.05 from 1.0 down to 0.2; volumeTick
    // works out the direction.
    difPerUpdate = std::fabs(volumeNow - targetVolume) / static_cast<float>(totalUpdate);
    log("Diff = %f", difPerUpdate);
    // Without a layer the fade is prepared but nothing runs it, and the volume stays put.
    if (!layer) return;
    // The ticks are the layer's actions, so stopping those leaves the volume where it was.
    layer->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.06f), CallFunc::create([] { volumeTick(); })}),
        static_cast<unsigned>(totalUpdate)));
}

void KivoAudio::volumeTick() {
    // One step towards the target, landing on it rather than stepping past
    // it (and back again) when rounding leaves a sliver.
    if (targetVolume < volumeNow)
        volumeNow = std::max(targetVolume, volumeNow - difPerUpdate);
    else if (targetVolume > volumeNow)
        volumeNow = std::min(targetVolume, volumeNow + difPerUpdate);
    // A target outside 0 to 1 is still cut to that range before it reaches the player.
    if (volumeNow < 0) volumeNow = 0;
    if (volumeNow > 1) volumeNow = 1;
    AudioPlayer::get().setBackgroundMusicVolume(volumeNow);
    engine::log("Volume = %f", AudioPlayer::get().getBackgroundMusicVolume());
}
