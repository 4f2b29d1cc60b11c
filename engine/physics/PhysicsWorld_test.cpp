/*
 * Runs the physics world inside live scenes and checks it against figures worked out by hand. The
 * fixture replaces the plain scene with a physics one, and the helpers build a node, place it and
 * give it a body. Adding the node to the running scene is what makes the body join the world;
 * tests then let frames pass, step a world themselves or query it, and compare node, body and
 * reports. A test that reads a node after taking it from its parent holds a RefPtr to it, as the
 * parent's reference is gone by then.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/action/MoveActions.h"
#include "engine/director/TransitionFade.h"
#include "engine/node/ClippingNode.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The fields are density, bounce and grip, in that order.
const PhysicsWorldMaterial kPiece{1, 0.5f, 0.5f};  // pieces of food
// A density of 0 will do because walls here are edges, which have no mass; a polygon with it would
// be refused.
const PhysicsWorldMaterial kWall{0, 0, 0};

// The position goes in before the body, which takes up the node's place when it is attached. The
// frame is empty, so the size is set by hand; the body's own size comes from its shape alone.
PhysicsWorldSprite* spriteWith(PhysicsWorldBody* body, Vec2 at, Size size = {40, 40}) {
    PhysicsWorldSprite* sprite = PhysicsWorldSprite::createWithFrame({});
    sprite->setContentSize(size);
    sprite->setPosition(at);
    sprite->setPhysicsBody(body);
    return sprite;
}

PhysicsWorldSprite* boxSprite(Vec2 at, Size size = {40, 40}, PhysicsWorldMaterial m = kPiece) {
    return spriteWith(PhysicsWorldBody::createBox(size, m), at, size);
}

PhysicsWorldNode* nodeWith(PhysicsWorldBody* body, Vec2 at = {}) {
    PhysicsWorldNode* node = PhysicsWorldNode::create();
    node->setPosition(at);
    node->setPhysicsBody(body);
    return node;
}

struct Report {
    PhysicsWorldShape* shape;
    Vec2 start, end, entry, exit;
};

// Returning true keeps the cast going to its end, so the list holds the full set of reports in the
// order they came. The fields are copied out because info is only lent to the callback.
std::vector<Report> castAll(PhysicsWorld* world, Vec2 start, Vec2 end) {
    std::vector<Report> out;
    world->rayCast(start, end, [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
        out.push_back({info.shape, info.start, info.end, info.entry, info.exit});
        return true;
    });
    return out;
}

}  // namespace

// A physics scene runs in place of the fixture's plain one.
class PhysicsWorldTest : public EngineTest {
  protected:
    // The frame gives the director its turn to put the new scene on show. Bodies join the world
    // only in a scene that has been entered, so tests that add nodes straight away depend on it.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::createWithPhysics();
        Director::instance().replaceScene(scene);
        frames(1);
        ASSERT_EQ(Director::instance().getRunningScene(), scene);
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
    }
    // Borrowed from scene, so it is good only while that scene lives.
    PhysicsWorld* world = nullptr;
};

// Spans follow from centre and half width: A covers x 150 to 250, B 210 to 310, C 370 to 470, and
// E's edges stand at x 20 and 620, y 350 and 650. Reports are ordered by entry point, so E comes
// first in a cast across everything although its far side is met last, and the overlapping A and B
// still come one after the other.
TEST_F(PhysicsWorldTest, ARayCastReportsEachShapeOnceWithWhereItEntersAndLeaves) {
    // Two overlapping boxes, a diamond and a hollow edge box round them all.
    auto* a = nodeWith(PhysicsWorldBody::createBox({100, 100}, kPiece), {200, 500});
    auto* b = nodeWith(PhysicsWorldBody::createBox({100, 100}, kPiece), {260, 500});
    auto* c =
        nodeWith(PhysicsWorldBody::createPolygon({{0, -50}, {50, 0}, {0, 50}, {-50, 0}}, kPiece),
                 {420, 500});
    auto* e = nodeWith(PhysicsWorldBody::createEdgeBox({600, 300}, kWall, 0), {320, 500});
    for (PhysicsWorldNode* n : {a, b, c}) n->getPhysicsBody()->setDynamic(false);
    for (PhysicsWorldNode* n : {a, b, c, e}) scene->addChild(n);
    ASSERT_EQ(world->getBodies().size(), 4u);
    PhysicsWorldShape* A = a->getPhysicsBody()->getShape();
    PhysicsWorldShape* B = b->getPhysicsBody()->getShape();
    PhysicsWorldShape* C = c->getPhysicsBody()->getShape();
    PhysicsWorldShape* E = e->getPhysicsBody()->getShape();

    struct Expected {
        PhysicsWorldShape* shape;
        Vec2 entry, exit;
    };
    struct Case {
        const char* what;
        Vec2 start, end;
        std::vector<Expected> reports;  // in the order the segment meets them
    };
    // The hollow E is reported only when the segment crosses its edges, so a cast that stays
    // within it does not list it. A cast that begins or ends inside a solid shape has its own
    // start as entry or end as exit. The slanted line climbs 120 over 180, a slope of 2/3: it
    // meets A's bottom, y 450, at x 140 + 10 * 1.5 = 155 and leaves by B's top, y 550, at x 140 +
    // 110 * 1.5 = 305.
    const std::vector<Case> cases = {
        {"across everything",
         {0, 500},
         {640, 500},
         {{E, {20, 500}, {620, 500}},
          {A, {150, 500}, {250, 500}},
          {B, {210, 500}, {310, 500}},
          {C, {370, 500}, {470, 500}}}},
        {"back the other way",
         {640, 500},
         {0, 500},
         {{E, {620, 500}, {20, 500}},
          {C, {470, 500}, {370, 500}},
          {B, {310, 500}, {210, 500}},
          {A, {250, 500}, {150, 500}}}},
        {"from inside A to inside C, within the hollow box",
         {200, 500},
         {440, 500},
         {{A, {200, 500}, {250, 500}}, {B, {210, 500}, {310, 500}}, {C, {370, 500}, {440, 500}}}},
        {"down through the diamond's corners",
         {420, 700},
         {420, 300},
         {{E, {420, 650}, {420, 350}}, {C, {420, 550}, {420, 450}}}},
        {"aslant through A and B",
         {140, 440},
         {320, 560},
         {{A, {155, 450}, {250, 440 + 110 * 2 / 3.0f}},
          {B, {210, 440 + 70 * 2 / 3.0f}, {305, 550}}}},
        {"a cast of no length, inside A", {200, 500}, {200, 500}, {{A, {200, 500}, {200, 500}}}},
        {"nothing in the way", {20, 100}, {600, 200}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Report> got = castAll(world, c.start, c.end);
        ASSERT_EQ(got.size(), c.reports.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].shape, c.reports[i].shape);
            EXPECT_EQ(got[i].start, c.start);
            EXPECT_EQ(got[i].end, c.end);
            EXPECT_NEAR(got[i].entry.x, c.reports[i].entry.x, 1e-3);
            EXPECT_NEAR(got[i].entry.y, c.reports[i].entry.y, 1e-3);
            EXPECT_NEAR(got[i].exit.x, c.reports[i].exit.x, 1e-3);
            EXPECT_NEAR(got[i].exit.y, c.reports[i].exit.y, 1e-3);
        }
    }

    // The normal where the cast enters; none for a cast that starts inside.
    std::vector<Vec2> normals;
    // From (0, 500) the cast meets A's left side, whose normal points back against it. From (200,
    // 500) it starts at A's centre and crosses no side on the way in, so the normal is zero. Only
    // A's normals are kept, one for each cast.
    for (Vec2 from : {Vec2{0, 500}, Vec2{200, 500}})
        world->rayCast(from, {640, 500}, [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
            if (info.shape == A) normals.push_back(info.normal);
            return true;
        });
    ASSERT_EQ(normals.size(), 2u);
    EXPECT_NEAR(normals[0].x, -1, 1e-6);
    EXPECT_NEAR(normals[0].y, 0, 1e-6);
    EXPECT_EQ(normals[1], Vec2(0, 0));
}

TEST_F(PhysicsWorldTest, TheCallbackStopsTheCastByReturningFalse) {
    for (int i = 0; i < 5; ++i) {
        // Boxes 50 wide, 100 apart, leave gaps between them, so tags 0 to 4 follow the order along
        // the path.
        auto* n = nodeWith(PhysicsWorldBody::createBox({50, 50}, kPiece), {100.0f + 100 * i, 300});
        n->getPhysicsBody()->setTag(i);
        scene->addChild(n);
    }
    // With 5 the false comes on the last shape, where it has nothing left to cut short.
    for (int stopAt : {1, 2, 5}) {
        SCOPED_TRACE(stopAt);
        std::vector<int> tags;
        int data = 0;
        world->rayCast(
            {0, 300}, {640, 300},
            [&](PhysicsWorld& w, const PhysicsRayCastInfo& info, void* d) {
                EXPECT_EQ(&w, world);
                EXPECT_EQ(d, &data);
                tags.push_back(info.shape->getBody()->getTag());
                // The count includes the shape just added, so the shape answered with false is
                // itself reported: with stopAt 1, 1 < 1 is false and the tags are {0}.
                return static_cast<int>(tags.size()) < stopAt;
            },
            &data);
        std::vector<int> expected;
        for (int i = 0; i < stopAt; ++i) expected.push_back(i);
        EXPECT_EQ(tags, expected);
    }
}

// A cast reports bodies that were there when it began and are still there when their turn comes.
// The second box leaves before its turn and is skipped; the halves and the box at x 400 join too
// late, though they touch the path, so the list is first, third.
TEST_F(PhysicsWorldTest, ACallbackMayCutRemoveAndAddBodiesWhileTheCastGoesOn) {
    auto* first = boxSprite({100, 300}, {60, 60});
    auto* second = boxSprite({300, 300}, {60, 60});
    auto* third = boxSprite({500, 300}, {60, 60});
    for (auto* s : {first, second, third}) {
        s->getPhysicsBody()->setGravityEnabled(false);
        scene->addChild(s);
    }
    // The parent's reference goes when the callback removes the node; this one keeps it readable
    // for the checks after the cast.
    RefPtr<PhysicsWorldSprite> keepSecond(second);
    std::vector<Node*> reported;
    world->rayCast({0, 300}, {640, 300}, [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
        Node* node = info.shape->getBody()->getNode();
        reported.push_back(node);
        if (node == first) {
            // Split it: two halves in, the original out.
            const Vec2 at = first->getPosition();
            for (float side : {-1.0f, 1.0f}) {
                // With side 1 these corners run counter-clockwise, with -1 clockwise, and
                // createPolygon takes both. The halves cover y 300 to 330 and 270 to 300.
                const std::vector<Vec2> half{{-30, 0}, {30, 0}, {30, 30 * side}, {-30, 30 * side}};
                scene->addChild(spriteWith(PhysicsWorldBody::createPolygon(half, kPiece), at));
            }
            info.shape->getBody()->removeFromWorld();
            // The next one leaves with its node; a new one lies in the path.
            second->removeFromParent();
            scene->addChild(boxSprite({400, 300}));
        }
        return true;
    });
    EXPECT_EQ(reported, (std::vector<Node*>{first, third}));
    // removeFromWorld takes the body from its node as well. The second sprite only left its
    // parent, so it still has its body, but one without a world.
    EXPECT_EQ(first->getPhysicsBody(), nullptr);
    EXPECT_EQ(keepSecond->getPhysicsBody()->getWorld(), nullptr);
    // first's two halves, third and the new box.
    EXPECT_EQ(world->getBodies().size(), 4u);
    // Above the cut: the upper half, third and the new box.
    EXPECT_EQ(castAll(world, {0, 310}, {640, 310}).size(), 3u);
    // Lets the world step with the set of bodies the callback left behind.
    frames(2);
}

// Two shapes collide only if each one's category shares a bit with the other's mask; a miss on one
// side is enough to let them pass. In the second case 2 & 2 and 1 & 1 both hold. In the third the
// piece's mask 4 & the floor's category 1 is 0, and in the fourth the floor's mask 1 & the piece's
// category 2 is 0.
TEST_F(PhysicsWorldTest, CategoriesAndMasksDecideWhoCollides) {
    constexpr uint32_t kAll = PhysicsWorldBody::kAllBits;
    world->setGravity({0, -500});
    struct Case {
        const char* what;
        uint32_t pieceCategory, pieceMask, floorCategory, floorMask;
        bool restsOnFloor;
    };
    for (const Case& c : {Case{"everything meets everything", kAll, kAll, kAll, kAll, true},
                          Case{"each meets the other", 2, 1, 1, 2, true},
                          Case{"the piece's mask misses the floor", 2, 4, 1, kAll, false},
                          Case{"the floor's mask misses the piece", 2, kAll, 1, 1, false}}) {
        SCOPED_TRACE(c.what);
        auto* floor = nodeWith(PhysicsWorldBody::createEdgeSegment({0, 100}, {640, 100}, kWall));
        floor->getPhysicsBody()->setCategoryMask(c.floorCategory);
        floor->getPhysicsBody()->setCollisionMask(c.floorMask);
        auto* piece = boxSprite({320, 300});
        piece->getPhysicsBody()->setCategoryMask(c.pieceCategory);
        piece->getPhysicsBody()->setCollisionMask(c.pieceMask);
        EXPECT_EQ(piece->getPhysicsBody()->getCategoryMask(), c.pieceCategory);
        EXPECT_EQ(piece->getPhysicsBody()->getCollisionMask(), c.pieceMask);
        scene->addChild(floor);
        scene->addChild(piece);
        // The 180 down to the floor take about 0.85 s at this gravity, which leaves a landed piece
        // time to settle with its centre at 100 + 20 = 120. One that passes through falls about
        // 562 in 1.5 s and ends far below 0.
        wait(1.5);
        if (c.restsOnFloor)
            EXPECT_NEAR(piece->getPositionY(), 120, 1.5);
        else
            EXPECT_LT(piece->getPositionY(), 0);
        floor->removeFromParent();
        piece->removeFromParent();
    }

    // Pieces of category 2 that meet only category 1 (the walls) pass
    // through each other; with the defaults they collide.
    auto* floor = nodeWith(PhysicsWorldBody::createEdgeSegment({0, 100}, {640, 100}, kWall));
    floor->getPhysicsBody()->setCategoryMask(1);
    scene->addChild(floor);
    for (bool passThrough : {false, true}) {
        SCOPED_TRACE(passThrough);
        auto* left = boxSprite({200, 121});
        auto* right = boxSprite({440, 121});
        for (auto* s : {left, right}) {
            if (passThrough) {
                s->getPhysicsBody()->setCategoryMask(2);
                s->getPhysicsBody()->setCollisionMask(1);
            }
            s->getPhysicsBody()->setGravityEnabled(false);
            scene->addChild(s);
        }
        left->getPhysicsBody()->setVelocity({240, 0});
        right->getPhysicsBody()->setVelocity({-240, 0});
        // Left to themselves the boxes swap places, 200 to 440 and 440 to 200, and end 240 apart.
        // If they collide, their centres come no nearer than a box's width of 40; the 39 allows
        // for a little overlap at the contact.
        wait(1);
        if (passThrough)
            EXPECT_GT(left->getPositionX(), right->getPositionX() + 200);
        else
            EXPECT_LT(left->getPositionX(), right->getPositionX() - 39);
        left->removeFromParent();
        right->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, ABodyWithoutGravityDriftsWhileTheOthersFall) {
    world->setGravity({0, -400});
    auto* left = boxSprite({100, 800});
    auto* floating = boxSprite({320, 800});
    auto* right = boxSprite({540, 800});
    for (auto* s : {left, floating, right}) scene->addChild(s);
    floating->getPhysicsBody()->setGravityEnabled(false);
    floating->getPhysicsBody()->setVelocity({6, -3});
    EXPECT_FALSE(floating->getPhysicsBody()->isGravityEnabled());
    wait(1);
    // Half of gravity times the time squared, for one second: 200, so both boxes end near 600. The
    // 2 percent, 4 units, leave room for motion summed in steps.
    const float fallen = 0.5f * 400;
    EXPECT_NEAR(left->getPositionY(), 800 - fallen, fallen * 0.02);
    EXPECT_NEAR(right->getPositionY(), 800 - fallen, fallen * 0.02);
    EXPECT_NEAR(floating->getPositionX(), 326, 1e-3);
    EXPECT_NEAR(floating->getPositionY(), 797, 1e-3);
    EXPECT_EQ(floating->getPhysicsBody()->getVelocity(), Vec2(6, -3));
    // Gravity back on: it falls too.
    floating->getPhysicsBody()->setGravityEnabled(true);
    // From -3 the speed changes by 400 * 0.5 = 200, to about -203.
    wait(0.5);
    EXPECT_LT(floating->getPhysicsBody()->getVelocity().y, -190);
}

TEST_F(PhysicsWorldTest, TheSpriteFollowsItsBodyAndTheBodyItsSprite) {
    auto* sprite = boxSprite({100, 200});
    PhysicsWorldBody* body = sprite->getPhysicsBody();
    scene->addChild(sprite);
    body->setGravityEnabled(false);
    body->setVelocity({60, 0});
    body->setAngularVelocity(
        static_cast<float>(kPi / 2));  // a quarter turn a second, anticlockwise
    wait(1);
    EXPECT_NEAR(sprite->getPositionX(), 160, 1e-3);
    // Body and node count angles in opposite senses: the body in radians anticlockwise, the node
    // in degrees clockwise. The body's quarter turn therefore reads -90 here, and the node's 30
    // further down reads -pi/6 on the body.
    EXPECT_NEAR(sprite->getRotation(), -90, 0.01);
    EXPECT_EQ(sprite->getPosition(), body->getPosition());

    // Moved by its own setters: the body at once, its velocity kept.
    body->setAngularVelocity(0);
    // These are PhysicsWorldSprite's own setters, which tell the slot, so the body is read right
    // after them with no step or query between.
    sprite->setPosition(300, 400);
    sprite->setRotation(30);
    EXPECT_EQ(body->getPosition(), Vec2(300, 400));
    EXPECT_NEAR(body->getAngle(), -kPi / 6, 1e-6);
    EXPECT_EQ(body->getVelocity(), Vec2(60, 0));
    // A point of the picture lands where the body carries it.
    const Vec2 local{15, 5};
    // Body points count from the sprite's anchor point, so the anchor is added before the node's
    // transform is applied. The same local point must then land in one place whether the node or
    // the body carries it.
    const Vec2 drawn =
        sprite->nodeToParentTransform().apply(sprite->getAnchorPointInPoints() + local);
    for (Vec2 carried :
         {body->localToWorld(local), body->getLocalToWorldTransform().apply(local)}) {
        EXPECT_NEAR(drawn.x, carried.x, 1e-3);
        EXPECT_NEAR(drawn.y, carried.y, 1e-3);
    }
    const Vec2 back = body->worldToLocal(drawn);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);

    // Moved through a Node pointer: taken up by the next query or step.
    body->setVelocity({0, 0});
    Node* asNode = sprite;
    // Node's setter is hidden, not overridden, so through this pointer the slot hears nothing of
    // the move. The query must run before the body is read, since it is what brings the body to
    // (500, 600).
    asNode->setPosition(500, 600);
    ASSERT_EQ(world->getShapesAtPoint({500, 600}).size(), 1u);
    EXPECT_EQ(body->getPosition(), Vec2(500, 600));
    // By an action, frame by frame.
    sprite->runAction(MoveBy::create(0.5f, {-100, -50}));
    wait(0.5);
    // The world takes up an action's move at its next step, so one more frame lets the body catch
    // up with the last one: 500 - 100 = 400 and 600 - 50 = 550.
    frames(1);
    EXPECT_NEAR(body->getPosition().x, 400, 1e-3);
    EXPECT_NEAR(body->getPosition().y, 550, 1e-3);
    EXPECT_NEAR(sprite->getPositionX(), 400, 1e-3);
}

TEST_F(PhysicsWorldTest, BodiesStandInTheScenesFrameWhateverTheirParents) {
    // A raised layer, and a sprite in a clipping node in it.
    auto* layer = Layer::create();
    // The raised layer adds 100, so the piece's own (50, 50) is (50, 150) for its body. A step
    // writes back in the parent's terms: after a second at 30 the sprite reads 80 and the body
    // 180.
    layer->setPosition(0, 100);
    scene->addChild(layer);
    auto* clip = ClippingNode::create();
    layer->addChild(clip, 1);
    auto* piece = boxSprite({50, 50});
    piece->getPhysicsBody()->setGravityEnabled(false);
    piece->getPhysicsBody()->setVelocity({0, 30});
    clip->addChild(piece);
    EXPECT_EQ(piece->getPhysicsBody()->getWorld(), world);
    EXPECT_EQ(piece->getPhysicsBody()->getPosition(), Vec2(50, 150));
    EXPECT_EQ(castAll(world, {0, 150}, {640, 150}).size(), 1u);
    // The box covers y 130 to 170 in the scene, so a cast at the piece's local height of 50 misses
    // it.
    EXPECT_TRUE(castAll(world, {0, 50}, {640, 50}).empty());
    wait(1);
    EXPECT_NEAR(piece->getPositionY(), 80, 1e-3);
    EXPECT_NEAR(piece->getPhysicsBody()->getPosition().y, 180, 1e-3);
    // Taking the clipping node out of the scene takes the piece's body out of the world.
    RefPtr<PhysicsWorldSprite> keep(piece);
    clip->removeFromParent();
    EXPECT_EQ(piece->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
}

TEST_F(PhysicsWorldTest, ADisabledBodyStandsStillAndAnswersNoQuery) {
    world->setGravity({0, -300});
    auto* sprite = boxSprite({320, 600});
    PhysicsWorldBody* body = sprite->getPhysicsBody();
    scene->addChild(sprite);
    body->setVelocity({30, 0});
    // Disabling takes the body out of the simulation but not out of the world: getWorld still
    // answers, while queries pass it by and neither its velocity nor gravity moves it.
    body->setEnabled(false);
    EXPECT_FALSE(body->isEnabled());
    EXPECT_FALSE(body->isInSimulation());
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_FALSE(body->getShape()->containsPoint({320, 600}));
    EXPECT_TRUE(world->getShapesAtPoint({320, 600}).empty());
    EXPECT_TRUE(castAll(world, {0, 600}, {640, 600}).empty());
    wait(0.5);
    EXPECT_EQ(sprite->getPosition(), Vec2(320, 600));

    // Moved while disabled, then enabled: it starts from there with its velocity.
    sprite->setPosition(100, 700);
    body->setEnabled(true);
    EXPECT_TRUE(body->isInSimulation());
    EXPECT_EQ(body->getPosition(), Vec2(100, 700));
    EXPECT_EQ(body->getVelocity(), Vec2(30, 0));
    EXPECT_TRUE(body->getShape()->containsPoint({100, 700}));
    EXPECT_EQ(castAll(world, {0, 700}, {640, 700}).size(), 1u);
    // Half a second at 30 adds 15 to x. Gravity takes about 0.5 * 300 * 0.25 = 37.5 off y, more
    // than the 30 asked for.
    wait(0.5);
    EXPECT_NEAR(sprite->getPositionX(), 115, 1e-3);
    EXPECT_LT(sprite->getPositionY(), 700 - 30);
}

TEST_F(PhysicsWorldTest, ABodyLeavesWithItsNodeAndComesBackWithIt) {
    auto* sprite = boxSprite({320, 600});
    RefPtr<PhysicsWorldSprite> keep(sprite);
    PhysicsWorldBody* body = sprite->getPhysicsBody();
    body->setGravityEnabled(false);
    body->setVelocity({0, -60});
    scene->addChild(sprite);
    // At 60 a second downwards the sprite comes to 570, the height at which the cast after its
    // removal looks for it.
    wait(0.5);
    sprite->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
    EXPECT_TRUE(castAll(world, {0, 570}, {640, 570}).empty());
    // The velocity stays with the body outside the world, so once back it goes on falling, another
    // 30 in the next half second.
    EXPECT_EQ(body->getVelocity(), Vec2(0, -60));
    const Vec2 left = sprite->getPosition();
    wait(0.5);
    EXPECT_EQ(sprite->getPosition(), left);

    scene->addChild(sprite);
    EXPECT_EQ(body->getWorld(), world);
    wait(0.5);
    EXPECT_NEAR(sprite->getPositionY(), left.y - 30, 1e-3);

    // Removed from the world for good: the node keeps standing, body-less.
    RefPtr<PhysicsWorldBody> keepBody(body);
    // Unlike leaving the scene, this cuts the tie to the node too. The body is read afterwards
    // through keepBody, whose reference is the one left: neither node nor world holds on to it.
    body->removeFromWorld();
    EXPECT_EQ(sprite->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(keepBody->referenceCount(), 1u);
    const Vec2 stood = sprite->getPosition();
    wait(0.5);
    EXPECT_EQ(sprite->getPosition(), stood);
    EXPECT_TRUE(world->getBodies().empty());

    // The same through the world, for a wall node.
    auto* wall = nodeWith(PhysicsWorldBody::createEdgeSegment({0, 0}, {100, 0}, kWall));
    scene->addChild(wall);
    ASSERT_EQ(world->getBodies().size(), 1u);
    world->removeBody(wall->getPhysicsBody());
    EXPECT_EQ(wall->getPhysicsBody(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
}

TEST_F(PhysicsWorldTest, TheDirectorStepsTheWorldEveryFrameWhileTheSceneIsOnShow) {
    world->setGravity({0, -600});
    auto* sprite = boxSprite({320, 900});
    scene->addChild(sprite);
    frames(60);
    // The same as stepping a world of one's own sixty times by 1/60 s.
    Scene* alone = Scene::createWithPhysics();
    // The director does not show this scene, so onEnter and onExit are called by hand to bring the
    // twin's body into the world and out again.
    alone->onEnter();
    alone->getPhysicsWorld()->setGravity({0, -600});
    auto* twin = boxSprite({320, 900});
    alone->addChild(twin);
    // The exact match holds only if the director steps once a frame by this same 1/60 s. The check
    // against 900 - 300 = 600 is looser, by 6, because steps only approximate the curve.
    for (int i = 0; i < 60; ++i) alone->getPhysicsWorld()->step(1.0 / 60);
    EXPECT_EQ(sprite->getPosition(), twin->getPosition());
    EXPECT_NEAR(sprite->getPositionY(), 900 - 0.5 * 600, 300 * 0.02);
    alone->onExit();

    // Covered by a pushed scene it stands still, its speed kept for the pop.
    Director::instance().pushScene(Scene::create());
    frames(1);  // this frame's step came before the push
    const Vec2 before = sprite->getPosition();
    const Vec2 speed = sprite->getPhysicsBody()->getVelocity();
    // Being covered takes the body out of the world just as leaving the scene does, which is why
    // the 30 frames that follow do not move it.
    EXPECT_EQ(sprite->getPhysicsBody()->getWorld(), nullptr);
    frames(30);
    EXPECT_EQ(sprite->getPosition(), before);
    Director::instance().popScene();
    // The first frame after the pop brings the body back with its speed unchanged; the one after
    // that steps it.
    frames(1);
    EXPECT_EQ(sprite->getPhysicsBody()->getWorld(), world);
    EXPECT_EQ(sprite->getPhysicsBody()->getVelocity(), speed);
    frames(1);
    // The fall must go on from the kept speed: one step has to carry the sprite about as far as
    // that speed alone would, which a body starting again from rest could not do.
    EXPECT_LT(sprite->getPositionY(), before.y + speed.y / 60 + 1e-3);

    // Through a fade both scenes go on; afterwards only the new one.
    Scene* next = Scene::createWithPhysics();
    next->getPhysicsWorld()->setGravity({0, -600});
    auto* newcomer = boxSprite({100, 900});
    next->addChild(newcomer);
    Director::instance().replaceScene(TransitionFade::create(0.5f, next));
    frames(1);
    const float oldY = sprite->getPositionY();
    frames(10);
    EXPECT_LT(sprite->getPositionY(), oldY);
    EXPECT_LT(newcomer->getPositionY(), 900);
    RefPtr<PhysicsWorldSprite> keepOld(sprite);
    // The fade lasts 0.5 s, or 30 frames; with the 11 already run, these 40 go well past its end.
    // keepOld lets the old sprite be read after its scene has been replaced.
    frames(40);
    ASSERT_EQ(Director::instance().getRunningScene(), next);
    const float leftAt = sprite->getPositionY();
    const float newY = newcomer->getPositionY();
    frames(5);
    EXPECT_EQ(sprite->getPositionY(), leftAt);
    EXPECT_LT(newcomer->getPositionY(), newY);
    // The fixture's pointer has to name the scene now running, since the one from SetUp has been
    // replaced.
    scene = next;
}

TEST_F(PhysicsWorldTest, EveryOrderOfTeardownIsClean) {
    // The scene goes while a list of the scene's own still holds a piece.
    {
        Scene* doomed = Scene::createWithPhysics();
        // The extra reference lets the test choose when to let go: the scene outlasts the step and
        // its exit, and goes once release and the next frame have given up the references to it.
        doomed->retain();
        doomed->onEnter();
        auto* piece = boxSprite({100, 100});
        RefPtr<PhysicsWorldSprite> held(piece);
        doomed->addChild(piece);
        doomed->getPhysicsWorld()->step(1.0 / 60);
        doomed->onExit();
        doomed->release();
        frames(1);
        ASSERT_NE(held->getPhysicsBody(), nullptr);
        EXPECT_EQ(held->getPhysicsBody()->getWorld(), nullptr);
        // With no world left, the slot still has to carry the node's move over to the body.
        held->setPosition(5, 5);
        EXPECT_EQ(held->getPhysicsBody()->getPosition(), Vec2(5, 5));
    }
    // The world goes while the scene still runs with the node in it.
    {
        Scene* doomed = Scene::createWithPhysics();
        // No onExit follows here: the scene goes while still entered, so its destruction alone has
        // to undo the body's ties to node and world. The RefPtr below keeps the body readable
        // after that.
        doomed->onEnter();
        auto* piece = boxSprite({100, 100});
        RefPtr<PhysicsWorldBody> body(piece->getPhysicsBody());
        doomed->addChild(piece);
        EXPECT_EQ(body->getWorld(), doomed->getPhysicsWorld());
        frames(1);  // the pool lets go of the scene, and the scene of the node
        EXPECT_EQ(body->getWorld(), nullptr);
        EXPECT_EQ(body->getNode(), nullptr);
    }
    // A body kept elsewhere outlives its node.
    {
        auto* piece = boxSprite({70, 80});
        piece->getPhysicsBody()->setGravityEnabled(false);
        RefPtr<PhysicsWorldBody> body(piece->getPhysicsBody());
        scene->addChild(piece);
        frames(1);
        piece->removeFromParent();  // the last reference to the node
        EXPECT_EQ(body->getNode(), nullptr);
        EXPECT_EQ(body->getWorld(), nullptr);
        EXPECT_EQ(body->getPosition(), Vec2(70, 80));
        // The body has neither node nor world from here on, and these calls must still get
        // through; nothing about their outcome is checked.
        body->setVelocity({1, 1});
        body->setEnabled(false);
        body->setEnabled(true);
        body->removeFromWorld();
    }
    // A body handed from one node to another.
    {
        auto* first = boxSprite({10, 10});
        auto* second = PhysicsWorldNode::create();
        second->setPosition(300, 300);
        scene->addChild(first);
        scene->addChild(second);
        PhysicsWorldBody* body = first->getPhysicsBody();
        // Attaching to the second node takes the body from the first and moves it to the second's
        // place. The world goes on counting one body, not two.
        second->setPhysicsBody(body);
        EXPECT_EQ(first->getPhysicsBody(), nullptr);
        EXPECT_EQ(body->getNode(), second);
        EXPECT_EQ(body->getPosition(), Vec2(300, 300));
        EXPECT_EQ(world->getBodies().size(), 1u);
        first->removeFromParent();
        second->removeFromParent();
        frames(1);
        EXPECT_TRUE(world->getBodies().empty());
    }
    // A node moved to a scene that is not running leaves its world until that one runs.
    {
        Scene* other = Scene::createWithPhysics();
        RefPtr<Scene> keepOther(other);
        auto* piece = boxSprite({200, 200});
        scene->addChild(piece);
        // Keeps the piece alive between leaving one parent and joining the other.
        RefPtr<PhysicsWorldSprite> held(piece);
        piece->removeFromParent();
        other->addChild(piece);
        // Adding to a scene that has not been entered joins no world; onEnter then does it for the
        // children already there.
        EXPECT_EQ(piece->getPhysicsBody()->getWorld(), nullptr);
        other->onEnter();
        EXPECT_EQ(piece->getPhysicsBody()->getWorld(), other->getPhysicsWorld());
        other->onExit();
    }
    // Everything at once, by the director's reset, with bodies in the world.
    for (int i = 0; i < 5; ++i) scene->addChild(boxSprite({100.0f * i, 500}));
    frames(2);
    Director::instance().reset();
    // Releases what still waits in the pool after the reset. The fixture's pointer is cleared next
    // so that nothing reaches through it to a scene that is gone.
    AutoreleasePool::drain();
    scene = nullptr;
}

TEST_F(PhysicsWorldTest, InputThatMakesNoSoundBodyIsLoggedAndRefused) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        PhysicsWorldMaterial material;
    };
    // A sound outline, so the cases that use it fail by their material alone.
    const std::vector<Vec2> triangle{{0, 0}, {10, 0}, {0, 10}};
    for (const Case& c : {
             Case{"two points", {{0, 0}, {10, 0}}, kPiece},
             Case{"points on one line", {{0, 0}, {10, 0}, {20, 0}, {5, 0}}, kPiece},
             Case{"the same point thrice", {{3, 3}, {3, 3}, {3, 3}}, kPiece},
             Case{"a sliver too small for a mass", {{0, 0}, {0.1f, 0}, {0, 0.1f}}, kPiece},
             Case{"a point that is not a number", {{0, 0}, {10, 0}, {kNaN, 10}}, kPiece},
             Case{"an infinite point",
                  {{0, 0}, {10, 0}, {std::numeric_limits<float>::infinity(), 10}},
                  kPiece},
             Case{"no density", triangle, {0, 0.5f, 0.5f}},
             Case{"a density that is not a number", triangle, {kNaN, 0.5f, 0.5f}},
             Case{"a negative bounce", triangle, {1, -1, 0.5f}},
             Case{"a grip that is not a number", triangle, {1, 0.5f, kNaN}},
         }) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        EXPECT_EQ(PhysicsWorldBody::createPolygon(c.points, c.material), nullptr);
        EXPECT_TRUE(logged("refused"));
        const bool shapeAtFault = c.points != triangle;
        // isValidPolygon judges the outline and the density but not bounce or grip: with a bounce
        // of -1 and a density of 1 it says true although createPolygon refuses. A density of 0 or
        // NaN fails the > 0 and so expects false.
        EXPECT_EQ(PhysicsWorldBody::isValidPolygon(c.points, c.material.density),
                  !shapeAtFault && c.material.density > 0);
    }
    logLines.clear();
    EXPECT_EQ(PhysicsWorldBody::createBox({0, 10}), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createBox({kNaN, 10}), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createEdgeBox({10, -1}), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createEdgeBox({10, 10}, kWall, kNaN), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createEdgeSegment({5, 5}, {5, 5}), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createEdgeSegment({5, 5}, {kNaN, 5}), nullptr);
    EXPECT_EQ(PhysicsWorldBody::createEdgeSegment({0, 0}, {5, 5}, {kNaN, 0, 0}), nullptr);
    // One log entry for each of the seven refusals above.
    EXPECT_EQ(logLines.size(), 7u);

    // Just above the smallest area, a body.
    const std::vector<Vec2> small{{0, 0}, {0.2f, 0}, {0, 0.2f}};
    // Legs of 0.2 give an area of 0.02, against 0.005 for the refused sliver with legs of 0.1, so
    // the smallest area allowed lies between the two.
    ASSERT_TRUE(PhysicsWorldBody::isValidPolygon(small));
    PhysicsWorldBody* tiny = PhysicsWorldBody::createPolygon(small, kPiece);
    ASSERT_NE(tiny, nullptr);
    auto* sprite = spriteWith(tiny, {320, 500});
    scene->addChild(sprite);
    // Values that are not numbers must be logged and dropped at the setter: a NaN that reached the
    // motion would spread to whatever it is added to, the position included.
    tiny->setVelocity({kNaN, 0});
    tiny->setAngularVelocity(kNaN);
    EXPECT_TRUE(logged("velocity"));
    EXPECT_TRUE(logged("spin"));
    sprite->setPosition(kNaN, 3);  // the node takes it; the body does not
    wait(0.5);
    EXPECT_TRUE(std::isfinite(tiny->getPosition().x));
    EXPECT_TRUE(std::isfinite(tiny->getVelocity().y));
    logLines.clear();
    // The two bad times, the cast and the point query are each refused with one log entry, which
    // makes the four counted below.
    world->step(kNaN);
    world->step(-1);
    world->rayCast({kNaN, 0}, {1, 1}, [](PhysicsWorld&, const PhysicsRayCastInfo&, void*) {
        ADD_FAILURE() << "no shape for a cast that is not a number";
        return true;
    });
    EXPECT_TRUE(world->getShapesAtPoint({0, kNaN}).empty());
    EXPECT_EQ(logLines.size(), 4u);
    // Edges have no mass and stay static.
    auto* wall = PhysicsWorldBody::createEdgeBox({100, 100});
    wall->setDynamic(true);
    EXPECT_FALSE(wall->isDynamic());
    EXPECT_TRUE(logged("static"));
}

TEST_F(PhysicsWorldTest, ShapesKnowTheirPointsMassAndWhatTheyHold) {
    // A box's corners counter-clockwise, whatever order it was given in.
    PhysicsWorldBody* box = PhysicsWorldBody::createBox({10, 20}, {2, 0.5f, 0.5f});
    EXPECT_TRUE(box->getShape()->isPolygon());
    EXPECT_EQ(box->getShape()->getPointCount(), 4);
    // Mass is density times area, 2 * 10 * 20 = 400. The moment is that of a solid box, mass *
    // (width squared + height squared) / 12, here 400 * 500 / 12, about 16667.
    EXPECT_NEAR(box->getMass(), 2 * 200, 1e-9);
    EXPECT_NEAR(box->getMoment(), 400 * (100 + 400) / 12.0, 1e-6);
    EXPECT_FLOAT_EQ(box->getShape()->getArea(), 200);
    const std::vector<Vec2>& p = box->getShape()->getPoints();
    float twiceArea = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        // Sums the cross products of neighbouring corners, which gives twice the signed area; the
        // % closes the loop from the last corner to the first. The result thus checks order and
        // size at once.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_FLOAT_EQ(twiceArea, 400);  // positive: counter-clockwise
    // These corners are given clockwise. The last argument shifts them by 5 in x, so the span -10
    // to 10 becomes -5 to 15.
    PhysicsWorldBody* triangle =
        PhysicsWorldBody::createPolygon({{0, 10}, {10, -10}, {-10, -10}}, kPiece, {5, 0});
    ASSERT_EQ(triangle->getShape()->getPointCount(), 3);
    float minX = 100, maxX = -100;
    for (Vec2 q : triangle->getShape()->getPoints()) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
    }
    EXPECT_EQ(minX, -5);  // moved by the offset
    EXPECT_EQ(maxX, 15);

    // Point queries on a turned body.
    auto* sprite = spriteWith(box, {200, 300});
    scene->addChild(sprite);
    box->setDynamic(false);
    sprite->setRotation(90);  // now 20 wide and 10 high
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The turned box covers x 190 to 210 and y 295 to 305. (209, 304) is inside only because of
    // the turn, and (200, 306) outside only because of it; 209.9 and 210.1 lie on either side of
    // the right edge.
    for (const Case& c : {Case{{200, 300}, true}, Case{{209, 304}, true}, Case{{209.9f, 300}, true},
                          Case{{200, 306}, false}, Case{{210.1f, 300}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(box->getShape()->containsPoint(c.point), c.inside);
        EXPECT_EQ(world->getShapesAtPoint(c.point).size(), c.inside ? 1u : 0u);
    }
    // Overlapping shapes: in the order their bodies joined.
    auto* over = spriteWith(triangle, {200, 300});
    triangle->setDynamic(false);
    scene->addChild(over);
    EXPECT_EQ(world->getShapesAtPoint({205, 297}),
              (std::vector<PhysicsWorldShape*>{box->getShape(), triangle->getShape()}));
    // An edge box holds what lies on its edges, not what lies inside.
    auto* bounds = nodeWith(PhysicsWorldBody::createEdgeBox({640, 1136}, kWall, 1), {320, 568});
    scene->addChild(bounds);
    PhysicsWorldShape* edges = bounds->getPhysicsBody()->getShape();
    EXPECT_EQ(edges->getKind(), PhysicsWorldShape::Kind::EdgeBox);
    EXPECT_TRUE(edges->containsPoint({0, 500}));
    EXPECT_TRUE(edges->containsPoint({320, 1136.4f}));
    EXPECT_FALSE(edges->containsPoint({320, 568}));
    EXPECT_EQ(bounds->getPhysicsBody()->getMass(), 0);
}

TEST_F(PhysicsWorldTest, MaterialsDecideTheBounceAndTheGrip) {
    world->setGravity({0, -500});
    // Bounce and grip are both 1 on the floor, so the differences between the cases come from the
    // box.
    auto* floor = nodeWith(PhysicsWorldBody::createEdgeSegment({0, 100}, {640, 100}, {0, 1, 1}));
    scene->addChild(floor);
    struct Case {
        float restitution, friction;
        Vec2 velocity;
        bool bounces, slides;
    };
    // The bouncing box drops 80, from 200 to its rest at 120, and must climb back past 160, half
    // of that. The sliding one starts at x 100 and covers about 150 * 1.5 = 225, to 325; with a
    // friction of 0.5 the box must be held short of 200.
    for (const Case& c :
         {Case{1, 0, {0, 0}, true, false}, Case{0, 0, {0, 0}, false, false},
          Case{0, 0.5f, {150, 0}, false, false}, Case{0, 0, {150, 0}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.restitution << " / " << c.friction);
        auto* box = boxSprite({100, 200}, {40, 40}, {1, c.restitution, c.friction});
        scene->addChild(box);
        if (c.velocity.x != 0) {
            box->setPosition(100, 120.5f);  // resting on the floor already
            box->getPhysicsBody()->setVelocity(c.velocity);
        }
        float highestAfterLanding = 0;
        bool landed = false;
        // These frames make 1.5 s. The drop takes about 0.57 s and a full rebound as long again to
        // its top, so the top falls within the loop.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            // Within 5 of the resting height counts as landed. Heights before that are left out,
            // or the start at 200 would pass for a bounce.
            if (box->getPositionY() < 125) landed = true;
            if (landed) highestAfterLanding = std::max(highestAfterLanding, box->getPositionY());
        }
        EXPECT_TRUE(landed);
        if (c.bounces)
            EXPECT_GT(highestAfterLanding, 160);
        else
            EXPECT_LT(highestAfterLanding, 125);
        if (c.slides)
            EXPECT_GT(box->getPositionX(), 300);
        else
            EXPECT_LT(box->getPositionX(), 200);
        box->removeFromParent();
    }
}

// Slicing, thirty times over: every cut splits each piece it
// crosses into two new bodies and removes the old one from inside the cast,
// while the halves part by an action and drift.
TEST_F(PhysicsWorldTest, ThirtyRandomCutsKeepEveryPieceAndTheWholeArea) {
    auto* food = boxSprite({320, 500}, {200, 160});
    food->getPhysicsBody()->setDynamic(false);
    scene->addChild(food);
    std::vector<RefPtr<PhysicsWorldSprite>> pieces{RefPtr<PhysicsWorldSprite>(food)};
    std::mt19937 rng(2026);
    // Scales the 32-bit draws by hand: dividing by 2 to the 32nd gives 0 up to but not including
    // 1. The standard fixes the sequence of mt19937 for a given seed but not what the library's
    // distributions make of it, so this way the draws are the same everywhere.
    auto uniform = [&](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0);
    };
    int refused = 0;
    for (int cut = 0; cut < 30; ++cut) {
        // Both ends lie on a circle of radius 400 round the food, 108 to 252 degrees apart, so the
        // line passes within 400 * cos(54 degrees), about 235, of the centre. The food's corners
        // are only about 128 from it, so a cut may also miss.
        const double a = uniform(0, 2 * kPi), b = a + uniform(kPi * 0.6, kPi * 1.4);
        const Vec2 start{static_cast<float>(320 + 400 * std::cos(a)),
                         static_cast<float>(500 + 400 * std::sin(a))};
        const Vec2 end{static_cast<float>(320 + 400 * std::cos(b)),
                       static_cast<float>(500 + 400 * std::sin(b))};
        world->rayCast(start, end, [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
            PhysicsWorldShape* shape = info.shape;
            // Only a piece cut right through splits in two, so one that holds either end of the
            // cast is left whole; true goes on to the next shape.
            if (!shape->isPolygon() || shape->containsPoint(info.start) ||
                shape->containsPoint(info.end))
                return true;
            PhysicsWorldBody* body = shape->getBody();
            auto* source = static_cast<PhysicsWorldSprite*>(body->getNode());
            const Vec2 d = info.end - info.start;
            const float len = d.length();
            // n is the cut's direction turned a quarter anticlockwise, and c is the line's offset
            // along n, so n.x * p.x + n.y * p.y - c is the signed distance of p from the line. For
            // a cut from (0, 500) to (640, 500), n is (0, 1), c is 500 and a corner at y 530 lies
            // at +30.
            const Vec2 n{-d.y / len, d.x / len};
            const float c = n.x * info.start.x + n.y * info.start.y;
            // Side 1 keeps the part to the right of the cut, side -1 the part to the left. Both
            // passes read the same shape, so the old body may go only after the loop.
            for (float side : {1.0f, -1.0f}) {
                std::vector<Vec2> points;
                const int k = shape->getPointCount();
                // Starting prev at the last corner takes in the closing edge too, and the kept
                // points come out in the shape's own order.
                for (int prev = k - 1, cur = 0; cur < k; prev = cur++) {
                    const Vec2 p = body->localToWorld(shape->getPoint(prev));
                    const Vec2 q = body->localToWorld(shape->getPoint(cur));
                    const float dp = side * (n.x * p.x + n.y * p.y - c);
                    const float dq = side * (n.x * q.x + n.y * q.y - c);
                    // Corners go to the world through the body's transform, turn included, and are
                    // then taken relative to the source's position. The new sprite stands unturned
                    // at that position, so the half lands just where it was.
                    if (dp < 0) points.push_back(p - source->getPosition());
                    // Opposite signs mean that the edge crosses the line, at a point dividing it
                    // in the ratio of the two distances. With dp -30 and dq 10, t is 30 / 40 =
                    // 0.75, three quarters of the way from p to q.
                    if (dp * dq < 0) {
                        const float t = std::abs(dp) / (std::abs(dp) + std::abs(dq));
                        points.push_back(p * (1 - t) + q * t - source->getPosition());
                    }
                }
                PhysicsWorldBody* half = PhysicsWorldBody::createPolygon(points, kPiece);
                // A sliver too small for a body comes back null; it is counted so that the area
                // check at the end can allow for it.
                if (!half) {
                    ++refused;
                    continue;
                }
                half->setGravityEnabled(false);
                half->setVelocity({static_cast<float>(uniform(-2, 2)), 0});
                auto* piece = spriteWith(half, source->getPosition());
                // The right-hand half moves 5 against n and the left-hand one 5 along it, away
                // from each other, which opens a gap of 10 between them.
                piece->runAction(MoveBy::create(0.2f, n * (-5 * side)));
                scene->addChild(piece);
                pieces.emplace_back(piece);
            }
            // Being invisible marks the source for the sweep after the cast; its node stays in the
            // scene until then, while its body leaves now. The halves just added are not reported
            // by the cast under way, so one cut does not split them again.
            source->setVisible(false);
            body->removeFromWorld();
            return true;
        });
        // The originals leave the scene on the next frame.
        frames(1);
        // erase returns the iterator to the next piece, so the loop steps forward itself only for
        // pieces that stay.
        for (auto it = pieces.begin(); it != pieces.end();) {
            if ((*it)->isVisible()) {
                ++it;
                continue;
            }
            (*it)->removeFromParent();
            it = pieces.erase(it);
        }
        // Six frames pass for each cut, but the parting move takes 0.2 s, or 12, so the next cut
        // can meet pieces that are still on their way.
        frames(5);
    }
    EXPECT_GT(pieces.size(), 20u);
    // One body for each piece kept: the originals have left none behind, and each accepted half
    // has joined.
    EXPECT_EQ(world->getBodies().size(), pieces.size());
    double area = 0;
    for (const auto& piece : pieces) {
        PhysicsWorldBody* body = piece->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isInSimulation());
        EXPECT_EQ(piece->getPosition(), body->getPosition());
        area += body->getShape()->getArea();
    }
    // Only slivers below the smallest area may have gone.
    EXPECT_NEAR(area, 200 * 160, 200 * 160 * 1e-3 + refused * PhysicsWorldBody::kMinimumArea);
}
