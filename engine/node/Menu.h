#pragma once
// Image buttons and the menu that hands them touches. A menu claims a touch
// that begins on one of its enabled, visible items, shows that item's pressed
// picture while the finger stays on it, and fires the item when the finger is
// lifted over it. A menu that is hidden (or has a hidden ancestor) claims
// nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/node/Node.h"

namespace engine {

class Sprite;
class TouchListener;

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;
    const char* typeName() const override { return "MenuItem"; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void activate();
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    // The item's box in its parent's (the menu's) frame.
    Rect rect() const { return getBoundingBox(); }

  protected:
    MenuItem() {
        setAnchorPoint({0.5f, 0.5f});
        setCascadeOpacityEnabled(true);
        setCascadeColorEnabled(true);
    }
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button with normal, pressed and (optional) disabled pictures.
class MenuItemImage : public MenuItem {
    friend class Node;

  public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 Callback cb = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, Callback cb = nullptr);
    const char* typeName() const override { return "MenuItemImage"; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Sprite* getNormalImage() const { return normal_; }
    // Picture currently shown (for the script driver).
    const std::string& shownPicture() const;

  protected:
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              Callback cb);
    void refresh();
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
};

// A switch that cycles through its items (two for an on/off toggle); it
// switches before calling its callback.
class MenuItemToggle : public MenuItem {
    friend class Node;

  public:
    static MenuItemToggle* create(Callback cb, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;
    const char* typeName() const override { return "MenuItemToggle"; }

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    bool init(Callback cb, const std::vector<MenuItem*>& items);
    std::vector<MenuItem*> items_;
    unsigned index_ = 0;
};

class Menu : public Node {
    friend class Node;

  public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    ~Menu() override;
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;
    // The enabled, visible item under a point in world units.
    MenuItem* itemAt(Vec2 world) const;

  protected:
    bool init(const std::vector<MenuItem*>& items);
    bool onTouchBegan(Vec2 world);
    void onTouchMoved(Vec2 world);
    void onTouchEnded(Vec2 world);
    void onTouchCancelled();

    bool enabled_ = true;
    bool listening_ = false;
    MenuItem* tracked_ = nullptr;  // the item the touch began on
};

}  // namespace engine
