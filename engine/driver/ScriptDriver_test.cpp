/*
 * Runs single script lines and a whole script through ScriptDriver and checks the frames each asks
 * for and the touches a node receives. The first test calls execute() directly with a fresh driver
 * per line. The second plays the platform's part: advance() runs commands until frames are due,
 * then each frame run is reported with frameDone().
 */
#include "engine/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/EventDispatcher.h"
#include "engine/node/Node.h"
#include "tests/EngineTest.h"

using engine::ScriptDriver;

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
