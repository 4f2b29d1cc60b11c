#pragma once
// Fixture for game-level tests: a fresh data folder, fixed seed and date,
// headless backends, and helpers to run the game in-process from a script.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "engine/base/Log.h"

namespace testing_support {

// Counts entries of a `dump`: sound calls by op (and name, if given) and host
// calls by method.
inline int countSounds(const nlohmann::json& dump, const std::string& op,
                       const std::string& name = "") {
    int n = 0;
    for (const auto& s : dump["sounds"]) n += s["op"] == op && (name.empty() || s["name"] == name);
    return n;
}

inline int countHostCalls(const nlohmann::json& dump, const std::string& call) {
    int n = 0;
    for (const auto& h : dump["host"]) n += h["call"] == call;
    return n;
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("tovrika-game-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        options.headless = true;
        options.dataDir = dataDir.string();
        options.assetDir = TOVRIKA_ASSET_DIR;
        options.hasSeed = true;
        options.seed = 7;
        options.hasDate = true;
        options.year = 2026;
        options.month = 12;
        options.day = 23;
        options.frameWidth = 640;
        options.frameHeight = 1136;
        options.quietLog = std::getenv("TOVRIKA_TEST_LOG") == nullptr;
        sink = engine::setLogSink([this](const std::string& l) { logLines.push_back(l); });
    }
    void TearDown() override {
        // Every picture, sound, font and skeleton a scene opens must be one the
        // asset generator makes, and one the engine can decode.
        if (std::filesystem::exists(std::filesystem::path(TOVRIKA_ASSET_DIR) / "catalogue.tsv")) {
            for (const auto& line : logLines) {
                EXPECT_EQ(line.rfind("Missing asset:", 0), std::string::npos) << line;
                EXPECT_EQ(line.rfind("Cannot decode", 0), std::string::npos) << line;
            }
        }
        game::tearDown();
        engine::setLogSink(std::move(sink));
        std::filesystem::remove_all(dataDir);
    }
    void start() { game::setUp(options); }

    // Runs a script against a game whose first scene comes from `first`;
    // returns every answer line parsed as JSON.
    std::vector<nlohmann::json> run(const std::string& script,
                                    AppDelegate::SceneFactory first = nullptr) {
        start();
        AppDelegate app(std::move(first));
        std::istringstream in(script);
        std::ostringstream out;
        exitCode = game::runHeadless(options, app, in, out);
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
        return answers;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    RunOptions options;
    std::filesystem::path dataDir;
    std::vector<std::string> logLines;
    engine::LogSink sink;
    int exitCode = 0;
};

}  // namespace testing_support
