/*
 * Drives streaks through whole engine frames and checks both the stored points and the vertices in
 * the last drawn frame. Positions are set before a frame is run, since a point is recorded only
 * during an update. The vertex checks rely on each point giving two vertices, oldest point first.
 */
#include "engine/node/MotionStreak.h"

#include <gtest/gtest.h>

#include "engine/render/RenderQueue.h"
#include "tests/EngineTest.h"

using namespace engine;

class MotionStreakTest : public testing_support::EngineTest {
  protected:
    // Fades in half a second, with a minimum segment of 1 and a width of 10. The scene must hold
    // it, or it would get no updates.
    MotionStreak* streak() {
        MotionStreak* s = MotionStreak::create(0.5f, 1, 10, {255, 255, 255}, "");
        scene->addChild(s);
        return s;
    }
};

TEST_F(MotionStreakTest, FollowsItsPositionAndFades) {
    MotionStreak* s = streak();
    s->setPosition(100, 100);
    frames(1);
    EXPECT_EQ(s->points().size(), 1u);
    frames(1);
    EXPECT_EQ(s->points().size(), 1u);  // not moved: no new point
    s->setPosition(100.5f, 100);
    frames(1);
    EXPECT_EQ(s->points().size(), 1u);  // shorter than the minimum segment
    s->setPosition(200, 100);
    frames(1);
    ASSERT_EQ(s->points().size(), 2u);

    // A strip 10 wide from (100, 100) to (200, 100); the older end is fainter.
    const RenderQueue& q = Director::instance().lastFrame();
    ASSERT_EQ(q.vertices().size(), 4u);
    EXPECT_NEAR(q.vertices()[0].y, 105, 1e-4);
    EXPECT_NEAR(q.vertices()[1].y, 95, 1e-4);
    EXPECT_NEAR(q.vertices()[2].x, 200, 1e-4);
    EXPECT_LT(q.vertices()[0].a, q.vertices()[2].a);
    // The newest point was added in this same frame, so its age is 0 and its alpha is full.
    EXPECT_EQ(q.vertices()[2].a, 255);

    wait(0.5);
    EXPECT_EQ(s->points().size(), 1u);  // the old points faded; the current one stays
    frames(1);
    // A single point has no length, so nothing is drawn.
    EXPECT_EQ(Director::instance().lastFrame().quads(), 0);
}

TEST_F(MotionStreakTest, ResetForgetsTheTrail) {
    MotionStreak* s = streak();
    s->setPosition(0, 0);
    frames(1);
    s->setPosition(50, 0);
    frames(1);
    s->reset();
    EXPECT_TRUE(s->points().empty());
    // The streak has not moved, yet a point appears, because an empty trail skips the distance
    // check.
    frames(1);
    EXPECT_EQ(s->points().size(), 1u);
}

TEST_F(MotionStreakTest, DrawsInTheParentsFrame) {
    Node* holder = Node::create();
    holder->setPosition(300, 0);
    scene->addChild(holder);
    MotionStreak* s = MotionStreak::create(1, 1, 4, {255, 0, 0}, "");
    holder->addChild(s);
    s->setPosition(0, 0);
    frames(1);
    s->setPosition(0, 50);
    frames(1);
    const auto& v = Director::instance().lastFrame().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Moving up with stroke 4 puts the first vertex 2 to the left: 300 - 2 = 298. Applying the
    // streak's position again would make the later y 100 instead of 50.
    EXPECT_NEAR(v[0].x, 298, 1e-4);  // not shifted a second time by the streak's own position
    EXPECT_NEAR(v[2].y, 50, 1e-4);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
}
