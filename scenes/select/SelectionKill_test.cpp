// The real game on the tool and the ingredient selection, killed right after
// each of its store commits in turn: a purchase (what was bought and what it
// cost), a claimed video reward and a used unit of stock must each be wholly
// in the store or wholly absent when the game starts again, whatever the
// count-down on screen was doing when the game died.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/Settings.h"
#include "tests/GameProcess.h"

using nlohmann::json;
namespace fs = std::filesystem;
using testing_support::GameLaunch;
using testing_support::GameProcess;

namespace {

// Screen points on the 640 × 1136 screen: layer points + 142.
std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y + 142);
}

class SelectionKill : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("tovrika-selection-kill-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // A store in `data` holding these integers.
    static void prepare(const fs::path& data, const json& values) {
        auto& s = engine::Settings::instance();
        ASSERT_TRUE(s.open(data.string()));
        for (const auto& [key, value] : values.items()) s.setInteger(key, value.get<int>());
        s.close();
    }

    // Runs the game headless on `data`, opened on `scene`; killAfter > 0 arms
    // the kill right after that store commit.
    GameProcess play(const fs::path& data, const std::string& scene, const std::string& script,
                     int killAfter) {
        GameLaunch launch;
        launch.work = work;
        launch.data = data;
        launch.startScene = scene;
        launch.killAfterCommit = killAfter;
        return testing_support::runGame(launch, script);
    }

    // Kills the run after commit 1, 2, … until a run ends by itself; after
    // each kill the store must be one of `states` (whole events, in order),
    // and each commit must have added exactly the next one. Returns the kills.
    int killAtEveryCommit(const std::string& scene, const json& start, const std::string& script,
                          const std::vector<json>& states) {
        int kills = 0;
        size_t previous = 0;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(scene + " killed after commit " + std::to_string(n));
            const fs::path data = work / (scene + "-" + std::to_string(n));
            prepare(data, start);
            const GameProcess run = play(data, scene, script, n);
            if (run.ended()) break;
            EXPECT_TRUE(run.killed()) << "status " << run.status << "\n" << run.log;
            if (!run.killed()) break;
            ++kills;
            const GameProcess next = play(data, scene, "dump\n", 0);
            EXPECT_TRUE(next.ended()) << next.log;
            if (next.dumps().size() != 1) {
                ADD_FAILURE() << next.log;
                break;
            }
            const json left = next.dumps()[0]["store"];
            size_t state = states.size();
            for (size_t i = 0; i < states.size(); ++i)
                if (left == states[i]) state = i;
            EXPECT_LT(state, states.size()) << "not a whole state: " << left.dump();
            // A commit either adds the next event or repeats what is saved.
            EXPECT_TRUE(state == previous + 1 || (state == previous && previous > 0))
                << left.dump();
            previous = state;
        }
        EXPECT_EQ(previous, states.size() - 1) << "the last event was never saved";
        return kills;
    }

    fs::path work;
};

}  // namespace

TEST_F(SelectionKill, ABoughtStationAndAClaimedRewardAreEachSavedWhole) {
    // Buy the grinder (220 of 300 coins), then watch a video and claim its 10
    // coins while the purchase still counts down, then leave.
    const std::string script = "tap " + at(314, 372) + "\nwait 0.6\ntap " + at(401, 243) +
                               "\nwait 0.6\nvideo-available yes\ntap " + at(551, 951) +
                               "\nwait 0.6\ntap " + at(320, 246) +
                               "\nwait 0.6\nvideo-finished 1-1\nwait 0.6\ntap " + at(320, 246) +
                               "\nwait 0.3\nkey back\nwait 2\nquit\n";
    const json start = {{"_jumlahKoin", 300}};
    json bought = start;
    bought["Alat-4"] = true;
    bought["_jumlahKoin"] = 80;
    // The request is kept until the host reports the video.
    json asked = bought;
    asked["_videoPending-kind"] = 1;
    asked["_videoPending-id"] = 1;
    asked["_videoPending-koin"] = 10;
    json watched = asked;
    watched["1-1"] = true;
    watched["_videoPending-kind"] = 0;
    watched["_videoPending-id"] = 0;
    watched["_videoPending-koin"] = 0;
    json claimed = watched;
    claimed["_jumlahKoin"] = 90;

    // The run nobody kills ends with all of it saved.
    const fs::path whole = work / "whole";
    prepare(whole, start);
    const GameProcess run = play(whole, "ScenePilihAlat", script, 0);
    ASSERT_TRUE(run.ended()) << run.log;
    const GameProcess after = play(whole, "ScenePilihAlat", "dump\n", 0);
    ASSERT_EQ(after.dumps().size(), 1u) << after.log;
    EXPECT_EQ(after.dumps()[0]["store"], claimed);

    const int kills = killAtEveryCommit("ScenePilihAlat", start, script,
                                        {start, bought, asked, watched, claimed});
    EXPECT_GE(kills, 4);
}

TEST_F(SelectionKill, ABoughtPackAndAUsedUnitAreEachSavedWhole) {
    // Buy five units of meat with the last 60 coins, then take the one fish.
    const std::string script = "wait 0.6\ntap " + at(131, 108) + "\nwait 0.6\ntap " + at(401, 243) +
                               "\nwait 0.6\ntap " + at(462, 253) + "\nwait 2\nquit\n";
    const json start = {{"_jumlahKoin", 60}, {"_jumlahBahan-0", 1}, {"_jumlahBahan-4", 0}};
    json bought = start;
    bought["_jumlahKoin"] = 0;
    bought["_jumlahBahan-4"] = 5;
    json used = bought;
    used["_jumlahBahan-0"] = 0;

    const int kills = killAtEveryCommit("ScenePilihBahan", start, script, {start, bought, used});
    EXPECT_GE(kills, 2);
}
