#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/director/TransitionFade.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, FixedWidthDesignResolutionRoundsTheVisibleHeightUp) {
    struct Case {
        float w, h, visible;
    } cases[] = {{640, 1136, 1136}, {720, 1280, 1138}, {1080, 1920, 1138}, {1080, 2340, 1387},
                 {800, 1280, 1024}, {480, 800, 1067},  {1536, 2048, 854},  {1280, 1600, 800}};
    auto& d = Director::instance();
    for (const Case& c : cases) {
        d.setFrameSize(c.w, c.h);
        d.setDesignResolutionFixedWidth(640, 1136);
        EXPECT_FLOAT_EQ(d.getVisibleSize().width, 640);
        EXPECT_FLOAT_EQ(d.getVisibleSize().height, c.visible) << c.w << "x" << c.h;
    }
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheSceneChangeOfTheFrame) {
    auto& d = Director::instance();
    Scene* next = Scene::create();
    d.replaceScene(next);
    EXPECT_EQ(d.getRunningScene(), scene);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(d.sceneStack().size(), 1u);
}

TEST_F(DirectorTest, FadeLastsHalfASecondBlocksInputAndKeepsBothScenesRunning) {
    auto& d = Director::instance();
    Node* oldChild = Node::create();
    scene->addChild(oldChild);
    oldChild->runAction(MoveBy::create(1.0f, {60, 0}));
    Scene* next = Scene::create();
    Node* newChild = Node::create();
    next->addChild(newChild);
    newChild->runAction(MoveBy::create(1.0f, {60, 0}));
    int touches = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) { return ++touches > 0; };
    EventDispatcher::instance().addTouchListener(l, next);

    d.replaceScene(TransitionFade::create(0.5f, next));
    frames(1);  // the fade is in place from this frame on
    EXPECT_TRUE(d.isInTransition());
    frames(15);
    tap(10, 10);  // two frames
    EXPECT_EQ(touches, 0);
    EXPECT_GT(oldChild->getPositionX(), 0);  // the old scene still animates
    frames(12);
    EXPECT_TRUE(d.isInTransition());
    frames(1);  // 30 frames of fade
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_NEAR(newChild->getPositionX(), 30, 1.01);  // ran during the fade
    tap(10, 10);
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAliveButPausedAndPopResumesIt) {
    auto& d = Director::instance();
    Node* child = Node::create();
    scene->addChild(child);
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    Scene* top = Scene::create();
    d.pushScene(top);
    frames(1);
    EXPECT_EQ(d.sceneStack().size(), 2u);
    EXPECT_FALSE(scene->isRunning());
    const float paused = child->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(child->getPositionX(), paused);
    d.popScene();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    frames(60);
    EXPECT_FLOAT_EQ(child->getPositionX(), 60);
}

TEST_F(DirectorTest, ReplacingAPushedSceneLeavesTheSceneUnderneath) {
    auto& d = Director::instance();
    d.pushScene(Scene::create());
    frames(1);
    Scene* other = Scene::create();
    d.replaceScene(TransitionFade::create(0.5f, other));
    wait(0.6);
    ASSERT_EQ(d.sceneStack().size(), 2u);
    EXPECT_EQ(d.sceneStack()[0], scene);
    EXPECT_EQ(d.sceneStack()[1], other);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    auto& d = Director::instance();
    Node* child = Node::create();
    scene->addChild(child);
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    d.stopAnimation();
    frames(60);
    EXPECT_EQ(d.frames(), 0u);
    EXPECT_FLOAT_EQ(child->getPositionX(), 0);
    d.startAnimation();
    frames(60);
    EXPECT_FLOAT_EQ(child->getPositionX(), 60);
}
