/*
 * Runs particle emitters inside a live scene and checks their emission, motion, looks and removal.
 * Most tests build an emitter with the fixture's helper, let time pass with wait(), then read the
 * particle list; two read the quads of the last rendered frame instead. Expected values come from
 * rate, speed and life by hand, with tolerances for whole-frame stepping.
 */
#include "engine/node/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "engine/render/RenderQueue.h"
#include "tests/EngineTest.h"

using namespace engine;

class ParticleTest : public testing_support::EngineTest {
  protected:
    // An emitter with no randomness unless a test adds some.
    ParticleSystem* emitter(int total, float rate, float life) {
        // Speed 0 keeps particles at their birth point until a test adds motion, and the position
        // (100, 100) is what the rendered-corner test counts on.
        ParticleSystem* p = ParticleSystem::createWithTotalParticles(total);
        p->setEmissionRate(rate);
        p->setLife(life);
        p->setSpeed(0);
        p->setAngleVar(0);
        p->setPosition(100, 100);
        scene->addChild(p);
        return p;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateUpToTheTotal) {
    // A life of 10 s outlasts the test, so the count is births alone: 25 × 0.5 = 12.5, hence 11 to
    // 13 pass.
    ParticleSystem* p = emitter(20, 25, 10);
    wait(0.5);
    EXPECT_NEAR(p->getParticleCount(), 12, 1);
    wait(0.5);
    EXPECT_EQ(p->getParticleCount(), 20);  // 25 emitted, capped at 20
    wait(2);
    EXPECT_EQ(p->getParticleCount(), 20);  // never more than the total alive
    EXPECT_TRUE(p->isActive());            // duration -1: emits until stopped
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLife) {
    // Births end at 0.2 s (50 × 0.2 = 10), so deaths fall between about 0.5 and 0.7 s; the checks
    // at 0.4 and 0.8 s lie on either side.
    ParticleSystem* p = emitter(100, 50, 0.5f);
    p->setDuration(0.2f);
    wait(0.2);
    EXPECT_FALSE(p->isActive());
    const int emitted = p->getParticleCount();
    EXPECT_NEAR(emitted, 10, 1);
    wait(0.2);
    EXPECT_EQ(p->getParticleCount(), emitted);  // all still alive, none new
    wait(0.4);
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsAndSpeedPushesAlongTheAngle) {
    // A total of 1 with a long life keeps one particle, born almost at once, so particles()[0] has
    // flown for nearly the whole second.
    ParticleSystem* p = emitter(1, 100, 10);
    p->setGravity({0, -100});
    p->setAngle(0);
    p->setSpeed(50);
    wait(1);
    ASSERT_EQ(p->getParticleCount(), 1);
    const auto& q = p->particles()[0];
    // About one second of flight: x = 50 t, y = -50 t², velocity y = -100 t.
    EXPECT_NEAR(q.pos.x, 50, 2);
    EXPECT_NEAR(q.pos.y, -50, 3);
    EXPECT_NEAR(q.dir.y, -100, 3);
    // Gravity has no x part, so this speed must stay exact while the time-dependent values get
    // wider margins.
    EXPECT_NEAR(q.dir.x, 50, 1e-3);
}

TEST_F(ParticleTest, RadialAndTangentialAccelerationBendThePath) {
    // The plain emitter is the control: the two differ only in acceleration, and pos is relative
    // to the birth origin, so they compare directly.
    ParticleSystem* plain = emitter(1, 100, 10);
    plain->setAngle(0);
    plain->setSpeed(50);
    ParticleSystem* bent = emitter(1, 100, 10);
    bent->setAngle(0);
    bent->setSpeed(50);
    bent->setRadialAccel(100);      // away from the emitter
    bent->setTangentialAccel(100);  // counter-clockwise around it
    wait(1);
    const auto& a = plain->particles()[0];
    const auto& b = bent->particles()[0];
    EXPECT_NEAR(a.pos.y, 0, 1e-3);
    EXPECT_GT(b.pos.length(), a.pos.length() + 20);
    EXPECT_GT(b.pos.y, 20);
}

TEST_F(ParticleTest, SizeSpinAndColourRunFromStartToEnd) {
    ParticleSystem* p = emitter(1, 100, 1);
    p->setStartSize(10);
    p->setEndSize(30);
    p->setStartSpin(0);
    p->setEndSpin(90);
    p->setStartColor({1, 0, 0, 1});
    p->setEndColor({0, 0, 1, 0});
    // The first particle is born in the first frame and lives 1 s: look half way.
    wait(0.5);
    ASSERT_EQ(p->getParticleCount(), 1);
    const auto& q = p->particles()[0];
    // Half of the way from 10 to 30 is 20; at 90 degrees per second the spin's margin of 1.5
    // allows 1/60 s of error.
    EXPECT_NEAR(q.size, 20, 0.5);
    EXPECT_NEAR(q.rotation, 45, 1.5);
    EXPECT_NEAR(q.color.r, 0.5, 0.02);
    EXPECT_NEAR(q.color.b, 0.5, 0.02);
    EXPECT_NEAR(q.color.a, 0.5, 0.02);
}

TEST_F(ParticleTest, RemovesItselfWhenFinishedOnlyIfAsked) {
    // The last births come near 0.5 s and live 0.25 s, so both emitters are empty by about 0.75 s,
    // before the second check.
    ParticleSystem* keep = emitter(10, 50, 0.25f);
    keep->setDuration(0.5f);
    ParticleSystem* leave = emitter(10, 50, 0.25f);
    leave->setDuration(0.5f);
    leave->setAutoRemoveOnFinish(true);
    wait(0.5);
    EXPECT_EQ(leave->getParent(), scene);  // particles still alive
    wait(0.5);
    // Only the scene is examined from here on, since `leave` may no longer exist once it has left
    // its parent.
    EXPECT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(scene->getChildren()[0], keep);
}

TEST_F(ParticleTest, ResetStartsAStoppedEmitterAgain) {
    ParticleSystem* p = emitter(20, 0, 1);  // silent
    wait(0.5);
    EXPECT_EQ(p->getParticleCount(), 0);
    p->setEmissionRate(20);
    p->setDuration(1);
    p->resetSystem();
    wait(1);
    EXPECT_FALSE(p->isActive());
    // The silent 0.5 s must not count towards the duration: if it did, only about 10 particles
    // would be born. The margin covers the first ones reaching their life of 1 s.
    EXPECT_NEAR(p->getParticleCount(), 19, 2);
    wait(1.1);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene);
}

TEST_F(ParticleTest, OneSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding comes before the emitter is made, so every draw from the shared generator
        // repeats.
        Random::seed(42);
        ParticleSystem* p = ParticleFlower::createWithTotalParticles(30);
        scene->addChild(p);
        wait(0.5);
        std::vector<float> out;
        for (const auto& q : p->particles()) {
            out.push_back(q.pos.x);
            out.push_back(q.pos.y);
            out.push_back(q.size);
        }
        // A first emitter left in the scene would draw from the same generator during the second
        // run and change its numbers.
        p->removeFromParent();
        return out;
    };
    const std::vector<float> first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(ParticleTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesFollow) {
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
        // Vertex 0 belongs to the new emitter only if the previous one is gone.
        scene->removeAllChildren();
        ParticleSystem* p = emitter(1, 100, 10);
        p->setStartSize(2);
        p->setPositionType(type);
        wait(0.1);
        p->setPosition(300, 100);
        frames(1);
        const Vertex& v = Director::instance().lastFrame().vertices().at(0);  // bottom-left corner
        // Size 2 puts the corner 1 unit from the centre: 100 - 1 = 99 if left behind, 300 - 1 =
        // 299 if carried along.
        EXPECT_NEAR(v.x, type == ParticleSystem::PositionType::Free ? 99 : 299, 1e-3);
        EXPECT_NEAR(v.y, 99, 1e-3);
    }
}

TEST_F(ParticleTest, EachParticleIsAQuadInOneBatch) {
    ParticleSystem* p = emitter(8, 100, 10);
    p->setBlendAdditive(true);
    // At 100 per second the cap of 8 is reached well within this time.
    wait(0.5);
    ASSERT_EQ(p->getParticleCount(), 8);
    const RenderQueue& q = Director::instance().lastFrame();
    EXPECT_EQ(q.quads(), 8);
    EXPECT_EQ(q.drawCalls(), 1);
    for (const Vertex& v : q.vertices()) EXPECT_EQ(v.additive, 1);
}

TEST_F(ParticleTest, PresetsLookLikeAFlowerAndLikeRain) {
    ParticleSystem* flower = ParticleFlower::create();
    EXPECT_TRUE(flower->isBlendAdditive());
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 250 / 4.0f);
    EXPECT_FLOAT_EQ(flower->getAngleVar(), 360);
    EXPECT_FLOAT_EQ(flower->getDuration(), ParticleSystem::kDurationInfinity);
    // Changing the total keeps the preset's emission rate.
    flower->setTotalParticles(20);
    // 62.5 is 250 / 4; a rate derived again from the new total of 20 would be 5.
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 62.5f);

    ParticleSystem* rain = ParticleRain::create();
    scene->addChild(rain);
    EXPECT_FALSE(rain->isBlendAdditive());
    const Size screen = Director::instance().getVisibleSize();
    EXPECT_FLOAT_EQ(rain->getPositionY(), screen.height);
    wait(1);
    // Without a living particle the loop below would pass without checking anything.
    ASSERT_GT(rain->getParticleCount(), 0);
    for (const auto& q : rain->particles()) {
        EXPECT_LT(q.dir.y, 0);  // falling
        // pos.x is an offset from the birth origin, so the bound is half the screen to either
        // side, with 20 units to spare.
        EXPECT_LE(std::abs(q.pos.x), screen.width / 2 + 20);
    }
}
