#pragma once
// The application object: fixes the design resolution, computes the layout
// offset, runs the first scene, and pauses and resumes the frame loop and the
// audio when the game goes to the background and back.

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
  public:
    // The first scene; the splash unless a test starts elsewhere.
    using SceneFactory = std::function<engine::Scene*()>;
    explicit AppDelegate(SceneFactory firstScene = nullptr);

    void initGLContextAttrs() override;
    const char* windowTitle() const override { return "Tovrika"; }
    std::vector<std::string> firstScenePictures() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Layout offset for a visible height: 54 + (H − 960) × 0.5, truncated.
    static int computeJarakY(float visibleHeight);

    bool musicPaused = false;

  private:
    SceneFactory firstScene_;
};
