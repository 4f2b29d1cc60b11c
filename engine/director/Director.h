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
class TransitionFade;

// Replays a frame's render queue on a graphics API.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(const RenderQueue& queue) = 0;
    // True while pictures asked for ahead are still being decoded.
    virtual bool decodingAhead() const { return false; }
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

    // Scenes. A replace, push or pop takes effect at the scene-change step of
    // the frame; of several asked for in one frame, the last one wins. A fade
    // always plays to its end: a change asked for while one runs waits (again
    // the last one wins) and takes effect in the frame the fade ends, on the
    // scene the fade brought in. So a push or pop during a fade acts on the
    // incoming scene, and a second fade starts from it once the first is over.
    // Input is off while a fade runs and back on when it ends. A scene gets
    // one onExit for each onEnter (a push leaves the scene underneath, the pop
    // enters it again) and is released when it leaves the stack. With a
    // render backend set, the first scene is drawn once at once and not
    // shown, so that its pictures and the driver's shaders are ready before
    // the first frame.
    void runWithScene(Scene* scene);
    // Swaps the top of the stack only; pass a TransitionFade to fade.
    void replaceScene(Scene* scene);
    // Replaces the running scene as replaceScene does and drops the scene it
    // covers, if any, in the same change: a pushed scene that hands over to a
    // new one leaves the stack one deep. The covered scene leaves the stack
    // (and is released) when the change is made; a fade then runs from the
    // running scene to the new one as usual.
    void replaceSceneDroppingCovered(Scene* scene);
    // Covers the running scene without a transition; it is paused, not left.
    void pushScene(Scene* scene);
    // Drops the top scene and resumes the one underneath; ignored when only
    // one scene is left.
    void popScene();
    Scene* getRunningScene() const;
    const std::vector<Scene*>& sceneStack() const { return stack_; }
    // True while a fade is the running scene.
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

    // A change that shows its scene at once (no fade) waits at most this
    // many frames for the pictures asked for ahead, so that they are not
    // decoded by the frame that first draws them.
    static constexpr int kMostFramesHeldForPictures = 12;
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* renderBackend() const { return backend_; }
    void setDrawingEnabled(bool on) { drawing_ = on; }
    // Without a render backend nothing draws a frame's queue: off, a frame
    // builds it only when asked (buildFrameIfStale, drawScene). On by default.
    void setBuildingUndrawnFrames(bool on) { buildUndrawn_ = on; }
    // Builds the running frame's queue if the frame loop skipped it.
    void buildFrameIfStale();
    const RenderQueue& lastFrame() const { return queue_; }
    // The most draw calls of any frame built since the last call (or since
    // the reset); the call starts a new period.
    int takePeakDrawCalls();
    // Draws the running scene into the queue now (screenshots).
    void drawScene();

    // Tears everything down (scenes, listeners, textures); used between runs.
    void reset();

    // Called by a fade that has played to its end: its incoming scene takes
    // its place and the outgoing one leaves.
    void finishTransition(TransitionFade* transition);

  private:
    enum class Pending { None, Replace, ReplaceDroppingCovered, Push, Pop };
    void applySceneChange();
    void askFor(Pending what, Scene* scene);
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
    int heldFrames_ = 0;  // frames the pending change has waited for its pictures
    bool animating_ = true;
    bool endRequested_ = false;
    unsigned long frames_ = 0;
    double time_ = 0;
    RenderQueue queue_;
    int peakDrawCalls_ = 0;
    RenderBackend* backend_ = nullptr;
    bool drawing_ = true;
    bool buildUndrawn_ = true;
    bool frameStale_ = false;
};

}  // namespace engine
