// The real game, killed right after each of its store commits in turn: a
// first run that seeds the store and spins the daily wheel twice (the free
// spin, then a paid one). After every kill the game starts again and its store
// must hold whole events only: first-run seeding wholly there or wholly
// absent, and each spin (today's date, the prize, the coins it cost) likewise.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/GameProcess.h"

using nlohmann::json;
namespace fs = std::filesystem;
using testing_support::GameLaunch;
using testing_support::GameProcess;

namespace {

const int kSeededStock[9] = {5, 0, 0, 5, 0, 0, 5, 5, 0};

// The wheel's twelve prizes: coins, or `amount` of ingredient `ingredient`.
struct Prize {
    int coins, ingredient, amount;
};
const Prize kPrizes[12] = {{20, -1, 0}, {0, 6, 5}, {0, 1, 5},  {0, 8, 5}, {0, 7, 5}, {10, -1, 0},
                           {0, 5, 5},   {0, 4, 5}, {0, 3, 10}, {0, 2, 5}, {0, 7, 5}, {0, 0, 5}};

// Screen point of the spin buttons on a 640 × 1136 screen (layer point
// (321, 363) in a layer raised by 142). The menu is open after 6 s and its
// wheel 1.1 s later; a spin turns for 10 s and the paid-spin button shows
// 1.5 s after it stops.
const char* const kPlay =
    "dump\n"
    "wait 8\n"
    "dump\n"  // seeded, the wheel open
    "tap 321 505\n"
    "frames 2\n"
    "dump\n"  // the free spin saved
    "wait 12\n"
    "tap 321 505\n"
    "frames 2\n"
    "dump\n"  // the paid spin saved
    "wait 12\n"
    "dump\n";

class KillAtEveryWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("tovrika-kill-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs the game binary headless on `data` with `script`; killAfter > 0
    // arms the kill right after that store commit.
    GameProcess play(const fs::path& data, const std::string& script, int killAfter) {
        GameLaunch launch;
        launch.work = work;
        launch.data = data;
        launch.killAfterCommit = killAfter;
        return testing_support::runGame(launch, script);
    }

    fs::path work;
};

// The whole states the store may be in, one per event of kPlay: nothing yet,
// seeded, the free spin (prize a1) saved, the paid spin (prize a2) saved.
std::vector<json> wholeStates(int a1, int a2) {
    std::vector<json> states;
    json store = json::object();
    states.push_back(store);
    store["FirstLoad"] = false;
    store["Pet-0"] = true;
    store["Pet-1"] = true;
    for (int i = 0; i < 9; ++i) store["_jumlahBahan-" + std::to_string(i)] = kSeededStock[i];
    states.push_back(store);
    int coins = 150;  // the balance while "_jumlahKoin" was never written
    for (int a : {a1, a2}) {
        const bool paid = states.size() == 3;
        const Prize& p = kPrizes[a];
        coins += p.coins - (paid ? 10 : 0);
        if (paid || p.coins > 0) store["_jumlahKoin"] = coins;
        if (p.ingredient >= 0) {
            const std::string key = "_jumlahBahan-" + std::to_string(p.ingredient);
            store[key] = store[key].get<int>() + p.amount;
        }
        store["randomHadiah"] = a;
        store["Y"] = 2026;
        store["M"] = 12;
        store["D"] = 23;
        states.push_back(store);
    }
    return states;
}

// What of an event is there and what is missing, for a store that is no
// whole state.
std::string halfSaved(const json& store) {
    std::string said;
    auto group = [&](const char* event, const std::vector<std::string>& keys) {
        std::string has, lacks;
        for (const auto& k : keys) (store.contains(k) ? has : lacks) += " " + k;
        if (!has.empty() && !lacks.empty())
            said += std::string(event) + " half saved: has" + has + ", lacks" + lacks + ". ";
    };
    std::vector<std::string> seeding = {"FirstLoad", "Pet-0", "Pet-1"};
    for (int i = 0; i < 9; ++i) seeding.push_back("_jumlahBahan-" + std::to_string(i));
    group("first-run seeding", seeding);
    group("the spin", {"Y", "M", "D", "randomHadiah"});
    return said.empty() ? "keys of whole events, values of none: " + store.dump() : said;
}

int wholeStateOf(const json& store, const std::vector<json>& states) {
    for (size_t i = 0; i < states.size(); ++i)
        if (store == states[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(KillAtEveryWrite, EveryKillLeavesWholeEventsAndTheNextStartCarriesOn) {
    // The run nobody kills: the states between its events.
    const GameProcess whole = play(work / "whole", kPlay, 0);
    ASSERT_TRUE(whole.ended()) << whole.log;
    ASSERT_EQ(whole.dumps().size(), 5u) << whole.log;
    ASSERT_EQ(whole.dumps()[1].value("panel", -1), 1)
        << "the wheel is not open when the script spins it";
    ASSERT_TRUE(whole.dumps()[2]["store"].contains("randomHadiah")) << "no free spin";
    ASSERT_TRUE(whole.dumps()[3]["store"].contains("randomHadiah")) << "no paid spin";
    const int a1 = whole.dumps()[2]["store"]["randomHadiah"];
    const int a2 = whole.dumps()[3]["store"]["randomHadiah"];
    const std::vector<json> states = wholeStates(a1, a2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(whole.dumps()[i]["store"], states[i]) << "event " << i;
    EXPECT_EQ(whole.dumps()[4]["store"], states[3]);

    int kills = 0, previous = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("killed after commit " + std::to_string(n));
        const fs::path data = work / ("run-" + std::to_string(n));
        const GameProcess run = play(data, kPlay, n);
        if (run.ended()) break;
        ASSERT_TRUE(run.killed()) << "status " << run.status << "\n" << run.log;
        ++kills;

        // Start again, no kill: the store as the killed run left it, then the
        // menu of the new run.
        const GameProcess next = play(data, "dump\nwait 8\ndump\n", 0);
        ASSERT_TRUE(next.ended()) << next.log;
        ASSERT_EQ(next.dumps().size(), 2u) << next.log;
        const json left = next.dumps()[0]["store"];
        const int state = wholeStateOf(left, states);
        EXPECT_GE(state, 0) << halfSaved(left);
        // Each commit is one whole event, in the order the game made them.
        EXPECT_EQ(state, previous + 1) << left.dump();
        previous = state;
        EXPECT_EQ(next.log.find("moved to"), std::string::npos) << next.log;
        // Whatever the kill cut off, the new run's menu finds the store seeded.
        const json menu = next.dumps()[1]["store"];
        EXPECT_EQ(menu.value("FirstLoad", true), false) << menu.dump();
        EXPECT_EQ(menu.value("Pet-0", false), true) << menu.dump();
        EXPECT_EQ(menu.value("Pet-1", false), true) << menu.dump();
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(menu.contains("_jumlahBahan-" + std::to_string(i))) << menu.dump();
    }
    // Seeding, the free spin and the paid spin: each one commit.
    EXPECT_EQ(kills, 3);
}
