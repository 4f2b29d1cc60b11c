/*
 * Exercises a 2D physics space through its public calls: a space is built, given walls and bodies,
 * stepped a set number of frames, and the resulting poses are held against values worked out by
 * hand from mechanics. The helpers below build reproducible scenes, so that whole runs can be
 * compared number for number. No space is shared between tests; what outlives a test is the
 * engine's log sink, which LogCapture swaps and puts back. One test starts this same binary again
 * as a child process, because what it checks happens only when a process makes its first space.
 */
#include "engine/physics/PhysicsSpace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/RunPrefix.h"

using namespace engine;

namespace {

constexpr double kPi = std::numbers::pi;
const PhysicsMaterial kWall{1.5, 1.5};  // the stations' walls
const PhysicsMaterial kFood{0, 0.5};    // the stations' food

// Collects the engine log for the life of the object.
class LogCapture {
  public:
    // The installed sink holds a pointer to this object, so the object must stay where it was
    // built until the destructor has put the previous sink back. Nested captures therefore have to
    // end in reverse order, as scopes make them do.
    LogCapture() {
        previous_ = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    // Matches a case-sensitive substring within a single line; text split over two log lines is
    // not found.
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

// Uniform in [lo, hi) from the twister's raw output, the same on every
// standard library.
double uniform(std::mt19937& rng, double lo, double hi) {
    // The raw output is a 32-bit number, so dividing by 2^32 gives a value from 0 up to but not
    // including 1. For lo = -150 and hi = 150, a raw 2147483648 gives 0.5 and so 0. The standard's
    // own real distribution is avoided because its algorithm differs between libraries.
    return lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0);
}

// A closed ring of `count` wall segments around the origin.
void addRing(PhysicsSpace& space, int count, double radius, PhysicsMaterial material) {
    for (int k = 0; k < count; ++k) {
        // The multiplication runs first and in double, so k / count is never an integer division.
        // A segment ends at the angle where the next one starts, which leaves no gap at the
        // corners; the last ends at 2 pi, the first one's start up to rounding.
        const double a0 = 2 * kPi * k / count, a1 = 2 * kPi * (k + 1) / count;
        space.addStaticSegment(
            {static_cast<float>(radius * std::cos(a0)), static_cast<float>(radius * std::sin(a0))},
            {static_cast<float>(radius * std::cos(a1)), static_cast<float>(radius * std::sin(a1))},
            0, material);
    }
}

// Thirty boxes and circles flung in all directions inside a ring.
void fillRing(PhysicsSpace& space, unsigned seed) {
    // The walls come no nearer to the centre than 300 * cos(pi / 25), about 297.6. Bodies start at
    // most 212 from the centre and reach about 18 further at a box's corner, so none starts in a
    // wall, though bodies may overlap each other.
    addRing(space, 25, 300, kWall);
    std::mt19937 rng(seed);
    for (int i = 0; i < 30; ++i) {
        // Braced initialisers are evaluated left to right, so x is drawn before y on every
        // compiler. Written as ordinary function arguments, the draws could swap and the scene
        // would depend on the compiler.
        const Vec2 at{static_cast<float>(uniform(rng, -150, 150)),
                      static_cast<float>(uniform(rng, -150, 150))};
        PhysicsBody* body =
            i % 2 ? space.addCircle(1, 14, kFood, at) : space.addBox(1, {30, 20}, kFood, at);
        body->setVelocity({static_cast<float>(uniform(rng, -800, 800)),
                           static_cast<float>(uniform(rng, -800, 800))});
        body->setAngularVelocity(uniform(rng, -5, 5));
    }
}

// Angles compare without a tolerance, on purpose: the determinism checks ask for identical
// results, not close ones.
struct Pose {
    Vec2 position;
    double angle;
    bool operator==(const Pose& o) const { return position == o.position && angle == o.angle; }
};

// Keeps the order of getBodies(), so two lists can be compared index by index only if both scenes
// were filled in the same order.
std::vector<Pose> poses(const PhysicsSpace& space) {
    std::vector<Pose> out;
    for (const PhysicsBody* b : space.getBodies()) out.push_back({b->getPosition(), b->getAngle()});
    return out;
}

}  // namespace

// The integrator works in fixed steps and can miss the exact parabola by about one part in the
// number of steps. The coarsest case has 90 steps, an error near 1.1 percent, which is why 2
// percent is allowed; a case with fewer than about 50 steps would not fit.
TEST(PhysicsSpaceTest, ABodyFallsHalfGTSquaredInTheGivenFrames) {
    struct Case {
        Vec2 gravity;
        int frames;
        int subSteps;
    };
    for (const Case& c : {Case{{0, -500}, 60, 10}, Case{{0, -981}, 30, 10}, Case{{300, 0}, 90, 1},
                          Case{{-200, 200}, 120, 4}}) {
        SCOPED_TRACE(testing::Message() << "gravity (" << c.gravity.x << ", " << c.gravity.y
                                        << "), " << c.frames << " frames of " << c.subSteps);
        PhysicsSpace space(c.subSteps);
        space.setGravity(c.gravity);
        PhysicsBody* body = space.addBox(2, {20, 20}, kFood, {100, 50});
        for (int i = 0; i < c.frames; ++i) space.stepFrame();

        // Relies on the default frame interval of 1/60 second, since the test never sets one.
        const double t = c.frames / 60.0;
        const Vec2 moved = body->getPosition() - Vec2{100, 50};
        const double g = c.gravity.length();
        // For gravity 500 over 60 frames, t is 1 and the distance 250. The cross product further
        // down is zero when the movement is parallel to gravity, whatever its length.
        const double expected = 0.5 * g * t * t;
        EXPECT_NEAR(moved.length(), expected, expected * 0.02);
        // Straight along the gravity.
        EXPECT_NEAR(moved.x * c.gravity.y - moved.y * c.gravity.x, 0, expected * g * 1e-4);
        EXPECT_NEAR(body->getVelocity().length(), g * t, g * t * 0.02);
        // Exactly 0, not nearly: gravity acts on the centre of mass and gives no torque, so
        // nothing may ever touch the angle.
        EXPECT_EQ(body->getAngle(), 0);
    }
}

TEST(PhysicsSpaceTest, ABodyComesToRestOnAStaticSegment) {
    struct Case {
        const char* what;
        double wallRadius;
        std::function<PhysicsBody*(PhysicsSpace&)> make;
        // The wall's radius plus the distance from the body's position down to its lowest point.
        // The box of height 30 gives 15, or 20 on the wall of radius 5. The triangle gives 10
        // because its outline is relative to the body's position and its lowest corners are at
        // -10.
        float restY;  // centre height on a wall along y = 0
    };
    const Case cases[] = {
        {"box on a thin wall", 0,
         [](PhysicsSpace& s) {
             return s.addBox(1, {40, 30}, kFood, {0, 200});
         },
         15},
        {"box on a thick wall", 5,
         [](PhysicsSpace& s) {
             return s.addBox(1, {40, 30}, kFood, {0, 200});
         },
         20},
        {"circle", 0,
         [](PhysicsSpace& s) {
             return s.addCircle(1, 12, kFood, {0, 150});
         },
         12},
        {"triangle", 0,
         [](PhysicsSpace& s) {
             return s.addPolygon(1, {{-20, -10}, {20, -10}, {0, 30}}, kFood, {0, 120});
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsSpace space;
        space.setGravity({0, -500});
        PhysicsShape* wall = space.addStaticSegment({-300, 0}, {300, 0}, c.wallRadius, kWall);
        ASSERT_NE(wall, nullptr);
        // A wall added straight to the space reports no body, so code that walks from a shape to
        // its body must expect nullptr here.
        EXPECT_EQ(wall->getBody(), nullptr);
        EXPECT_EQ(wall->getKind(), PhysicsShape::Kind::Segment);
        PhysicsBody* body = c.make(space);
        // Three seconds. The longest fall, 185 units at 500 units/s^2, takes about 0.86 s, which
        // leaves some two seconds to settle.
        for (int i = 0; i < 180; ++i) space.stepFrame();
        EXPECT_NEAR(body->getPosition().y, c.restY, 0.5);
        EXPECT_NEAR(body->getPosition().x, 0, 0.5);
        EXPECT_LT(body->getVelocity().length(), 1);
    }
}

TEST(PhysicsSpaceTest, ElasticityDecidesTheBounceAndFrictionTheGrip) {
    // A ball dropped from 200 onto a floor: its highest point after the first bounce.
    struct Bounce {
        double ball, floor;
        // Bounds for the peak of the ball's centre. The ball falls 200 and comes back to
        // elasticity^2 * 200 above its resting height of 10: a product of 0 gives 10, 1 gives 210,
        // and 0.5 gives 60.
        double lowest, highest;
    };
    for (const Bounce& c :
         {Bounce{0, 1.5, 9, 12}, Bounce{1, 1, 180, 215}, Bounce{0.5, 1, 40, 70}}) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball << " on floor " << c.floor);
        PhysicsSpace space;
        space.setGravity({0, -500});
        PhysicsShape* floor = space.addStaticSegment({-300, 0}, {300, 0}, 0, {c.floor, 0});
        EXPECT_EQ(floor->getElasticity(), c.floor);
        PhysicsBody* ball = space.addCircle(1, 10, {c.ball, 0}, {0, 210});
        std::vector<float> heights;
        // Two seconds cover one full bounce: the fall takes about 0.89 s and the climb back as
        // long again when no speed is lost.
        for (int i = 0; i < 120; ++i) {
            space.stepFrame();
            heights.push_back(ball->getPosition().y);
        }
        const auto lowest = std::min_element(heights.begin(), heights.end());
        EXPECT_LT(*lowest, 11);  // it reached the floor
        // The search starts at the lowest sample; over the whole list, the starting height of
        // about 210 would be taken for the peak.
        const float peak = *std::max_element(lowest, heights.end());
        EXPECT_GE(peak, c.lowest);
        EXPECT_LE(peak, c.highest);
    }

    // A box on a 30 degree slope: it holds when the combined friction beats tan 30.
    struct Grip {
        double box;
        bool holds;
    };
    // The slope's friction is 1, so the product is the box's own value. Tan 30 is about 0.577: 1
    // holds, while 0.2 and 0 slide.
    for (const Grip& c : {Grip{1, true}, Grip{0, false}, Grip{0.2, false}}) {
        SCOPED_TRACE(testing::Message() << "box friction " << c.box);
        PhysicsSpace space;
        space.setGravity({0, -500});
        const double s = std::sin(kPi / 6), k = std::cos(kPi / 6);
        PhysicsShape* slope = space.addStaticSegment(
            {static_cast<float>(-400 * k), static_cast<float>(-400 * s)},
            {static_cast<float>(400 * k), static_cast<float>(400 * s)}, 0, {0, 1});
        EXPECT_EQ(slope->getFriction(), 1);
        PhysicsBody* box = space.addBox(1, {20, 20}, {0, c.box});
        box->setAngle(kPi / 6);
        // Ten units from the origin along the slope's normal, (-5, 8.66). That is half the box's
        // side, so with the box turned by the same 30 degrees its face starts flat on the slope,
        // without a drop that could start it moving.
        box->setPosition({static_cast<float>(-10 * s), static_cast<float>(10 * k)});
        for (int i = 0; i < 60; ++i) space.stepFrame();
        // This is the distance from the origin, which starts at 10 rather than 0. Staying below 12
        // allows a slip of about 6.6 along the slope; friction 0.2 slides about 82 units in the
        // second.
        const float slid = box->getPosition().length();
        if (c.holds)
            EXPECT_LT(slid, 12);
        else
            EXPECT_GT(slid, 50);
    }
}

TEST(PhysicsSpaceTest, ACircleStaysInsideARingHoweverHardItIsFlung) {
    const double ringRadius = 250, ballRadius = 15;
    // The distance from the centre to the middle of a wall, about 248.8, smaller than the 250 at
    // the corners. A ball kept in by its radius of 15 has its centre well short of this in every
    // direction.
    const double apothem = ringRadius * std::cos(kPi / 32);
    struct Case {
        const char* what;
        // The product with the wall is 0 for the first case and 1.5 for the second, so there a
        // bounce returns more speed than it took.
        double ballElasticity;  // against walls of 1.5: above 1 every bounce adds speed
        double maxFling;        // units per second
        bool speedLimit;
    };
    const Case cases[] = {
        {"the stations' materials, hard flings", 0, 5000, false},
        {"a bouncy ball that speeds up at every bounce, flung far too hard", 1, 60000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded once per case and then shared by its 40 flings, so a fling can be repeated only
        // by replaying the draws of those before it.
        std::mt19937 rng(20240611);
        for (int fling = 0; fling < 40; ++fling) {
            PhysicsSpace space;
            addRing(space, 32, ringRadius, kWall);
            // Safe: the ball never moves more than half its radius in a sub-step.
            if (c.speedLimit) space.setSpeedLimit(0.5 * ballRadius / space.getSubStepSeconds());
            PhysicsBody* ball = space.addCircle(1, ballRadius, {c.ballElasticity, 0.5});
            const double angle = uniform(rng, 0, 2 * kPi), speed = uniform(rng, 0, c.maxFling);
            ball->setVelocity({static_cast<float>(speed * std::cos(angle)),
                               static_cast<float>(speed * std::sin(angle))});
            double worst = 0;
            for (int frame = 0; frame < 600; ++frame) {
                // Frame 0 counts too, so the space's default gravity never applies; 600 frames see
                // ten different pulls.
                if (frame % 60 == 0)  // a new drag pulls the ball somewhere else
                    space.setGravity({static_cast<float>(uniform(rng, -1500, 1500)),
                                      static_cast<float>(uniform(rng, -1500, 1500))});
                space.stepFrame();
                const double d = ball->getPosition().length();
                // Must come before the maximum: std::max(worst, NaN) returns worst, and a ball
                // whose position had become NaN would pass the check below.
                ASSERT_TRUE(std::isfinite(d));
                worst = std::max(worst, d);
            }
            ASSERT_LT(worst, apothem) << "fling " << fling << " at " << speed << " units/s";
        }
    }
}

TEST(PhysicsSpaceTest, SubSteppingIsDeterministicAndSplitsTheFrameEqually) {
    // Two runs of the same scene give the very same poses.
    PhysicsSpace first, second;
    fillRing(first, 7);
    fillRing(second, 7);
    first.setGravity({120, -400});
    second.setGravity({120, -400});
    for (int i = 0; i < 300; ++i) {
        first.stepFrame();
        second.stepFrame();
    }
    const std::vector<Pose> a = poses(first), b = poses(second);
    // Also shows that the ring's walls are not listed as bodies: only the thirty boxes and circles
    // are.
    ASSERT_EQ(a.size(), 30u);
    EXPECT_TRUE(a == b);
    // Not a scene at rest: the bodies moved.
    PhysicsSpace untouched;
    fillRing(untouched, 7);
    EXPECT_FALSE(poses(untouched) == a);

    // A frame of n sub-steps is n steps of a frame interval / n.
    struct Case {
        int subSteps;
        double frameInterval;
    };
    for (const Case& c : {Case{4, 1.0 / 60}, Case{10, 1.0 / 60}, Case{3, 1.0 / 30}}) {
        SCOPED_TRACE(testing::Message() << c.subSteps << " sub-steps of " << c.frameInterval);
        // The second space keeps its default sub-step count, which plays no part, as it is
        // advanced by step() with explicit lengths.
        PhysicsSpace framed(c.subSteps), stepped;
        framed.setFrameInterval(c.frameInterval);
        // Compared exactly, because the loop below passes the same quotient to step(). A sub-step
        // length that differed in its last bit could change the poses, which are also compared
        // exactly.
        EXPECT_EQ(framed.getSubStepSeconds(), c.frameInterval / c.subSteps);
        fillRing(framed, 11);
        fillRing(stepped, 11);
        for (int frame = 0; frame < 60; ++frame) {
            framed.stepFrame();
            for (int i = 0; i < c.subSteps; ++i) stepped.step(c.frameInterval / c.subSteps);
        }
        EXPECT_TRUE(poses(framed) == poses(stepped));
    }
}

TEST(PhysicsSpaceTest, MomentsComeFromTheMassAndTheShape) {
    PhysicsSpace space;
    const double w = 60, h = 40;
    // 2 * (3600 + 1600) / 12, about 866.67: the moment of a solid rectangle around its centre.
    const double boxMoment = 2 * (w * w + h * h) / 12;
    EXPECT_NEAR(PhysicsSpace::momentForBox(2, {60, 40}), boxMoment, 1e-9);
    EXPECT_NEAR(space.addBox(2, {60, 40}, kFood)->getMoment(), boxMoment, 1e-9);
    // The stations' box outline, in their order, is the same box.
    const std::vector<Vec2> outline{{-30, -20}, {-30, 20}, {30, 20}, {30, -20}};
    EXPECT_NEAR(PhysicsSpace::momentForPolygon(2, outline), boxMoment, 1e-9);
    PhysicsBody* polygon = space.addPolygon(2, outline, kFood);
    EXPECT_NEAR(polygon->getMoment(), boxMoment, 1e-9);
    EXPECT_EQ(polygon->getMass(), 2);
    EXPECT_NEAR(PhysicsSpace::momentForCircle(3, 10), 3 * 100 / 2.0, 1e-9);
    EXPECT_NEAR(space.addCircle(3, 10, kFood)->getMoment(), 150, 1e-9);

    // A moment of one kind with a shape of another (a box's moment, a round shape).
    PhysicsBody* shred = space.addBody(1, PhysicsSpace::momentForBox(1, {8, 6}), {0, 0});
    PhysicsShape* round = shred->addCircleShape(6, kFood);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getKind(), PhysicsShape::Kind::Circle);
    EXPECT_EQ(round->getBody(), shred);
    EXPECT_NEAR(shred->getMoment(), (64 + 36) / 12.0, 1e-9);
    ASSERT_EQ(shred->getShapes().size(), 1u);
    EXPECT_EQ(shred->getShapes()[0], round);
}

TEST(PhysicsSpaceTest, ARemovedBodyNoLongerCollides) {
    PhysicsSpace space;
    space.setGravity({0, -500});
    space.addStaticSegment({-300, 0}, {300, 0}, 0, kWall);
    PhysicsBody* crate = space.addBox(1, {100, 100}, kFood, {0, 50});
    // The ball starts 5 units above its resting height of 110, the crate's top at 100 plus its own
    // radius.
    PhysicsBody* ball = space.addCircle(1, 10, kFood, {0, 115});
    for (int i = 0; i < 60; ++i) space.stepFrame();
    EXPECT_NEAR(ball->getPosition().y, 110, 1);  // on the crate

    space.removeBody(crate);
    // The floor is not counted, so only the ball is left.
    EXPECT_EQ(space.getBodies().size(), 1u);
    for (int i = 0; i < 60; ++i) space.stepFrame();
    EXPECT_NEAR(ball->getPosition().y, 10, 1);  // on the floor

    // Removing it again, or a body of another space, changes nothing.
    LogCapture log;
    PhysicsSpace other;
    PhysicsBody* foreign = other.addCircle(1, 5, kFood);
    space.removeBody(crate);
    space.removeBody(foreign);
    space.removeBody(nullptr);
    // Shows that at least one of the three calls logged this, not which of them did.
    EXPECT_TRUE(log.has("Physics: removing a body that is not in this space"));
    EXPECT_EQ(space.getBodies().size(), 1u);
    EXPECT_EQ(other.getBodies().size(), 1u);
}

TEST(PhysicsSpaceTest, ABodyWithoutGravityDriftsOnlyByItsVelocity) {
    PhysicsSpace space;
    space.setGravity({0, -500});
    PhysicsBody* falling = space.addBox(1, {10, 10}, kFood, {0, 0});
    PhysicsBody* floating = space.addBox(1, {10, 10}, kFood, {100, 0});
    // The switch belongs to the body and not to the space; the falling box beside it, due to drop
    // about 250, shows that gravity still acts on the others.
    floating->setGravityEnabled(false);
    floating->setVelocity({0, 30});
    for (int i = 0; i < 60; ++i) space.stepFrame();
    EXPECT_LT(falling->getPosition().y, -200);
    // One second at 30 units/s. The narrow tolerance would also catch damping creeping into the
    // space.
    EXPECT_NEAR(floating->getPosition().y, 30, 0.01);
    EXPECT_NEAR(floating->getVelocity().y, 30, 1e-4);
}

TEST(PhysicsSpaceTest, InvalidInputIsLoggedAndReplacedBySafeValues) {
    struct Case {
        const char* what;
        std::function<void(PhysicsSpace&)> act;
        // Part of a line that must be logged; it carries the rejected value where the message
        // names it.
        const char* logLine;
    };
    // The lambdas that use this capture it by reference, so the table may not outlive the
    // function.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"zero mass",
         [](PhysicsSpace& s) {
             s.addBox(0, {10, 10}, kFood);
         },
         "mass 0"},
        {"negative mass", [](PhysicsSpace& s) { s.addCircle(-2, 5, kFood); }, "mass -2"},
        {"mass not a number",
         [&](PhysicsSpace& s) {
             // The call is chained, so addBody must return a usable body even for a mass it
             // rejects.
             s.addBody(nan, 1)->addBoxShape({4, 4}, kFood);
         },
         "mass nan"},
        {"polygon of two points",
         [](PhysicsSpace& s) {
             s.addPolygon(1, {{0, 0}, {10, 0}}, kFood);
         },
         "polygon of 2 points"},
        {"polygon on one line",
         [](PhysicsSpace& s) {
             // Three points pass a check on the count alone; this outline has to be caught by its
             // lack of area.
             s.addPolygon(1, {{0, 0}, {5, 5}, {10, 10}}, kFood);
         },
         "polygon of 3 points"},
        {"box without area",
         [](PhysicsSpace& s) {
             s.addBox(1, {0, 10}, kFood);
         },
         "box 0 x 10"},
        {"circle without radius", [](PhysicsSpace& s) { s.addCircle(1, -1, kFood); }, "radius -1"},
        {"negative moment", [](PhysicsSpace& s) { s.addBody(1, -5)->addCircleShape(3, kFood); },
         "moment of inertia"},
        {"negative elasticity",
         [](PhysicsSpace& s) {
             s.addCircle(1, 5, {-1, 0.5});
         },
         "material"},
        {"gravity not a number",
         [&](PhysicsSpace& s) {
             s.setGravity({nan, 1});
         },
         "gravity"},
        {"no sub-steps", [](PhysicsSpace& s) { s.setSubSteps(0); }, "0 sub-steps"},
        {"negative step", [](PhysicsSpace& s) { s.step(-1); }, "step of -1"},
        {"frame interval zero", [](PhysicsSpace& s) { s.setFrameInterval(0); }, "frame interval"},
        {"body moved to nowhere",
         [&](PhysicsSpace& s) {
             s.addCircle(1, 5, kFood)->setPosition({nan, 0});
         },
         "body position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one. Declared before the space, it also outlives it.
        LogCapture log;
        PhysicsSpace space;
        space.setGravity({0, -100});
        space.addStaticSegment({-100, -50}, {100, -50}, 0, kWall);
        c.act(space);
        EXPECT_TRUE(log.has(c.logLine)) << (log.lines.empty() ? "" : log.lines.front());
        // Whatever was asked, the space goes on stepping with sane numbers.
        for (int i = 0; i < 30; ++i) space.stepFrame();
        EXPECT_GE(space.getSubSteps(), 1);
        EXPECT_GT(space.getFrameInterval(), 0);
        EXPECT_TRUE(std::isfinite(space.getGravity().x));
        // Replaced values have to end up positive as well as finite: motion divides by the mass
        // and the moment, so a zero would spread infinities through the poses.
        for (const PhysicsBody* b : space.getBodies()) {
            EXPECT_TRUE(std::isfinite(b->getPosition().x) && std::isfinite(b->getPosition().y));
            EXPECT_TRUE(std::isfinite(b->getAngle()));
            EXPECT_GT(b->getMass(), 0);
            EXPECT_GT(b->getMoment(), 0);
        }
    }
}

// The script driver answers on standard output; the physics library says
// nothing there, not even when the process makes its first space.
TEST(PhysicsSpaceTest, TheFirstSpaceOfAProcessWritesNothingOnStandardOutput) {
    const char* const kChild = "TOVRIKA_PHYSICS_FIRST_SPACE";
    const std::string test =
        "PhysicsSpaceTest.TheFirstSpaceOfAProcessWritesNothingOnStandardOutput";
    // Only the child has this variable set. It makes its space and returns here, before the code
    // that launches a process, so the child never starts another. A child is needed because other
    // tests may already have made a space in this process.
    if (std::getenv(kChild)) {
        PhysicsSpace space;
        space.stepFrame();
        std::printf("space made\n");
        return;
    }
    // A fresh process of this test binary, running only this test.
    char self[4096];
    // readlink does not end the text with a zero, hence the byte held back and the terminator
    // written at n. The path /proc/self/exe exists on Linux.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    // The shell sets the variable for the child alone. Its error stream is dropped, so that what
    // is collected is standard output only.
    const std::string command = std::string(kChild) + "=1 " + testing_support::runPrefixForShell() +
                                "'" + self + "' --gtest_filter=" + test + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (size_t got = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, got);
    // The raw wait status: 0 means that the child exited normally and its own test run succeeded.
    EXPECT_EQ(pclose(pipe), 0) << out;
    // Proves that the child got past making its space. Without it, a child that never ran the test
    // would pass the two checks below.
    EXPECT_NE(out.find("space made"), std::string::npos) << out;
    // The output cannot be required to be empty, since googletest prints its own progress there,
    // so the library's names are looked for instead.
    EXPECT_EQ(out.find("cpSpace"), std::string::npos) << out;
    EXPECT_EQ(out.find("Chipmunk"), std::string::npos) << out;
}

TEST(PhysicsSpaceTest, StaticBodiesEdgesFiltersAndQueries) {
    PhysicsSpace space;
    space.setGravity({0, -500});
    // A static box that never falls, carrying an edge as well.
    PhysicsBody* shelf = space.addStaticBody({100, 100});
    EXPECT_TRUE(shelf->isStatic());
    PhysicsShape* box = shelf->addBoxShape({40, 20}, kFood);
    // Given in the body's frame: with the body at (100, 100) the edge runs from (-100, 50) to
    // (300, 50) in the space, and its radius puts its top at 52.
    PhysicsShape* edge = shelf->addSegmentShape({-200, -50}, {200, -50}, 2, kFood);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->getKind(), PhysicsShape::Kind::Segment);
    EXPECT_EQ(edge->getRadius(), 2);
    EXPECT_EQ(edge->getPoints(), (std::vector<Vec2>{{-200, -50}, {200, -50}}));
    // The box's corners counter-clockwise, in the body's frame.
    const std::vector<Vec2> corners = box->getPoints();
    ASSERT_EQ(corners.size(), 4u);
    // The shoelace sum is positive for counter-clockwise corners and negative for clockwise ones,
    // so this one number checks both the winding and the area.
    double twiceArea = 0;
    for (size_t i = 0; i < 4; ++i)
        twiceArea += corners[i].x * corners[(i + 1) % 4].y - corners[(i + 1) % 4].x * corners[i].y;
    EXPECT_DOUBLE_EQ(twiceArea, 2 * 40 * 20);
    // Unlike a wall added straight to the space, a static body is listed.
    EXPECT_EQ(space.getBodies().size(), 1u);

    // What a segment meets: each shape once, a shape it starts in at 0.
    struct Hit {
        PhysicsShape* shape;
        double fraction;
    };
    // Sorted by fraction, so the checks do not depend on the order in which the space reports the
    // shapes.
    auto hits = [&](Vec2 a, Vec2 b) {
        std::vector<Hit> out;
        space.querySegment(a, b, [&](PhysicsShape* s, double f) { out.push_back({s, f}); });
        std::sort(out.begin(), out.end(),
                  [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
        return out;
    };
    // The segment runs 200 units down: (200 - 110) / 200 = 0.45 for the box and (200 - 52) / 200 =
    // 0.74 for the edge.
    std::vector<Hit> down = hits({100, 200}, {100, 0});
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].shape, box);
    EXPECT_NEAR(down[0].fraction, 0.45, 1e-9);  // the box's top at y = 110
    EXPECT_EQ(down[1].shape, edge);
    EXPECT_NEAR(down[1].fraction, 0.74, 1e-9);  // the edge's top at y = 52
    std::vector<Hit> fromInside = hits({100, 100}, {300, 100});
    ASSERT_EQ(fromInside.size(), 1u);
    EXPECT_EQ(fromInside[0].fraction, 0);
    EXPECT_TRUE(hits({0, 300}, {600, 300}).empty());

    // What holds a point.
    EXPECT_TRUE(box->containsPoint({119, 109}));
    EXPECT_TRUE(box->containsPoint({120, 100}));  // on the edge
    EXPECT_FALSE(box->containsPoint({121, 100}));
    std::vector<PhysicsShape*> at;
    // The point lies within the edge's band from 48 to 52 and below the box, which begins at 90.
    space.queryPoint({100, 51}, [&](PhysicsShape* s) { at.push_back(s); });
    EXPECT_EQ(at, (std::vector<PhysicsShape*>{edge}));
    double fraction = -1;
    EXPECT_TRUE(box->querySegment({100, 200}, {100, 0}, &fraction));
    EXPECT_NEAR(fraction, 0.45, 1e-9);
    EXPECT_FALSE(box->querySegment({0, 200}, {0, 0}, &fraction));

    // A filter that does not meet the edge lets a body through it.
    struct Case {
        uint32_t categories, mask;
        bool rests;
    };
    // Two shapes collide only if the categories of each meet the mask of the other. With the edge
    // at 1 and 1, the pair 2 / 1 fails on the edge's mask and 1 / 2 on the faller's, so both
    // directions are tested.
    for (const Case& c :
         {Case{0xffffffffu, 0xffffffffu, true}, Case{2, 1, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.categories << " / " << c.mask);
        edge->setCollisionFilter(1, 1);
        // At x = 200 the faller misses the shelf's box, which spans 80 to 120, but is still above
        // the edge. When they collide it rests at 50 + 2 + 10 = 62.
        PhysicsBody* faller = space.addBox(1, {20, 20}, kFood, {200, 100});
        faller->getShapes()[0]->setCollisionFilter(c.categories, c.mask);
        EXPECT_EQ(faller->getShapes()[0]->getCategories(), c.categories);
        EXPECT_EQ(faller->getShapes()[0]->getCollisionMask(), c.mask);
        for (int i = 0; i < 60; ++i) space.stepFrame();
        if (c.rests)
            EXPECT_NEAR(faller->getPosition().y, 100 - 50 + 2 + 10, 0.5);
        else
            EXPECT_LT(faller->getPosition().y, 0);
        EXPECT_EQ(shelf->getPosition(), Vec2(100, 100));
        // Taken out before the next case, which drops its box from the same place.
        space.removeBody(faller);
    }

    // Areas and hulls; nothing for points with no area.
    EXPECT_DOUBLE_EQ(PhysicsSpace::areaForPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}),
                     100);
    // The inner point (5, 5) is dropped from the hull. The area of 100 above is the hull's too:
    // following the five points in order would give 75.
    EXPECT_EQ(PhysicsSpace::convexHull({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}).size(), 4u);
    EXPECT_TRUE(PhysicsSpace::convexHull({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_EQ(PhysicsSpace::areaForPolygon({{0, 0}, {1, 1}}), 0);
    // No step runs between the move and the query, so setPosition on a static body has to update
    // its shapes at once.
    shelf->setPosition({300, 300});
    EXPECT_TRUE(box->containsPoint({300, 300}));
    space.removeBody(shelf);
    EXPECT_TRUE(space.getBodies().empty());
}
