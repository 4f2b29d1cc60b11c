#pragma once
// A template for a new screen: copy this file and SceneTemplate.cpp into the
// room the screen belongs to (scenes/front, select, stations, serving,
// feeding), rename SceneTemplate to Scene + the screen's name, and follow
// docs/adding-a-scene.md. It compiles and runs as it stands: its test
// (tests/template/SceneTemplate_test.cpp) opens it through the driver.

#include "scenes/SceneBase.h"

class SceneTemplate : public SceneBase {
  public:
    static engine::Scene* scene() { return wrap<SceneTemplate>(); }
    const char* className() const override { return "SceneTemplate"; }

    // Where the buttons lead, by nextScene: a table, never a switch.
    struct Destination {
        int next;
        const char* scene;
    };
    static constexpr Destination kDestinations[] = {{0, "SceneMenu"}};

    void playOpening() override;
    void afterClosing() override;

    void ButtonHomeCallback();

    // Members the script driver finds by name (`node background`).
    engine::Sprite* background = nullptr;
    engine::MenuItemImage* buttonHome = nullptr;

  protected:
    void build() override;
    void onKeyPressed(int key) override;
};
