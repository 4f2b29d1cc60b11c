#pragma once
// The publisher's splash: the animated logo with its sound tagline, a burst
// of logo particles, the title, then the loading scene. It takes no input.

#include <string>
#include <vector>

#include "engine/node/Scene.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class SceneSplash : public engine::Layer {
    friend class engine::Node;
    friend class SceneBase;  // its factory wraps the layer like every screen's

  public:
    static engine::Scene* scene();
    ~SceneSplash() override;
    const char* typeName() const override { return "SceneSplash"; }

    static constexpr float kDuration = 4.7f;
    // What its first frame draws from: the background and the logo's page.
    static std::vector<std::string> firstFramePictures();

    void sTumbo();
    void ShowParticle();
    void ShowTitle();
    void StartApp();

  private:
    bool init() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* drop = nullptr;
    engine::Sprite* logo = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* web = nullptr;
    engine::Animation* logoAnimation = nullptr;
};
