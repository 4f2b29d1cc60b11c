// The scene contract end to end through the script driver: freezing during
// the opening, the button pattern, the back key, the closing order, push and
// pop, and the analytics event of each creation.

#include <gtest/gtest.h>

#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// A screen with two buttons (replace and push) whose input opens after a
// one-second entry animation. Its layer is raised by jarakY (142 on a
// 640 × 1136 screen), so the buttons at y = 100 are touched at y = 242.
class TestSceneOpening : public SceneBase {
  public:
    // Tests never call this directly; they ask scenes::create for the class by name, and so do the
    // fade and the push below.
    static Scene* scene() { return wrap<TestSceneOpening>(); }
    const char* className() const override { return "TestSceneOpening"; }

    // Runs before playOpening, which needs the title made here. The names and pictures set here
    // are what the script lines "node" and "find" look up, so renaming one breaks the tests below.
    void build() override {
        makeMenu();
        // The two buttons differ only in the number they hand to button(): 1 ends in a replace, 2
        // in a push. Neither callback checks isFrozen itself.
        auto* replace = MenuItemImage::create("gfx/ButtonClose1.png", "gfx/ButtonClose2.png",
                                              [this](MenuItem*) { button(1); });
        replace->setPosition(100, 100);
        replace->setName("buttonReplace");
        auto* push = MenuItemImage::create("gfx/ButtonBack1.png", "gfx/ButtonBack2.png",
                                           [this](MenuItem*) { button(2); });
        push->setPosition(300, 100);
        push->setName("buttonPush");
        menu->addChild(replace);
        menu->addChild(push);
        title = Sprite::create("gfx/Coin.png");
        title->setPosition(320, 600);
        title->setName("title");
        addChild(title);
    }
    // Input stays closed from here until the CallFunc at the end of the title's sequence calls
    // afterOpening, one second later. Without that last step the buttons would never answer.
    void playOpening() override {
        isFrozen = true;
        // The move is relative: the title goes from y = 600 to 500, and a second run would take it
        // to 400. That is how a test can tell a replayed opening from a finished one.
        title->runAction(Sequence::create(
            {MoveBy::create(1.0f, {0, -100}), CallFunc::create([this] { afterOpening(); })}));
        // Something that runs on the layer itself: the closing stops it.
        runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.5f), CallFunc::create([] {})})));
    }
    // Public so that a test can pass a number no button has.
    void button(int destination) { leaveWith(destination); }
    void onKeyPressed(int key) override {
        if (key != kKeyBack) return;
        // Set before playClosing because afterClosing picks the destination from nextScene.
        nextScene = 1;  // leaves without consulting isFrozen, as the stations do
        playClosing();
    }
    // Stops the scene's own work first, then opens at most one destination, since nextScene holds
    // a single value.
    void afterClosing() override {
        stopForLeaving();
        if (nextScene == 1) replaceWithFade("TestSceneSecond");
        if (nextScene == 2) pushOver("TestSceneSecond");
        // other values: stay frozen
    }
    Sprite* title = nullptr;
};

// The destination of both buttons. It has no entry animation, so it takes input as soon as it
// opens, and a script can send the back key right after the push.
class TestSceneSecond : public SceneBase {
  public:
    static Scene* scene() { return wrap<TestSceneSecond>(); }
    const char* className() const override { return "TestSceneSecond"; }
    void build() override { makeMenu(); }
    void playOpening() override { afterOpening(); }
    void onKeyPressed(int key) override {
        if (key == kKeyBack) playClosing();
    }
    void afterClosing() override {
        stopForLeaving();
        // Pops only when a scene lies underneath. Reached by a push the stack holds two scenes and
        // back returns to the first; reached by a replace it holds one and this scene stays.
        if (Director::instance().sceneStack().size() > 1) popBack();
    }
};

// The two stand-in scenes are registered only while a test runs, so that
// the registry lists the game's own scenes everywhere else.
class LifecycleTest : public testing_support::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        scenes::swapFactory("TestSceneOpening", [] { return TestSceneOpening::scene(); });
        scenes::swapFactory("TestSceneSecond", [] { return TestSceneSecond::scene(); });
    }
    void TearDown() override {
        GameTest::TearDown();
        scenes::swapFactory("TestSceneOpening", nullptr);
        scenes::swapFactory("TestSceneSecond", nullptr);
    }
    std::vector<json> play(const std::string& script) {
        return run(script, [] { return scenes::create("TestSceneOpening"); });
    }
};

// Flattens the sound log to "op:name" in the order of the calls. A sound call without a name keeps
// its colon, as in "stop_all:".
std::vector<std::string> ops(const json& dump) {
    std::vector<std::string> out;
    for (const auto& s : dump["sounds"])
        out.push_back(s["op"].get<std::string>() + ":" + s["name"].get<std::string>());
    return out;
}

}  // namespace

// The tap lands on the replace button while the scene is frozen. The second dump, half a second
// in, must show no fade begun; the third, at 1.1 s, is past the one-second opening.
TEST_F(LifecycleTest, ButtonsDoNothingUntilTheDelayedOpeningEnds) {
    auto out = play(
        "dump\n"
        "tap 100 242\n"
        "wait 0.5\n"
        "dump\n"
        "wait 0.6\n"
        "dump\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["scene"], "TestSceneOpening");
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[1]["scene"], "TestSceneOpening");
    EXPECT_EQ(out[1]["transition"], false);
    EXPECT_EQ(out[2]["frozen"], false);
    EXPECT_EQ(out[0]["host"][0]["call"], "logEvent");
    EXPECT_EQ(out[0]["host"][0]["arg"], "TestSceneOpening");
}

// The first touch is on replace, the second on push. Had the second also been taken, the stack
// would hold two scenes, so a stack of one proves a single destination.
TEST_F(LifecycleTest, TwoQuickTapsTakeExactlyOneDestinationAndTheTouchSoundSurvives) {
    auto out = play(
        "wait 1.1\n"
        "dump\n"
        "down 100 242\n"
        "frames 1\n"
        "up 100 242\n"
        "tap 300 242\n"
        "dump\n"
        "wait 0.6\n"
        "dump\n");
    ASSERT_EQ(out.size(), 3u);
    // During the fade the driver reports the incoming scene.
    EXPECT_EQ(out[1]["transition"], true);
    EXPECT_EQ(out[1]["scene"], "TestSceneSecond");
    EXPECT_EQ(out[1]["stack"], json::array({"TestSceneSecond"}));
    // afterClosing stops all effects first; the button's touch comes after.
    EXPECT_EQ(ops(out[1]), (std::vector<std::string>{"stop_all:", "effect:sfx/touch"}));
    EXPECT_EQ(out[2]["scene"], "TestSceneSecond");
    EXPECT_EQ(out[2]["stack"], json::array({"TestSceneSecond"}));
    EXPECT_EQ(out[2]["transition"], false);
}

// Two frames are far less than the one-second opening, so the scene is still frozen when the key
// arrives. The 0.6 s wait lets the fade finish before the dump.
TEST_F(LifecycleTest, BackKeyLeavesEvenDuringTheOpening) {
    auto out = play(
        "frames 2\n"
        "key back\n"
        "wait 0.6\n"
        "dump\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "TestSceneSecond");
}

// The push shows in the stack at once, with no wait for a fade. After the back key, a title at 500
// with no actions left means the first scene was kept and not built anew.
TEST_F(LifecycleTest, APushedSceneReturnsToAnUnfrozenSceneWithoutReplayingItsOpening) {
    auto out = play(
        "wait 1.1\n"
        "tap 300 242\n"
        "dump\n"
        "key back\n"
        "frames 1\n"
        "dump\n"
        "node title\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["stack"], json::array({"TestSceneOpening", "TestSceneSecond"}));
    EXPECT_EQ(out[1]["scene"], "TestSceneOpening");
    EXPECT_EQ(out[1]["frozen"], false);
    EXPECT_EQ(out[2]["y"], 500);  // the entry move is not replayed
    EXPECT_EQ(out[2]["actions"], 0);
}

// Drives the frames by hand because no button sends 7. The first 70 frames must outlast the
// opening, and the next 60 give a wrongly started scene change time to show.
TEST_F(LifecycleTest, UnknownDestinationLeavesTheSceneFrozenInPlace) {
    start();
    AppDelegate app([] { return scenes::create("TestSceneOpening"); });
    app.applicationDidFinishLaunching();
    for (int i = 0; i < 70; ++i) Director::instance().mainLoop();
    // The cast gives nullptr for a layer of another class, so the assertion below must come before
    // the first use.
    auto* layer = dynamic_cast<TestSceneOpening*>(
        Director::instance().getRunningScene()->getChildByTag(SceneBase::kLayerTag));
    ASSERT_NE(layer, nullptr);
    layer->button(7);
    for (int i = 0; i < 60; ++i) Director::instance().mainLoop();
    EXPECT_EQ(Director::instance().getRunningScene()->getChildByTag(1), layer);
    EXPECT_TRUE(layer->isFrozen);
}

// An unregistered name gives a null scene and a log entry, so callers of scenes::create have to
// check the result.
TEST_F(LifecycleTest, AMissingDestinationIsLoggedNotCrashed) {
    start();
    EXPECT_EQ(scenes::create("SceneNotThere"), nullptr);
    EXPECT_TRUE(logged("SceneNotThere is not built yet"));
}

TEST_F(LifecycleTest, DriverAnswersNodesAndRejectsUnknownLines) {
    auto out = play(
        "node buttonReplace\n"
        "find gfx/Coin.png\n"
        "node nothing\n"
        "fly away\n"
        "dump\n");
    // Four lines could answer, but "fly away" ends the run with exit code 2 before the dump,
    // leaving two "node" answers and one "find". A node that isn't there still answers, with found
    // set to false.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["picture"], "gfx/ButtonClose1.png");
    EXPECT_EQ(out[1]["name"], "title");
    EXPECT_EQ(out[2]["found"], false);
    EXPECT_EQ(exitCode, 2);
}
