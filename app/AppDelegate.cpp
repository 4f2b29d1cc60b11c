/*
 * Launches the game in a fixed order: the design size goes to the director first, because the
 * layout offset in CustomVar::jarakY is computed from the visible height the director then
 * reports, and the first scene starts last, when that offset is set. The scene comes from the
 * factory given to the constructor or, without one, from the scene registry. The background and
 * foreground calls mirror each other and share musicPaused.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/front/SceneSplash.h"

namespace {
constexpr float kDesignWidth = 640, kDesignHeight = 1136;
// All three screen classes (small, medium, large) use the same resources.
constexpr float kResourceWidth = 640, kResourceHeight = 1136;
}  // namespace

AppDelegate::AppDelegate(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;  // RGBA 8888, depth 24, stencil 8
    setGLContextAttrs(attrs);
}

int AppDelegate::computeJarakY(float visibleHeight) {
    // A height of 960 gives 54, 1136 gives 54 + 176 × 0.5 = 142, and 1137 gives 142.5, cut to 142.
    const float offset = 54.0f + (visibleHeight - 960.0f) * 0.5f;
    return static_cast<int>(offset);  // truncation toward zero
}

std::vector<std::string> AppDelegate::firstScenePictures() const {
    // A scene from the factory is not the splash, so the splash's pictures are not listed for it.
    if (firstScene_) return {};
    return SceneSplash::firstFramePictures();
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    director.setDesignResolutionFixedWidth(kDesignWidth, kDesignHeight);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    const float scale = std::min(kResourceHeight / kDesignHeight, kResourceWidth / kDesignWidth);
    director.setContentScaleFactor(scale);
    CustomVar::jarakY = computeJarakY(director.getVisibleSize().height);

    engine::Scene* first = firstScene_ ? firstScene_() : scenes::createFirstScene();
    if (first)
        director.runWithScene(first);
    else
        engine::log("No first scene to run");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto& audio = engine::AudioPlayer::get();
    engine::Director::instance().stopAnimation();
    audio.pauseAllEffects();
    // The flag is set only when music was playing, so coming back does not start music that was
    // already silent.
    if (audio.isBackgroundMusicPlaying()) {
        musicPaused = true;
        audio.pauseBackgroundMusic();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    auto& audio = engine::AudioPlayer::get();
    engine::Director::instance().startAnimation();
    audio.resumeAllEffects();
    if (musicPaused) {
        musicPaused = false;
        audio.resumeBackgroundMusic();
    }
}
