#include "engine/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Node.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "tests/EngineTest.h"

using engine::ScriptDriver;

namespace {

// Draws, in the frame the director is about to count, as many draw calls as
// `callsIn` says: squares on one spot, from two textures in turn, so that no
// square can join the batch of another.
class StackedSquares : public engine::Node {
  public:
    StackedSquares(std::function<int(unsigned long)> callsIn, const engine::Texture* a,
                   const engine::Texture* b)
        : callsIn_(std::move(callsIn)), textures_{a, b} {}
    void draw(engine::RenderQueue& queue, const engine::DrawState&) override {
        const int calls = callsIn_(engine::Director::instance().frames());
        for (int i = 0; i < calls; ++i) {
            auto v = [](float x, float y, float u, float t) {
                return engine::Vertex{x, y, u, t, 255, 255, 255, 255};
            };
            queue.addQuad(
                textures_[i % 2], engine::BlendMode::Normal,
                {v(100, 100, 0, 1), v(150, 100, 1, 1), v(100, 150, 0, 0), v(150, 150, 1, 0)});
        }
    }

  private:
    std::function<int(unsigned long)> callsIn_;
    const engine::Texture* textures_[2];
};

}  // namespace

class ScriptDriverTest : public testing_support::EngineTest {};

// Well-formed lines, up to the bounds, and the frames each asks for.
TEST_F(ScriptDriverTest, TakesLinesUpToTheBounds) {
    // Time turns into frames at 60 a second: "wait .25" gives 15, and 7200 seconds give 432000,
    // which is kMaxFrames. A drag of 0 seconds still asks for one frame, as a tap does.
    struct Case {
        const char* line;
        int frames;
    } cases[] = {
        {"frames 432000", ScriptDriver::kMaxFrames},
        {"wait 7200", ScriptDriver::kMaxFrames},
        {"frames 0", 0},
        {"wait 0", 0},
        {"wait 0.5", 30},
        {"wait .25", 15},
        {"wait 1.", 60},
        {"  frames\t3   # three frames", 3},
        {"frames 3\r", 3},
        {"", 0},
        {"# only a comment", 0},
        {"tap -100000 100000", 1},
        {"tap 320.5 -0.25", 1},
        {"drag 0 0 640 1136 0", 1},
        {"drag 0 0 640 1136 1", 60},
        {"drag 1 2 3 4 7200", ScriptDriver::kMaxFrames},
        {"key back", 0},
        {"video-available yes", 0},
        {"banner failed", 0},
        {"video-finished 1-1", 0},
        {"background", 0},
        {"foreground  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The driver keeps references to both streams, so they are declared before it and outlive
        // it.
        std::istringstream in;
        std::ostringstream out;
        ScriptDriver driver(in, out, {});
        EXPECT_TRUE(driver.execute(c.line));
        EXPECT_FALSE(driver.failed());
        EXPECT_EQ(driver.framesDue(), c.frames);
    }
}

// A tap and a drag touch where the line says, with numbers read exactly.
TEST_F(ScriptDriverTest, TouchesLandOnTheWrittenPoints) {
    std::vector<std::string> seen;
    auto* listener = engine::TouchListener::create();
    auto mark = [&](const char* what, const engine::Touch* t) {
        std::ostringstream s;
        s << what << " " << t->location.x << " " << t->location.y;
        seen.push_back(s.str());
    };
    // Returning true claims the touch; without that the moved and ended handlers would not be
    // called.
    listener->onTouchBegan = [&](engine::Touch* t) {
        mark("began", t);
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t) { mark("moved", t); };
    listener->onTouchEnded = [&](engine::Touch* t) { mark("ended", t); };
    engine::Node* target = engine::Node::create();
    scene->addChild(target);
    engine::EventDispatcher::instance().addTouchListener(listener, target);

    // 0.05 seconds are 3 frames, so the drag moves by a third each time: 10 20, 20 40, 30 60. The
    // release repeats the last point.
    std::istringstream in("tap 10.5 -20\ndrag 0 0 30 60 0.05\n");
    std::ostringstream out;
    ScriptDriver driver(in, out, {});
    while (driver.advance())
        while (driver.framesDue() > 0) {
            frames(1);
            driver.frameDone();
        }
    EXPECT_FALSE(driver.failed());
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10.5 -20", "ended 10.5 -20", "began 0 0",
                                              "moved 10 20", "moved 20 40", "moved 30 60",
                                              "ended 30 60"}));
}

// A dump gives the most draw calls of any frame since the dump before it (or
// since the script began), while draw_calls stays the frame drawn last.
TEST_F(ScriptDriverTest, ADumpGivesTheMostDrawCallsOfAnyFrameSinceTheDumpBefore) {
    engine::Texture* a = engine::Texture::makeSolid("a", 8, 8);
    engine::Texture* b = engine::Texture::makeSolid("b", 8, 8);
    // Nine calls in the frame drawn before the script, seven in frames 10 to
    // 12 of it, two in every other.
    auto* squares = new StackedSquares(
        [](unsigned long frame) {
            if (frame == 0) return 9;
            return frame >= 10 && frame < 13 ? 7 : 2;
        },
        a, b);
    squares->autorelease();
    scene->addChild(squares);
    frames(1);
    ASSERT_EQ(engine::Director::instance().lastFrame().drawCalls(), 9);

    std::istringstream in("frames 20\ndump\nframes 5\ndump\ndump\n");
    std::ostringstream out;
    ScriptDriver driver(in, out, {});
    while (driver.advance())
        while (driver.framesDue() > 0) {
            frames(1);
            driver.frameDone();
        }
    EXPECT_FALSE(driver.failed());
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) dumps.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(dumps.size(), 3u);
    struct Expected {
        int frame, drawCalls, peak;
    } expected[] = {
        {21, 2, 7},  // the busy frames, not the one before the script
        {26, 2, 2},  // back down: the busy frames belong to the dump before
        {26, 2, 0},  // no frame drawn since
    };
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dumps[i]["frame"], expected[i].frame);
        EXPECT_EQ(dumps[i]["draw_calls"], expected[i].drawCalls);
        EXPECT_EQ(dumps[i]["draw_calls_peak"], expected[i].peak);
    }
    engine::Director::instance().reset();  // the last frame drew the textures
    a->release();
    b->release();
}
