#include "engine/physics/PhysicsSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/action/MoveActions.h"
#include "engine/physics/PhysicsSpace.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr double kPi = std::numbers::pi;
const PhysicsMaterial kFood{0, 0.5};

// A layer that owns its space and steps it every frame, as a station does.
class PhysicsLayer : public Node {
    friend class Node;

  public:
    static PhysicsLayer* create() { return make<PhysicsLayer>(); }
    void update(float) override { space.stepFrame(); }
    PhysicsSpace space;

  protected:
    bool init() override {
        scheduleUpdate();
        return true;
    }
};

PhysicsSprite* boxSprite() {
    PhysicsSprite* s = PhysicsSprite::createWithFrame({});
    s->setContentSize({40, 20});
    return s;
}

}  // namespace

class PhysicsSpriteTest : public EngineTest {};

TEST_F(PhysicsSpriteTest, TheSpriteFollowsItsBodyEveryStep) {
    PhysicsSpace space;
    space.setGravity({50, -300});
    PhysicsBody* body = space.addBox(1, {40, 20}, kFood, {100, 400});
    PhysicsSprite* sprite = boxSprite();
    scene->addChild(sprite);
    sprite->setBody(body);
    EXPECT_EQ(sprite->getBody(), body);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 400));
    ASSERT_EQ(body->getSprites().size(), 1u);

    body->setAngularVelocity(2);
    for (int i = 0; i < 30; ++i) {
        space.stepFrame();
        EXPECT_EQ(sprite->getPosition(), body->getPosition());
        EXPECT_EQ(sprite->getRotation(), rotationForAngle(body->getAngle()));
    }
    EXPECT_LT(sprite->getPositionY(), 370);
    EXPECT_NE(sprite->getRotation(), 0);
    // One single step too.
    space.step(0.1);
    EXPECT_EQ(sprite->getPosition(), body->getPosition());
}

TEST_F(PhysicsSpriteTest, ACounterClockwiseBodyIsAnAntiClockwiseSprite) {
    PhysicsSpace space;
    PhysicsBody* body = space.addBox(1, {40, 20}, kFood, {200, 300});
    PhysicsSprite* sprite = boxSprite();
    scene->addChild(sprite);
    sprite->setBody(body);

    struct Case {
        double angle;    // body, radians counter-clockwise
        float rotation;  // sprite, degrees clockwise
    };
    for (const Case& c : {Case{kPi / 2, -90}, Case{-kPi / 6, 30}, Case{kPi, -180}}) {
        SCOPED_TRACE(c.rotation);
        body->setAngle(c.angle);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 1e-4);
        // A point of the picture lands where the body carries the same point.
        const Vec2 local{15, 5};  // from the centre
        const Vec2 drawn =
            sprite->nodeToParentTransform().apply(sprite->getAnchorPointInPoints() + local);
        const Vec2 carried = body->localToWorld(local);
        EXPECT_NEAR(drawn.x, carried.x, 1e-3);
        EXPECT_NEAR(drawn.y, carried.y, 1e-3);
    }

    // Turning the sprite turns the body the other way round in radians.
    sprite->setRotation(45);
    EXPECT_EQ(sprite->getRotation(), 45);
    EXPECT_NEAR(body->getAngle(), -kPi / 4, 1e-12);
    // A spinning body turns its sprite by the spin.
    body->setAngle(0);
    body->setAngularVelocity(kPi);  // half a turn a second, counter-clockwise
    for (int i = 0; i < 30; ++i) space.stepFrame();
    EXPECT_NEAR(sprite->getRotation(), -90, 0.01);
}

TEST_F(PhysicsSpriteTest, MovingTheSpriteMovesItsBodyAndTheBodysOtherSprites) {
    PhysicsSpace space;
    PhysicsBody* body = space.addBox(1, {40, 20}, kFood, {321, 355});
    PhysicsSprite* cooked = boxSprite();
    PhysicsSprite* raw = boxSprite();
    scene->addChild(cooked, 1);
    scene->addChild(raw, 1);
    cooked->setBody(body);
    raw->setBody(body);
    body->setVelocity({30, -40});

    // Lowering one look by 15 lowers the body and the other look at once.
    raw->setPosition(raw->getPositionX(), raw->getPositionY() - 15);
    EXPECT_EQ(body->getPosition(), Vec2(321, 340));
    EXPECT_EQ(cooked->getPosition(), Vec2(321, 340));
    EXPECT_EQ(raw->getPosition(), Vec2(321, 340));
    // The velocity is kept.
    EXPECT_EQ(body->getVelocity(), Vec2(30, -40));
    space.stepFrame();
    EXPECT_NEAR(cooked->getPositionX(), 321 + 0.5, 1e-3);
    EXPECT_NEAR(cooked->getPositionY(), 340 - 40 / 60.0, 1e-3);

    // Unbinding one leaves the other on the body.
    raw->setBody(nullptr);
    EXPECT_EQ(raw->getBody(), nullptr);
    ASSERT_EQ(body->getSprites().size(), 1u);
    EXPECT_EQ(body->getSprites()[0], cooked);
    raw->setPosition(10, 10);
    EXPECT_EQ(raw->getPosition(), Vec2(10, 10));
    EXPECT_NE(body->getPosition(), Vec2(10, 10));
}

TEST_F(PhysicsSpriteTest, MovesMadeThroughANodeOrAnActionCarryTheBodyAtTheNextStep) {
    PhysicsLayer* layer = PhysicsLayer::create();
    scene->addChild(layer);
    PhysicsBody* body = layer->space.addBox(1, {40, 20}, kFood, {100, 100});
    PhysicsSprite* sprite = boxSprite();
    layer->addChild(sprite);
    sprite->setBody(body);

    // Node's own setters, through a base pointer.
    Node* asNode = sprite;
    asNode->setPosition(150, 120);
    asNode->setRotation(90);
    layer->space.stepFrame();
    EXPECT_EQ(body->getPosition(), Vec2(150, 120));
    EXPECT_NEAR(body->getAngle(), -kPi / 2, 1e-6);
    EXPECT_EQ(sprite->getPosition(), Vec2(150, 120));

    // An action, while the layer steps the space every frame.
    sprite->runAction(MoveBy::create(0.5f, {100, -50}));
    wait(0.5);
    frames(2);
    EXPECT_NEAR(body->getPosition().x, 250, 1e-3);
    EXPECT_NEAR(body->getPosition().y, 70, 1e-3);
    sprite->runAction(RotateBy::create(0.25f, 90));
    wait(0.25);
    frames(2);
    EXPECT_NEAR(body->getAngle(), -kPi, 1e-5);
    EXPECT_NEAR(sprite->getRotation(), 180, 1e-3);
}

TEST_F(PhysicsSpriteTest, TeardownInEitherOrderIsClean) {
    // The space goes first: the sprite stays where it last was, unbound.
    {
        auto space = std::make_unique<PhysicsSpace>();
        space->setGravity({0, -100});
        PhysicsSprite* sprite = boxSprite();
        scene->addChild(sprite);
        sprite->setBody(space->addBox(1, {40, 20}, kFood, {50, 60}));
        for (int i = 0; i < 10; ++i) space->stepFrame();
        const Vec2 last = sprite->getPosition();
        space.reset();
        EXPECT_EQ(sprite->getBody(), nullptr);
        EXPECT_EQ(sprite->getPosition(), last);
        sprite->setPosition(5, 6);
        sprite->setRotation(10);
        frames(2);
        EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
        sprite->removeFromParent();
    }
    // The sprite goes first: the body loses it and the space steps on.
    {
        PhysicsSpace space;
        space.setGravity({0, -100});
        PhysicsBody* body = space.addBox(1, {40, 20}, kFood, {50, 60});
        PhysicsSprite* sprite = boxSprite();
        scene->addChild(sprite);
        sprite->setBody(body);
        frames(1);  // the autorelease pool lets go, the scene holds the last reference
        sprite->removeFromParent();
        EXPECT_TRUE(body->getSprites().empty());
        for (int i = 0; i < 10; ++i) space.stepFrame();
        EXPECT_LT(body->getPosition().y, 60);
    }
    // The body is removed: its sprites are let go.
    {
        PhysicsSpace space;
        PhysicsBody* body = space.addBox(1, {40, 20}, kFood, {50, 60});
        PhysicsSprite* sprite = boxSprite();
        scene->addChild(sprite);
        sprite->setBody(body);
        space.removeBody(body);
        EXPECT_EQ(sprite->getBody(), nullptr);
        EXPECT_EQ(sprite->getPosition(), Vec2(50, 60));
        space.stepFrame();
        sprite->removeFromParent();
    }
    // Binding to another body leaves the first one.
    {
        PhysicsSpace space;
        PhysicsBody* first = space.addBox(1, {40, 20}, kFood, {0, 0});
        PhysicsBody* second = space.addBox(1, {40, 20}, kFood, {80, 0});
        PhysicsSprite* sprite = boxSprite();
        scene->addChild(sprite);
        sprite->setBody(first);
        sprite->setBody(second);
        EXPECT_TRUE(first->getSprites().empty());
        EXPECT_EQ(second->getSprites().size(), 1u);
        EXPECT_EQ(sprite->getPosition(), Vec2(80, 0));
        frames(1);
        sprite->removeFromParent();
        EXPECT_TRUE(second->getSprites().empty());
    }
    // A station: the layer owns the space and the sprites are its children,
    // so the space is destroyed before the sprites are released.
    {
        PhysicsLayer* layer = PhysicsLayer::create();
        scene->addChild(layer);
        layer->space.setGravity({0, -200});
        for (int i = 0; i < 5; ++i) {
            PhysicsSprite* sprite = boxSprite();
            layer->addChild(sprite, 1);
            sprite->setBody(layer->space.addCircle(1, 10, kFood, {i * 30.0f, 0}));
        }
        frames(10);
        EXPECT_LT(layer->getChildren().front()->getPositionY(), 0);
        layer->removeFromParent();
        frames(1);
    }
}
