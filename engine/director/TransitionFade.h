#pragma once
// Replaces one scene by another through black: the old scene fades out during
// the first half, the new one fades in during the second. Through black the
// scene is drawn darker (no curtain, so no draw call of its own); through
// another colour a curtain of that colour covers it. Both scenes keep
// running meanwhile; input is off until the new scene is in place. At the end
// the director puts the new scene in the fade's place and the old one leaves.
// A fade taken down before its end (the director's reset) takes both scenes
// with it.

#include "engine/node/Scene.h"

namespace engine {

class LayerColor;

class TransitionFade : public Scene {
    friend class Node;
    friend class Director;  // marks the hand-over of the incoming scene

  public:
    static constexpr float kDefaultDuration = 0.5f;
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = {0, 0, 0});
    ~TransitionFade() override;
    const char* typeName() const override { return "TransitionFade"; }

    Scene* incoming() const { return in_; }
    Scene* outgoing() const { return out_; }
    void setOutgoing(Scene* out);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const DrawState& parent) override;

  private:
    bool init(float duration, Scene* incoming, Color3B color);
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    LayerColor* curtain_ = nullptr;
    double duration_ = kDefaultDuration;
    double elapsed_ = 0;
    bool finished_ = false;
    // The incoming scene went on as the running scene: leaving the fade no
    // longer leaves it.
    bool handedOver_ = false;
};

}  // namespace engine
