/*
 * Plays a timed change between two scenes while being a scene itself. Entering it also enters the
 * incoming scene and the curtain; update then adds up frame time and, at the full duration, asks
 * the director to finish. visit works out from the same elapsed time which scene to draw and how
 * dark.
 */
#include "engine/director/TransitionFade.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return make<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
    if (!incoming) return false;
    Scene::init();
    duration_ = duration > 0 ? duration : kDefaultDuration;
    in_ = incoming;
    in_->retain();
    curtain_ = LayerColor::create({color.r, color.g, color.b, 0});
    curtain_->retain();
    return true;
}

TransitionFade::~TransitionFade() {
    if (in_) in_->release();
    if (out_) out_->release();
    curtain_->release();
}

// Retains the new scene before releasing the old, so passing the one already held cannot drop its
// last reference.
void TransitionFade::setOutgoing(Scene* out) {
    if (out) out->retain();
    if (out_) out_->release();
    out_ = out;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    EventDispatcher::instance().setEnabled(false);
    in_->onEnter();
    curtain_->onEnter();
    scheduleUpdate();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    if (!handedOver_ && in_->isRunning()) in_->onExit();
    curtain_->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (!handedOver_) in_->cleanup();
    curtain_->cleanup();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The small tolerance keeps rounding in the summed frame times from making the fade last one
    // frame more.
    if (elapsed_ + 1e-7 >= duration_) {
        finished_ = true;
        unscheduleUpdate();
        Director::instance().finishTransition(this);
    }
}

void TransitionFade::visit(RenderQueue& queue, const DrawState& parent) {
    // Coverage rises to full at the midpoint and falls again. With a duration of 0.5, half is
    // 0.25: elapsed 0.125 and 0.375 both give t = 0.5 and covered = 128, the first over the
    // outgoing scene, the second over the incoming one.
    const double half = duration_ / 2;
    const double t = elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half;
    Scene* shown = elapsed_ < half ? out_ : in_;
    const double a = t < 0 ? 0 : (t > 1 ? 1 : t);
    const auto covered = static_cast<uint8_t>(a * 255 + 0.5);
    const Color3B c = curtain_->getColor();
    if (c.r == 0 && c.g == 0 && c.b == 0) {
        // Through black: the scene drawn darker is the same picture as the
        // scene under a black curtain, without the curtain's draw call. Fully
        // dark, the cleared screen is the picture: nothing is drawn.
        if (covered == 255) return;
        const uint8_t before = queue.brightness();
        // Scales the brightness already set instead of replacing it, so an outer dimming still
        // counts; 255 with covered 128 gives 127.
        queue.setBrightness(static_cast<uint8_t>(before * (255 - covered) / 255));
        if (shown) shown->visit(queue, parent);
        queue.setBrightness(before);
        return;
    }
    if (shown) shown->visit(queue, parent);
    curtain_->setOpacity(covered);
    curtain_->visit(queue, parent);
}

}  // namespace engine
