#pragma once
// The exit panel: write a review, leave the game, or go back to the menu.

#include "scenes/SceneBase.h"

namespace engine {
class MenuItemImage;
}

class SceneExit : public SceneBase {
  public:
    static engine::Scene* scene() { return wrap<SceneExit>(); }
    const char* className() const override { return "SceneExit"; }

    void playOpening() override;
    void afterClosing() override;

    void ButtonReviewCallback();
    void ButtonExitCallback();
    void ButtonCloseCallback();

    engine::Sprite* background = nullptr;
    engine::Sprite* panel = nullptr;
    engine::MenuItemImage* buttonReview = nullptr;
    engine::MenuItemImage* buttonExit = nullptr;
    engine::MenuItemImage* buttonClose = nullptr;

  protected:
    void build() override;
    void onKeyPressed(int key) override;
};
