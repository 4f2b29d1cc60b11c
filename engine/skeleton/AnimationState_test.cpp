/*
 * Plays the test rig's animations through a SkeletonAnimation node and checks which entry is
 * current, which starts were announced and where the bones end up. The fixture's listener logs
 * each start with the frame count at that moment. Time passes through frames(n), at 60 frames a
 * second, or through a direct update() where a test needs an uneven step. Expected angles follow
 * from the rig's keys at the time reached.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using namespace engine::skeleton;
using testing_support::SkeletonTest;

class AnimationStateTest : public SkeletonTest {
  protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        node = rigNode();
        node->setStartListener([this](int track, const std::string& name) {
            started.push_back({track, name, Director::instance().frames()});
        });
    }
    // Reads the bone's own rotation, not its world one; the bone must exist in the rig.
    float rotation(const char* bone) { return node->getSkeleton()->findBone(bone)->rotation; }

    struct Start {
        int track;
        std::string name;
        unsigned long frame;  // frames completed when it fired
    };
    SkeletonAnimation* node = nullptr;
    std::vector<Start> started;
};

TEST_F(AnimationStateTest, AQueuedEntryStartsExactlyWhenTheOneShotEnds) {
    // setAnimation fires the listener before it returns, hence one start at frame 0, while the
    // queued entry stays silent.
    node->setAnimation(0, "Short", false);  // 0.5 s = 30 frames
    node->addAnimation(0, "Long", true);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].name, "Short");
    EXPECT_EQ(started[0].frame, 0u);

    // 29 frames make 0.483 s, one frame short of the 0.5 s the queued entry waits for.
    frames(29);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
    EXPECT_EQ(started.size(), 1u);
    // The 30 summed steps may land a hair under 0.5 s; the time slack still counts that as
    // reached, so the handover does not slip to frame 31.
    frames(1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Long");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].name, "Long");
    EXPECT_EQ(started[1].track, 0);
    EXPECT_NEAR(node->getState()->current(0)->time, 0, 1e-6);
    // What the one-shot moved is back at the setup pose; the new entry poses its own bones.
    EXPECT_FLOAT_EQ(rotation("hand"), -90);
    EXPECT_NEAR(rotation("arm"), 90, 1e-3f);

    // 150 frames are 2.5 s, which is halfway through the third loop: 90 + 30 * 0.5 = 105 degrees.
    frames(150);  // loops of the queued entry start nothing new
    EXPECT_EQ(started.size(), 2u);
    EXPECT_NEAR(rotation("arm"), 90 + 30 * 0.5f, 1e-3f);
}

TEST_F(AnimationStateTest, QueuedAfterALoopingEntryItStartsAtTheEndOfTheCurrentLoop) {
    node->setAnimation(0, "Long", true);  // 1 s
    // Queued at 0.3 s, so the start is due at 1 s, the end of the first loop: 18 + 41 = 59 frames
    // are too few and the 60th is enough.
    frames(18);
    node->addAnimation(0, "Short", false);
    frames(41);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Long");
    frames(1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
    EXPECT_EQ(started.back().frame, 59u);  // fired during the 60th frame

    // Queued in the second loop, it waits for that loop's end.
    node->setAnimation(0, "Long", true);
    // 80 frames are 1.33 s, so the start is due at 2 s, or 120 frames: 80 + 39 falls one short.
    frames(80);
    node->addAnimation(0, "Short", false);
    frames(39);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Long");
    frames(1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
}

TEST_F(AnimationStateTest, TimePastTheEndIsCarriedIntoTheNextEntries) {
    node->setAnimation(0, "Short", false);
    node->addAnimation(0, "Short", false);
    node->addAnimation(0, "Long", false);
    // A single uneven step that stays inside the first 0.5 s one-shot.
    node->update(0.3f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
    node->update(0.9f);  // 1.2 s: both one-shots are over, Long is 0.2 s in
    EXPECT_EQ(node->getCurrentAnimationName(0), "Long");
    EXPECT_NEAR(node->getState()->current(0)->time, 0.2, 1e-6);
    EXPECT_NEAR(rotation("arm"), 90 + 30 * 0.2f, 1e-3f);
    // The middle entry began and ended inside one update, yet its start is announced as well, in
    // playing order.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1].name, "Short");
    EXPECT_EQ(started[2].name, "Long");
}

// 0.25 s is 15 frames, well before the 1 s animation ends: an explicit delay cuts the entry before
// it short.
TEST_F(AnimationStateTest, ADelayCountsFromTheStartOfTheEntryBefore) {
    node->setAnimation(0, "Long", false);
    node->addAnimation(0, "Short", false, 0.25f);
    frames(14);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Long");
    frames(1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
}

// With nothing to wait for, addAnimation passes on to setAnimation, so the start is logged without
// a frame being run. Track 0 comes into being as an idle track and reports an empty name.
TEST_F(AnimationStateTest, QueueingOnAnEmptyTrackPlaysAtOnce) {
    EXPECT_NE(node->addAnimation(1, "Idle", true), nullptr);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Idle");
    EXPECT_EQ(node->getCurrentAnimationName(0), "");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].track, 1);
}

// After 2 s the 0.5 s entry is long over; with an empty queue nothing replaces it, and the hand
// stays at its final -45 degrees.
TEST_F(AnimationStateTest, AOneShotHoldsItsLastPoseAndStaysCurrent) {
    node->setAnimation(0, "Short", false);
    frames(120);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
    EXPECT_TRUE(node->getState()->current(0)->isComplete());
    EXPECT_NEAR(rotation("hand"), -90 + 45, 1e-3f);
}

TEST_F(AnimationStateTest, TheEntryListenerAndTheStateListenerEachFireOnce) {
    int entryStarts = 0;
    node->setAnimation(0, "Short", false);
    TrackEntry* idle = node->addAnimation(0, "Idle", true);
    ASSERT_NE(idle, nullptr);
    // Setting the callback after queueing works because it is copied from the entry only when the
    // entry starts.
    idle->onStart = [&] { ++entryStarts; };
    frames(200);
    EXPECT_EQ(entryStarts, 1);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(AnimationStateTest, AListenerMaySetAnimationsWhileAnEntryStarts) {
    // As the menu's cook does: a one-shot, then idle; when idle starts, the
    // game may restart things, here a new one-shot.
    bool again = true;
    // This replaces the fixture's listener, so it has to log the starts itself.
    node->setStartListener([&](int, const std::string& name) {
        started.push_back({0, name, Director::instance().frames()});
        if (name == "Idle" && again) {
            again = false;
            // Destroys the very entry whose start is being announced. That is allowed because the
            // listeners run after update() has finished with the tracks, from copies of the name
            // and callback.
            node->clearTracks();
            node->setAnimation(0, "Short", false);
            node->addAnimation(0, "Idle", true);
        }
    });
    node->setAnimation(0, "Short", false);
    node->addAnimation(0, "Idle", true);
    // Idle starts on frame 30 and the listener swaps in Short at once, so Short is what the frame
    // ends with. The new pair needs another 30 frames, and again is false by then, which ends the
    // cycle.
    frames(30);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Short");
    frames(30);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Idle");
    std::vector<std::string> names;
    for (const Start& s : started) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Short", "Idle", "Short", "Idle"}));
}

TEST_F(AnimationStateTest, ClearingStopsPlaybackAndLeavesThePose) {
    node->setAnimation(0, "Idle", true);
    node->addAnimation(0, "Short", false);
    // At 0.25 s the queued Short has not begun, so only one start is logged; after clearing it
    // must never come.
    frames(15);
    const float turned = rotation("body");
    EXPECT_GT(turned, 1);
    node->clearTracks();
    frames(30);
    EXPECT_EQ(node->getCurrentAnimationName(0), "");
    EXPECT_EQ(node->getState()->queued(0), 0u);
    EXPECT_FLOAT_EQ(rotation("body"), turned);
    EXPECT_EQ(started.size(), 1u);

    node->setAnimation(0, "Idle", true);
    node->setAnimation(1, "Colors", false);
    // Clearing the higher track must leave track 0 playing.
    node->clearTrack(1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Idle");
    EXPECT_EQ(node->getCurrentAnimationName(1), "");
}

TEST_F(AnimationStateTest, SetupPoseUndoesBonesSlotsOrBoth) {
    node->setAnimation(0, "Idle", false);
    // Two tracks at once: Idle moves the body while Attach removes the face's attachment, so bones
    // and slots can be reset apart from each other below.
    node->setAnimation(1, "Attach", false);
    frames(60);
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("body")->y, 30);
    EXPECT_EQ(node->getSkeleton()->findSlot("face")->attachment, nullptr);

    node->clearTracks();
    // Only the bones go back; the face has to stay without its attachment until the slots are
    // reset as well.
    node->setBonesToSetupPose();
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("body")->y, 20);
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("hand")->worldY, 90);  // world transforms at once
    EXPECT_EQ(node->getSkeleton()->findSlot("face")->attachment, nullptr);
    node->setSlotsToSetupPose();
    EXPECT_EQ(node->getSkeleton()->findSlot("face")->attachment->name, "smile");
    EXPECT_FLOAT_EQ(node->getSkeleton()->findSlot("fx")->color.a, 0);

    node->setAnimation(0, "Idle", false);
    frames(60);
    node->setToSetupPose();
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("body")->y, 20);
}

TEST_F(AnimationStateTest, AnUnknownNameLogsOnceAndChangesNothing) {
    node->setAnimation(0, "Idle", true);
    // The failed call must return before it touches the track, or Idle and its queue would be
    // lost.
    EXPECT_EQ(node->setAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Idle");
    EXPECT_EQ(node->getState()->queued(0), 0u);
    int lines = 0;
    for (const auto& l : logLines)
        if (l.find("skeleton/rig.json has no animation 'Dance'") != std::string::npos) ++lines;
    // Two requests for the unknown name, through different methods, share one log line.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsPlaybackUp) {
    node->setTimeScale(2);
    node->setAnimation(0, "Short", false);
    node->addAnimation(0, "Idle", true);
    // 15 frames are 0.25 s, doubled to the 0.5 s at which Short ends.
    frames(15);
    EXPECT_EQ(node->getCurrentAnimationName(0), "Idle");
}
