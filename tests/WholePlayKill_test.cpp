// A whole play, killed right after each of its store commits in turn: the
// first start, the daily wheel's free spin, a pet chosen, fish cooked in the
// wok and fed to the cat, the chopper bought, a pack of sausages bought, fish
// chopped and fed, a video asked for, watched and its coins claimed. After every kill
// the game starts again and its store must be one of the whole states between
// the child's events (ownership, stock, balance and the marks that go with
// them), never a state in between, and each commit must move it on by at
// most one event.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/GameProcess.h"

using nlohmann::json;
namespace fs = std::filesystem;
using testing_support::GameLaunch;
using testing_support::GameProcess;
using testing_support::runGame;

namespace {

const int kSeededStock[9] = {5, 0, 0, 5, 0, 0, 5, 5, 0};
// The wheel's twelve prizes: coins, or `amount` of ingredient `ingredient`.
struct Prize {
    int coins, ingredient, amount;
};
const Prize kPrizes[12] = {{20, -1, 0}, {0, 6, 5}, {0, 1, 5},  {0, 8, 5}, {0, 7, 5}, {10, -1, 0},
                           {0, 5, 5},   {0, 4, 5}, {0, 3, 10}, {0, 2, 5}, {0, 7, 5}, {0, 0, 5}};

// Screen points of a 640 × 1136 screen (jarakY 142). Each block is one of the
// child's events; `dump` after it records the state the event leaves.
const char* const kPlay =
    // First start: seeding; the menu opens its wheel. The free spin.
    "wait 8\ndump\n"
    "tap 321 505\nwait 12\ndump\n"
    // Close the wheel, play, choose Huget (a cat, owned from the start).
    "tap 52 943\nwait 2\ntap 483 537\nwait 2\n"
    "tap 320 667\nwait 6\ndump\n"
    // The wok: open the ingredients and take a fish.
    "tap 589 50\nwait 1.5\ntap 462 395\nwait 3\ndump\n"
    // Stir, next, tip the wok over the bowl, next, feed the cat.
    "drag 321 497 471 557 0.3\nwait 3\ntap 589 1086\nwait 2\n"
    "drag 440 592 200 342 0.5\nwait 3\ntap 589 1086\nwait 2\n"
    "drag 320 267 320 482 0.5\nwait 6\ndump\n"
    // Back to the wok; the tools: buy the chopper (120 coins).
    "tap 52 1085\nwait 3\ntap 51 50\nwait 1.5\ntap 591 337\nwait 1.5\n"
    "tap 401 385\nwait 2\ndump\n"
    // Choose it; the ingredients: buy five sausages (30 coins), take a fish.
    "tap 591 337\nwait 3\ntap 589 50\nwait 1.5\ntap 460 588\nwait 1.5\n"
    "tap 401 385\nwait 2\ndump\n"
    "tap 462 395\nwait 3\ndump\n"
    // Four strokes, next, pour into the bowl, next, feed the cat.
    "drag 320 704 320 604 0.1\nwait 0.6\ndrag 320 704 320 604 0.1\nwait 0.6\n"
    "drag 320 704 320 604 0.1\nwait 0.6\ndrag 320 704 320 604 0.1\nwait 2\n"
    "tap 589 1086\nwait 2\ndrag 481 409 200 342 0.5\nwait 4\ntap 589 1086\nwait 2\n"
    "drag 320 267 320 482 0.5\nwait 6\ndump\n"
    // Back to the chopper; the tools: free coins, watch a video, claim.
    "tap 52 1085\nwait 3\ntap 51 50\nwait 1.5\nvideo-available yes\n"
    "tap 551 1093\nwait 0.6\ntap 320 388\nwait 0.6\ndump\n"
    "video-finished 1-1\nwait 0.6\ndump\n"
    "tap 320 388\nwait 3\ndump\n"
    "quit\n";

// The store as the child's progress: a balance never written is 150 coins.
json progress(json store) {
    if (!store.contains("_jumlahKoin")) store["_jumlahKoin"] = 150;
    return store;
}

// The whole states, one after each event of kPlay; `prize` is the free spin's.
std::vector<json> wholeStates(int prize) {
    std::vector<json> states;
    json s = progress(json::object());
    auto add = [&] { states.push_back(s); };
    auto stock = [&](int i, int by) {
        const std::string key = "_jumlahBahan-" + std::to_string(i);
        s[key] = s[key].get<int>() + by;
    };
    auto coins = [&](int by) { s["_jumlahKoin"] = s["_jumlahKoin"].get<int>() + by; };
    add();  // nothing yet
    s["FirstLoad"] = false;
    s["Pet-0"] = true;
    s["Pet-1"] = true;
    for (int i = 0; i < 9; ++i) s["_jumlahBahan-" + std::to_string(i)] = kSeededStock[i];
    add();  // seeded
    s["randomHadiah"] = prize;
    s["Y"] = 2026;
    s["M"] = 12;
    s["D"] = 23;
    coins(kPrizes[prize].coins);
    if (kPrizes[prize].ingredient >= 0) stock(kPrizes[prize].ingredient, kPrizes[prize].amount);
    add();  // the free spin
    s["_selectedPet"] = 1;
    add();  // Huget chosen
    stock(0, -1);
    add();  // a fish for the wok
    coins(10);
    add();  // the cat ate its favourite
    s["Alat-7"] = true;
    coins(-120);
    add();  // the chopper bought
    stock(5, 5);
    coins(-30);
    add();  // five sausages bought
    stock(0, -1);
    add();  // a fish for the chopper
    coins(10);
    add();  // the cat ate again
    s["_videoPending-kind"] = 1;
    s["_videoPending-id"] = 1;
    s["_videoPending-koin"] = 10;
    add();  // a video asked for
    s["1-1"] = true;
    s["_videoPending-kind"] = 0;
    s["_videoPending-id"] = 0;
    s["_videoPending-koin"] = 0;
    add();  // the video watched to its end
    coins(10);
    add();  // its coins claimed
    return states;
}

int wholeStateOf(const json& store, const std::vector<json>& states) {
    for (size_t i = 0; i < states.size(); ++i)
        if (progress(store) == states[i]) return static_cast<int>(i);
    return -1;
}

class WholePlayKill : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("tovrika-whole-play-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }
    GameProcess play(const std::string& folder, const std::string& script, int killAfter) {
        GameLaunch launch;
        launch.work = work;
        launch.data = work / folder;
        launch.killAfterCommit = killAfter;
        return runGame(launch, script);
    }
    fs::path work;
};

}  // namespace

TEST_F(WholePlayKill, EveryKillLeavesTheStoreBetweenTwoEventsOfThePlay) {
    // The run nobody kills: each dump is the state its event leaves.
    const GameProcess whole = play("whole", kPlay, 0);
    ASSERT_TRUE(whole.ended()) << whole.log;
    const std::vector<json> dumps = whole.dumps();
    ASSERT_EQ(dumps.size(), 12u) << whole.log;
    ASSERT_TRUE(dumps[1]["store"].contains("randomHadiah")) << "no free spin";
    const std::vector<json> states = wholeStates(dumps[1]["store"]["randomHadiah"].get<int>());
    for (size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(progress(dumps[i]["store"]), states[i + 1])
            << "after event " << i + 1 << " in " << dumps[i]["scene"];
    EXPECT_EQ(dumps.back()["scene"], "ScenePilihAlat");

    int kills = 0, previous = 0;
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("killed after commit " + std::to_string(n));
        const std::string folder = "run-" + std::to_string(n);
        const GameProcess run = play(folder, kPlay, n);
        if (run.ended()) break;
        ASSERT_TRUE(run.killed()) << "status " << run.status << "\n" << run.log;
        ++kills;

        // Started again: the store as the kill left it, and a menu that opens.
        const GameProcess next = play(folder, "dump\nwait 8\ndump\n", 0);
        ASSERT_TRUE(next.ended()) << next.log;
        const std::vector<json> after = next.dumps();
        ASSERT_EQ(after.size(), 2u) << next.log;
        const json& left = after[0]["store"];
        const int state = wholeStateOf(left, states);
        EXPECT_GE(state, 0) << "between two events: " << left.dump();
        // A commit adds the next event, or saves again what is saved.
        EXPECT_TRUE(state == previous + 1 || (state == previous && previous > 0))
            << "from state " << previous << " to " << state << ": " << left.dump();
        if (state >= 0) previous = state;
        EXPECT_EQ(next.log.find("moved to"), std::string::npos) << next.log;
        EXPECT_EQ(after[1]["scene"], "SceneMenu");
    }
    EXPECT_EQ(previous, static_cast<int>(states.size()) - 1) << "the last event was never saved";
    EXPECT_GE(kills, static_cast<int>(states.size()) - 1);
}
