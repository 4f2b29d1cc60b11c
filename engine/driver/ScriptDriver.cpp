#include "engine/driver/ScriptDriver.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/host/HostCalls.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Menu.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/platform/MessageBox.h"
#include "engine/store/Settings.h"

namespace engine {

using nlohmann::json;

namespace {
std::vector<ScriptDriver::Describer>& describers() {
    static std::vector<ScriptDriver::Describer> d;
    return d;
}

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

const Node* findNode(const Node* n, const std::function<bool(const Node&)>& match) {
    if (!n) return nullptr;
    if (match(*n)) return n;
    for (const Node* c : n->getChildren())
        if (const Node* f = findNode(c, match)) return f;
    return nullptr;
}

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
}  // namespace

void ScriptDriver::addDescriber(Describer d) {
    describers().push_back(std::move(d));
}

ScriptDriver::ScriptDriver(std::istream& in, std::ostream& out, DriverHooks hooks)
    : in_(in), out_(out), hooks_(std::move(hooks)) {}

bool ScriptDriver::fail(const std::string& message) {
    std::cerr << "script error at line " << lineNo_ << " (\"" << current_ << "\"): " << message
              << std::endl;
    failed_ = true;
    return false;
}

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
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd)) return true;
    auto& input = EventDispatcher::instance();
    auto number = [&](float& v) { return static_cast<bool>(words >> v); };
    auto rest = [&]() {
        std::string r;
        std::getline(words, r);
        size_t a = r.find_first_not_of(" \t");
        size_t b = r.find_last_not_of(" \t\r");
        return a == std::string::npos ? std::string() : r.substr(a, b - a + 1);
    };
    float x, y, x2, y2, s;
    if (cmd == "wait") {
        if (!number(s) || s < 0) return fail("wait needs SECONDS");
        framesDue_ = static_cast<int>(std::lround(s / Director::instance().getAnimationInterval()));
    } else if (cmd == "frames") {
        if (!number(s) || s < 0) return fail("frames needs N");
        framesDue_ = static_cast<int>(s);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        if (!number(x) || !number(y)) return fail(cmd + " needs X Y");
        if (cmd == "down") input.touchBegan({x, y});
        if (cmd == "move") input.touchMoved({x, y});
        if (cmd == "up") input.touchEnded({x, y});
        if (cmd == "tap") {
            input.touchBegan({x, y});
            framesDue_ = 1;
            pendingUp_ = true;
            upX_ = x;
            upY_ = y;
        }
    } else if (cmd == "drag") {
        if (!number(x) || !number(y) || !number(x2) || !number(y2) || !number(s) || s < 0)
            return fail("drag needs X1 Y1 X2 Y2 SECONDS");
        const int n = std::max(
            1, static_cast<int>(std::lround(s / Director::instance().getAnimationInterval())));
        input.touchBegan({x, y});
        drag_ = {x, y, x2, y2, n, 0, true};
        framesDue_ = n;
    } else if (cmd == "key") {
        std::string which = rest();
        if (which != "back") return fail("only 'key back' is known");
        input.keyPressed(kKeyBack);
        input.keyReleased(kKeyBack);
    } else if (cmd == "background") {
        if (hooks_.background) hooks_.background();
    } else if (cmd == "foreground") {
        if (hooks_.foreground) hooks_.foreground();
    } else if (cmd == "video-available") {
        std::string v = rest();
        if (v != "yes" && v != "no") return fail("video-available needs yes or no");
        if (hooks_.videoAvailable) hooks_.videoAvailable(v == "yes");
    } else if (cmd == "video-finished") {
        std::string token = rest();
        if (hooks_.videoFinished) hooks_.videoFinished(token);
    } else if (cmd == "banner") {
        std::string v = rest();
        if (v != "loaded" && v != "failed") return fail("banner needs loaded or failed");
        if (hooks_.banner) hooks_.banner(v == "loaded");
    } else if (cmd == "dump") {
        dump();
    } else if (cmd == "node") {
        const std::string name = rest();
        answerNode(findNode(inspectedScene(),
                            [&](const Node& n) { return !name.empty() && n.getName() == name; }));
    } else if (cmd == "find") {
        const std::string picture = rest();
        answerNode(findNode(inspectedScene(), [&](const Node& n) {
            return !picture.empty() && pictureOf(n) == picture;
        }));
    } else if (cmd == "screenshot") {
        const std::string path = rest();
        if (path.empty()) return fail("screenshot needs FILE.png");
        if (!hooks_.screenshot) return fail("this run has no renderer for screenshots");
        if (!hooks_.screenshot(path)) return fail("could not write " + path);
    } else if (cmd == "quit") {
        quit_ = true;
    } else {
        return fail("unknown command '" + cmd + "'");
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
    for (auto& d : describers()) d(n, j);
    return j;
}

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
    j["draw_calls"] = director.lastFrame().drawCalls();
    j["quads"] = director.lastFrame().quads();

    json store = json::object();
    for (const auto& e : Settings::instance().all()) {
        if (e.isBool)
            store[e.key] = e.value != 0;
        else
            store[e.key] = e.value;
    }
    j["store"] = store;

    json sounds = json::array();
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
    if (auto* rec = dynamic_cast<RecordingHostCalls*>(&HostCalls::get()))
        for (const auto& c : rec->take()) host.push_back({{"call", c.method}, {"arg", c.arg}});
    j["host"] = host;

    json alerts = json::array();
    for (const auto& a : MessageBox::take())
        alerts.push_back({{"title", a.title}, {"text", a.text}});
    j["alerts"] = alerts;

    if (hooks_.dump) hooks_.dump(j);
    out_ << j.dump() << std::endl;
}

}  // namespace engine
