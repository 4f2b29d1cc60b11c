#pragma once
// The settings panel: rate the game, the maker's other apps, mail, Facebook
// and Twitter, and a close button back to the main menu.

#include "scenes/SceneBase.h"

namespace engine {
class MenuItemImage;
}

class SceneSetting : public SceneBase {
  public:
    static engine::Scene* scene() { return wrap<SceneSetting>(); }
    const char* className() const override { return "SceneSetting"; }

    void playOpening() override;
    void playClosing() override;
    void afterClosing() override;

    void ButtonRateCallback();
    void ButtonMoreCallback();
    void ButtonMailCallback();
    void ButtonFacebookCallback();
    void ButtonTwitterCallback();
    void ButtonCloseCallback();

    engine::Sprite* background = nullptr;
    engine::Sprite* panel = nullptr;
    engine::MenuItemImage* buttonClose = nullptr;
    engine::MenuItemImage* buttonRate = nullptr;
    engine::MenuItemImage* buttonMore = nullptr;
    engine::MenuItemImage* buttonMail = nullptr;
    engine::MenuItemImage* buttonFacebook = nullptr;
    engine::MenuItemImage* buttonTwitter = nullptr;

  protected:
    bool hidesBanner() const override { return true; }
    void build() override;
    void onKeyPressed(int key) override;

  private:
    std::vector<std::pair<engine::Node*, engine::Vec2>> places_;
};
