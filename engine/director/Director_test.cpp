#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/action/MoveActions.h"
#include "engine/director/TransitionFade.h"
#include "tests/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// What happened to one scene; kept outside it so that it outlives the scene.
struct SceneRecord {
    int enters = 0;
    int exits = 0;
    int touches = 0;
    bool destroyed = false;
};

// A scene that records its entries, exits, touches and destruction.
class RecordingScene : public Scene {
  public:
    static RecordingScene* create(const std::string& name, SceneRecord* record) {
        auto* scene = new RecordingScene(record);
        scene->init();
        scene->setName(name);
        scene->autorelease();
        auto* touch = TouchListener::create();
        touch->onTouchBegan = [record](Touch*) { return ++record->touches > 0; };
        EventDispatcher::instance().addTouchListener(touch, scene);
        return scene;
    }
    ~RecordingScene() override { record_->destroyed = true; }
    void onEnter() override {
        Scene::onEnter();
        ++record_->enters;
    }
    void onExit() override {
        ++record_->exits;
        Scene::onExit();
    }

  private:
    explicit RecordingScene(SceneRecord* record) : record_(record) {}
    SceneRecord* record_;
};

}  // namespace

class DirectorTest : public EngineTest {
  protected:
    // A fresh stage whose scenes are all recorded.
    void startAfresh() {
        Director::instance().reset();
        records.clear();
    }
    Scene* recorded(const std::string& name) {
        return RecordingScene::create(name, &records[name]);
    }
    // The names of the stacked scenes, bottom first.
    std::string stackNames() const {
        std::string names;
        for (Scene* s : Director::instance().sceneStack()) names += s->getName();
        return names;
    }
    Scene* fadeIncoming() const {
        auto* fade = dynamic_cast<TransitionFade*>(Director::instance().getRunningScene());
        return fade ? fade->incoming() : nullptr;
    }
    std::map<std::string, SceneRecord> records;
};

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

// The table starts from U with A pushed over it, then fades A into B. Ten
// frames into the fade (of 30 frames) the case asks for its changes, a few
// frames apart; they wait for the fade to end, and then the last one asked for
// acts on B.
TEST_F(DirectorTest, AChangeAskedForDuringAFadeWaitsForItsEndAndActsOnTheIncomingScene) {
    enum class Kind { Replace, Push, Pop, Fade };
    struct Request {
        Kind kind;
        const char* scene;  // the scene it brings in (none for a pop)
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        bool endsWithAFade;  // a second fade follows the first
        const char* settledStack;
    } cases[] = {
        {"replace", {{Kind::Replace, "C"}}, false, "UC"},
        {"push", {{Kind::Push, "C"}}, false, "UBC"},
        {"pop", {{Kind::Pop, nullptr}}, false, "U"},
        {"fade", {{Kind::Fade, "C"}}, true, "UC"},
        {"the last one wins", {{Kind::Push, "C"}, {Kind::Replace, "D"}}, false, "UD"},
    };
    auto& d = Director::instance();
    auto& input = EventDispatcher::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        d.runWithScene(recorded("U"));
        d.pushScene(recorded("A"));
        frames(1);
        Scene* b = recorded("B");
        d.replaceScene(TransitionFade::create(TransitionFade::kDefaultDuration, b));
        frames(1);  // frame 2: the fade is in place; it ends in frame 32
        frames(10);
        int asked = 0;
        for (const Request& r : c.requests) {
            frames(asked++ * 5);
            Scene* in = r.scene ? recorded(r.scene) : nullptr;
            if (r.kind == Kind::Replace) d.replaceScene(in);
            if (r.kind == Kind::Push) d.pushScene(in);
            if (r.kind == Kind::Pop) d.popScene();
            if (r.kind == Kind::Fade)
                d.replaceScene(TransitionFade::create(TransitionFade::kDefaultDuration, in));
        }
        frames(31 - static_cast<int>(d.frames()));  // the fade's last frame but one
        EXPECT_EQ(fadeIncoming(), b);
        EXPECT_EQ(d.sceneStack().size(), 2u);
        EXPECT_FALSE(input.isEnabled());
        frames(1);  // the fade ends, and the change is made in the same frame
        if (c.endsWithAFade) {
            ASSERT_NE(fadeIncoming(), nullptr);
            EXPECT_EQ(fadeIncoming()->getName(), "C");
            EXPECT_EQ(records["B"].exits, 0);  // B fades out under the second fade
            frames(30);
        }

        EXPECT_FALSE(d.isInTransition());
        EXPECT_EQ(stackNames(), c.settledStack);
        EXPECT_TRUE(input.isEnabled());
        Scene* top = d.getRunningScene();
        tap(10, 10);
        for (auto& [name, r] : records) EXPECT_EQ(r.touches, name == top->getName()) << name;

        // B came in once and went out once, whatever followed it.
        EXPECT_EQ(records["B"].enters, 1);
        EXPECT_EQ(records["B"].exits, 1);
        const std::string stacked = c.settledStack;
        for (auto& [name, r] : records) {
            SCOPED_TRACE(name);
            if (stacked.find(name) == std::string::npos) {
                EXPECT_EQ(r.exits, r.enters);  // left the stage, once per entry
                EXPECT_LE(r.enters, 1);
                EXPECT_TRUE(r.destroyed);
            } else {
                // In front: entered once more than left; underneath: paused.
                EXPECT_EQ(r.enters - r.exits, name == top->getName() ? 1 : 0);
                EXPECT_FALSE(r.destroyed);
            }
        }
        d.reset();
        for (auto& [name, r] : records) {
            EXPECT_EQ(r.exits, r.enters) << name;
            EXPECT_TRUE(r.destroyed) << name;
        }
    }
}

// U is covered by A (pushed); A hands over to B and U is dropped with it, so
// the stack ends one deep. Through a fade, A fades out into B in one fade of
// 0.5 s, input off until its end; U leaves the stack when the change is made.
TEST_F(DirectorTest, ReplacingDroppingTheCoveredSceneLeavesTheStackOneDeep) {
    struct Case {
        const char* name;
        bool pushed;  // A was pushed over U
        bool fade;
        const char* settledStack;
    } cases[] = {
        {"pushed, through a fade", true, true, "B"},
        {"pushed, at once", true, false, "B"},
        {"alone, through a fade", false, true, "B"},
    };
    auto& d = Director::instance();
    auto& input = EventDispatcher::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        if (c.pushed) {
            d.runWithScene(recorded("U"));
            d.pushScene(recorded("A"));
        } else {
            d.runWithScene(recorded("A"));
        }
        frames(1);
        Scene* b = recorded("B");
        d.replaceSceneDroppingCovered(
            c.fade ? TransitionFade::create(TransitionFade::kDefaultDuration, b) : b);
        EXPECT_EQ(d.sceneStack().size(), c.pushed ? 2u : 1u);  // not before the frame's change
        frames(1);
        EXPECT_EQ(d.sceneStack().size(), 1u);
        if (c.pushed) {
            EXPECT_EQ(records["U"].enters, 1);
            EXPECT_EQ(records["U"].exits, 1);
            AutoreleasePool::drain();
            EXPECT_TRUE(records["U"].destroyed);
        }
        if (c.fade) {
            EXPECT_EQ(fadeIncoming(), b);
            EXPECT_FALSE(input.isEnabled());
            EXPECT_EQ(records["A"].exits, 0);  // fades out under the fade
            frames(29);
            EXPECT_TRUE(d.isInTransition());
            frames(1);  // 30 frames of fade: 0.5 s
        }
        EXPECT_FALSE(d.isInTransition());
        EXPECT_EQ(stackNames(), c.settledStack);
        EXPECT_TRUE(input.isEnabled());
        tap(10, 10);
        EXPECT_EQ(records["B"].touches, 1);
        for (const char* gone : {"U", "A"}) {
            if (!records.count(gone)) continue;
            EXPECT_EQ(records[gone].touches, 0) << gone;
            EXPECT_EQ(records[gone].exits, records[gone].enters) << gone;
            EXPECT_TRUE(records[gone].destroyed) << gone;
        }
        EXPECT_EQ(records["B"].enters, 1);
        EXPECT_EQ(records["B"].exits, 0);
        d.reset();
        EXPECT_TRUE(records["B"].destroyed);
    }
}

TEST_F(DirectorTest, TakingTheStageDownDuringAFadeLeavesAndReleasesBothScenes) {
    auto& d = Director::instance();
    startAfresh();
    d.runWithScene(recorded("A"));
    d.replaceScene(TransitionFade::create(TransitionFade::kDefaultDuration, recorded("B")));
    frames(10);
    ASSERT_TRUE(d.isInTransition());
    d.reset();
    for (const char* name : {"A", "B"}) {
        EXPECT_EQ(records[name].enters, 1) << name;
        EXPECT_EQ(records[name].exits, 1) << name;
        EXPECT_TRUE(records[name].destroyed) << name;
    }
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
}

TEST_F(DirectorTest, AFadeCanBringInTheFirstScene) {
    auto& d = Director::instance();
    startAfresh();
    d.replaceScene(TransitionFade::create(TransitionFade::kDefaultDuration, recorded("A")));
    frames(1);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    wait(0.5);
    EXPECT_EQ(stackNames(), "A");
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    EXPECT_EQ(records["A"].enters, 1);
    EXPECT_EQ(records["A"].exits, 0);
}

// A fade through black draws the scene darker rather than a curtain over it:
// no quad (and so no draw call) of its own. Another colour still lays a curtain.
TEST_F(DirectorTest, AFadeThroughBlackDimsTheSceneInsteadOfCoveringIt) {
    struct Case {
        Color3B color;
        int quads;  // a quarter of the way in: the old scene half covered
        int red;    // of the scene's own vertices
    };
    const Case cases[] = {{{0, 0, 0}, 1, 128}, {{255, 255, 255}, 2, 255}};
    for (const Case& c : cases) {
        Director::instance().reset();
        Scene* first = Scene::create();
        first->addChild(LayerColor::create({255, 200, 100, 255}, 100, 100));
        Director::instance().runWithScene(first);
        frames(1);
        Scene* second = Scene::create();
        second->addChild(LayerColor::create({255, 200, 100, 255}, 100, 100));
        Director::instance().replaceScene(TransitionFade::create(1.0f, second, c.color));
        frames(16);  // 0.25 s into the 1 s fade, after its first frame
        const RenderQueue& q = Director::instance().lastFrame();
        EXPECT_EQ(q.quads(), c.quads);
        ASSERT_GE(q.vertices().size(), 4u);
        EXPECT_NEAR(q.vertices()[0].r, c.red, 3);
        EXPECT_NEAR(q.vertices()[0].g, c.red * 200 / 255, 3);
        EXPECT_EQ(q.vertices()[0].a, 255);
        frames(60);  // the fade is over: the new scene in its own colours
        ASSERT_FALSE(Director::instance().isInTransition());
        EXPECT_EQ(Director::instance().lastFrame().drawCalls(), 1);
        EXPECT_EQ(Director::instance().lastFrame().vertices()[0].r, 255);
    }
}

// The first scene is drawn once while the app launches, so that the first
// frame finds its pictures ready; without a backend nothing is drawn early.
TEST_F(DirectorTest, TheFirstSceneIsDrawnOnceBeforeTheFirstFrameWhenARendererIsUp) {
    struct Counting : RenderBackend {
        int frames = 0;
        int quads = 0;
        void render(const RenderQueue& q) override { ++frames, quads = q.quads(); }
    } backend;
    startAfresh();
    auto& d = Director::instance();
    d.setRenderBackend(&backend);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({10, 20, 30, 255}));
    d.runWithScene(scene);
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(backend.quads, 1);
    d.mainLoop();
    EXPECT_EQ(backend.frames, 2);
    d.setRenderBackend(nullptr);
}

TEST_F(DirectorTest, AChangeWithoutAFadeWaitsAFewFramesForPicturesBeingDecoded) {
    struct Decoding : RenderBackend {
        bool busy = false;
        void render(const RenderQueue&) override {}
        bool decodingAhead() const override { return busy; }
    } backend;
    struct Case {
        const char* what;
        bool fade;
        int busyFrames;    // frames the pictures take
        int framesBefore;  // frames until the change shows
    } cases[] = {
        {"decoded in three frames", false, 3, 4},
        {"never decoded", false, 1000, Director::kMostFramesHeldForPictures + 1},
        {"nothing being decoded", false, 0, 1},
        {"a fade", true, 1000, 1},
    };
    auto& d = Director::instance();
    for (const Case& c : cases) {
        startAfresh();
        d.setRenderBackend(&backend);
        d.runWithScene(recorded("a"));
        Scene* b = recorded("b");
        d.pushScene(c.fade ? TransitionFade::create(0.5f, b) : b);
        int frame = 0;
        backend.busy = c.busyFrames > 0;
        while (records["b"].enters == 0 && frame < 100) {
            d.mainLoop();
            ++frame;
            backend.busy = frame < c.busyFrames;
        }
        EXPECT_EQ(frame, c.framesBefore) << c.what;
        d.setRenderBackend(nullptr);
    }
}
