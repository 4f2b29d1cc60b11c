/*
 * Runs actions on real nodes in a live scene, advancing frame by frame and checking both the
 * node's state and the number of running actions. The expected numbers rest on 60 frames per
 * second, so 0.5 s is 30 frames. Actions are created and handed to runAction, after which frames
 * or wait moves the clock. Several tests stop one frame short of the end to prove that an action
 * finishes neither early nor late.
 */
#include <gtest/gtest.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

class ActionTest : public EngineTest {
  protected:
    // Adds the node to the running scene, because actions on a node outside it do not advance.
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, MoveReachesItsTargetAfterExactlyItsDuration) {
    Node* n = node();
    n->runAction(MoveTo::create(0.5f, {100, 50}));
    // 29 of the 30 frames leave the move unfinished; the next one must both land it and drop the
    // action.
    frames(29);
    EXPECT_LT(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_FLOAT_EQ(n->getPositionY(), 50);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceCallsEachStepAtTheSumOfThePreviousDurations) {
    Node* n = node();
    std::vector<unsigned long> calledAt;
    auto mark = [&] { calledAt.push_back(Director::instance().frames()); };
    n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(mark),
                                   DelayTime::create(2.4f), CallFunc::create(mark),
                                   DelayTime::create(0.6f), CallFunc::create(mark)}));
    wait(4.0);
    // Frames are counted after the frame ran: the call in frame k shows k - 1.
    ASSERT_EQ(calledAt.size(), 3u);
    // The first delay ends in frame 30, which reads 29. The others add 2.4 * 60 = 144 and 0.6 * 60
    // = 36 frames, so no time is lost between the parts.
    EXPECT_EQ(calledAt[0], 29u);
    EXPECT_EQ(calledAt[1], 29u + 144u);
    EXPECT_EQ(calledAt[2], 29u + 144u + 36u);
}

TEST_F(ActionTest, RepeatRunsItsActionNTimesAndRepeatForeverNeverEnds) {
    Node* n = node();
    int count = 0;
    n->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++count; })}), 4));
    wait(0.75);
    EXPECT_EQ(count, 3);
    wait(0.25);
    EXPECT_EQ(count, 4);
    wait(1.0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);

    int forever = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++forever; })})));
    wait(10.0);
    // 10 s hold 100 rounds of 0.1 s; a frame lost at each restart would lower the count.
    EXPECT_EQ(forever, 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, RotateToTakesTheShortestWay) {
    struct Case {
        float from, to, halfway;
    } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 180, 90}, {-15, 15, 0}, {90, -90, 0}};
    for (const Case& c : cases) {
        Node* n = node();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.0f, c.to));
        wait(0.5);
        EXPECT_NEAR(n->getRotation(), c.halfway, 0.01) << c.from << " -> " << c.to;
        wait(0.5);
        // The rotation may end a full turn away from the goal: 350 to 10 stops at 370. Adding 720
        // keeps the fmod argument positive, here 1080, which leaves 0.
        EXPECT_NEAR(std::fmod(n->getRotation() - c.to + 720, 360), 0, 0.01);
    }
}

TEST_F(ActionTest, RotateByKeepsTurningPastAFullCircle) {
    Node* n = node();
    // Ten full turns plus 120 degrees; the angle must not be reduced to 120.
    n->runAction(RotateBy::create(1.0f, 3600 + 30 * 4));
    wait(1.0);
    EXPECT_FLOAT_EQ(n->getRotation(), 3720);
}

TEST_F(ActionTest, JumpRisesToItsHeightAndLandsWhereItStarted) {
    Node* n = node();
    n->setPosition(100, 200);
    n->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, n->getPositionY() - 200);
    }
    // Frame 15 of 30 falls on the top of the single hop, so the sampled maximum is close to the
    // full height.
    EXPECT_NEAR(highest, 30, 0.1);
    EXPECT_FLOAT_EQ(n->getPositionY(), 200);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibilityWhenDoneOrStopped) {
    Node* n = node();
    n->runAction(Blink::create(1.0f, 5));
    bool sawHidden = false;
    // Stops at frame 59, because the final frame restores visibility and is checked separately.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        sawHidden |= !n->isVisible();
    }
    EXPECT_TRUE(sawHidden);
    frames(1);
    EXPECT_TRUE(n->isVisible());

    auto* b = Blink::create(10.0f, 10);
    b->setTag(7);
    n->runAction(b);
    // Each of the 10 blinks lasts 1 s and hides the node for its first half; 20 frames are about
    // 0.33 s.
    frames(20);  // inside a hidden half
    EXPECT_FALSE(n->isVisible());
    n->stopActionByTag(7);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, FadeInstantsAndSpawn) {
    Node* n = node();
    n->setOpacity(0);
    n->runAction(Spawn::create({FadeIn::create(0.5f), ScaleTo::create(1.0f, 2.0f)}));
    // The fade is complete while the longer scale is only halfway from 1 to 2, so the parts keep
    // their own durations.
    wait(0.5);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_NEAR(n->getScale(), 1.5, 0.01);
    wait(0.5);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    n->runAction(Sequence::create({Hide::create(), Place::create({5, 6}), FlipX::create(true)}));
    // All three parts have zero duration, so a single frame runs the whole sequence.
    frames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(n->isFlippedX());
}

TEST_F(ActionTest, EasedMoveOvershootsWithBackOut) {
    Node* n = node();
    n->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 0})));
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        most = std::max(most, n->getPositionX());
    }
    // The curve peaks at about 1.1 times the distance; the tolerance allows for frames that miss
    // the exact peak.
    EXPECT_NEAR(most, 110, 0.2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(ActionTest, StopByTagStopAllAndCount) {
    Node* n = node();
    auto* a = MoveBy::create(1.0f, {10, 0});
    a->setTag(900);
    n->runAction(a);
    n->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    EXPECT_EQ(n->getActionByTag(900), a);
    n->stopActionByTag(900);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    EXPECT_EQ(n->getActionByTag(900), nullptr);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    // Time must pass after the stop, or an action still running unseen would go unnoticed.
    wait(1.0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_FLOAT_EQ(n->getRotation(), 0);
}

TEST_F(ActionTest, ActionsRunOnlyInTheRunningSceneAndStopWhenRemoved) {
    Node* offstage = Node::create();
    // Holds a reference across the time without a parent, before addChild and after
    // removeFromParent, until the release at the end.
    offstage->retain();
    offstage->runAction(MoveBy::create(0.5f, {100, 0}));
    wait(1.0);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);  // not in the scene: paused
    scene->addChild(offstage);
    wait(0.5);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 100);

    offstage->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(3);
    offstage->removeFromParent();
    EXPECT_EQ(offstage->getNumberOfRunningActions(), 0);
    offstage->release();
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNode) {
    Node* n = node();
    // The callback stops the sequence from inside its own update, so the sequence must return at
    // once and the MoveBy must not start.
    n->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([n] { n->removeFromParent(); }),
                          MoveBy::create(1.0f, {5, 5})}));
    wait(0.5);
    EXPECT_TRUE(scene->getChildren().empty());
}
