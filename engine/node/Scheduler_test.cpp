/*
 * Checks when timers, per-frame updates and actions fire, counted in frames of the engine's clock.
 * The tests put a node in the running scene, register work on it and advance time with wait() or
 * frames(). Sixty frames make a second here, so a wait of 0.5 stands for 30 frames.
 */
#include "engine/node/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/node/Node.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class SchedulerTest : public EngineTest {};

class Counter : public Node {
  public:
    static Counter* create() { return make<Counter>(); }
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    double total = 0;
    friend class Node;
};

TEST_F(SchedulerTest, IntervalCallbacksFireOncePerInterval) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<unsigned long> at;
    n->schedule([&](float) { at.push_back(Director::instance().frames()); }, 1.0f, "icon");
    wait(3.5);
    ASSERT_EQ(at.size(), 3u);
    // The calls lie 60 frames apart, and the first finds 59 because the frame it runs in is not
    // yet counted.
    EXPECT_EQ(at[0], 59u);
    EXPECT_EQ(at[1], 119u);
    EXPECT_EQ(at[2], 179u);
    n->unschedule("icon");
    wait(2);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(SchedulerTest, RepeatCountDelayAndOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int repeated = 0, once = 0;
    n->schedule([&](float) { ++repeated; }, 0.5f, "rep", 2, 1.0f);  // 3 calls: 1.0, 1.5, 2.0 s
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // 54 frames: past the 0.25 s call, short of the 1.0 s delay.
    wait(0.9);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(once, 1);
    wait(0.1);
    EXPECT_EQ(repeated, 1);
    wait(0.5);
    EXPECT_EQ(repeated, 2);
    wait(5);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithTheFrameInterval) {
    Counter* c = Counter::create();
    scene->addChild(c);
    c->scheduleUpdate();
    frames(60);
    EXPECT_EQ(c->updates, 60);
    EXPECT_NEAR(c->total, 1.0, 1e-5);
    c->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(c->updates, 60);
}

TEST_F(SchedulerTest, WorkStartedDuringAFrameBeginsNextFrame) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // A callback of `a` starts a move on `b` (which is stepped after `a` in the
    // same tick): the move must still take its whole 6 frames.
    a->scheduleOnce([&](float) { b->runAction(MoveBy::create(0.1f, {60, 0})); }, 0, "go");
    // Frame 1 only runs the callback. The move's six frames are 2 to 7, so after 1 + 5 frames it
    // is one short of its end.
    frames(1);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
    frames(5);
    EXPECT_LT(b->getPositionX(), 60);
    frames(1);
    EXPECT_FLOAT_EQ(b->getPositionX(), 60);
}
