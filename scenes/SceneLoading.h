#pragma once
// The loading animation: six bones, five of which fade away one after
// another, then the main menu. Input is blocked; the back key does nothing.

#include "scenes/SceneBase.h"

class SceneLoading : public SceneBase {
  public:
    static engine::Scene* scene() { return wrap<SceneLoading>(); }
    const char* className() const override { return "SceneLoading"; }

    void playOpening() override;
    void afterOpening() override;
    void afterClosing() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* bones[6] = {};  // bones[0] is Tulang1, drawn on top

  protected:
    bool hidesBanner() const override { return true; }
    void build() override;
};
