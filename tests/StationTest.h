#pragma once
// Fixture for the cooking stations' tests: opens a station with a prepared
// cooking ticket, names the points of the 640 × 1136 test screen (jarakY
// 142) where every station has its buttons, and reaches the running layer
// for the physics checks.

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace testing_support {

class StationTest : public GameTest {
  protected:
    static constexpr float kJ = 142;

    static std::string at(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }
    // The buttons on screen (a station that is not raised puts them at
    // 802 + 2J and 50).
    static std::string home() { return at(51, 802 + 2 * kJ); }
    static std::string next() { return at(589, 802 + 2 * kJ); }
    static std::string alat() { return at(51, 50); }
    static std::string bahan() { return at(589, 50); }
    // The back button of a pushed selection (a layer raised by J with the
    // button at 801 + J).
    static std::string selectionBack() { return at(52, 801 + 2 * kJ); }

    // Runs a script on a new `station`; `before` prepares the ticket.
    std::vector<nlohmann::json> open(const std::string& station, const std::string& script,
                                     std::function<void()> before = nullptr) {
        return run(script, [station, before] {
            if (before) before();
            return scenes::create(station);
        });
    }

    // The layer of the scene in front, as a T (nullptr during a fade or for
    // another class).
    template <class T>
    static T* front() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s ? dynamic_cast<T*>(s->getChildByTag(SceneBase::kLayerTag)) : nullptr;
    }
    // Lets `frames` frames pass outside a script.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
    }

    // Whether p lies inside the closed ring of points (even-odd rule), or no
    // further than `slack` outside its edges.
    static bool insideRing(std::span<const engine::Vec2> ring, float lift, engine::Vec2 p,
                           float slack) {
        bool inside = false;
        double nearest = 1e30;
        const size_t n = ring.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const engine::Vec2 a = ring[i] + engine::Vec2{0, lift};
            const engine::Vec2 b = ring[j] + engine::Vec2{0, lift};
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
            t = std::fmax(0, std::fmin(1, t));
            nearest = std::fmin(nearest, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        }
        return inside || nearest <= slack;
    }
};

}  // namespace testing_support
