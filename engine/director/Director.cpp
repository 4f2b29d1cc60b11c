#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/node/Scheduler.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

Director& Director::instance() {
    static Director d;
    return d;
}

void Director::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    setDesignResolutionFixedWidth(designSize_.width, designSize_.height);
}

void Director::setDesignResolutionFixedWidth(float width, float height) {
    designSize_ = {width, height};
    const float zoom = frameSize_.width / width;
    visibleSize_ = {width, std::ceil(frameSize_.height / zoom)};
}

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(getRunningScene()) != nullptr;
}

// A scene leaving the stack for good: it stops running and releases its work.
static void retire(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::setRoot() {
    EventDispatcher::instance().setRoot(getRunningScene());
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    setRoot();
    scene->onEnter();
    // With a renderer up, the first scene is drawn once while the app
    // launches, and not shown: its pictures are decoded and uploaded and the
    // driver's shaders made then, rather than in the first frame.
    if (backend_ && drawing_) {
        drawScene();
        backend_->render(queue_);
        peakDrawCalls_ = 0;
    }
}

void Director::askFor(Pending what, Scene* scene) {
    if (!scene) return;
    if (next_) next_->release();
    scene->retain();
    next_ = scene;
    pending_ = what;
}

void Director::replaceScene(Scene* scene) {
    askFor(Pending::Replace, scene);
}

void Director::replaceSceneDroppingCovered(Scene* scene) {
    askFor(Pending::ReplaceDroppingCovered, scene);
}

void Director::pushScene(Scene* scene) {
    askFor(Pending::Push, scene);
}

void Director::popScene() {
    if (stack_.size() < 2) return;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    pending_ = Pending::Pop;
}

void Director::applySceneChange() {
    if (pending_ == Pending::None) return;
    // The change waits for the running fade to end (finishTransition).
    if (isInTransition()) return;
    // One that shows its scene at once waits a little for its pictures; a
    // fade gives them its darkening half.
    if (backend_ && backend_->decodingAhead() && !dynamic_cast<TransitionFade*>(next_) &&
        heldFrames_ < kMostFramesHeldForPictures) {
        ++heldFrames_;
        return;
    }
    heldFrames_ = 0;
    const Pending what = pending_;
    pending_ = Pending::None;
    Scene* incoming = next_;
    next_ = nullptr;
    Scene* running = getRunningScene();

    if (what == Pending::Pop) {
        if (stack_.size() < 2) return;
        stack_.pop_back();
        retire(running);
        setRoot();
        getRunningScene()->onEnter();
        return;
    }

    if (what == Pending::ReplaceDroppingCovered && stack_.size() > 1) {
        // Covered, the scene underneath has already left (the push); it now
        // leaves the stack too.
        Scene* covered = stack_[stack_.size() - 2];
        stack_.erase(stack_.end() - 2);
        retire(covered);
    }

    // The stack takes over the reference taken when the change was asked for.
    if (!running) {
        stack_.push_back(incoming);
    } else if (what == Pending::Push) {
        running->onExit();
        stack_.push_back(incoming);
    } else if (auto* transition = dynamic_cast<TransitionFade*>(incoming)) {
        // The outgoing scene keeps running under the fade until it ends.
        transition->setOutgoing(running);
        stack_.back() = incoming;
        running->release();  // the fade holds it now
    } else {
        retire(running);
        stack_.back() = incoming;
    }
    setRoot();
    incoming->onEnter();
}

void Director::finishTransition(TransitionFade* transition) {
    if (!transition || getRunningScene() != transition) return;
    Scene* incoming = transition->incoming();
    incoming->retain();
    stack_.back() = incoming;
    setRoot();
    // Leaving the fade leaves the outgoing scene; the incoming one stays
    // entered, as the running scene.
    transition->handedOver_ = true;
    retire(transition);
    EventDispatcher::instance().setEnabled(true);
}

void Director::drawScene() {
    queue_.clear();
    queue_.setScreen({0, 0, visibleSize_.width, visibleSize_.height});
    if (Scene* s = getRunningScene()) s->visit(queue_, DrawState{});
    peakDrawCalls_ = std::max(peakDrawCalls_, queue_.drawCalls());
    frameStale_ = false;
}

void Director::buildFrameIfStale() {
    if (frameStale_) drawScene();
}

int Director::takePeakDrawCalls() {
    const int peak = peakDrawCalls_;
    peakDrawCalls_ = 0;
    return peak;
}

// The physics of the scenes on show advances after the frame's actions and
// updates, so that what they moved by hand is taken up at once.
static void stepPhysics(Scene* scene, double seconds) {
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        if (fade->outgoing()) fade->outgoing()->stepPhysics(seconds);
        fade->incoming()->stepPhysics(seconds);
    } else if (scene) {
        scene->stepPhysics(seconds);
    }
}

void Director::mainLoop() {
    if (!animating_) return;
    Scheduler::instance().tick(interval_);
    stepPhysics(getRunningScene(), interval_);
    applySceneChange();
    if (drawing_ && (backend_ || buildUndrawn_)) {
        drawScene();
        if (backend_) backend_->render(queue_);
    } else if (drawing_) {
        frameStale_ = true;
    }
    AutoreleasePool::drain();
    ++frames_;
    time_ = frames_ * interval_;
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    pending_ = Pending::None;
    heldFrames_ = 0;
    while (!stack_.empty()) {
        Scene* s = stack_.back();
        stack_.pop_back();
        retire(s);
    }
    EventDispatcher::instance().setRoot(nullptr);
    EventDispatcher::instance().removeAll();
    EventDispatcher::instance().setEnabled(true);
    AutoreleasePool::drain();
    queue_.clear();
    peakDrawCalls_ = 0;
    buildUndrawn_ = true;
    frameStale_ = false;
    frames_ = 0;
    time_ = 0;
    animating_ = true;
    endRequested_ = false;
}

}  // namespace engine
