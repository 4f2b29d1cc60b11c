#pragma once
// The contract every screen follows: a factory that wraps the layer in a
// scene (the layer carries tag 1), a creation step that registers input and
// raises the layer, opening and closing steps, the frozen flag that blocks
// input, the next-scene selector and the back key.

#include <functional>
#include <string>

#include "engine/node/Scene.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
struct Touch;
}  // namespace engine

class SceneBase : public engine::Layer {
  public:
    static constexpr int kLayerTag = 1;

    // Builds a scene around a new layer of class T.
    template <class T>
    static engine::Scene* wrap() {
        engine::Scene* scene = engine::Scene::create();
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        scene->addChild(layer, 0, kLayerTag);
        return scene;
    }

    // The class name, as sent to analytics and shown by the script driver.
    virtual const char* className() const = 0;
    const char* typeName() const override { return className(); }
    // Scenes with pop-up panels report activePanel.
    virtual bool hasPanels() const { return false; }

    virtual void playOpening() = 0;
    virtual void afterOpening() { isFrozen = false; }
    virtual void playClosing();
    virtual void afterClosing() = 0;
    virtual void unfreeze() { isFrozen = false; }
    // Shows the confirmation panel in its current mode (scenes that offer
    // rewarded videos).
    virtual void showPanelKonfirmasi() {}

    // An image button from the picture stem: "gfx/ButtonClose" gives the normal
    // picture gfx/ButtonClose1.png and the pressed gfx/ButtonClose2.png. It is
    // named after its member for the script driver.
    static engine::MenuItemImage* makeButton(const std::string& stem, engine::Vec2 position,
                                             const std::string& name,
                                             std::function<void()> onPress);
    // A sprite at a position, named after its member.
    static engine::Sprite* makeSprite(const std::string& picture, engine::Vec2 position,
                                      const std::string& name = "");

    bool isFrozen = false;
    int nextScene = 0;
    int activePanel = 0;
    engine::Menu* menu = nullptr;

  protected:
    bool init() override;
    // Creation step 2: banner handling after the analytics event.
    virtual bool hidesBanner() const { return false; }
    // Creation step 5: stations that place everything with the offset
    // themselves do not raise the layer.
    virtual bool raisesLayer() const { return true; }
    virtual float layerRaise() const;
    // Creation steps 6 and 7: members and pictures.
    virtual void build() = 0;

    virtual bool onTouchBegan(engine::Touch*) { return !isFrozen; }
    virtual void onTouchMoved(engine::Touch*) {}
    virtual void onTouchEnded(engine::Touch*) {}
    virtual void onKeyPressed(int) {}
    virtual void onKeyReleased(int) {}

    // A touch in this layer's frame.
    engine::Vec2 touchPoint(const engine::Touch* touch) const;

    // The usual image-button handler: ignored while frozen, otherwise picks the
    // destination, closes, and plays the touch sound after the closing began
    // (so the closing's stop of all effects does not cut it).
    void leaveWith(int destination);
    // A button that only asks the host for something (a store page, a link):
    // ignored while frozen, otherwise the touch sound and the call.
    void pressLink(void (*hostCall)());

    // afterClosing helpers: leave through the fade, push over, pop back.
    void stopForLeaving();
    bool replaceWithFade(const std::string& className);
    bool pushOver(const std::string& className);
    // Pops back to the scene underneath; a scene opened on its own, with
    // nothing underneath, goes to the pet selection through the fade instead.
    void popBack();
    // Leaves a pushed scene for a new one and drops the scene it covers too,
    // so the stack does not grow: one 0.5 s fade from this scene to the new
    // one, and the covered scene leaves the stack at once. Without a scene
    // underneath it is a plain replaceWithFade. Once it has begun, popBack
    // does nothing: the hand-over goes through. Returns false (and changes
    // nothing) when the destination is not built.
    bool replaceStackWithFade(const std::string& className);

    // Creates `menu` at (0, 0) with z-order 1.
    engine::Menu* makeMenu();

  private:
    // popBack found nothing underneath and is already on its way out.
    bool poppedAlone_ = false;
    // replaceStackWithFade has made the new scene and asked for the change.
    bool handingOver_ = false;
};
