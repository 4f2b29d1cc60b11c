// Lines the script driver refuses: each stops a headless run at once with
// exit code 2 and an error naming the line, before any later command runs.

#include <iostream>
#include <sstream>
#include <string>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "tests/GameTest.h"

using testing_support::GameTest;

namespace {
// Collects what is written to std::cerr while it lives.
class CerrCapture {
  public:
    // Takes over the stream's buffer for the object's lifetime. This relies on text_ being
    // declared before old_: members are initialised in declaration order, so text_ already exists
    // when its buffer is handed to std::cerr.
    CerrCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Runs before text_ is destroyed, so std::cerr never points at a dead buffer.
    ~CerrCapture() { std::cerr.rdbuf(old_); }
    std::string text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* old_;
};
}  // namespace

class ScriptLinesTest : public GameTest {};

TEST_F(ScriptLinesTest, ABadLineStopsTheRunWithCode2AndNamesTheLine) {
    const char* lines[] = {
        // counts and times past their bounds, not plain numbers, or not alone
        "frames 3000000000", "frames 432001", "frames 1e30", "frames nan", "frames inf",
        "frames -1", "frames 0x10", "frames 1.5", "frames 10 20", "frames 10s", "frames",
        "wait 3000000000", "wait 7200.001", "wait 1e30", "wait NaN", "wait inf", "wait -1",
        "wait -0.5", "wait 0x10", "wait 1s", "wait 1 2", "wait",
        // points
        "tap 10", "tap 10 20 30", "tap nan 5", "tap 5 inf", "tap 1e3 5", "tap 100001 5",
        "tap 0x10 5", "tap 10, 20", "down 1", "move a b", "up -100000.5 0", "drag 0 0 10 10",
        "drag 0 0 10 10 1 2", "drag 0 0 10 10 -1", "drag 0 0 10 10 7201", "drag 0 0 nan 10 1",
        "drag 0 0 10 10 1s", "drag 0 0 10 1e9 1",
        // words
        "key", "key back now", "key home", "video-available", "video-available maybe",
        "video-available yes no", "video-finished", "banner", "banner loaded now", "dump now",
        "quit now", "background 1", "foreground x", "node", "find", "screenshot",
        "screenshot shot.jpg", "jump 1 2"};
    auto& director = engine::Director::instance();
    for (const std::string line : lines) {
        SCOPED_TRACE(line);
        // A new capture for each pass, so the error of an earlier line cannot satisfy the search
        // below.
        CerrCapture err;
        const auto answers =
            run("frames 2\n" + line + "\nframes 5\ndump\n", [] { return engine::Scene::create(); });
        EXPECT_EQ(exitCode, 2);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(director.frames(), 2u);  // nothing after the line ran
        // The closing quote is part of the search, so a short line has to be quoted whole.
        EXPECT_NE(err.text().find("script error at line 2 (\"" + line + "\")"), std::string::npos)
            << err.text();
        game::tearDown();
    }
}

TEST_F(ScriptLinesTest, AHugeBadLineIsQuotedByAShortPrefixOnly) {
    const std::string huge(20'000'000, 'x');
    // The huge word stands as a command, as an unwanted argument, as a coordinate and as a command
    // with a word after it.
    const std::string lines[] = {huge, "dump " + huge, "tap " + huge + " 5", huge + " now"};
    for (const std::string& line : lines) {
        // Cut short, since a failure prints the trace and the line has 20 million characters.
        SCOPED_TRACE(line.substr(0, 12));
        CerrCapture err;
        const auto answers =
            run("frames 2\n" + line + "\ndump\n", [] { return engine::Scene::create(); });
        EXPECT_EQ(exitCode, 2);
        EXPECT_TRUE(answers.empty());
        const std::string text = err.text();
        // Searches for the first 40 characters without a closing quote, which leaves the exact cut
        // to the driver. For the second line that is "dump " and 35 x's.
        EXPECT_NE(text.find("script error at line 2 (\"" + line.substr(0, 40)), std::string::npos);
        EXPECT_LT(text.size(), 1000u);
        game::tearDown();
    }
}
