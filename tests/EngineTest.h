/*
 * Gives engine tests a director that is reset before and after each test, and moves time by
 * calling its main loop directly. Both wait and tap go through frames, while log lines gather in
 * logLines for logged to search.
 */
#pragma once
// Shared fixture: a clean director with a 640 × 1136 frame, a running scene,
// and frame stepping.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Scene.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.setFrameSize(640, 1136);
        d.setDesignResolutionFixedWidth(640, 1136);
        // Matches the 60 that wait multiplies by: wait(0.5) runs 30 frames.
        d.setAnimationInterval(1.0 / 60.0);
        scene = engine::Scene::create();
        d.runWithScene(scene);
        logSink = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so the former one must return before the
        // fixture is destroyed.
        engine::setLogSink(std::move(logSink));
        engine::Director::instance().reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
    }
    // Runs whole frames for `seconds` of game time.
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    // Runs a frame after the press and another after the release, so a tap advances the game by
    // two frames.
    void tap(float x, float y) {
        auto& in = engine::EventDispatcher::instance();
        in.touchBegan({x, y});
        frames(1);
        in.touchEnded({x, y});
        frames(1);
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
    engine::LogSink logSink;
};

}  // namespace testing_support
