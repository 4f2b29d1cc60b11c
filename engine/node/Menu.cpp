/*
 * Implements buttons, toggles and the menu that drives them by touch. On entering the scene a menu
 * registers one swallowing listener, whose callbacks lead to the onTouch methods. A touch that
 * begins on an item makes it the tracked item, held by a reference until the touch ends or is
 * cancelled; moves only switch its selected state, and lifting the finger over it calls
 * activate(). Items turn those state changes into pictures, a toggle by forwarding them to the
 * item it currently shows.
 */
#include "engine/node/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/node/Sprite.h"
#include "engine/node/VisibleScreen.h"

namespace engine {

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The callback may remove this item from its parent; the extra reference keeps the item,
        // and the callback stored in it, alive until the call returns.
        retain();
        callback_(this);
        release();
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     Callback cb) {
    return make<MenuItemImage>(normal, pressed, std::string(), std::move(cb));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback cb) {
    return make<MenuItemImage>(normal, pressed, disabled, std::move(cb));
}

bool MenuItemImage::init(const std::string& normal, const std::string& pressed,
                         const std::string& disabled, Callback cb) {
    callback_ = std::move(cb);
    normal_ = Sprite::create(normal);
    normal_->setAnchorPoint({0, 0});
    addChild(normal_);
    if (!pressed.empty()) {
        pressed_ = Sprite::create(pressed);
        addChild(pressed_);
    }
    if (!disabled.empty()) {
        disabled_ = Sprite::create(disabled);
        addChild(disabled_);
    }
    // Must come before refresh(), which centres the other pictures on this size.
    setContentSize(normal_->getContentSize());
    refresh();
    return true;
}

void MenuItemImage::refresh() {
    // Pressed and disabled pictures are centred on the normal one, so a pressed
    // picture a little smaller than the normal one shrinks the button in place.
    const Size cs = getContentSize();
    for (Sprite* s : {pressed_, disabled_}) {
        if (!s) continue;
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(cs.width * 0.5f, cs.height * 0.5f);
    }
    // Disabled wins over pressed, but only if it has a picture. Without one, a disabled item shows
    // the pressed picture while selected and otherwise the normal one.
    Sprite* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (selected_ && pressed_)
        shown = pressed_;
    for (Sprite* s : {normal_, pressed_, disabled_})
        if (s) s->setVisible(s == shown);
}

const std::string& MenuItemImage::shownPicture() const {
    for (Sprite* s : {disabled_, pressed_, normal_})
        if (s && s->isVisible()) return s->getPicture();
    return normal_->getPicture();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    refresh();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    refresh();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    refresh();
}

MenuItemToggle* MenuItemToggle::create(Callback cb, const std::vector<MenuItem*>& items) {
    return make<MenuItemToggle>(std::move(cb), items);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* i : items_) i->release();
}

bool MenuItemToggle::init(Callback cb, const std::vector<MenuItem*>& items) {
    callback_ = std::move(cb);
    for (MenuItem* i : items) {
        if (!i) continue;
        // Only the selected item is a child at any time, so the toggle needs its own reference to
        // keep the others alive. The destructor gives back one per entry.
        i->retain();
        items_.push_back(i);
    }
    setSelectedIndex(0);
    return !items_.empty();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < items_.size() ? items_[index_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) return;
    // During init the old item is already items_[0] but not yet a child, so the parent check skips
    // the removal.
    if (MenuItem* old = getSelectedItem(); old && old->getParent() == this) removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[index_];
    addChild(item);
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    // The toggle takes the size of the shown item, so the area that itemAt() tests follows each
    // switch.
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with two items, index 0 goes to 1 and 1 back to 0. The switch happens even when
    // no callback is set.
    setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so a later switch shows one in the right state.
    for (MenuItem* i : items_) i->setEnabled(enabled);
}

Menu* Menu::create() {
    return make<Menu>(std::vector<MenuItem*>{});
}
Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return make<Menu>(items);
}

Menu::~Menu() {
    // Covers a menu destroyed while a finger is still down on an item.
    if (tracked_) tracked_->release();
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    setContentSize(visibleScreenSize());
    setCascadeOpacityEnabled(true);
    for (MenuItem* i : items) addChild(i);
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // The flag stays set, so entering a scene again does not add a second listener, which would
    // handle each touch twice.
    if (listening_) return;
    listening_ = true;
    auto* l = TouchListener::create();
    l->swallowTouches = true;
    l->onTouchBegan = [this](Touch* t) { return onTouchBegan(t->location); };
    l->onTouchMoved = [this](Touch* t) { onTouchMoved(t->location); };
    l->onTouchEnded = [this](Touch* t) { onTouchEnded(t->location); };
    l->onTouchCancelled = [this](Touch*) { onTouchCancelled(); };
    EventDispatcher::instance().addTouchListener(l, this);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& kids = getChildren();
    // Goes from the last child to the first, so where items overlap the later child gets the
    // touch. Children that are not menu items are passed over.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Vec2 world) {
    // A menu follows one touch at a time: while an item is tracked, a second finger is refused.
    if (!enabled_ || !isVisible() || tracked_) return false;
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemAt(world);
    if (!item) return false;
    tracked_ = item;
    tracked_->retain();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Vec2 world) {
    if (!tracked_) return;
    // Also false when the tracked item has been hidden or disabled meanwhile, since itemAt() skips
    // such items.
    const bool over = itemAt(world) == tracked_;
    if (over && !tracked_->isSelected()) tracked_->selected();
    if (!over && tracked_->isSelected()) tracked_->unselected();
}

void Menu::onTouchEnded(Vec2 world) {
    if (!tracked_) return;
    MenuItem* item = tracked_;
    // Cleared before the callback runs, so the menu can already accept a new touch and its
    // destructor would not release the item a second time. The reference now belongs to the local
    // pointer.
    tracked_ = nullptr;
    const bool over = itemAt(world) == item;
    // Has to precede activate(): a toggle forwards this to the item it shows, and after the switch
    // the old item would be left selected.
    item->unselected();
    if (over) item->activate();
    item->release();
}

void Menu::onTouchCancelled() {
    if (!tracked_) return;
    tracked_->unselected();
    tracked_->release();
    tracked_ = nullptr;
}

}  // namespace engine
