/*
 * Checks touch and key delivery, first on bare nodes and then through menus built on the same
 * dispatcher. InputTest attaches recording listeners to nodes and compares the events each one
 * saw, which shows both the order of asking and who claimed the touch. MenuTest sets up two items
 * in a menu and counts their callbacks, sending touches either straight to the dispatcher or with
 * tap(). The dispatcher is a shared instance, so a test that switches input off has to switch it
 * on again before expecting events.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class InputTest : public EngineTest {
  protected:
    // A node with a touch listener that records what it receives.
    struct Probe {
        Node* node;
        std::vector<std::string> events;
        bool claim = true;
    };
    // Builds a node under parent with one listener. The handlers read p->claim when the touch
    // arrives, so a test can change the answer between touches.
    Probe* probe(Node* parent, int z, bool swallow, const std::string& tag) {
        probes.push_back(std::make_unique<Probe>());
        Probe* p = probes.back().get();
        p->node = Node::create();
        parent->addChild(p->node, z);
        auto* l = TouchListener::create();
        l->swallowTouches = swallow;
        l->onTouchBegan = [p, tag](Touch*) {
            p->events.push_back(tag + ":began");
            return p->claim;
        };
        l->onTouchMoved = [p, tag](Touch*) { p->events.push_back(tag + ":moved"); };
        l->onTouchEnded = [p, tag](Touch*) { p->events.push_back(tag + ":ended"); };
        EventDispatcher::instance().addTouchListener(l, p->node);
        return p;
    }
    // Handlers capture raw Probe pointers; holding each Probe by unique_ptr keeps its address
    // fixed when the vector grows.
    std::vector<std::unique_ptr<Probe>> probes;
};

// The order of asking is top (z 5), middle, bottom. A swallowed claim ends the search, so the
// listeners below do not even see the began event.
TEST_F(InputTest, TheNodeDrawnOnTopGetsTheTouchFirstAndSwallowsIt) {
    Probe* bottom = probe(scene, 0, true, "bottom");
    Probe* top = probe(scene, 5, true, "top");
    Probe* middle = probe(scene, 0, true, "middle");  // same z as bottom, added later: above it
    auto& in = EventDispatcher::instance();
    in.touchBegan({10, 10});
    in.touchMoved({12, 12});
    in.touchEnded({12, 12});
    EXPECT_EQ(top->events, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
    EXPECT_TRUE(middle->events.empty());
    EXPECT_TRUE(bottom->events.empty());

    top->claim = false;  // declines: the touch goes on down
    top->events.clear();
    in.touchBegan({10, 10});
    in.touchEnded({10, 10});
    // A listener that declines gets the began event and nothing after it, while middle takes over
    // the claim.
    EXPECT_EQ(top->events, std::vector<std::string>{"top:began"});
    EXPECT_EQ(middle->events, (std::vector<std::string>{"middle:began", "middle:ended"}));
    EXPECT_TRUE(bottom->events.empty());
}

// Both listeners claim, because only a claim that also swallows stops the search; each then gets
// its own end.
TEST_F(InputTest, AClaimWithoutSwallowingLetsListenersBelowSeeTheTouch) {
    Probe* bottom = probe(scene, 0, true, "bottom");
    Probe* top = probe(scene, 1, false, "top");
    auto& in = EventDispatcher::instance();
    in.touchBegan({1, 1});
    in.touchEnded({1, 1});
    EXPECT_EQ(top->events, (std::vector<std::string>{"top:began", "top:ended"}));
    EXPECT_EQ(bottom->events, (std::vector<std::string>{"bottom:began", "bottom:ended"}));
}

// Two ways of being outside the tree are covered: a node that was added and then removed, and one
// that never had a parent.
TEST_F(InputTest, ListenersOutsideTheRunningSceneOrOfRemovedNodesGetNothing) {
    Probe* p = probe(scene, 0, true, "p");
    Node* detached = Node::create();
    auto* l = TouchListener::create();
    bool reached = false;
    l->onTouchBegan = [&](Touch*) { return reached = true; };
    EventDispatcher::instance().addTouchListener(l, detached);
    p->node->removeFromParent();
    EventDispatcher::instance().touchBegan({1, 1});
    EventDispatcher::instance().touchEnded({1, 1});
    EXPECT_TRUE(p->events.empty());
    EXPECT_FALSE(reached);
}

TEST_F(InputTest, DisabledDispatcherDropsInputAndKeysReachEveryListener) {
    Probe* p = probe(scene, 0, true, "p");
    auto& in = EventDispatcher::instance();
    in.setEnabled(false);
    // The began event is dropped, so no touch is down and the end that follows is ignored as well.
    in.touchBegan({1, 1});
    in.touchEnded({1, 1});
    EXPECT_TRUE(p->events.empty());
    in.setEnabled(true);

    std::vector<int> keys;
    auto* k = KeyListener::create();
    k->onKeyPressed = [&](int code) { keys.push_back(code); };
    in.addKeyListener(k, p->node);
    in.keyPressed(kKeyBack);
    EXPECT_EQ(keys, std::vector<int>{6});
}

class MenuTest : public EngineTest {
  protected:
    // The menu sits at 0, 0, so item positions are also scene coordinates and the tests can touch
    // them directly.
    void SetUp() override {
        EngineTest::SetUp();
        item = MenuItemImage::create("gfx/ButtonA1.png", "gfx/ButtonA2.png",
                                     [this](MenuItem*) { ++fired; });
        item->setPosition(100, 100);  // placeholder pictures are 64 × 64
        other = MenuItemImage::create("gfx/ButtonB1.png", "gfx/ButtonB2.png",
                                      [this](MenuItem*) { ++otherFired; });
        other->setPosition(300, 100);
        menu = Menu::create({item, other});
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        frames(1);
    }
    MenuItemImage* item = nullptr;
    MenuItemImage* other = nullptr;
    Menu* menu = nullptr;
    int fired = 0, otherFired = 0;
};

TEST_F(MenuTest, FiresOnReleaseOverTheItemAndShowsThePressedPictureWhileHeld) {
    auto& in = EventDispatcher::instance();
    in.touchBegan({100, 100});
    EXPECT_EQ(item->shownPicture(), "gfx/ButtonA2.png");
    EXPECT_EQ(fired, 0);
    // The release is 10 units away from the press on both axes but still over the 64 × 64 picture,
    // so it fires.
    in.touchEnded({110, 90});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(item->shownPicture(), "gfx/ButtonA1.png");
}

// The release is exactly over the item, so only the covering scene can keep it from firing. The
// menu's node is no longer running, and touchEnded() calls the cancel handler instead, which
// restores the normal picture.
TEST_F(MenuTest, APressHeldWhileItsSceneIsCoveredIsCancelledNotFired) {
    auto& in = EventDispatcher::instance();
    auto& director = Director::instance();
    in.touchBegan({100, 100});
    director.pushScene(Scene::create());  // a selection pushed over a station
    frames(1);
    in.touchMoved({105, 100});
    in.touchEnded({100, 100});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(item->shownPicture(), "gfx/ButtonA1.png");
    director.popScene();
    frames(1);
    in.touchBegan({100, 100});
    in.touchEnded({100, 100});
    EXPECT_EQ(fired, 1);  // back in front, the menu answers again
}

TEST_F(MenuTest, SlidingOffTheItemCancelsAndOtherItemsDoNotFire) {
    auto& in = EventDispatcher::instance();
    in.touchBegan({100, 100});
    // This point is where the other item sits; it must not fire either, since the press did not
    // start there.
    in.touchMoved({300, 100});
    EXPECT_EQ(item->shownPicture(), "gfx/ButtonA1.png");
    in.touchEnded({300, 100});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(otherFired, 0);
}

// Each tap has one reason to fail: item disabled, item hidden, menu hidden, point outside. The
// last tap shows that the same item fires once these are undone.
TEST_F(MenuTest, DisabledHiddenOrOutsideTouchesAreNotClaimed) {
    auto& in = EventDispatcher::instance();
    item->setEnabled(false);
    tap(100, 100);
    item->setEnabled(true);
    item->setVisible(false);
    tap(100, 100);
    item->setVisible(true);
    menu->setVisible(false);
    tap(100, 100);
    menu->setVisible(true);
    tap(500, 500);
    EXPECT_EQ(fired, 0);
    tap(100, 100);
    EXPECT_EQ(fired, 1);
    (void)in;
}

TEST_F(MenuTest, TouchesAreComparedInTheMenusOwnFrame) {
    // A menu inside a raised layer: the item reacts where it is drawn.
    Node* layer = Node::create();
    layer->setPosition(0, 143);
    scene->addChild(layer, 2);
    int raised = 0;
    auto* b = MenuItemImage::create("gfx/C1.png", "gfx/C2.png", [&](MenuItem*) { ++raised; });
    b->setPosition(500, 500);
    auto* m = Menu::create({b});
    m->setPosition(0, 0);
    layer->addChild(m);
    frames(1);
    // The layer lifts the item from y 500 to 643. A touch at 500 is at 357 in the menu's frame,
    // 143 below the item and so off its picture.
    tap(500, 500);
    EXPECT_EQ(raised, 0);
    tap(500, 643);
    EXPECT_EQ(raised, 1);
}

TEST_F(MenuTest, ToggleSwitchesBeforeItsCallback) {
    // 99 is no valid index, so a callback that did not run would show up in the first check.
    unsigned seen = 99;
    MenuItemToggle* toggle = nullptr;
    // toggle is captured by reference because it gets its value only after create() returns. The
    // index goes from 0 to 1 before the first callback and back to 0 before the second.
    toggle = MenuItemToggle::create([&](MenuItem*) { seen = toggle->getSelectedIndex(); },
                                    {MenuItemImage::create("gfx/On1.png", "gfx/On2.png"),
                                     MenuItemImage::create("gfx/Off1.png", "gfx/Off2.png")});
    toggle->setPosition(400, 400);
    menu->addChild(toggle);
    tap(400, 400);
    EXPECT_EQ(seen, 1u);
    tap(400, 400);
    EXPECT_EQ(seen, 0u);
}
