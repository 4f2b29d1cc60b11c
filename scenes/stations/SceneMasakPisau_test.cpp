// The knife station end to end through the script driver: swipes that cut the
// food (and pieces of it) along their line, swipes that cut nothing, the
// pieces' pictures clipped to their polygons on screen, a child's scribble
// (only pieces of food, never more than the most, at rest once parted, kept
// on the screen by its edges, every frame in at most eight draw calls), the
// finger that shows the first cut, the next button that
// slides in once, the ingredient and back ways out, and the follow-up stages
// (blender, pot, wok) with the drag of the pieces into the bowl and on to the
// feeding scene. The knife's layer is not raised: screen points are layer
// points.

#include "scenes/stations/SceneMasakPisau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/AppDelegate.h"
#include "core/CustomVar.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/ClippingNode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/SceneMasakPanci.h"
#include "tests/StationTest.h"

using engine::PhysicsWorldSprite;
using engine::Vec2;
using nlohmann::json;
using testing_support::countSounds;

namespace {

// Serves both as the name handed to open() and as the entry expected in a dump's "stack", so one
// spelling has to fit both uses.
const std::string kKnife = "SceneMasakPisau";
// The whole fish (250 × 182) lies at (320, 426 + J).
// The layout offset of the screen a test runs on (142 on the usual 640 × 1136).
float gJ = 142;
constexpr float kFoodX = 320;
// A function and not a constant, because gJ changes while the tests run. Any script that uses it
// has to be put together after gJ is set for the frame size in question. On the usual screen it
// gives 426 + 142 = 568.
float foodY() {
    return 426 + gJ;
}
// Half of the 250 × 182 picture. The usual screen therefore has the food from 195 to 445 across
// and from 477 to 659 in height.
constexpr float kHalfW = 125, kHalfH = 91;

// Common ground for the knife tests. The helpers build script text, open() plays it and returns
// one JSON value for each dump or node line, in script order. The scene stays alive after that, so
// a test can look at its pieces directly until game::tearDown() is called.
class SceneMasakPisauTest : public testing_support::StationTest {
  protected:
    // Without a second argument the run starts with ingredient 0 on the board. Tests that need
    // more set up, such as owned tools, pass their own function or call open() themselves.
    std::vector<json> knife(const std::string& script, std::function<void()> before = with(0)) {
        return open(kKnife, script, std::move(before));
    }
    // The number is captured by value because the function returned here runs later, inside
    // open(). With -1 the board stays empty.
    static std::function<void()> with(int bahan) {
        return [bahan] { CustomVar::selectedBahan = bahan; };
    }
    // The text ends in a newline, so swipes and other commands can be joined with a plain +.
    // Heights count upwards from the bottom of the screen.
    static std::string swipe(Vec2 a, Vec2 b, float seconds = 0.2f) {
        return "drag " + at(a.x, a.y) + " " + at(b.x, b.y) + " " + std::to_string(seconds) + "\n";
    }
    // Across the whole food at height y.
    static std::string across(float y) { return swipe({kFoodX - 250, y}, {kFoodX + 250, y}); }
    // Starts 200 above the food's centre and ends 200 below it, which is 109 beyond the edge on
    // both sides (200 - 91). Both ends must lie off the food for the swipe to count as a cut.
    static std::string down(float x) { return swipe({x, foodY() + 200}, {x, foodY() - 200}); }
    // gJ is a global that the frame-size tests overwrite. Without this reset a later test on the
    // usual screen would aim its touches at the wrong heights.
    void TearDown() override {
        gJ = 142;
        StationTest::TearDown();
    }
    // The buttons where they stand on the screen the test runs on.
    static std::string home() { return at(51, 802 + 2 * gJ); }
    // The button keeps its distance from the top edge, hence twice gJ: on the usual screen 802 +
    // 284 = 1086, which is 50 below the top of 1136.
    static std::string next() { return at(589, 802 + 2 * gJ); }
    // Looks the station up afresh on each call, since every run builds a new one. The result can
    // be null when another scene is in front, so the tests check it before they rely on it.
    static SceneMasakPisau* layer() { return front<SceneMasakPisau>(); }
    // These are plain pointers into the running scene. They are dead after game::tearDown(), so a
    // test that needs a position in a second run copies the value first.
    static std::vector<PhysicsWorldSprite*> live() {
        SceneMasakPisau* knife = layer();
        return knife ? knife->visiblePieces() : std::vector<PhysicsWorldSprite*>{};
    }

    // The frame as it is drawn now, RGBA with rows from the top.
    struct Frame {
        // Size in pixels of the frame buffer. It matches design units on the usual 640-wide frame,
        // and the tests that aim at design positions depend on that.
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        // Rows are stored from the top while design heights count from the bottom, so the row is
        // flipped: with a height of 1136, design height 0 is row 1135. Four bytes make one pixel.
        // There is no range check, so callers keep their windows inside the frame.
        const unsigned char* at(int x, int designY) const {
            return &rgba[(static_cast<size_t>(height - 1 - designY) * width + x) * 4];
        }
        // Compares red, green and blue and leaves alpha out. The three differences are added: 2 +
        // 2 + 1 = 5 still counts as the same pixel, 2 + 2 + 2 = 6 does not. Both frames must have
        // the same size.
        bool same(const Frame& o, int x, int y) const {
            const unsigned char *a = at(x, y), *b = o.at(x, y);
            return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 6;
        }
    };
    // Draws the scene as it stands without playing any more of the script, so two calls in a row
    // differ just by what the test changed in between. EXPECT is used because a gtest ASSERT
    // cannot stand in a function that returns a value.
    static Frame render() {
        Frame f;
        EXPECT_TRUE(engine::gl::renderCurrentFrame(f.width, f.height, f.rgba));
        return f;
    }
    // Draws with only `shown` of the live pieces visible (the rest hidden for
    // the picture and shown again after).
    static Frame renderOnly(const std::vector<PhysicsWorldSprite*>& pieces,
                            const std::vector<PhysicsWorldSprite*>& shown) {
        // An empty `shown` hides them all and gives the bare background, which the tests use as
        // the picture to compare with.
        for (PhysicsWorldSprite* p : pieces)
            p->setVisible(std::find(shown.begin(), shown.end(), p) != shown.end());
        Frame f = render();
        // Shows every piece passed in, whatever it was before. Pass a list from live(), because a
        // piece that was hidden on purpose would come out visible.
        for (PhysicsWorldSprite* p : pieces) p->setVisible(true);
        return f;
    }
    // Whether p lies in the piece's polygon (as placed on the screen now).
    static bool inPiece(PhysicsWorldSprite* piece, Vec2 p, float slack) {
        // The point is carried into the body's own frame, so the polygon can be used as stored,
        // however the piece has moved or turned.
        const auto* body = piece->getPhysicsBody();
        const std::vector<Vec2>& pts = body->getShape()->getPoints();
        const Vec2 q = body->worldToLocal(p);
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % n];
            const Vec2 e = b - a;
            // Dividing the cross product by the edge's length turns it into a distance, negative
            // on the outer side. For an edge from (0, 0) to (10, 0) the point (5, -1) gives -1 and
            // passes with a slack of 1.5, while (5, -2) gives -2 and is refused. Testing edge by
            // edge holds for convex outlines, which is what straight cuts through a rectangle
            // leave.
            const float len = std::hypot(e.x, e.y);
            // Counter-clockwise: inside is to the left of every edge.
            if ((e.x * (q.y - a.y) - e.y * (q.x - a.x)) / len < -slack) return false;
        }
        return true;
    }
    // Writes nothing unless the environment variable names a folder, so a normal run leaves no
    // files behind.
    void writeShot(const std::string& name) {
        if (const char* dir = std::getenv("TOVRIKA_SHOT_DIR"))
            engine::gl::saveHeadlessScreenshot((std::filesystem::path(dir) / name).string());
    }
};

}  // namespace

// ---------------------------------------------------------------- the cut

TEST_F(SceneMasakPisauTest, AHorizontalSwipeAcrossTheFoodLeavesTwoHalvesThatPartAndShowTheirHalf) {
    // The dump comes one frame after the swipe, to catch the knife's sound and the slice mark. The
    // button is read 0.3 s later, in the middle of its slide.
    auto out =
        knife("wait 0.5\n" + across(foodY()) + "frames 1\ndump\nwait 0.3\nnode buttonNext\n");
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/pisau"), 1);
    EXPECT_EQ(out[0]["ticket"]["isSliced"], true);
    EXPECT_EQ(out[1]["tag"], SceneMasakPisau::kNextAfterCut);
    // On its way in.
    EXPECT_LT(out[1]["x"].get<float>(), 789);
    // The slide runs from 789, which is 200 to the right of its place and off the screen, to 589.
    // A value strictly between the two shows the button is moving.
    EXPECT_GT(out[1]["x"].get<float>(), 589);

    std::vector<PhysicsWorldSprite*> pieces = live();
    ASSERT_EQ(pieces.size(), 2u);
    // Compares the list itself with the visible pieces: the food that was cut must be taken out of
    // it and not just hidden.
    EXPECT_EQ(layer()->pieces.size(), 2u);  // the whole food has left
    EXPECT_EQ(layer()->foodSprite, nullptr);
    // Sorted by height so that the checks do not depend on the order in which the two halves were
    // built.
    std::sort(pieces.begin(), pieces.end(),
              [](auto* a, auto* b) { return a->getPositionY() > b->getPositionY(); });
    PhysicsWorldSprite* upper = pieces[0];
    PhysicsWorldSprite* lower = pieces[1];
    // 5 apart each way within 0.2 s, then a drift of at most 2 units a second.
    const float t = 0.3f + 1.0f / 60;
    EXPECT_NEAR(upper->getPositionY(), foodY() + 5, 2 * t + 0.05f);
    EXPECT_NEAR(lower->getPositionY(), foodY() - 5, 2 * t + 0.05f);
    EXPECT_NEAR(upper->getPositionX(), kFoodX, 2 * t + 0.05f);
    for (auto* p : pieces) {
        // Pieces on the board must float and drift, not fall, yet they have to stay in the
        // simulation or the next cast would not find them.
        EXPECT_FALSE(p->getPhysicsBody()->isGravityEnabled());
        EXPECT_TRUE(p->getPhysicsBody()->isInSimulation());
        // Half of the food each: 250 × 91 = 22750.
        EXPECT_NEAR(p->getPhysicsBody()->getShape()->getArea(), 250 * 91, 1);
        // The halves share one texture. What makes them look different is the clipping node each
        // of them hangs in, not a picture of its own.
        EXPECT_EQ(p->getSpriteFrame().texture, pieces[0]->getSpriteFrame().texture);
        EXPECT_NE(dynamic_cast<engine::ClippingNode*>(p->getParent()), nullptr);
    }

    // On screen each piece shows its own half of the picture and nothing of
    // the other: drawn alone, the upper piece changes pixels only above the
    // line, the lower only below it.
    const Frame none = renderOnly(pieces, {});
    const Frame onlyUpper = renderOnly(pieces, {upper});
    const Frame onlyLower = renderOnly(pieces, {lower});
    // The cut runs through each piece's centre, where the whole food's was.
    const float upperEdge = upper->getPositionY();
    const float lowerEdge = lower->getPositionY();
    // Counts changed pixels on each side of each piece's own edge. The ++ acts on whichever
    // counter the condition picks.
    int upperAbove = 0, upperBelow = 0, lowerAbove = 0, lowerBelow = 0;
    // The window reaches 10 beyond the food above and below and about 5 at the sides, so it also
    // covers the halves after they have parted.
    for (int y = static_cast<int>(foodY() - kHalfH - 10); y < foodY() + kHalfH + 10; ++y)
        for (int x = 190; x < 450; ++x) {
            if (!onlyUpper.same(none, x, y)) (y >= upperEdge - 1 ? upperAbove : upperBelow)++;
            if (!onlyLower.same(none, x, y)) (y <= lowerEdge + 1 ? lowerBelow : lowerAbove)++;
        }
    // A piece that was not drawn at all would leave the wrong side empty too, so the zero below
    // means something only together with this minimum.
    EXPECT_GT(upperAbove, 2000);
    EXPECT_EQ(upperBelow, 0);
    EXPECT_GT(lowerBelow, 2000);
    EXPECT_EQ(lowerAbove, 0);
    // Together they show the picture that stood there, parted at the line.
    const Frame both = render();
    // One point in each half, 30 from the old centre, must show food when both are drawn together.
    EXPECT_FALSE(both.same(none, 320, static_cast<int>(foodY() + 30)));
    EXPECT_FALSE(both.same(none, 320, static_cast<int>(foodY() - 30)));
    writeShot("knife-1-cut.png");
}

TEST_F(SceneMasakPisauTest, SwipesThatDoNotCrossTheFoodFromOutsideToOutsideCutNothing) {
    // The number of knife sounds is kept apart from the cut: a swipe can sound without cutting
    // anything, but one that begins on the food is silent.
    struct Case {
        const char* what;
        std::string swipe;
        int knifeSounds;
    } cases[] = {
        // Ends inside the food: the knife still sounds.
        {"ends inside", swipe({kFoodX - 250, foodY()}, {kFoodX, foodY()}), 1},
        // Misses the food altogether.
        {"misses", swipe({50, 200}, {600, 250}), 1},
        // Starts on the food: the touch is not taken, nothing sounds.
        {"starts on the food", swipe({kFoodX, foodY()}, {kFoodX + 300, foodY()}), 0},
        // A tap beside the food.
        {"a tap", "tap 100 300\n", 1},
    };
    // Each row plays in a game of its own, so a mark or a sound from one row cannot reach the
    // next.
    for (const Case& c : cases) {
        auto out = knife("wait 0.5\n" + c.swipe + "wait 0.5\ndump\nnode buttonNext\n");
        ASSERT_EQ(out.size(), 2u) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/pisau"), c.knifeSounds) << c.what;
        EXPECT_EQ(out[0]["ticket"]["isSliced"], false) << c.what;
        EXPECT_EQ(out[1]["x"], 589 + 200) << c.what;  // next stays away
        ASSERT_EQ(live().size(), 1u) << c.what;
        // The same sprite as before and not a new whole piece: when nothing is cut, nothing is
        // rebuilt.
        EXPECT_EQ(live()[0], layer()->foodSprite) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauTest, OneSwipeAcrossTwoPiecesSplitsBothAndTheNextButtonSlidesInOnlyOnce) {
    // The first cut runs across, the second down through the centre. The third runs down at 260,
    // inside the left half, so it crosses the two left pieces and misses the two right ones.
    auto out = knife("wait 0.5\n" + across(foodY()) + "wait 0.6\nnode buttonNext\n" + down(kFoodX) +
                     "wait 0.6\nnode buttonNext\n" + down(kFoodX - 60) +
                     "wait 0.6\nnode buttonNext\ndump\n");
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i]["x"].get<float>(), 589, 0.01) << i;
        EXPECT_EQ(out[i]["tag"], SceneMasakPisau::kNextAfterCut) << i;
        // A slide started again would show up as a second running action, or as a position away
        // from 589 in the check above.
        EXPECT_EQ(out[i]["actions"], 1) << i;  // one pulse, no second slide
    }
    EXPECT_EQ(countSounds(out[3], "effect", "sfx/pisau"), 3);
    // 1 → 2 → 4 → 6: every cut went through two pieces.
    const auto pieces = live();
    EXPECT_EQ(pieces.size(), 6u);
    EXPECT_EQ(layer()->pieces.size(), 6u);
    // The pieces' areas must add up to the whole food, 250 × 182 = 45500. A lost piece or two that
    // overlap would change the sum.
    float area = 0;
    for (auto* p : pieces) area += p->getPhysicsBody()->getShape()->getArea();
    EXPECT_NEAR(area, 250 * 182, 5);
}

TEST_F(SceneMasakPisauTest, ASwipeThroughTwoCornersBuildsOnlyPiecesWithArea) {
    // The line from corner to corner of the food: whatever a corner on the
    // line leaves on a side, no piece without a proper area is built.
    const Vec2 d{2 * kHalfW, 2 * kHalfH};
    // The food's lower left corner. The swipe starts 0.4 of the diagonal before it and ends 0.4
    // beyond the opposite corner, so both ends are off the food.
    const Vec2 a{kFoodX - kHalfW, foodY() - kHalfH};
    knife("wait 0.5\n" + swipe(a - d * 0.4f, a + d * 1.4f) + "wait 0.5\n");
    const auto pieces = live();
    // One whole piece or two halves are both accepted. What matters is that whatever is there has
    // a proper body.
    EXPECT_LE(pieces.size(), 2u);
    for (auto* p : pieces) {
        ASSERT_NE(p->getPhysicsBody(), nullptr);
        // The physics needs a real area: mass and moment come from the polygon, and a body without
        // them could not be simulated.
        EXPECT_GE(p->getPhysicsBody()->getShape()->getArea(),
                  engine::PhysicsWorldBody::kMinimumArea);
        EXPECT_GT(p->getPhysicsBody()->getMass(), 0);
        EXPECT_TRUE(std::isfinite(p->getPhysicsBody()->getMoment()));
    }
}

TEST_F(SceneMasakPisauTest, ThirtyRandomSwipesLeaveEveryLivePieceVisibleInItsOwnClip) {
    // The fixed seed makes a failure repeatable with the same build. Standard libraries may turn
    // it into different floats, so the checks below hold for any outcome that cuts well.
    std::mt19937 random(13);
    // Points from the whole width and a band around the food, which lies between 477 and 659. Some
    // swipes start or end on it, or miss it, and those have to do no harm.
    std::uniform_real_distribution<float> x(0, 640), y(300, 850);
    std::string script = "wait 0.5\n";
    for (int i = 0; i < 30; ++i)
        script += swipe({x(random), y(random)}, {x(random), y(random)}, 0.1f) + "frames 2\n";
    script += "wait 0.5\ndump\n";
    auto out = knife(script);
    ASSERT_EQ(out.size(), 1u);
    SceneMasakPisau* knife = layer();
    ASSERT_NE(knife, nullptr);
    // Guards the loop below: with hardly any pieces its checks would prove little.
    ASSERT_GT(knife->pieces.size(), 3u);
    // Cut originals leave at once: every piece held is a live one.
    EXPECT_EQ(knife->pieces.size(), live().size());
    float area = 0;
    for (const auto& held : knife->pieces) {
        PhysicsWorldSprite* p = held.get();
        EXPECT_TRUE(p->isVisible());
        ASSERT_NE(p->getPhysicsBody(), nullptr);
        EXPECT_TRUE(p->getPhysicsBody()->isInSimulation());
        EXPECT_GE(p->getPhysicsBody()->getShape()->getArea(),
                  engine::PhysicsWorldBody::kMinimumArea);
        auto* clip = dynamic_cast<engine::ClippingNode*>(p->getParent());
        ASSERT_NE(clip, nullptr);
        // The order of nodes a cut has to keep: the layer holds the clipping node, and that holds
        // the piece.
        EXPECT_EQ(clip->getParent(), knife);
        area += p->getPhysicsBody()->getShape()->getArea();
    }
    // The tolerance is wider than after a few cuts, since the rounding of up to thirty cuts adds
    // up.
    EXPECT_NEAR(area, 250 * 182, 20);  // nothing lost, nothing doubled
}

TEST_F(SceneMasakPisauTest, NoPictureShowsOutsideItsPieceAfterOneThreeAndTenCuts) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(0, 3.14159f), offset(-60, 60);
    std::string script = "wait 0.5\n";
    const std::vector<int> marks = {1, 3, 10};
    for (int cut = 1; cut <= 10; ++cut) {
        // Each line passes within 60 of the centre, less than the 91 to the nearest edge, so it
        // crosses the food at any angle. Its ends are at least 300 away, well past the corners at
        // about 155, so it starts and ends off the food.
        const float a = angle(random);
        const Vec2 dir{std::cos(a), std::sin(a)}, normal{-dir.y, dir.x};
        const Vec2 mid = Vec2{kFoodX, foodY()} + normal * offset(random);
        script += swipe(mid - dir * 300, mid + dir * 300, 0.1f) + "wait 0.3\n";
        if (std::find(marks.begin(), marks.end(), cut) != marks.end()) script += "quit\n";
    }
    // One run per mark: the frame after 1, 3 and 10 cuts.
    size_t from = 0;
    for (int mark : marks) {
        std::string upTo;
        int cuts = 0;
        for (size_t at = 0; at < script.size();) {
            const size_t end = script.find('\n', at);
            const std::string line = script.substr(at, end - at);
            at = end + 1;
            if (line == "quit") {
                if (++cuts == mark) break;
                continue;
            }
            upTo += line + "\n";
        }
        (void)from;
        knife(upTo);
        const auto pieces = live();
        ASSERT_GE(pieces.size(), static_cast<size_t>(mark == 1 ? 2 : 3)) << mark;
        // The background without pieces and then the whole scene: any pixel that differs was
        // painted by a piece.
        const Frame none = renderOnly(pieces, {});
        const Frame all = render();
        writeShot("knife-" + std::to_string(mark) + "-cuts.png");
        int outside = 0, inside = 0;
        // Reaches about 49 beyond the food above and below and 45 at the sides, to catch a picture
        // that sticks out past its clip.
        for (int py = static_cast<int>(foodY() - 140); py < foodY() + 140; ++py)
            for (int px = 150; px < 490; ++px) {
                if (all.same(none, px, py)) continue;
                bool in = false;
                // Tests the centre of the pixel, hence the half. The slack of 1.5 lets pixels on a
                // piece's edge count as inside.
                for (auto* p : pieces) in = in || inPiece(p, {px + 0.5f, py + 0.5f}, 1.5f);
                (in ? inside : outside)++;
            }
        EXPECT_EQ(outside, 0) << mark << " cuts";
        // Makes sure that there was something to judge; an empty board would have no pixels
        // outside either.
        EXPECT_GT(inside, 10000) << mark << " cuts";
        game::tearDown();
    }
}

// ---------------------------------------------------------------- a child's scribble

namespace {

// `count` long swipes in seeded random directions through the middle of the
// food (within 110 × 80 of it), 300 to 600 long, each over 0.15 s and three
// frames apart, as a child scribbles; a dump after every tenth swipe.
std::string scribble(int count, unsigned seed) {
    // The seed is a parameter so that the tests can scribble in different ways and still repeat
    // their own run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> angle(0, 3.14159f), dx(-110, 110), dy(-80, 80),
        length(300, 600);
    std::string s = "wait 0.5\n";
    for (int i = 1; i <= count; ++i) {
        // Half a turn covers every line. Since the sine is not negative in this range, each swipe
        // runs from its lower end to its upper one.
        const float a = angle(random);
        // A swipe of length 300 reaches just 150 from its middle, so with the middle moved to one
        // side an end can land on the food. Such swipes cut nothing and belong to the scribble.
        const Vec2 mid = Vec2{kFoodX + dx(random), foodY() + dy(random)};
        const Vec2 half = Vec2{std::cos(a), std::sin(a)} * (length(random) / 2);
        const Vec2 from = mid - half, to = mid + half;
        s += "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
             std::to_string(to.x) + " " + std::to_string(to.y) + " 0.15\nframes 3\n";
        // Dumps split the run into stretches of ten swipes, so a failing draw-call count shows
        // roughly when it happened.
        if (i % 10 == 0) s += "dump\n";
    }
    return s;
}

// The outline of a piece as it lies now (world frame).
std::vector<Vec2> outlineOf(PhysicsWorldSprite* piece) {
    // The body's own placement is used, so shift and turn are included. Corner order is kept,
    // which the area and width functions can then walk round.
    const auto* body = piece->getPhysicsBody();
    std::vector<Vec2> corners;
    for (Vec2 p : body->getShape()->getPoints()) corners.push_back(body->localToWorld(p));
    return corners;
}

}  // namespace

TEST_F(SceneMasakPisauTest, AScribbleLeavesOnlyPiecesOfFoodAndEveryFrameInAtMostEightDrawCalls) {
    // Two seeds and two lengths. The longer one goes on long after the food is cut small, when
    // most lines would leave a piece below the limits.
    struct Case {
        int swipes;
        unsigned seed;
    } cases[] = {{80, 1}, {200, 2}};
    options.buildEveryFrame = true;  // every frame counts towards the peak
    for (const Case& c : cases) {
        auto out = knife(scribble(c.swipes, c.seed) + "wait 2\ndump\n");
        // One dump for every ten swipes and one after the wait: 9 for 80 swipes, 21 for 200.
        ASSERT_EQ(out.size(), static_cast<size_t>(c.swipes / 10 + 1)) << c.swipes;
        // Every frame of the scribble counts: each dump has the busiest
        // frame since the one before.
        for (size_t i = 0; i < out.size(); ++i) {
            // The peak covers the frames since the last dump, the next line the frame of the dump
            // itself.
            EXPECT_LE(out[i]["draw_calls_peak"].get<int>(), 8) << c.swipes << " dump " << i;
            EXPECT_LE(out[i]["draw_calls"].get<int>(), 8) << c.swipes << " dump " << i;
        }
        SceneMasakPisau* knife = layer();
        ASSERT_NE(knife, nullptr);
        const auto pieces = live();
        // Cut up well, but never into more than the most pieces a food makes.
        EXPECT_GE(pieces.size(), 12u) << c.swipes;
        // Follows from the smallest area: if no piece is below food area / kMostPieces and the
        // areas add up to the food, there cannot be more than kMostPieces.
        EXPECT_LE(pieces.size(), static_cast<size_t>(PieceRule::kMostPieces)) << c.swipes;
        const PieceRule& rule = knife->pieceRule;
        EXPECT_FLOAT_EQ(rule.smallestArea, 250.0f * 182 / PieceRule::kMostPieces);
        // 18.2 is a tenth of the food's height of 182.
        EXPECT_FLOAT_EQ(rule.thinnest, 18.2f);
        float area = 0;
        int crumbs = 0, slivers = 0;
        for (auto* p : pieces) {
            const std::vector<Vec2> outline = outlineOf(p);
            // The comparison adds 0 or 1. The factor 0.999 keeps a piece that sits right on the
            // limit from failing through rounding.
            crumbs += outlineArea(outline) < rule.smallestArea * 0.999f;
            slivers += narrowestWidth(outline) < rule.thinnest * 0.999f;
            area += outlineArea(outline);
        }
        EXPECT_EQ(crumbs, 0) << c.swipes;
        EXPECT_EQ(slivers, 0) << c.swipes;
        EXPECT_NEAR(area, 250 * 182, 50) << c.swipes;  // nothing lost, nothing doubled
        writeShot("knife-scribble-" + std::to_string(c.swipes) + ".png");
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauTest, ACutThatWouldLeaveASliverOrACrumbLeavesThatPieceWhole) {
    // The food's edges, so that each swipe below can be read as a distance from them.
    const float top = foodY() + kHalfH, right = kFoodX + kHalfW, left = kFoodX - kHalfW;
    // The strips are 8 and 25 thick against a least width of 18.2. The corner swipes cut triangles
    // with legs of 40 and 80, so areas of 800 and 3200. The small triangle is about 28 wide, which
    // is wide enough, so it is its area that keeps the food whole.
    struct Case {
        const char* what;
        std::string swipes;
        size_t pieces;
        bool sliced;
    } cases[] = {
        {"a sliver off the top", across(top - 8), 1, false},
        {"a strip off the top, thick enough", across(top - 25), 2, true},
        {"a crumb off a corner", swipe({left - 30, top - 70}, {left + 70, top + 30}), 1, false},
        {"a corner big enough", swipe({left - 30, top - 110}, {left + 110, top + 30}), 2, true},
        // Down through the strip and the big piece, 30 from their right
        // ends: 30 × 25 of the strip is a crumb, 30 × 157 of the rest is not.
        {"a crumb of the strip, a piece of the rest",
         across(top - 25) + "wait 0.3\n" + down(right - 30), 3, true},
    };
    // A refused cut must also leave isSliced false, because that mark decides whether the food
    // counts as cut later on.
    for (const Case& c : cases) {
        auto out = knife("wait 0.5\n" + c.swipes + "wait 0.5\ndump\n");
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(live().size(), c.pieces) << c.what;
        EXPECT_EQ(out[0]["ticket"]["isSliced"], c.sliced) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauTest, OnceCutThePiecesComeToRestAndStayWhereTheyLie) {
    // The 2.5 s give the pieces of the last swipe time to part and settle. The two dumps inside
    // the scribble are not used here.
    knife(scribble(20, 3) + "wait 2.5\n");
    const auto pieces = live();
    ASSERT_GE(pieces.size(), 6u);
    std::vector<Vec2> were;
    for (auto* p : pieces) {
        // Compared with exactly zero: a speed that merely fades and stays tiny would not pass.
        EXPECT_FLOAT_EQ(p->getPhysicsBody()->getVelocity().x, 0);
        EXPECT_FLOAT_EQ(p->getPhysicsBody()->getVelocity().y, 0);
        EXPECT_FLOAT_EQ(p->getPhysicsBody()->getAngularVelocity(), 0);
        were.push_back(p->getPosition());
    }
    // 1800 frames, half a minute at 60 a second, so that even a very slow creep would add up to
    // more than the 0.01 allowed.
    frames(60 * 30);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i]->getPositionX(), were[i].x, 0.01f) << i;
        EXPECT_NEAR(pieces[i]->getPositionY(), were[i].y, 0.01f) << i;
    }
}

TEST_F(SceneMasakPisauTest, TheWallsAreTheEdgesOfTheScreenOnEveryFrameSize) {
    // A common phone, a tablet and a tall phone. In design units they are about 1137.8, 853.3 and
    // 1422.2 high, and none of these is a whole number, which matters for the upper wall.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1536, 2048}, std::pair{1080, 2400}}) {
        options.frameWidth = w;
        options.frameHeight = h;
        const float height = 640.0f * static_cast<float>(h) / static_cast<float>(w);
        // Has to be set before the script is built, since foodY(), across() and down() read it.
        gJ = static_cast<float>(AppDelegate::computeJarakY(height));
        const std::string what = std::to_string(w) + "x" + std::to_string(h);
        knife("wait 0.5\n" + across(foodY()) + down(kFoodX) + "wait 0.5\n");
        SceneMasakPisau* knife = layer();
        ASSERT_NE(knife, nullptr) << what;
        // The walls belong to a node found by its name; renaming it breaks this test.
        auto* bounds =
            dynamic_cast<engine::PhysicsWorldNode*>(knife->getChildByName("screenBounds"));
        ASSERT_NE(bounds, nullptr) << what;
        const auto* walls = bounds->getPhysicsBody();
        ASSERT_NE(walls, nullptr) << what;
        // Collects the box round the wall's corners in world units, starting from values that any
        // real corner replaces.
        float lowX = 1e9f, lowY = 1e9f, highX = -1e9f, highY = -1e9f;
        for (Vec2 p : walls->getShape()->getPoints()) {
            const Vec2 q = walls->localToWorld(p);
            lowX = std::fmin(lowX, q.x), lowY = std::fmin(lowY, q.y);
            highX = std::fmax(highX, q.x), highY = std::fmax(highY, q.y);
        }
        EXPECT_NEAR(lowX, 0, 0.01f) << what;
        EXPECT_NEAR(lowY, 0, 0.01f) << what;
        EXPECT_NEAR(highX, 640, 0.01f) << what;
        // The screen's height in whole units, as the director shows it.
        EXPECT_NEAR(highY, engine::Director::instance().getVisibleSize().height, 0.01f) << what;
        // Together with the next line this puts the upper wall at the height rounded up: 1137.8
        // becomes 1138, so the wall does not cut into the visible picture.
        EXPECT_GE(highY, height) << what;
        EXPECT_LT(highY, height + 1) << what;

        // Flung hard every way, the pieces stop at the screen's edges.
        const auto pieces = live();
        ASSERT_EQ(pieces.size(), 4u) << what;
        // At 4000 units a second and 60 frames a second a piece moves about 67 units a frame, more
        // than a small piece is wide. This would show a piece jumping through a wall.
        for (Vec2 fling : {Vec2{0, 4000}, Vec2{4000, 0}, Vec2{0, -4000}, Vec2{-4000, 0}}) {
            for (auto* p : pieces) p->getPhysicsBody()->setVelocity(fling);
            // Two seconds, enough at this speed to cross the tallest of the screens several times.
            frames(120);
            for (auto* p : pieces)
                for (Vec2 corner : outlineOf(p)) {
                    // One unit of give, because bodies in contact may sink slightly into each
                    // other.
                    EXPECT_GE(corner.x, -1) << what << " flung " << fling.x << ", " << fling.y;
                    EXPECT_LE(corner.x, 641) << what << " flung " << fling.x << ", " << fling.y;
                    EXPECT_GE(corner.y, -1) << what << " flung " << fling.x << ", " << fling.y;
                    EXPECT_LE(corner.y, height + 1)
                        << what << " flung " << fling.x << ", " << fling.y;
                }
        }
        writeShot("knife-flung-" + what + ".png");
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauTest, AFingerSwipesAcrossAWholeFoodUntilTheFirstCut) {
    // Asks for the hint five times: twice while it moves, after two swipes that cut nothing, right
    // after the cut, and 2 s later.
    const std::string look = "node hintSprite\n";
    auto out = knife("frames 10\n" + look + "frames 20\n" + look +
                     // Starts on the food, ends inside it: no cut.
                     swipe({kFoodX, foodY()}, {kFoodX + 300, foodY()}) +
                     swipe({kFoodX - 250, foodY()}, {kFoodX, foodY()}) + "wait 0.2\n" + look +
                     across(foodY()) + "frames 1\n" + look + "wait 2\n" + look);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["picture"], "gfx/SceneMasakChopper/PetunjukPerintah.png");
    EXPECT_EQ(out[0]["visible"], true);
    EXPECT_EQ(out[0]["actions"], 1);
    // On its way across the food, left to right.
    EXPECT_GT(out[1]["x"].get<float>(), out[0]["x"].get<float>());
    EXPECT_LT(out[0]["x"].get<float>(), kFoodX);
    EXPECT_EQ(out[2]["actions"], 1);  // nothing cut yet
    // Read twice, so that a hint that hides with the cut and comes back later would be noticed.
    for (int i : {3, 4}) {
        EXPECT_EQ(out[i]["visible"], false) << i;
        EXPECT_EQ(out[i]["actions"], 0) << i;
    }
}

TEST_F(SceneMasakPisauTest, TheCutHintShowsOnlyWithFoodAndAnEmptyBoardKeepsTheIngredientHint) {
    struct Case {
        const char* what;
        // -1 leaves the board empty, 0 puts a food on it.
        int bahan;
        bool firstBahan;
        bool shows;
        // -1 stands for a hint on the move, for which just its height is checked.
        float x, y;  // where it stands after a second
    } cases[] = {
        // The ingredient button's first-play hint: 100 above it, blinking.
        {"empty board, ingredients not seen yet", -1, true, true, 589, 150},
        {"empty board, ingredients seen", -1, false, false, 320, 426 + 142},
        // A food to cut comes first.
        {"food, ingredients not seen yet", 0, true, true, -1, -1},
        {"food, ingredients seen", 0, false, true, -1, -1},
    };
    for (const Case& c : cases) {
        // Runs before the scene is built, which is when these marks are needed. _firstPilihAlat is
        // false in every row, so the rows differ just in the food and in _firstPilihBahan.
        auto out = knife("wait 1.05\nnode hintSprite\n", [c] {
            CustomVar::selectedBahan = c.bahan;
            CustomVar::_firstPilihAlat = false;
            CustomVar::_firstPilihBahan = c.firstBahan;
        });
        ASSERT_EQ(out.size(), 1u) << c.what;
        // A hint on show has one running action. One that is not wanted must have none and must be
        // hidden too.
        EXPECT_EQ(out[0]["actions"], c.shows ? 1 : 0) << c.what;
        if (!c.shows) {
            EXPECT_EQ(out[0]["visible"], false) << c.what;
        }
        if (c.x >= 0) {
            // The blinking hint stands still, so its place can be checked exactly.
            EXPECT_NEAR(out[0]["x"].get<float>(), c.x, 0.01f) << c.what;
            EXPECT_NEAR(out[0]["y"].get<float>(), c.y, 0.01f) << c.what;
        } else {
            // Over the food, on its way across.
            EXPECT_NEAR(out[0]["y"].get<float>(), foodY(), 100) << c.what;
        }
        game::tearDown();
    }
}

// ---------------------------------------------------------------- ways out

TEST_F(SceneMasakPisauTest, TheIngredientButtonAfterACutClearsTheSliceAndNamesTheKnife) {
    auto out =
        knife("wait 0.5\n" + across(foodY()) + "wait 0.3\ntap " + bahan() + "\nframes 2\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    // The mark has to be gone by the time the ingredient selection opens: the next food starts
    // uncut, and a mark left over would be taken for a cut one.
    EXPECT_EQ(out[0]["ticket"]["isSliced"], false);
    // 3 is the station's toolIndex(), the value that tells the rest of the game that the knife is
    // in use.
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 3);
    // The selection is pushed on top, so the knife station stays underneath it.
    EXPECT_EQ(out[0]["stack"], json({kKnife, "ScenePilihBahan"}));
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 1);
}

TEST_F(SceneMasakPisauTest, HomeToolBeforeACutAndTheBackKeyLeaveByTheTable) {
    struct Case {
        std::string press;
        std::vector<std::string> stack;
        // Marks the ways out that also stop the music. Opening the tool selection leaves it
        // playing.
        bool mainTheme;
    } cases[] = {
        {"tap " + home(), {"SceneMenu"}, true},
        {"tap " + alat(), {kKnife, "ScenePilihAlat"}, false},
        {"key back", {"ScenePilihKarakter"}, true},
    };
    for (const Case& c : cases) {
        // Sounds are read one frame after the press, the scenes a second later, when the change
        // has finished.
        auto out = knife("wait 0.5\n" + c.press + "\nframes 1\ndump\nwait 1\ndump\n");
        ASSERT_EQ(out.size(), 2u) << c.press;
        EXPECT_EQ(countSounds(out[0], "stop_all"), 1) << c.press;
        EXPECT_EQ(countSounds(out[0], "music_stop"), c.mainTheme ? 1 : 0) << c.press;
        // Home and the back key replace the station, so one scene is left. The tool selection is
        // pushed over it and leaves two.
        EXPECT_EQ(out[1]["stack"], json(c.stack)) << c.press;
        EXPECT_EQ(out[1]["ticket"]["isSliced"], false) << c.press;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauTest, WithNoIngredientTheBoardStaysEmptyAndSwipesCutNothing) {
    // The swipe still sounds, as the knife does not need food for that. `node foodSprite` gives an
    // entry even here, hence the two results.
    auto out =
        knife("wait 0.5\n" + across(foodY()) + "wait 0.5\ndump\nnode foodSprite\n", with(-1));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["ticket"]["isSliced"], false);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/pisau"), 1);
    EXPECT_TRUE(layer()->pieces.empty());
}

// ---------------------------------------------------------------- follow-up stages

namespace {

// The tool selection pushed over the knife (a layer raised by J): its pot,
// wok and blender, and how long each plays before the selection pops back.
struct FollowUp {
    const char* name;
    // The number that the choice leaves in the ticket as pilihanAlat.
    int alat;
    Vec2 at;  // in the selection's layer
    float seconds;
    // Adds the layer's raise to turn the place into a screen point: for the pot 365 + 142 = 507.
    std::string tap() const {
        return "tap " + std::to_string(at.x) + " " + std::to_string(at.y + gJ) + "\n";
    }
};
// The times differ because each tool plays its own little show before the selection closes. A
// shorter wait would leave the selection in front.
const FollowUp kPotChoice{"pot", 2, {111, 365}, 1.3f};
const FollowUp kWokChoice{"wok", 1, {535, 620}, 1.6f};
const FollowUp kBlenderChoice{"blender", 7, {475, 186}, 1.0f};

// Searches by full name. Loops keep sounding until stopped, so this tells what is running at the
// moment of the dump.
bool loops(const json& dump, const std::string& name) {
    for (const auto& l : dump["playing"]["loops"])
        if (l == name) return true;
    return false;
}

}  // namespace

// Adds the route through the tool selection to the knife fixture, for the stages that come after
// the cuts.
class SceneMasakPisauFollowUpTest : public SceneMasakPisauTest {
  protected:
    // Cut twice (four pieces), then choose the follow-up in the tool selection.
    static std::string cutAndChoose(const FollowUp& f) {
        // The two frames bring the selection to the front before the tap. The three at the end let
        // the knife station return and refresh() see the choice.
        return "wait 0.5\n" + across(foodY()) + down(kFoodX) + "wait 0.6\ntap " + alat() +
               "\nframes 2\n" + f.tap() + "wait " + std::to_string(f.seconds) + "\nframes 3\n";
    }
    static std::function<void()> ownAll() {
        // Sets the tools numbered 2 to 7 as bought, the blender with its 7 among them.
        return [] {
            CustomVar::selectedBahan = 0;
            for (int a = 2; a < 8; ++a) CustomVar::setStatusBeliAlat(a);
        };
    }
    // Every corner of every live piece lies within the ring (lifted by J − 88).
    static void expectInside(std::span<const Vec2> ring, const char* what) {
        // 54 on the usual screen. It does not follow gJ, so this helper fits runs at the usual
        // size.
        const float lift = static_cast<float>(142 - 88);
        // Checks corners and not positions, because a piece's position is the old centre of the
        // whole food and may lie outside the piece.
        for (auto* p : live()) {
            const auto* body = p->getPhysicsBody();
            ASSERT_NE(body, nullptr) << what;
            for (Vec2 corner : body->getShape()->getPoints())
                EXPECT_TRUE(insideRing(ring, lift, body->localToWorld(corner), 3))
                    << what << ": a corner at " << body->localToWorld(corner).x << ", "
                    << body->localToWorld(corner).y;
        }
    }
};

TEST_F(SceneMasakPisauFollowUpTest, ThePotAndTheWokHoldThePiecesHoweverTheyAreFlung) {
    struct Case {
        FollowUp choice;
        // Copied into a vector because the two rings are arrays of different lengths.
        std::vector<Vec2> ring;
        size_t walls;
        const char* loop;
        const char* sprite;
    } cases[] = {
        {kPotChoice,
         {SceneMasakPanci::kPotRing.begin(), SceneMasakPanci::kPotRing.end()},
         22,
         "sfx/mendidih",
         "potSprite"},
        {kWokChoice,
         {SceneMasakPisau::kWokWalls.begin(), SceneMasakPisau::kWokWalls.end()},
         20,
         "sfx/minyak",
         "wokSprite"},
    };
    // Half of each is the length of the drag, done in 0.05 s: (600, 0) moves the finger 300 units,
    // a speed of 6000 a second.
    const Vec2 flings[] = {{600, 0}, {-600, 300}, {0, -700}, {400, 600}, {-500, -500}};
    for (const Case& c : cases) {
        // Every piece starts at the same place in the vessel; each drag grabs
        // one there and throws it hard.
        std::string script = cutAndChoose(c.choice) + "dump\nnode " + c.sprite + "\n";
        // Each throw gets 0.4 s to hit the walls before the next one, so the pieces are often
        // still moving when they are grabbed.
        for (Vec2 f : flings)
            script += swipe({343, 500}, Vec2{343, 500} + f * 0.5f, 0.05f) + "wait 0.4\n";
        script += "wait 3\ndump\nnode buttonNext\n";
        auto out = open(kKnife, script, ownAll());
        ASSERT_EQ(out.size(), 4u) << c.choice.name;
        EXPECT_EQ(out[0]["stack"], json({kKnife})) << c.choice.name;
        // Checked before the stage itself, so that a tap that missed its tool is told apart from a
        // stage that did not start.
        EXPECT_EQ(out[0]["ticket"]["pilihanAlat"], c.choice.alat) << c.choice.name;
        EXPECT_TRUE(loops(out[0], c.loop)) << c.choice.name;
        EXPECT_EQ(out[1]["visible"], true) << c.choice.name;
        SceneMasakPisau* knife = layer();
        ASSERT_NE(knife, nullptr) << c.choice.name;
        EXPECT_EQ(knife->mode, c.choice.alat == 2 ? SceneMasakPisau::kPot : SceneMasakPisau::kWok);
        EXPECT_EQ(knife->walls.size(), c.walls) << c.choice.name;
        // A piece flung out and lost would already show here, before the corners are tested.
        EXPECT_EQ(live().size(), 4u) << c.choice.name;
        expectInside(c.ring, c.choice.name);
        // Only the wok fries; after the pot the mark must stay false.
        EXPECT_EQ(out[2]["ticket"]["isFried"], c.choice.alat == 1) << c.choice.name;
        EXPECT_NEAR(out[3]["x"].get<float>(), 589, 0.01) << c.choice.name;  // in after 2 s
        // The overlays take the cooked look.
        for (auto* p : live()) {
            // The cooked look is a second sprite on top of the piece, found by its tag, with a
            // picture that depends on the vessel.
            auto* overlay =
                dynamic_cast<engine::Sprite*>(p->getChildByTag(KnifePiece::kOverlayTag));
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->getPicture(),
                      c.choice.alat == 2 ? "gfx/BahanMasak/Ikan1.png" : "gfx/BahanMasak/Ikan2.png");
            // Above zero is enough, as the overlay may still be fading in.
            EXPECT_GT(overlay->getOpacity(), 0);
        }
        writeShot(std::string("knife-") + c.choice.name + ".png");
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, FromTheStoveThePiecesGoIntoTheBowlAndNextFeedsThePet) {
    struct Case {
        const char* what;
        // Everything up to the point where next can be tapped. After a vessel that takes 2.6 s,
        // since the button comes in after 2 s.
        std::string choose;
        int selectedAlat;
        bool fried;
    } cases[] = {
        {"board", "wait 0.5\n" + across(foodY()) + "wait 0.6\n", 3, false},
        {"pot", cutAndChoose(kPotChoice) + "wait 2.6\n", 2, false},
        {"wok", cutAndChoose(kWokChoice) + "wait 2.6\n", 1, true},
    };
    // The bowl comes in to (181, 179 + J).
    const std::string bowl = at(181, 321);
    // Every row is played twice: the first run finds out where a piece lies in the drag stage, the
    // second repeats the same steps and drags from there. That relies on the pieces being laid out
    // alike in both runs.
    for (const Case& c : cases) {
        auto out = open(kKnife,
                        c.choose + "tap " + next() + "\nwait 0.6\ndump\nnode bowlSprite\n" +
                            "node buttonNext\nnode buttonBack\n",
                        ownAll());
        ASSERT_EQ(out.size(), 4u) << c.what;
        SceneMasakPisau* knife = layer();
        ASSERT_NE(knife, nullptr) << c.what;
        EXPECT_EQ(knife->mode, SceneMasakPisau::kToBowl) << c.what;
        // Leaving the stove has to silence the boiling or frying loop, whichever ran.
        EXPECT_FALSE(loops(out[0], "sfx/mendidih") || loops(out[0], "sfx/minyak")) << c.what;
        EXPECT_NEAR(out[1]["x"].get<float>(), 181, 0.01) << c.what;
        // In this stage next waits off the screen at 789 until a piece lies in the bowl.
        EXPECT_EQ(out[2]["tag"], SceneMasakPisau::kNextWaiting) << c.what;
        EXPECT_EQ(out[2]["x"], 789) << c.what;
        EXPECT_EQ(out[3]["visible"], true) << c.what;
        const auto pieces = live();
        ASSERT_GE(pieces.size(), 2u) << c.what;
        for (auto* p : pieces) {
            // All pieces are laid out at the same size and tilt, whether they come from the board
            // or from a stove.
            EXPECT_FLOAT_EQ(p->getScaleX(), 0.75f) << c.what;
            EXPECT_FLOAT_EQ(p->getRotation(), 45) << c.what;
        }
        if (std::string(c.what) == "board") {
            // Each piece keeps its offset from where the whole food lay.
            for (auto* p : pieces) {
                // The whole food would now lie at (390, 548 + 142). A half is 5 above or below
                // that, with 3 allowed for the drift.
                EXPECT_NEAR(p->getPositionX(), 390, 3) << c.what;
                EXPECT_NEAR(std::fabs(p->getPositionY() - (548 + 142)), 5, 3) << c.what;
            }
        } else {
            // From the stove the bodies are switched off, so that the physics does not push the
            // pieces while they wait to be dragged.
            for (auto* p : pieces) EXPECT_FALSE(p->getPhysicsBody()->isEnabled()) << c.what;
        }
        // A miss, a drop, a second drop, then next.
        PhysicsWorldSprite* first = pieces.back();
        // The cuts run through a piece's position, so the finger goes 10 above it to land on food.
        // The second piece is taken 10 below.
        const Vec2 grab = first->getPosition() + Vec2{0, 10};
        const Vec2 before = first->getPosition();
        // `grab` was copied above, because the pieces are gone after this call.
        game::tearDown();

        // The missed drag comes first, and the next starts from the same point. It finds a piece
        // there just because a miss sends it back.
        std::string drags = "drag " + at(grab.x, grab.y) + " 600 250 0.3\nframes 1\n" + "drag " +
                            at(grab.x, grab.y) + " " + bowl + " 0.3\nwait 0.6\n" +
                            "node buttonNext\ndump\n";
        out = open(kKnife,
                   c.choose + "tap " + next() + "\nwait 0.6\n" + drags + "drag " +
                       at(grab.x, grab.y - 20) + " " + bowl + " 0.3\nwait 0.6\nnode buttonNext\n" +
                       "tap " + next() + "\nframes 1\ndump\nwait 1\ndump\n",
                   ownAll());
        ASSERT_EQ(out.size(), 5u) << c.what;
        EXPECT_EQ(out[0]["tag"], StationBase::kNextShownTag) << c.what;
        EXPECT_NEAR(out[0]["x"].get<float>(), 589, 0.01) << c.what;
        // Counts the whole stretch up to this dump: the miss makes no sound, the drop makes one.
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/jatuh"), 1) << c.what;
        EXPECT_EQ(out[2]["actions"], 1) << c.what;  // the second drop slid nothing
        const json& t = out[3]["ticket"];
        EXPECT_EQ(t["selectedAlat"], c.selectedAlat) << c.what;
        // Serving turns the slice mark into isChop: isSliced belongs to this station and must not
        // follow the food to the pet.
        EXPECT_EQ(t["isChop"], true) << c.what;
        EXPECT_EQ(t["isSliced"], false) << c.what;
        EXPECT_EQ(t["isFried"], c.fried) << c.what;
        EXPECT_EQ(out[4]["scene"], "SceneMakan") << c.what;
        EXPECT_TRUE(out[4]["playing"]["loops"].empty()) << c.what;
        (void)before;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, APieceDroppedBesideTheBowlGoesBackToWhereItsDragBegan) {
    auto out = knife("wait 0.5\n" + across(foodY()) + "wait 0.6\ntap " + next() + "\nwait 0.6\n");
    const auto pieces = live();
    ASSERT_EQ(pieces.size(), 2u);
    PhysicsWorldSprite* top = pieces.back();
    // Kept for the second run; the pointer it came from does not outlive the first.
    const Vec2 was = top->getPosition();
    game::tearDown();
    // The touch is given as separate down, move and up so that the hint can be read while the
    // piece is still held.
    out = knife("wait 0.5\n" + across(foodY()) + "wait 0.6\ntap " + next() + "\nwait 0.6\n" +
                "down " + at(was.x, was.y + 10) + "\nmove 600 250\nframes 2\nnode hintSprite\n" +
                "up 600 250\nframes 1\ndump\nnode buttonNext\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["visible"], false);  // the pointer went at the first grab
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/jatuh"), 0);
    EXPECT_EQ(out[2]["tag"], SceneMasakPisau::kNextWaiting);
    bool back = false;
    // Looks for any piece near the old place, as the sprites of this run are new. The 2.5 units
    // allow for the slow drift.
    for (auto* p : live())
        back = back || (std::fabs(p->getPositionX() - was.x) < 2.5f &&
                        std::fabs(p->getPositionY() - was.y) < 2.5f);
    EXPECT_TRUE(back);
}

TEST_F(SceneMasakPisauFollowUpTest, TheBlenderCatchesThePiecesBlendsThemAndLeadsToItsServing) {
    // The power button is at (320, 379). It is held twice with a release between, and the results
    // number nine: the stage, the lid, the board after it, then button and sounds around each
    // press, and the way out.
    auto out = open(kKnife,
                    cutAndChoose(kBlenderChoice) + "dump\nwait 2.5\nnode lidSprite\ndump\n" +
                        "down 320 379\nwait 1.5\nnode buttonNext\ndump\nup 320 379\nframes 1\n" +
                        "dump\nwait 1.2\ndown 320 379\nwait 0.2\nnode buttonNext\nup 320 379\n" +
                        "frames 1\ntap " + next() + "\nframes 1\ndump\nwait 1\ndump\n",
                    ownAll());
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0]["ticket"]["pilihanAlat"], 7);
    EXPECT_EQ(out[0]["frozen"], true);  // while the lid comes down
    // The lid has come to rest at 806 by the time it is read, and play is open again in the dump
    // that follows.
    EXPECT_NEAR(out[1]["y"].get<float>(), 664 + 142, 0.01);
    EXPECT_EQ(out[2]["frozen"], false);
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/klek"), 1);
    EXPECT_GE(countSounds(out[2], "effect", "sfx/jatuh"), 1);
    // Switched on: next slides in, the mixer runs, the food counts as chopped.
    EXPECT_EQ(out[3]["tag"], SceneMasakPisau::kNextAfterBlender);
    EXPECT_NEAR(out[3]["x"].get<float>(), 589, 0.01);
    EXPECT_TRUE(loops(out[4], "sfx/mixer"));
    EXPECT_EQ(out[4]["ticket"]["isChop"], true);
    EXPECT_EQ(out[4]["ticket"]["isSliced"], false);
    // The mixer runs just while the button is held, so one frame after the release it must be
    // silent.
    EXPECT_FALSE(loops(out[5], "sfx/mixer"));  // released
    // Pressed again: the button stays where it is.
    EXPECT_NEAR(out[6]["x"].get<float>(), 589, 0.01);
    EXPECT_EQ(out[6]["actions"], 1);
    EXPECT_EQ(out[7]["ticket"]["selectedAlat"], 7);
    EXPECT_EQ(out[8]["scene"], "SceneTuangBlender");
    EXPECT_TRUE(out[8]["playing"]["loops"].empty());
}

TEST_F(SceneMasakPisauFollowUpTest, TheBlenderWallsHoldThePiecesInTheJarAndEffectsFadeOnRelease) {
    // Four seconds let the pieces fall and come to rest before their places are read.
    auto out = open(kKnife, cutAndChoose(kBlenderChoice) + "wait 4\ndump\n", ownAll());
    ASSERT_EQ(out.size(), 1u);
    SceneMasakPisau* knife = layer();
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->mode, SceneMasakPisau::kBlender);
    EXPECT_EQ(knife->walls.size(), 5u);
    ASSERT_EQ(live().size(), 4u);
    // Fallen through the funnel onto the jar's floor, between its sides.
    for (auto* p : live()) {
        const auto* body = p->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        // Here the pieces have to fall, unlike on the board, where gravity is off.
        EXPECT_TRUE(body->isGravityEnabled());
        EXPECT_EQ(body->getCategoryMask(), 2u);
        // The mean of the corners stands for the piece, as its position is the old centre of the
        // food and says little about where the piece itself is.
        Vec2 centre{0, 0};
        for (Vec2 c : body->getShape()->getPoints()) centre = centre + body->localToWorld(c);
        centre = centre * (1.0f / static_cast<float>(body->getShape()->getPointCount()));
        EXPECT_GT(centre.x, 150) << centre.x;
        EXPECT_LT(centre.x, 500) << centre.x;
        EXPECT_GT(centre.y, 142 + 300) << centre.y;
        EXPECT_LT(centre.y, 142 + 600) << centre.y;
    }
    game::tearDown();

    // Blending: effect bubbles appear every 40 frames; releasing fades them.
    out = open(kKnife,
               cutAndChoose(kBlenderChoice) + "wait 2.5\ndown 320 379\nframes 130\nup 320 379\n" +
                   "frames 1\n",
               ownAll());
    // The earlier pointer belongs to the game that was torn down, so the station is looked up
    // again.
    knife = layer();
    ASSERT_NE(knife, nullptr);
    // One bubble each at 40, 80 and 120 frames; the 130 frames held end before a fourth.
    EXPECT_EQ(knife->effects.size(), 3u);
    // The single action is the fade that the release started.
    for (auto* e : knife->effects) EXPECT_EQ(e->getNumberOfRunningActions(), 1);
    writeShot("knife-blender.png");
}

// Back drops the food, so the pieces cannot be taken back to the board. The player gets a new
// empty station for the tool last used instead.
TEST_F(SceneMasakPisauFollowUpTest, BackFromTheDragStageLeadsToAFreshStationOfTheFollowUp) {
    struct Case {
        const char* what;
        std::string choose;
        const char* scene;
    } cases[] = {
        {"board", "wait 0.5\n" + across(foodY()) + "wait 0.6\n", "SceneMasakPisau"},
        {"pot", cutAndChoose(kPotChoice) + "wait 2.6\n", "SceneMasakPanci"},
        {"wok", cutAndChoose(kWokChoice) + "wait 2.6\n", "SceneMasakWajan"},
    };
    for (const Case& c : cases) {
        auto out = open(kKnife,
                        c.choose + "tap " + next() + "\nwait 0.6\ntap " + at(51, 801 + 2 * kJ) +
                            "\nframes 1\ndump\nwait 1\ndump\n",
                        ownAll());
        ASSERT_EQ(out.size(), 2u) << c.what;
        EXPECT_EQ(out[0]["ticket"]["selectedBahan"], -1) << c.what;
        // A single entry: the new station takes the knife's place and is not pushed over it.
        EXPECT_EQ(out[1]["stack"], json({c.scene})) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, HomeAndTheBackKeyFromAnyStageLeaveWithNoLoopLeft) {
    struct Way {
        std::string press;
        const char* scene;
    } ways[] = {{"key back", "ScenePilihKarakter"}, {"tap " + home(), "SceneMenu"}};
    for (const Way& way : ways) {
        // Two ways out times three stages, six games in all. Each one starts fresh, as the way out
        // ends the station.
        for (const FollowUp& f : {kPotChoice, kWokChoice, kBlenderChoice}) {
            // In the blender the power is held down: the mixer runs.
            auto out = open(kKnife,
                            cutAndChoose(f) + "wait 2.6\ndown 320 379\nframes 5\ndump\n" +
                                way.press + "\nframes 1\ndump\nwait 1\ndump\n",
                            ownAll());
            ASSERT_EQ(out.size(), 3u) << f.name;
            // Proves that a loop was running, without which the silence after the press would mean
            // nothing.
            EXPECT_FALSE(out[0]["playing"]["loops"].empty()) << f.name << " " << way.press;
            // Silence is asked for one frame after the press, not once the next scene has arrived.
            EXPECT_TRUE(out[1]["playing"]["loops"].empty()) << f.name << " " << way.press;
            EXPECT_EQ(out[2]["stack"], json({way.scene})) << f.name << " " << way.press;
            game::tearDown();
        }
    }
}

TEST_F(SceneMasakPisauFollowUpTest, LeavingTheToolSelectionWithoutAChoiceKeepsTheBoard) {
    auto out = knife("wait 0.5\n" + across(foodY()) + "wait 0.6\ntap " + alat() +
                     "\nframes 2\ndump\ntap " + selectionBack() + "\nwait 1\ndump\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["stack"], json({kKnife, "ScenePilihAlat"}));
    EXPECT_EQ(out[1]["stack"], json({kKnife}));
    // 0 means that no tool was chosen, so refresh() has nothing to act on.
    EXPECT_EQ(out[1]["ticket"]["pilihanAlat"], 0);
    SceneMasakPisau* knife = layer();
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->mode, SceneMasakPisau::kSlicing);
    EXPECT_TRUE(knife->isScheduled("refresh"));  // still waiting for a choice
    EXPECT_EQ(live().size(), 2u);
    // The pieces came back into the world with the scene.
    for (auto* p : live()) EXPECT_TRUE(p->getPhysicsBody()->isInSimulation());
}

TEST_F(SceneMasakPisauFollowUpTest, OnAPhoneAndATabletEveryStageDrawsItsPieces) {
    auto cuts = [](int n) {
        std::string s = "wait 0.5\n" + across(foodY()) + down(kFoodX) + "wait 0.3\n";
        for (int i = 0; i < n - 3; ++i)
            s += swipe({kFoodX - 250, foodY() - 80 + 25 * i}, {kFoodX + 250, foodY() - 60 + 20 * i},
                       0.1f) +
                 "wait 0.2\n";
        return s;
    };
    // The scripts are functions so that they are built inside the loop, after gJ has been set for
    // the frame size. Finished strings would keep the heights of the usual screen.
    const struct Stage {
        const char* name;
        std::function<std::string()> script;
    } stages[] = {
        {"1-cut", [] { return "wait 0.5\n" + across(foodY()) + "wait 0.3\n"; }},
        {"3-cuts", [&] { return cuts(3); }},
        {"10-cuts", [&] { return cuts(10); }},
        {"pot", [] { return cutAndChoose(kPotChoice) + "wait 2\n"; }},
        {"wok", [] { return cutAndChoose(kWokChoice) + "wait 2\n"; }},
        {"blender", [] { return cutAndChoose(kBlenderChoice) + "wait 2.5\n"; }},
        {"board-serving",
         [] {
             return "wait 0.5\n" + across(foodY()) + "wait 0.6\ntap " + next() + "\nwait 0.6\n";
         }},
        {"pot-serving",
         [] { return cutAndChoose(kPotChoice) + "wait 2.6\ntap " + next() + "\nwait 0.6\n"; }},
        {"wok-serving",
         [] { return cutAndChoose(kWokChoice) + "wait 2.6\ntap " + next() + "\nwait 0.6\n"; }},
    };
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        for (const Stage& s : stages) {
            options.frameWidth = w;
            options.frameHeight = h;
            // 640 × h / w is the screen's height in design units, from which the layout offset
            // follows. It must come before s.script().
            gJ = static_cast<float>(AppDelegate::computeJarakY(640.0f * h / w));
            open(kKnife, s.script(), ownAll());
            const std::string what = std::string(s.name) + " at " + std::to_string(w);
            const auto pieces = live();
            ASSERT_FALSE(pieces.empty()) << what;
            // Comparing with the pieces hidden shows that they are really drawn at this stage and
            // size, whatever the background looks like.
            const Frame none = renderOnly(pieces, {});
            const Frame all = render();
            ASSERT_EQ(all.width, w) << what;
            ASSERT_EQ(all.height, h) << what;
            int differ = 0;
            // Walks the whole picture in pixels, not design units, and takes every fourth one each
            // way to save time.
            for (int y = 0; y < h; y += 4)
                for (int x = 0; x < w; x += 4) differ += !all.same(none, x, y);
            // Each sample stands for 16 pixels, so 100 of them mean about 1600 pixels of food.
            EXPECT_GT(differ, 100) << what;
            writeShot("knife-" + std::string(s.name) + "-" + std::to_string(w) + "x" +
                      std::to_string(h) + ".png");
            game::tearDown();
        }
    }
}

TEST_F(SceneMasakPisauFollowUpTest, EveryWayOutOfTheFollowUpTakesTheSliceMarkAlong) {
    const std::string board = "wait 0.5\n" + across(foodY()) + "wait 0.6\n";
    const std::string pot = cutAndChoose(kPotChoice) + "wait 2.6\n";
    const std::string wok = cutAndChoose(kWokChoice) + "wait 2.6\n";
    const std::string toBowl = "tap " + next() + "\nwait 0.6\n";
    const std::string back = "tap " + at(51, 801 + 2 * kJ);
    struct Row {
        const char* what;
        std::string script;
        // The press is kept apart from the script so that a dump can be put between the two.
        std::string press;
        std::vector<std::string> stack;
        bool foodGone;  // Back drops the food: nothing it had done to it stays
    } rows[] = {
        {"back from the board", board + toBowl, back, {kKnife}, true},
        {"back from the pot's stove", pot + toBowl, back, {"SceneMasakPanci"}, true},
        {"back from the wok's stove", wok + toBowl, back, {"SceneMasakWajan"}, true},
        {"home from the pot", pot, "tap " + home(), {"SceneMenu"}, false},
        {"home from the board", board, "tap " + home(), {"SceneMenu"}, false},
        {"the back key from the wok", wok, "key back", {"ScenePilihKarakter"}, false},
        {"the back key from the wok's stove",
         wok + toBowl,
         "key back",
         {"ScenePilihKarakter"},
         false},
        {"ingredient from the wok", wok, "tap " + bahan(), {kKnife, "ScenePilihBahan"}, false},
    };
    for (const Row& r : rows) {
        auto out = open(kKnife, r.script + "dump\n" + r.press + "\nframes 1\ndump\nwait 1\ndump\n",
                        ownAll());
        ASSERT_EQ(out.size(), 3u) << r.what;
        // The mark must be set before the press, otherwise finding it cleared afterwards would
        // prove nothing.
        EXPECT_EQ(out[0]["ticket"]["isSliced"], true) << r.what;
        const json& t = out[1]["ticket"];
        // Read one frame after the press and again a second later, so the mark is neither cleared
        // late nor set again on the way.
        EXPECT_EQ(t["isSliced"], false) << r.what;
        if (r.foodGone) {
            // Back drops the ingredient, and a mark for frying, chopping or freezing would
            // otherwise stick to the next food chosen.
            EXPECT_EQ(t["selectedBahan"], -1) << r.what;
            for (const char* flag : {"isFried", "isChop", "isChopFried", "isFreeze"})
                EXPECT_EQ(t[flag], false) << r.what << " " << flag;
        }
        EXPECT_EQ(out[2]["stack"], json(r.stack)) << r.what;
        EXPECT_EQ(out[2]["ticket"]["isSliced"], false) << r.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, AfterTheFollowUpTheToolSelectionOpensTheChosenStation) {
    // The pot stands at (111, 365) in the raised tool selection; its lid
    // dances for 1.2 s before the fade.
    const std::string toPot = "tap " + alat() + "\nwait 0.2\ntap 111 507\nwait 2.5\n";
    const std::string back = "tap " + at(51, 801 + 2 * kJ) + "\nwait 1\n";
    // Starts with the slice mark set but no food cut, as if an earlier visit had left it behind.
    auto markLeftOver = [] { CustomVar::isSliced = true; };
    struct Row {
        const char* what;
        // The station opened first. One row begins at the wok, since the same rule has to hold
        // outside the knife.
        std::string station;
        std::string script;
        std::function<void()> ticket;
    } rows[] = {
        {"the wok reached by Back from the knife's wok", kKnife,
         cutAndChoose(kWokChoice) + "wait 2.6\ntap " + next() + "\nwait 0.6\n" + back + toPot,
         ownAll()},
        {"the empty knife reached by Back from the board", kKnife,
         "wait 0.5\n" + across(foodY()) + "wait 0.6\ntap " + next() + "\nwait 0.6\n" + back + toPot,
         ownAll()},
        {"an empty knife opened with a mark left over", kKnife, toPot, markLeftOver},
        {"an empty wok opened with a mark left over", "SceneMasakWajan", toPot, markLeftOver},
    };
    for (const Row& r : rows) {
        // The dump and the button are read at the very end, after the last selection has closed
        // and the chosen station has opened.
        auto out = open(r.station, r.script + "dump\nnode buttonNext\n", r.ticket);
        ASSERT_EQ(out.size(), 2u) << r.what;
        // The pot station itself, empty and waiting for an ingredient: no
        // in-scene pot with a next button towards an empty bowl.
        EXPECT_EQ(out[0]["stack"], json({"SceneMasakPanci"})) << r.what;
        EXPECT_EQ(out[0]["ticket"]["selectedBahan"], -1) << r.what;
        EXPECT_EQ(out[0]["ticket"]["isSliced"], false) << r.what;
        EXPECT_EQ(out[0]["frozen"], true) << r.what;
        EXPECT_EQ(out[1]["x"], 589 + 200) << r.what;  // next stays away
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, APieceDroppedIntoTheBowlLiesBehindTheBowlsFront) {
    struct Case {
        const char* what;
        std::string choose;
    } cases[] = {
        {"board", "wait 0.5\n" + across(foodY()) + "wait 0.6\n"},
        {"pot", cutAndChoose(kPotChoice) + "wait 2.6\n"},
        {"wok", cutAndChoose(kWokChoice) + "wait 2.6\n"},
    };
    const std::string bowl = at(181, 321);
    for (const Case& c : cases) {
        // First run, just to learn where the last piece lies; the second run drags it from there.
        auto out = open(kKnife, c.choose + "tap " + next() + "\nwait 0.6\n", ownAll());
        const auto pieces = live();
        ASSERT_GE(pieces.size(), 2u) << c.what;
        const Vec2 grab = pieces.back()->getPosition() + Vec2{0, 10};
        game::tearDown();

        out = open(kKnife,
                   c.choose + "tap " + next() + "\nwait 0.6\ndrag " + at(grab.x, grab.y) + " " +
                       bowl + " 0.3\nwait 0.8\nnode bowlSprite\nnode bowlFront\nnode waterSprite\n",
                   ownAll());
        ASSERT_EQ(out.size(), 3u) << c.what;
        // The front half lies exactly over the bowl.
        EXPECT_EQ(out[1]["box"], out[0]["box"]) << c.what;
        EXPECT_EQ(out[1]["visible"], true) << c.what;
        // At the pot's stove the pot is seen from the front: no water disc
        // seen from above floats over it.
        if (std::string(c.what) == "pot") {
            EXPECT_EQ(out[2]["visible"], false) << c.what;
        }
        std::vector<PhysicsWorldSprite*> served;
        // A dropped piece is known by its tag. Exactly one is expected, as a single drag was made.
        for (auto* p : live())
            if (p->getTag() == SceneMasakPisau::kServedTag) served.push_back(p);
        ASSERT_EQ(served.size(), 1u) << c.what;
        // Within the bowl's front (below its rim) the served piece shows not.
        const auto all = live();
        // With and without the pieces: a pixel that differs is one where a piece is seen.
        const Frame with = render();
        const Frame without = renderOnly(all, {});
        const Vec2 b{181, 179 + gJ};
        // A window of 140 × 40 below the rim, every second pixel each way. One changed pixel there
        // means that a piece was drawn over the front.
        int changed = 0;
        for (int y = static_cast<int>(b.y) - 45; y <= static_cast<int>(b.y) - 5; y += 2)
            for (int x = static_cast<int>(b.x) - 70; x <= static_cast<int>(b.x) + 70; x += 2)
                if (!with.same(without, x, y)) ++changed;
        EXPECT_EQ(changed, 0) << c.what;
        // And the piece does show over the bowl's inside, above the front.
        int above = 0;
        // Now the area above the rim. A change here shows that the piece is there, so the zero
        // before comes from the front covering it and not from a missing piece.
        for (int y = static_cast<int>(b.y) + 1; y <= static_cast<int>(b.y) + 90; y += 2)
            for (int x = static_cast<int>(b.x) - 110; x <= static_cast<int>(b.x) + 110; x += 2)
                if (!with.same(without, x, y)) ++above;
        EXPECT_GT(above, 0) << c.what;
        game::tearDown();
    }
}

TEST_F(SceneMasakPisauFollowUpTest, TheKnifesPotRingLiesWithinThePotPicture) {
    auto out = open(kKnife, cutAndChoose(kPotChoice) + "node potSprite\n", ownAll());
    ASSERT_EQ(out.size(), 1u);
    // The box is given as left, bottom, width and height.
    const json& box = out[0]["box"];
    const float x0 = box[0], y0 = box[1], w = box[2], h = box[3];
    // The ring's walls stand J − 88 above the table's points; the pot's rim
    // is 26 units wide, so the walls keep that far inside the picture's box.
    for (Vec2 p : SceneMasakPanci::kPotRing) {
        // The same lift the station gives its walls, 142 - 88 = 54 on the usual screen. If ring or
        // picture changes without the other, pieces would seem to stop in mid-air or lie on the
        // rim.
        const Vec2 q = p + Vec2{0, gJ - 88};
        EXPECT_GE(q.y, y0 + 26) << q.x << ", " << q.y;
        EXPECT_LE(q.y, y0 + h - 26) << q.x << ", " << q.y;
        EXPECT_GE(q.x, x0) << q.x << ", " << q.y;
        EXPECT_LE(q.x, x0 + w) << q.x << ", " << q.y;
    }
}
