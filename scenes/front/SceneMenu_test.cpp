// The main menu and its daily wheel end to end through the script driver.
// Screen points on the 640 × 1136 test screen are layer points + 142.

#include <gtest/gtest.h>

#include <map>

#include "core/CustomVar.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;

namespace {

// Layer point → screen point on the test screen.
std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + 142);
}

// Buttons that hug the top edge sit at 809 + jarakY in a layer raised by jarakY.
constexpr int kTop = 809 + 142 + 142;

// What prize a of the wheel adds to the store: coins, or stock of one ingredient.
struct WheelPrize {
    int coins;
    int ingredient;  // -1 for coins
    int amount;
};
WheelPrize prizeOf(int a) {
    if (a == 0) return {20, -1, 0};
    if (a == 5) return {10, -1, 0};
    const int stockIndex[12] = {-1, 6, 1, 8, 7, -1, 5, 4, 3, 2, 7, 0};
    return {0, stockIndex[a], stockIndex[a] == 3 ? 10 : 5};
}
std::string stockKey(int ingredient) {
    return "_jumlahBahan-" + std::to_string(ingredient);
}

// Whether a node answered by `node NAME` can be seen on the 640 × 1136 screen.
bool shows(const json& n) {
    EXPECT_TRUE(n["found"].get<bool>()) << n;
    if (!n["found"] || !n["visible"] || n["opacity"] == 0) return false;
    const double x = n["box"][0], y = n["box"][1], w = n["box"][2], h = n["box"][3];
    return x < 640 && x + w > 0 && y < 1136 && y + h > 0;
}

// The panel buttons and the coin panel on the test screen.
const std::string kCoinPanel = "550 " + std::to_string(kTop);
const std::string kPanelButton = at(320, 246);
const std::string kSpinButton = at(321, 363);

class SceneMenuTest : public testing_support::GameTest {
  protected:
    std::vector<json> menu(const std::string& script) {
        return run(script, [] { return scenes::create("SceneMenu"); });
    }
    // A store with the first-run seeding done (the wheel is still due).
    void seeded() {
        start();
        CustomVar::seedFirstRun();
        game::tearDown();
    }
    // A store where today's bonus was already taken and first-run seeding done.
    void bonusTaken() {
        start();
        auto& s = engine::Settings::instance();
        s.setInteger("Y", 2026);
        s.setInteger("M", 12);
        s.setInteger("D", 23);
        game::tearDown();
    }
};

}  // namespace

TEST_F(SceneMenuTest, FreshInstallSeedsAndOpensTheWheelHalfASecondLater) {
    auto out = menu(
        "dump\n"
        "frames 29\n"
        "dump\n"
        "frames 1\n"
        "dump\n"
        "wait 0.6\n"
        "node disc\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["panel"], 1);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[0]["store"]["FirstLoad"], false);
    EXPECT_EQ(out[0]["store"]["_jumlahBahan-0"], 5);
    EXPECT_EQ(out[0]["store"]["Pet-1"], true);
    EXPECT_EQ(countSounds(out[0], "music", "sfx/theme"), 1);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/pet7"), 1);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 1);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/moveDown"), 0);
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/moveDown"), 1);
    EXPECT_EQ(out[3]["y"], 361);  // the disc slid into place
}

TEST_F(SceneMenuTest, ASpinLastsTenSecondsNeverStartsOnPrizeZeroAndSavesItsPrizeWithToday) {
    auto out = menu(
        "wait 1.1\n"
        "tap " +
        at(321, 363) +
        "\n"
        "dump\n"
        "wait 9.9\n"
        "dump\n"
        "frames 5\n"  // the button fired on release: 600 frames after that
        "dump\n"
        "wait 2\n"
        "dump\n");
    ASSERT_EQ(out.size(), 4u);
    const int a = out[0]["ticket"]["randomGetBonus"];
    EXPECT_NE(a, 0);
    EXPECT_EQ(out[0]["store"]["randomHadiah"], a);
    EXPECT_EQ(countSounds(out[0], "loop", "sfx/gear"), 1);
    EXPECT_EQ(out[0]["playing"]["loops"], json::array({"sfx/gear"}));
    // Prize and date are saved as the disc starts, so leaving cannot lose them.
    for (int i : {0, 1}) {
        EXPECT_EQ(out[i]["store"]["Y"], 2026);
        EXPECT_EQ(out[i]["store"]["M"], 12);
        EXPECT_EQ(out[i]["store"]["D"], 23);
    }
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/tepuk_tangan1"), 0);  // still turning
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/tepuk_tangan1"), 1);
    EXPECT_TRUE(out[2]["playing"]["loops"].empty());
    // The prize of segment a.
    const WheelPrize prize = prizeOf(a);
    const int seededStock[9] = {5, 0, 0, 5, 0, 0, 5, 5, 0};
    if (prize.coins) {
        EXPECT_EQ(out[0]["store"]["_jumlahKoin"], 150 + prize.coins);
        EXPECT_EQ(out[1]["ticket"]["Koin"], 150);  // the label waits for the disc
        EXPECT_EQ(out[3]["ticket"]["Koin"], 150 + prize.coins);
    } else {
        EXPECT_EQ(out[0]["store"][stockKey(prize.ingredient)],
                  seededStock[prize.ingredient] + prize.amount);
    }
    EXPECT_EQ(out[3]["store"], out[0]["store"]);  // the stop writes nothing more
}

TEST_F(SceneMenuTest, SpinsNeverRepeatThePreviousPrize) {
    options.seed = 12345;
    std::string script = "wait 1.1\ntap " + at(321, 363) + "\nwait 12\ndump\n";
    for (int i = 0; i < 6; ++i) script += "tap " + at(321, 363) + "\nwait 12\ndump\n";
    auto out = menu(script);
    ASSERT_EQ(out.size(), 7u);
    int previous = 0;
    for (const auto& d : out) {
        const int a = d["ticket"]["randomGetBonus"];
        EXPECT_NE(a, previous);
        previous = a;
    }
}

TEST_F(SceneMenuTest, PaidSpinCostsTenCoinsAndWithNineShowsTheMessageAndCloses) {
    struct Case {
        int coins;
        bool spins;
    } cases[] = {{10, true}, {9, false}};
    for (const Case& c : cases) {
        start();
        engine::Settings::instance().setInteger("_jumlahKoin", c.coins);
        engine::Settings::instance().setInteger("randomHadiah", -1);
        game::tearDown();
        // Free spin first, then the paid one once the prize has shown.
        auto out = menu("wait 1.1\ntap " + at(321, 363) + "\nwait 12\ndump\ntap " + at(321, 363) +
                        "\nwait 0.1\ndump\nwait 2.1\ndump\n");
        ASSERT_EQ(out.size(), 3u);
        const int before = out[0]["store"]["_jumlahKoin"];
        if (c.spins && before >= 10) {
            EXPECT_EQ(out[1]["store"]["_jumlahKoin"], before - 10);
            EXPECT_EQ(out[2]["panel"], 1);
            EXPECT_EQ(countSounds(out[1], "loop", "sfx/gear"), 1);
        }
        if (!c.spins && before < 10) {
            EXPECT_EQ(out[1]["store"]["_jumlahKoin"], before);
            EXPECT_EQ(out[2]["panel"], 0);
            EXPECT_EQ(out[2]["frozen"], false);
        }
        game::tearDown();
    }
}

TEST_F(SceneMenuTest, BackKeyDuringASpinClosesTheWheelButStillPays) {
    auto out = menu("wait 1.1\ntap " + at(321, 363) +
                    "\nwait 2\nkey back\ndump\nwait 0.6\ndump\nwait 9\ndump\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["frozen"], true);  // until the wheel is off screen
    EXPECT_TRUE(out[0]["playing"]["loops"].empty());
    EXPECT_EQ(out[1]["frozen"], false);
    EXPECT_EQ(out[2]["store"]["D"], 23);
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/tepuk_tangan1"), 1);
}

TEST_F(SceneMenuTest, TheSameDayTheWheelStaysAwayAndTheBackKeyGoesToTheExitPanel) {
    bonusTaken();
    auto out = menu("dump\nkey back\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[1]["scene"], "SceneExit");
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/cring"), 1);
}

TEST_F(SceneMenuTest, ABusyPropBlocksTheTapAndOverlappingPropsAnswerInOrder) {
    bonusTaken();
    // (300, 160) lies on both breads; (280, 188) only on the first, clear of the
    // cook, and still under the finger while the bread hops up.
    auto out =
        menu("tap " + at(300, 160) + "\ndump\nnode propRoti1\nnode propRoti2\n" + "wait 0.1\ntap " +
             at(280, 188) + "\ndump\n" + "wait 1\ntap " + at(393, 188) + "\ndump\nnode propSusu\n");
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/tuing"), 1);
    EXPECT_EQ(out[1]["actions"], 1);
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(countSounds(out[3], "effect"), 0);  // Roti1 still hops: nothing happens
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/botol"), 1);
    EXPECT_EQ(out[5]["actions"], 1);
}

TEST_F(SceneMenuTest, TitleJumpsOnceUntilItsSoundCycleEnds) {
    bonusTaken();
    auto out = menu("wait 2.1\ndump\ntap " + at(316, 657) + "\nwait 0.25\nnode title\n" + "tap " +
                    at(316, 657) + "\nwait 1\ndump\nnode buttonPlay\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_GT(out[1]["y"].get<double>(), 657);                // in the air
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/pet7"), 1);  // sTitleSub after 1 s
    EXPECT_EQ(out[3]["actions"], 1);                          // the play button pulses
}

TEST_F(SceneMenuTest, MusicToggleSavesItsStateAndShowsItAtCreation) {
    bonusTaken();
    auto out = menu("tap 133 " + std::to_string(kTop) + "\ndump\nnode buttonMusic\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["store"]["MUSIC"], false);
    EXPECT_EQ(out[0]["playing"]["music"], nullptr);
    EXPECT_EQ(out[1]["picture"], "gfx/SceneMenu/ButtonMusic3.png");
    game::tearDown();

    auto again = menu("node buttonMusic\ntap 133 " + std::to_string(kTop) + "\ndump\n");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]["picture"], "gfx/SceneMenu/ButtonMusic3.png");
    EXPECT_EQ(again[1]["store"]["MUSIC"], true);
    EXPECT_EQ(again[1]["playing"]["music"], "sfx/theme");
}

TEST_F(SceneMenuTest, VideoOfferUnavailableShowsTheInformationBox) {
    bonusTaken();
    auto out = menu("video-available no\ntap 550 " + std::to_string(kTop) +
                    "\nwait 0.6\ndump\ntap " + at(320, 246) + "\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["panel"], 2);
    EXPECT_EQ(out[0]["frozen"], true);
    ASSERT_EQ(out[1]["alerts"].size(), 1u);
    EXPECT_EQ(out[1]["alerts"][0]["title"], "Information");
    EXPECT_EQ(out[1]["panel"], 0);
    EXPECT_EQ(out[1]["frozen"], false);
}

TEST_F(SceneMenuTest, AFinishedVideoOffersTheClaimWhichCountsTenCoinsUp) {
    bonusTaken();
    auto out = menu("video-available yes\ntap 550 " + std::to_string(kTop) + "\nwait 0.6\ntap " +
                    at(320, 246) + "\nwait 0.6\ndump\n" + "video-finished 1-1\nwait 0.6\ndump\n" +
                    "tap " + at(320, 246) + "\ndump\nwait 0.5\ndump\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 5u);
    int plays = 0;
    for (const auto& h : out[0]["host"])
        if (h["call"] == "playVideo") {
            ++plays;
            EXPECT_EQ(h["arg"], "1-1");
        }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(out[1]["panel"], 3);
    EXPECT_EQ(out[1]["store"]["1-1"], true);
    EXPECT_EQ(out[2]["store"]["_jumlahKoin"], 160);  // stored at once
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/koin_banyak2"), 1);
    const int midway = out[3]["ticket"]["Koin"];
    EXPECT_GT(midway, 150);
    EXPECT_LT(midway, 160);
    EXPECT_EQ(out[4]["ticket"]["Koin"], 160);
    EXPECT_EQ(out[4]["panel"], 0);
}

TEST_F(SceneMenuTest, TheInterstitialComesOnTheSecondAndFifthOpening) {
    bonusTaken();
    // Open the menu five times: menu → settings → menu …
    std::string script;
    for (int i = 0; i < 4; ++i)
        script += "tap 47 " + std::to_string(kTop) + "\nwait 0.6\nkey back\nwait 0.6\n";
    script += "dump\n";
    auto out = menu(script);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "SceneMenu");
    EXPECT_EQ(countHostCalls(out[0], "showInterstitial"), 2);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 9);
}

TEST_F(SceneMenuTest, PlayAndStoreLeaveForPetSelectionAndTheCoinShop) {
    struct Case {
        std::string tap;
        const char* destination;
        int callerScene;  // the shop goes back to the menu for 0
    } cases[] = {{at(483, 394), "ScenePilihKarakter", 1},
                 {"219 " + std::to_string(kTop), "ScenePurchaseCoin", 0}};
    for (const Case& c : cases) {
        bonusTaken();
        auto out = menu("tap " + c.tap + "\nwait 0.6\ndump\n");
        ASSERT_EQ(out.size(), 1u) << c.destination;
        EXPECT_EQ(out[0]["scene"], c.destination);
        EXPECT_EQ(out[0]["ticket"]["CALLER_SCENE"], c.callerScene) << c.destination;
        game::tearDown();
    }
}

TEST_F(SceneMenuTest, AVideoTheMenuDidNotAskForPaysNothingAndShowsNothing) {
    struct Case {
        const char* where;
        bool wheelOpen;
    } cases[] = {{"plain menu", false}, {"wheel open", true}};
    for (const Case& c : cases) {
        if (!c.wheelOpen) bonusTaken();
        // The report comes while the menu (or its wheel) is in front; then the
        // wheel is closed.
        auto out = menu(std::string(c.wheelOpen ? "wait 1.1\n" : "") +
                        "video-finished 1-1\nwait 0.6\ndump\nnode panelKonfirmasi\n" +
                        (c.wheelOpen ? "key back\n" : "") +
                        "wait 0.6\ndump\nnode panelKonfirmasi\nnode buttonClaim\n");
        ASSERT_EQ(out.size(), 5u) << c.where;
        EXPECT_EQ(out[0]["panel"], c.wheelOpen ? 1 : 0) << c.where;
        EXPECT_FALSE(shows(out[1])) << c.where;
        EXPECT_EQ(out[2]["panel"], 0) << c.where;
        EXPECT_EQ(out[2]["frozen"], false) << c.where;
        EXPECT_FALSE(out[2]["store"].contains("1-1")) << c.where;
        EXPECT_FALSE(out[2]["store"].contains("_jumlahKoin")) << c.where;
        EXPECT_EQ(out[2]["ticket"]["Koin"], 150) << c.where;
        EXPECT_FALSE(shows(out[3])) << c.where;
        EXPECT_FALSE(shows(out[4])) << c.where;
        EXPECT_TRUE(logged("did not ask for")) << c.where;
        game::tearDown();
        std::filesystem::remove_all(dataDir);  // the next case starts on a fresh install
    }
}

TEST_F(SceneMenuTest, OneVideoReportedThreeTimesPaysTenCoinsOnce) {
    bonusTaken();
    // Watch one video; the host reports it three times, and after each report
    // the child presses where the claim button would be.
    std::string script = "video-available yes\ntap " + kCoinPanel + "\nwait 0.6\ntap " +
                         kPanelButton + "\nwait 0.6\n";
    for (int i = 0; i < 3; ++i)
        script += "video-finished 1-1\nwait 0.6\ndump\ntap " + kPanelButton + "\nwait 1.2\n";
    script += "dump\n";
    auto out = menu(script);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["panel"], 3);  // the first report offers the claim
    EXPECT_EQ(out[1]["panel"], 0);
    EXPECT_EQ(out[2]["panel"], 0);
    EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 160);
    EXPECT_EQ(out[3]["ticket"]["Koin"], 160);
    EXPECT_EQ(out[3]["frozen"], false);
    int claimSounds = 0;
    for (const auto& d : out) claimSounds += countSounds(d, "effect", "sfx/koin_banyak2");
    EXPECT_EQ(claimSounds, 1);
}

TEST_F(SceneMenuTest, APaidSpinLeftMidTurnStillPaysItsPrize) {
    // Free spin, then a paid one; the back key while it turns, then off to the
    // settings before the disc stops.
    auto out = menu("wait 1.1\ntap " + kSpinButton + "\nwait 12\ndump\ntap " + kSpinButton +
                    "\nwait 2\nkey back\nwait 0.6\ntap 47 " + std::to_string(kTop) +
                    "\nwait 0.6\ndump\nwait 10\ndump\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1]["scene"], "SceneSetting");
    const json& before = out[0]["store"];
    const json& after = out[1]["store"];
    const int a = out[1]["ticket"]["randomGetBonus"];
    ASSERT_NE(a, out[0]["ticket"]["randomGetBonus"]);  // the paid spin drew its own prize
    EXPECT_EQ(after["randomHadiah"], a);
    const WheelPrize prize = prizeOf(a);
    // Values never written are the store's defaults (150 coins).
    EXPECT_EQ(after.value("_jumlahKoin", 150), before.value("_jumlahKoin", 150) - 10 + prize.coins);
    if (prize.ingredient >= 0) {
        EXPECT_EQ(after.value(stockKey(prize.ingredient), 150),
                  before.value(stockKey(prize.ingredient), 150) + prize.amount);
    }
    EXPECT_EQ(out[2]["store"], after);  // paid exactly once
}

TEST_F(SceneMenuTest, AWheelClosedMidSpinShowsNothingWhenItsDiscStops) {
    const char* wheelParts[] = {
        "overlay",        "lightBurst", "prizeFrame", "prizePicture", "lightBackground",
        "buttonPaidSpin", "buttonSpin", "disc",       "rim",          "pointer",
        "ornament",       "buttonBack", "coin0",      "coin9"};
    std::string look;
    for (const char* part : wheelParts) look += std::string("node ") + part + "\n";
    // The disc stops 10 s after the tap; look before, during and after the
    // prize would show.
    auto out = menu("wait 1.1\ntap " + kSpinButton + "\nwait 2\nkey back\nwait 7.9\n" + look +
                    "wait 0.6\n" + look + "wait 1.2\n" + look + "wait 2\n" + look + "dump\n");
    const size_t parts = sizeof wheelParts / sizeof wheelParts[0];
    ASSERT_EQ(out.size(), 4 * parts + 1);
    for (size_t i = 0; i < 4 * parts; ++i)
        EXPECT_FALSE(shows(out[i])) << out[i]["name"] << " at look " << i / parts;
    EXPECT_EQ(countSounds(out.back(), "effect", "sfx/tepuk_tangan1"), 1);  // it did stop
    EXPECT_EQ(out.back()["frozen"], false);
}

TEST_F(SceneMenuTest, EachSpinSavesTheDayThePrizeAndItsCostInOneCommit) {
    seeded();
    std::vector<std::map<std::string, int64_t>> commits;
    engine::Settings::instance().setCommitHook([&commits](int) {
        std::map<std::string, int64_t> snapshot;
        for (const auto& e : engine::Settings::instance().all()) snapshot[e.key] = e.value;
        commits.push_back(snapshot);
    });
    auto out = menu("dump\nwait 1.1\ntap " + kSpinButton + "\nwait 12\ndump\ntap " + kSpinButton +
                    "\nwait 12\ndump\n");
    engine::Settings::instance().setCommitHook(nullptr);
    ASSERT_EQ(out.size(), 3u);
    ASSERT_EQ(commits.size(), 2u);  // one per spin, nothing in between

    const json& start = out[0]["store"];
    const int first = out[1]["ticket"]["randomGetBonus"];
    const int second = out[2]["ticket"]["randomGetBonus"];
    struct Spin {
        int a;
        const json& before;
        int cost;
        const std::map<std::string, int64_t>& commit;
    } spins[] = {{first, start, 0, commits[0]}, {second, out[1]["store"], 10, commits[1]}};
    for (const Spin& spin : spins) {
        const WheelPrize prize = prizeOf(spin.a);
        EXPECT_EQ(spin.commit.at("randomHadiah"), spin.a);
        EXPECT_EQ(spin.commit.at("Y"), 2026);
        EXPECT_EQ(spin.commit.at("M"), 12);
        EXPECT_EQ(spin.commit.at("D"), 23);
        EXPECT_EQ(spin.commit.count("_jumlahKoin") ? spin.commit.at("_jumlahKoin") : 150,
                  spin.before.value("_jumlahKoin", 150) - spin.cost + prize.coins)
            << spin.a;
        if (prize.ingredient >= 0) {
            EXPECT_EQ(spin.commit.at(stockKey(prize.ingredient)),
                      spin.before.value(stockKey(prize.ingredient), 150) + prize.amount)
                << spin.a;
        }
    }
}

TEST_F(SceneMenuTest, AClaimStillCountingWhenAClosedWheelStopsEndsOnTheSavedBalance) {
    options.seed = 1;  // the free spin lands on 10 coins
    // The wheel is closed while it turns; a video is watched and its claim
    // pressed so that the claim still counts when the disc stops behind the menu.
    auto out =
        menu("wait 1.1\ntap " + kSpinButton +
             "\nwait 1\nkey back\nwait 0.6\nvideo-available yes\ntap " + kCoinPanel +
             "\nwait 0.6\ntap " + kPanelButton + "\nwait 0.6\nvideo-finished 1-1\nwait 6.7\ntap " +
             kPanelButton + "\nwait 0.3\ndump\nwait 0.5\ndump\nwait 2\ndump\n");
    ASSERT_EQ(out.size(), 3u);
    ASSERT_EQ(out[0]["ticket"]["randomGetBonus"], 5);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/tepuk_tangan1"), 0);  // the disc still turns
    const int counting = out[0]["ticket"]["Koin"];
    EXPECT_GT(counting, 150);  // the claim is counting
    EXPECT_LT(counting, 160);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/tepuk_tangan1"), 1);  // and then it stopped
    EXPECT_EQ(out[2]["store"]["_jumlahKoin"], 170);
    EXPECT_EQ(out[2]["ticket"]["Koin"], 170);  // the number ends on the saved balance
}

TEST_F(SceneMenuTest, ThePaidSpinsNotEnoughNoticeShowsAnEmptyPurseOnItsFrame) {
    start();
    engine::Settings::instance().setInteger("_jumlahKoin", 0);
    engine::Settings::instance().setInteger("randomHadiah", -1);
    game::tearDown();
    auto out = menu("wait 1.1\ntap " + at(321, 363) + "\nwait 12\ndump\nnode emptyPurse\ntap " +
                    at(321, 363) + "\nwait 0.8\ndump\nnode emptyPurse\nnode prizeFrame\n");
    ASSERT_EQ(out.size(), 5u);
    ASSERT_LT(out[0]["store"]["_jumlahKoin"].get<int>(), 10);  // the prize left too few
    EXPECT_EQ(out[1]["opacity"], 0);                           // not before the notice
    EXPECT_EQ(out[3]["opacity"], 255);
    const json &purse = out[3]["box"], &frame = out[4]["box"];
    EXPECT_GE(purse[0].get<float>(), frame[0].get<float>());
    EXPECT_GE(purse[1].get<float>(), frame[1].get<float>());
    EXPECT_LE(purse[0].get<float>() + purse[2].get<float>(),
              frame[0].get<float>() + frame[2].get<float>());
    EXPECT_LE(purse[1].get<float>() + purse[3].get<float>(),
              frame[1].get<float>() + frame[3].get<float>());
}
