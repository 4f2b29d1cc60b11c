/*
 * Turns script lines into touches, keys, hook calls and JSON answers, in step with the frames the
 * platform runs. advance reads and executes lines until one sets framesDue_; the platform then
 * runs that many frames and calls frameDone after each, which counts down and feeds the later
 * touches of a tap or drag. A malformed line goes through fail, which latches failed_ so that
 * later advance calls stop at once. Queries search the tree of the inspected scene and write one
 * line each to out_.
 */
#include "engine/driver/ScriptDriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/driver/PlainNumber.h"
#include "engine/host/HostCalls.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/NodeDescribers.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/MessageBox.h"
#include "engine/store/Settings.h"

namespace engine {

using nlohmann::json;

namespace {
// A toggle answers with the picture of its selected item, so the result changes as it is switched.
// Nodes that show no picture give an empty string, which 'find' can't ask for because it refuses
// an empty PICTURE.
std::string pictureOf(const Node& n) {
    if (auto* item = dynamic_cast<const MenuItemImage*>(&n)) return item->shownPicture();
    if (auto* toggle = dynamic_cast<const MenuItemToggle*>(&n))
        if (auto* item = dynamic_cast<const MenuItemImage*>(toggle->getSelectedItem()))
            return item->shownPicture();
    if (auto* s = dynamic_cast<const Sprite*>(&n)) return s->getPicture();
    return "";
}

// The scene whose nodes the driver looks at: the incoming one during a fade.
Node* inspectedScene() {
    Scene* s = Director::instance().getRunningScene();
    if (auto* t = dynamic_cast<TransitionFade*>(s)) return t->incoming();
    return s;
}

// Depth first, a parent before its children and children in list order, so when several nodes
// match, the first on that path is the answer. A null root, as when no scene is running, gives
// null.
const Node* findNode(const Node* n, const std::function<bool(const Node&)>& match) {
    if (!n) return nullptr;
    if (match(*n)) return n;
    for (const Node* c : n->getChildren())
        if (const Node* f = findNode(c, match)) return f;
    return nullptr;
}

// Three decimals hide the noise of floats widened to double: 0.1f would otherwise print as
// 0.10000000149.
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Carriage return counts as a blank so that lines ending in CRLF parse like the others;
// std::getline has already taken the newline.
constexpr const char* kBlanks = " \t\r\v\f";

// Cuts blanks at both ends only; those inside stay, since a name or path may contain them. A
// string of nothing but blanks becomes empty.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(kBlanks) - a + 1);
}

std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A script's words as an error line quotes them: long ones cut to a prefix, so
// that one huge line does not flood standard error.
std::string quotable(const std::string& s) {
    constexpr size_t kLongest = 80;
    if (s.size() <= kLongest) return s;
    return s.substr(0, kLongest) + "... (" + std::to_string(s.size()) + " characters)";
}

// The size must exceed the extension's, so a bare ".png" is refused; this also keeps the
// subtraction from wrapping on short paths. The match is case-sensitive.
bool endsWithPng(const std::string& path) {
    const std::string ext = ".png";
    return path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}
}  // namespace

ScriptDriver::ScriptDriver(std::istream& in, std::ostream& out, DriverHooks hooks)
    : in_(in), out_(out), hooks_(std::move(hooks)) {
    // The first dump's peak covers the frames of this script only.
    Director::instance().takePeakDrawCalls();
}

// Returns false in every case, so that a command can report and stop with a single 'return
// fail(...)'. The line quoted is current_, the raw text with its comment, which execute stores
// before parsing.
bool ScriptDriver::fail(const std::string& message) {
    std::string shown = current_;
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();  // a script with CRLF lines
    shown = quotable(shown);
    std::cerr << "script error at line " << lineNo_ << " (\"" << shown << "\"): " << message
              << std::endl;
    failed_ = true;
    return false;
}

// Commands that need no frames run back to back within one call. True therefore means framesDue_
// is above zero; false covers the end of the script, quit, an error and an end requested from the
// director, which is checked before each line is read.
bool ScriptDriver::advance() {
    if (quit_ || failed_) return false;
    while (framesDue_ == 0) {
        if (Director::instance().isEndRequested()) return false;
        std::string line;
        if (!std::getline(in_, line)) return false;
        ++lineNo_;
        if (!execute(line)) return false;
        if (quit_) return false;
    }
    return true;
}

// Counts the finished frame first, since the tap branch below waits for the count to reach zero.
// 'drag 0 0 30 60 0.05' takes 3 frames at 60 a second: the moves go to (10, 20), (20, 40) and (30,
// 60), and the touch ends right after the last.
void ScriptDriver::frameDone() {
    if (framesDue_ > 0) --framesDue_;
    auto& input = EventDispatcher::instance();
    if (drag_.active) {
        ++drag_.done;
        const float t = static_cast<float>(drag_.done) / static_cast<float>(drag_.frames);
        input.touchMoved(
            {drag_.x1 + (drag_.x2 - drag_.x1) * t, drag_.y1 + (drag_.y2 - drag_.y1) * t});
        if (drag_.done >= drag_.frames) {
            drag_.active = false;
            input.touchEnded({drag_.x2, drag_.y2});
            // The release gets a frame of its own before the next command is read, so that command
            // sees its effect. With active already false, that extra frame sends no further touch.
            framesDue_ = 1;
        }
    } else if (pendingUp_ && framesDue_ == 0) {
        pendingUp_ = false;
        input.touchEnded({upX_, upY_});
        framesDue_ = 1;
    }
}

bool ScriptDriver::execute(const std::string& raw) {
    current_ = raw;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts wherever it
    // stands, so a name or path in a script can't contain one.
    const std::string line = raw.substr(0, raw.find('#'));
    const size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string::npos) return true;
    // A command with nothing after it has no blank to find; min turns npos into the line's length,
    // so rest comes out empty.
    const size_t cmdEnd = std::min(line.find_first_of(kBlanks, start), line.size());
    const std::string cmd = line.substr(start, cmdEnd - start);
    // What follows the command: as words, and whole (names and paths may hold spaces).
    const std::string rest = trimmed(line.substr(cmdEnd));
    const std::vector<std::string> args = wordsOf(rest);
    auto& input = EventDispatcher::instance();
    const double interval = Director::instance().getAnimationInterval();

    // Reads args[first..] as points; false when any is not a plain number in range.
    auto points = [&](size_t first, size_t count, float* out) {
        // Doesn't check the number of words: callers compare args.size() first, and the
        // short-circuit of || keeps this from indexing past the end.
        for (size_t i = 0; i < count; ++i) {
            const auto v = parsePlainDecimal(args[first + i]);
            if (!v || std::fabs(*v) > kMaxCoordinate) return false;
            out[i] = static_cast<float>(*v);
        }
        return true;
    };
    auto seconds = [&](const std::string& word, double& out) {
        const auto v = parsePlainDecimal(word);
        if (!v || *v < 0 || *v > kMaxWaitSeconds) return false;
        out = *v;
        return true;
    };
    // Frames for a time span; the bounds above keep it far below INT_MAX at 60 a second.
    auto framesFor = [&](double s) {
        // Rounds to the nearest frame: at 60 a second, 0.25 seconds is 15 frames. The comparison
        // is made in double because casting a value too large for int is undefined.
        const double n = std::round(s / interval);
        return n < static_cast<double>(INT_MAX) ? static_cast<int>(n) : INT_MAX;
    };
    auto nothingAfter = [&]() {
        if (args.empty()) return true;
        return fail("'" + quotable(cmd) + "' takes nothing after it");
    };
    const std::string secondsRange = "SECONDS from 0 to " + std::to_string(int(kMaxWaitSeconds));
    const std::string pointRange = "numbers from -" + std::to_string(int(kMaxCoordinate)) + " to " +
                                   std::to_string(int(kMaxCoordinate));

    if (cmd == "wait") {
        double s = 0;
        if (args.size() != 1 || !seconds(args[0], s))
            return fail("expected 'wait SECONDS' with " + secondsRange);
        framesDue_ = framesFor(s);
    } else if (cmd == "frames") {
        // The limit passed to the parser is what makes the cast to int below lossless.
        const auto n = args.size() == 1 ? parsePlainCount(args[0], kMaxFrames) : std::nullopt;
        if (!n)
            return fail("expected 'frames N' with N a whole number from 0 to " +
                        std::to_string(kMaxFrames));
        framesDue_ = static_cast<int>(*n);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        float p[2];
        if (args.size() != 2 || !points(0, 2, p))
            return fail("expected '" + quotable(cmd) + " X Y' with " + pointRange);
        const Vec2 at{p[0], p[1]};
        if (cmd == "down") input.touchBegan(at);
        if (cmd == "move") input.touchMoved(at);
        if (cmd == "up") input.touchEnded(at);
        // Only the press happens here. frameDone sends the release at the same point after one
        // frame, then asks for one more, so a tap spans two frames although framesDue_ starts at
        // 1.
        if (cmd == "tap") {
            input.touchBegan(at);
            framesDue_ = 1;
            pendingUp_ = true;
            upX_ = at.x;
            upY_ = at.y;
        }
    } else if (cmd == "drag") {
        float p[4];
        double s = 0;
        if (args.size() != 5 || !points(0, 4, p) || !seconds(args[4], s))
            return fail("expected 'drag X1 Y1 X2 Y2 SECONDS' with points " + pointRange + " and " +
                        secondsRange);
        // At least one frame, so a drag of 0 seconds still moves to its end point and frameDone
        // never divides by zero.
        const int n = std::max(1, framesFor(s));
        input.touchBegan({p[0], p[1]});
        drag_ = {p[0], p[1], p[2], p[3], n, 0, true};
        framesDue_ = n;
    } else if (cmd == "key") {
        if (rest != "back") return fail("expected 'key back' (the only key known)");
        // Pressed and released within the same command, with no frame between.
        input.keyPressed(kKeyBack);
        input.keyReleased(kKeyBack);
    } else if (cmd == "background") {
        if (!nothingAfter()) return false;
        // An unset hook is skipped and the command still succeeds, as with the other game hooks
        // here; screenshot is the exception and fails without one.
        if (hooks_.background) hooks_.background();
    } else if (cmd == "foreground") {
        if (!nothingAfter()) return false;
        if (hooks_.foreground) hooks_.foreground();
    } else if (cmd == "video-available") {
        if (rest != "yes" && rest != "no") return fail("expected 'video-available yes' or 'no'");
        if (hooks_.videoAvailable) hooks_.videoAvailable(rest == "yes");
    } else if (cmd == "video-finished") {
        if (rest.empty()) return fail("expected 'video-finished TOKEN'");
        if (hooks_.videoFinished) hooks_.videoFinished(rest);
    } else if (cmd == "banner") {
        if (rest != "loaded" && rest != "failed")
            return fail("expected 'banner loaded' or 'banner failed'");
        if (hooks_.banner) hooks_.banner(rest == "loaded");
    } else if (cmd == "dump") {
        if (!nothingAfter()) return false;
        dump();
    } else if (cmd == "node") {
        if (rest.empty()) return fail("expected 'node NAME'");
        // Compares the whole rest of the line, so the name must match exactly, including case and
        // inner spaces.
        answerNode(findNode(inspectedScene(), [&](const Node& n) { return n.getName() == rest; }));
    } else if (cmd == "find") {
        if (rest.empty()) return fail("expected 'find PICTURE'");
        answerNode(findNode(inspectedScene(), [&](const Node& n) { return pictureOf(n) == rest; }));
    } else if (cmd == "screenshot") {
        if (!endsWithPng(rest)) return fail("expected 'screenshot FILE.png'");
        if (!hooks_.screenshot) return fail("this run has no renderer for screenshots");
        if (!hooks_.screenshot(rest)) return fail("could not write " + quotable(rest));
    } else if (cmd == "quit") {
        if (!nothingAfter()) return false;
        // Still returns true: quitting is not an error, so failed() stays false, and advance stops
        // on quit_ instead.
        quit_ = true;
    } else {
        return fail("unknown command '" + quotable(cmd) + "'");
    }
    return true;
}

json ScriptDriver::describeNode(const Node& n) {
    json j;
    j["found"] = true;
    j["name"] = n.getName();
    j["type"] = n.typeName();
    j["picture"] = pictureOf(n);
    j["x"] = round3(n.getPositionX());
    j["y"] = round3(n.getPositionY());
    // The box in the parent's frame (skeletons give their pose), taken to the screen.
    Rect b = n.getBoundingBox();
    // A node without a parent has no frame to convert from, so its box is given as it stands.
    if (const Node* parent = n.getParent()) b = parent->nodeToWorldTransform().applyToRect(b);
    j["box"] = {round3(b.origin.x), round3(b.origin.y), round3(b.size.width),
                round3(b.size.height)};
    j["visible"] = n.isVisible();
    j["opacity"] = n.getOpacity();
    j["scale_x"] = round3(n.getScaleX());
    j["scale_y"] = round3(n.getScaleY());
    j["rotation"] = round3(n.getRotation());
    j["tag"] = n.getTag();
    j["actions"] = n.getNumberOfRunningActions();
    const Color3B c = n.getColor();
    j["color"] = {c.r, c.g, c.b};
    if (auto* label = dynamic_cast<const Label*>(&n)) j["text"] = label->getString();
    if (auto* item = dynamic_cast<const MenuItem*>(&n)) j["enabled"] = item->isEnabled();
    if (auto* toggle = dynamic_cast<const MenuItemToggle*>(&n))
        j["selected_index"] = toggle->getSelectedIndex();
    // Runs after the common fields are set, so a describer finds them already in j.
    for (auto& d : nodeDescribers()) d(n, j);
    return j;
}

// A node that isn't there is an answer, {"found":false}, and not a script error; the run goes on.
void ScriptDriver::answerNode(const Node* node) {
    json j = node ? describeNode(*node) : json{{"found", false}};
    out_ << j.dump() << std::endl;
}

void ScriptDriver::dump() {
    auto& director = Director::instance();
    json j;
    j["frame"] = director.frames();
    j["time"] = round3(director.time());
    j["transition"] = director.isInTransition();
    // Comes before the counts are read, so that they and the peak take in the frame built here.
    director.buildFrameIfStale();
    j["draw_calls"] = director.lastFrame().drawCalls();
    // Of every frame since the previous dump, not only the last one.
    j["draw_calls_peak"] = director.takePeakDrawCalls();
    j["quads"] = director.lastFrame().quads();

    json store = json::object();
    for (const auto& e : Settings::instance().all()) {
        // Settings keep a bool as a number; the flag decides whether the answer shows true and
        // false or the number itself.
        if (e.isBool)
            store[e.key] = e.value != 0;
        else
            store[e.key] = e.value;
    }
    j["store"] = store;

    json sounds = json::array();
    // These defaults stay when the audio player is not the recording one: music is null and loops
    // is empty, but music_paused is then absent.
    json playing = {{"music", nullptr}, {"loops", json::array()}};
    if (auto* rec = dynamic_cast<RecordingAudioPlayer*>(&AudioPlayer::get())) {
        for (const auto& c : rec->takeCalls()) {
            json call = {{"op", c.op}, {"name", c.name}, {"id", c.id}};
            if (c.op == "volume") call["value"] = round3(c.value);
            sounds.push_back(call);
        }
        if (!rec->music().empty()) playing["music"] = rec->music();
        playing["music_paused"] = rec->isMusicPaused();
        playing["loops"] = rec->playingLoops();
    }
    j["sounds"] = sounds;
    j["playing"] = playing;

    json host = json::array();
    // With any other host the list stays empty, so the field is present in each dump.
    if (auto* rec = dynamic_cast<RecordingHostCalls*>(&HostCalls::get()))
        for (const auto& c : rec->take()) host.push_back({{"call", c.method}, {"arg", c.arg}});
    j["host"] = host;

    json alerts = json::array();
    // nlohmann turns a braced list of pairs that start with a string into an object, so each alert
    // becomes one with a title and a text.
    for (const auto& a : MessageBox::take())
        alerts.push_back({{"title", a.title}, {"text", a.text}});
    j["alerts"] = alerts;

    // The game's hook comes last and gets the whole object, so it can add to the engine's fields
    // before the line is written.
    if (hooks_.dump) hooks_.dump(j);
    out_ << j.dump() << std::endl;
}

}  // namespace engine
