#pragma once
// Drives a run from a script, one command per line ('#' starts a comment):
//   wait SECONDS | frames N
//   down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back | background | foreground
//   video-available yes|no | video-finished TOKEN | banner loaded|failed
//   dump | node NAME | find PICTURE | screenshot FILE.png | quit
// Points are in screen design units, origin bottom-left. NAME, PICTURE, FILE
// and TOKEN are the rest of the line. Numbers are plain decimals within the
// bounds below; a line that does not fit its command exactly (a word too many
// or too few, "0x10", "1e30", "10s") stops the run with an error naming it.
// Answers (dump, node, find) are single JSON lines, flushed at once, so
// another program can drive a run over a pipe. The platform runs one frame
// whenever framesDue() > 0.

#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Node;

// What the game adds to the driver.
struct DriverHooks {
    std::function<void(nlohmann::json&)> dump;  // game fields of `dump`
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void(const std::string&)> videoFinished;
    std::function<void(bool)> banner;
    std::function<bool(const std::string&)> screenshot;
    std::function<void(bool)> videoAvailable;
};

class ScriptDriver {
  public:
    // The longest `wait` or `drag`, in seconds of game time (two hours), and
    // the most frames one `frames` runs (two hours at 60 frames a second).
    static constexpr double kMaxWaitSeconds = 2 * 60 * 60;
    static constexpr int kMaxFrames = 2 * 60 * 60 * 60;
    // Points may lie off the screen, but no further than this in design units.
    static constexpr double kMaxCoordinate = 100000;

    ScriptDriver(std::istream& in, std::ostream& out, DriverHooks hooks);

    // Runs commands until one needs frames to pass (or the script ends).
    // Returns false when the run should stop.
    bool advance();
    // Frames the platform must run before calling advance() again.
    int framesDue() const { return framesDue_; }
    // Called by the platform after each frame it ran for the script.
    void frameDone();
    bool failed() const { return failed_; }

    // One command line; public so tests can drive without a stream.
    bool execute(const std::string& line);

    // A node kind adds its own fields with addNodeDescriber
    // (engine/node/NodeDescribers.h).
    static nlohmann::json describeNode(const Node& node);

  private:
    bool fail(const std::string& message);
    void dump();
    void answerNode(const Node* node);

    std::istream& in_;
    std::ostream& out_;
    DriverHooks hooks_;
    int lineNo_ = 0;
    std::string current_;
    int framesDue_ = 0;
    bool failed_ = false;
    bool quit_ = false;
    // A drag in progress: one move per frame.
    struct Drag {
        float x1, y1, x2, y2;
        int frames = 0, done = 0;
        bool active = false;
    } drag_;
    bool pendingUp_ = false;
    float upX_ = 0, upY_ = 0;
};

}  // namespace engine
