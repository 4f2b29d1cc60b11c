#pragma once
// The director owns the scene stack and runs frames. One frame, of exactly
// the animation interval (1/60 s): input already delivered by the platform,
// then the scheduler (actions, updates, timed callbacks), then the scene
// change requested during the frame, then drawing.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Scene;

// Replays a frame's render queue on a graphics API.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(const RenderQueue& queue) = 0;
};

class Director {
  public:
    static Director& instance();

    // Screen: the frame in pixels and the fixed-width design resolution.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // The design width fills the frame width; the visible height follows the
    // frame's shape, rounded up to a whole unit.
    void setDesignResolutionFixedWidth(float width, float height);
    Size getDesignResolution() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Size getWinSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    float getFrameZoom() const { return frameSize_.width / designSize_.width; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }

    // Scenes.
    void runWithScene(Scene* scene);
    // Takes effect at the scene-change step of the current frame.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    const std::vector<Scene*>& sceneStack() const { return stack_; }
    bool isInTransition() const;

    // Frame loop.
    void mainLoop();
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    unsigned long frames() const { return frames_; }
    double time() const { return time_; }

    // Ends the game: the platform loop stops after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* renderBackend() const { return backend_; }
    void setDrawingEnabled(bool on) { drawing_ = on; }
    const RenderQueue& lastFrame() const { return queue_; }
    // Draws the running scene into the queue now (screenshots).
    void drawScene();

    // Tears everything down (scenes, listeners, textures); used between runs.
    void reset();

    // Called by a finished transition.
    void finishTransition(Scene* transition, Scene* incoming, Scene* outgoing);

  private:
    enum class Pending { None, Replace, Push, Pop };
    void applySceneChange();
    void setRoot();

    Size frameSize_{720, 1280};
    Size designSize_{640, 1136};
    Size visibleSize_{640, 1138};
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    float contentScale_ = 1.0f;
    std::vector<Scene*> stack_;
    Scene* next_ = nullptr;
    Pending pending_ = Pending::None;
    int pendingPops_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    unsigned long frames_ = 0;
    double time_ = 0;
    RenderQueue queue_;
    RenderBackend* backend_ = nullptr;
    bool drawing_ = true;
};

}  // namespace engine
