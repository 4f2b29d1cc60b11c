// The ingredient selection end to end through the script driver, pushed over
// a stand-in station by a real touch: the opening door, greying by station,
// taking stock, buying packs, the free-coin video and its claim, the back
// key on every panel, the cook flags a choice clears and where each closing
// leads. Screen points on the 640 × 1136 test screen are layer points + 142.

#include "scenes/select/ScenePilihBahan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/CustomVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/gl/PictureDecoder.h"
#include "engine/store/Settings.h"
#include "tests/SelectionStandIn.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;
using testing_support::StandInFor;
using testing_support::StandInStation;

namespace {

// Indices into kPictures and the stock keys, in the same order as the scene's own shelves; kIkan
// is 0, so its picture file is Bahan1.png and its stock label labelJumlah0.
enum { kIkan, kCumi, kUdang, kTulang, kDaging, kSosis, kRoti, kSusu, kBiskuit };

// Where each ingredient's picture stands (layer).
const float kPictures[9][2] = {{462, 253}, {206, 653}, {331, 89},  {163, 451}, {131, 108},
                               {460, 446}, {169, 267}, {522, 106}, {484, 672}};

const char* const kStationScenes[9] = {"",
                                       "SceneMasakWajan",
                                       "SceneMasakPanci",
                                       "SceneMasakPisau",
                                       "SceneMasakParut",
                                       "SceneMasakGilingan",
                                       "SceneMasakFreezer",
                                       "SceneMasakBlender",
                                       "SceneMasakChopper"};

std::string stockKey(int bahan) {
    return "_jumlahBahan-" + std::to_string(bahan);
}

// Of the script lines, each dump and each node adds one entry to the returned list, while taps,
// keys and waits add none. The tests find their entries in `out` by counting those lines.
class ScenePilihBahanTest : public testing_support::SelectionTest {
  protected:
    std::string selection() const override { return "ScenePilihBahan"; }
    static std::string tapBahan(int i) {
        return "tap " + at(kPictures[i][0], kPictures[i][1]) + "\n";
    }
    // Opens the selection and waits until it takes touches.
    static std::string opened() { return openSelection() + "wait 0.55\n"; }
    // Playing at a station: `alat` is the station the selection was opened from.
    std::vector<json> at(int alat, const std::string& script) {
        // The lambda sets the station before the selection opens, so playOpening() finds it in
        // range. An at() declared in this class would hide the base's at(x, y), hence the using
        // line that follows.
        return play(script, [alat] { CustomVar::selectedAlat = alat; });
    }
    using SelectionTest::at;
};

}  // namespace

// The first dump is taken while the opening delay of 0.5 s still runs. After the tap comes a wait
// of 0.4 s, which is short of it; 0.6 s more cover the rest of the delay and the 0.5 s swing of
// the door.
TEST_F(ScenePilihBahanTest, OpensFrozenForHalfASecondThenTheDoorSwingsOpen) {
    store(80, {}, {{kIkan, 3}, {kCumi, 0}});
    auto out = at(6, openSelection() +
                         "dump\nnode kulkasPintu\nnode labelJumlah0\n"
                         "node labelJumlah1\nnode labelJumlah2\nnode labelHarga4\n"
                         "node coinLabel\n" +
                         tapBahan(kIkan) + "wait 0.4\ndump\nwait 0.6\ndump\nnode kulkasPintu\n");
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0]["stack"], json::array({"StandInStation", "ScenePilihBahan"}));
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[0]["ticket"]["_firstPilihBahan"], false);
    EXPECT_EQ(out[1]["scale_x"], 1);  // closed
    EXPECT_EQ(out[1]["x"], 640);
    EXPECT_EQ(out[2]["text"], "3");
    EXPECT_EQ(out[3]["text"], "0");
    EXPECT_EQ(out[4]["text"], "150");  // nothing saved: the store's default
    EXPECT_EQ(out[5]["text"], "60");
    EXPECT_EQ(out[6]["text"], "80");
    // The tap while the door was closed did nothing.
    EXPECT_EQ(out[7]["frozen"], true);
    // Sounds in a dump are those since the dump before, so an empty list shows that the tap made
    // none and the door has not clicked yet.
    EXPECT_EQ(out[7]["sounds"].size(), 0u);
    EXPECT_EQ(out[7]["store"][stockKey(kIkan)], 3);
    EXPECT_EQ(out[8]["frozen"], false);
    EXPECT_EQ(countSounds(out[8], "effect", "sfx/klek"), 1);
    EXPECT_EQ(out[9]["scale_x"], 0);
    EXPECT_EQ(out[9]["scale_y"], 1.025);
}

TEST_F(ScenePilihBahanTest, GreysOutWhatTheStationCannotCook) {
    // The row number is the station, and each row lists what StationFood::takes() must refuse
    // there. Row 0 equals row 1 because an out-of-range station is changed to 1 before the
    // greying.
    const std::set<int> greyed[9] = {
        {kSusu},  // no station: the choice is for the wok
        {kSusu},
        {kSusu},
        {kTulang, kRoti, kSusu, kBiskuit},
        {kCumi, kTulang, kRoti, kSusu, kBiskuit},
        {kBiskuit, kTulang, kRoti, kSusu},
        {},
        {kTulang, kRoti},
        {kBiskuit, kTulang, kRoti, kSusu},
    };
    for (int alat = 0; alat <= 8; ++alat) {
        store(150);
        std::string script = opened();
        for (int i = 0; i < 9; ++i) script += "node bahan" + std::to_string(i) + "\n";
        auto out = at(alat, script);
        ASSERT_EQ(out.size(), 9u) << alat;
        for (int i = 0; i < 9; ++i) {
            const json grey = json::array({102, 102, 102}), white = json::array({255, 255, 255});
            EXPECT_EQ(out[i]["color"], greyed[alat].count(i) ? grey : white)
                << "station " << alat << ", ingredient " << i;
        }
        game::tearDown();
    }
}

// Taps on refused ingredients must leave no trace, and then one tap on an accepted ingredient must
// take a unit. Both happen in the same game, so the refused taps are also shown not to block the
// good one.
TEST_F(ScenePilihBahanTest, OnTheGraterOnlyFishShrimpMeatAndSausageRespondOnTheFreezerAll) {
    struct Case {
        int alat;
        std::vector<int> ignored;
        int taken;
    } cases[] = {{4, {kCumi, kTulang, kRoti, kSusu, kBiskuit}, kSosis},
                 {4, {}, kUdang},
                 {6, {}, kBiskuit},
                 {6, {}, kTulang}};
    for (const Case& c : cases) {
        store(150, {}, {{c.taken, 2}});
        // This dump only drains the sound of the opening door. Its entry is erased below, so
        // out[0] is the state after the ignored taps and out[1] the state after the accepted one.
        std::string script = opened() + "dump\n";
        for (int i : c.ignored) script += tapBahan(i);
        script += "dump\n" + tapBahan(c.taken) + "dump\n";
        auto out = at(c.alat, script);
        ASSERT_EQ(out.size(), 3u);
        out.erase(out.begin());
        EXPECT_EQ(out[0]["sounds"].size(), 0u) << c.alat << " " << c.taken;
        EXPECT_EQ(out[0]["frozen"], false) << c.alat << " " << c.taken;
        EXPECT_EQ(out[0]["panel"], 0) << c.alat << " " << c.taken;
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/cring2"), 1) << c.alat << " " << c.taken;
        EXPECT_EQ(out[1]["ticket"]["selectedBahan"], c.taken) << c.alat;
        EXPECT_EQ(out[1]["store"][stockKey(c.taken)], 1) << c.alat;
        game::tearDown();
    }
}

// Follows the fish from its last unit to the offer of a new pack, across two openings of the
// selection. The waits of 0.3 s and 0.3 s stay inside the 0.8 s hop, so out[5] is still the
// selection; the further 1 s passes the end of the hop and the fade to the wok.
TEST_F(ScenePilihBahanTest, TheLastUnitIsSavedAtOnceAndTheNextTapOnItOffersAPack) {
    // Takes the place of the real wok scene during this test, so the closing has a scene to open
    // from which the selection can be pushed again.
    StandInFor wok("SceneMasakWajan");
    store(150, {}, {{kIkan, 1}});
    auto out =
        play(opened() + tapBahan(kIkan) + "dump\nnode labelJumlah0\nnode particle\nnode bahan0\n" +
                 tapBahan(kSosis) + "wait 0.3\nnode bahan0\nwait 0.3\ndump\nwait 1\ndump\n" +
                 opened() + "dump\nnode labelJumlah0\n" + tapBahan(kIkan) +
                 "wait 0.6\ndump\nnode panelText\nnode buttonYes\n",
             [] {
                 // Set to true so that the check after the hop proves clearCookFlags() ran; flags
                 // that start false would pass without it.
                 CustomVar::selectedAlat = 1;
                 // What an earlier cooking left behind.
                 CustomVar::isFried = CustomVar::isChop = CustomVar::isChopFried = true;
                 CustomVar::isFreeze = CustomVar::isSliced = true;
             });
    ASSERT_EQ(out.size(), 12u);
    const json& chosen = out[0];
    EXPECT_EQ(chosen["store"][stockKey(kIkan)], 0);  // saved at once
    EXPECT_EQ(chosen["ticket"]["selectedBahan"], kIkan);
    EXPECT_EQ(chosen["frozen"], true);
    EXPECT_EQ(countSounds(chosen, "effect", "sfx/cring2"), 1);
    EXPECT_EQ(out[1]["text"], "0");
    EXPECT_EQ(out[2]["x"], 462);  // the sparkles start at the ingredient
    EXPECT_EQ(out[2]["y"], 253);
    EXPECT_GT(out[3]["actions"].get<int>(), 0);     // it hops
    EXPECT_GT(out[4]["y"].get<double>(), 253);      // 0.35 s into the hop
    EXPECT_EQ(out[5]["scene"], "ScenePilihBahan");  // the hop is 0.8 s
    // The stock key of the sausage was not in the store, and value() gives -1 for a missing key; a
    // unit taken would have written it.
    EXPECT_EQ(out[5]["store"].value(stockKey(kSosis), -1),
              -1);  // the tap on the sausage did nothing
    EXPECT_EQ(out[5]["ticket"]["isFried"], true);
    // The hop ended: the flags are cleared and the wok opens in place of the
    // station underneath.
    const json& station = out[6];
    EXPECT_EQ(station["scene"], "SceneMasakWajan");
    EXPECT_EQ(station["stack"], json::array({"SceneMasakWajan"}));
    for (const char* flag : {"isFried", "isChop", "isChopFried", "isFreeze", "isSliced"})
        EXPECT_EQ(station["ticket"][flag], false) << flag;
    EXPECT_EQ(station["ticket"]["selectedBahan"], kIkan);
    // From the new station, the selection again: no fish left.
    EXPECT_EQ(out[7]["stack"], json::array({"SceneMasakWajan", "ScenePilihBahan"}));
    EXPECT_EQ(out[8]["text"], "0");
    // The dump numbers the panels 0 for none, 1 for the coin offer or the notice, 2 for the claim
    // and 3 for the purchase question; these are not the kMode values, where kModeBuy is 2.
    EXPECT_EQ(out[9]["panel"], 3);
    EXPECT_EQ(out[9]["frozen"], true);
    EXPECT_EQ(out[9]["store"]["_jumlahKoin"], 150);
    EXPECT_EQ(out[10]["picture"], "gfx/SceneKonfirmasiPembelian/Bahan1.png");
    EXPECT_EQ(out[10]["y"], 411);
    EXPECT_EQ(out[11]["y"], 243);
}

// The fish is the counter-example: seeded with 5, a tap takes one and leaves 4, while the other
// five have 0 and bring up the question.
TEST_F(ScenePilihBahanTest, OnAFirstPlayTheFiveIngredientsWithoutStockOfferAPackAtOnce) {
    for (int i : {kCumi, kUdang, kDaging, kSosis, kBiskuit, kIkan}) {
        // This first game only writes the starting stock into dataDir. It is ended so that the
        // scripted game opens on the same data, and remove_all() at the end of the pass gives the
        // next ingredient an empty start.
        start();
        CustomVar::seedFirstRun();
        game::tearDown();
        auto out = at(6, opened() + tapBahan(i) + "wait 0.6\ndump\nnode panelText\n");
        ASSERT_EQ(out.size(), 2u) << i;
        if (i == kIkan) {
            EXPECT_EQ(out[0]["panel"], 0) << i;  // five in stock: taken
            EXPECT_EQ(out[0]["store"][stockKey(kIkan)], 4) << i;
        } else {
            EXPECT_EQ(out[0]["panel"], 3) << i;
            EXPECT_EQ(out[1]["picture"],
                      "gfx/SceneKonfirmasiPembelian/Bahan" + std::to_string(i + 1) + ".png")
                << i;
            EXPECT_EQ(out[1]["y"], 411) << i;
            EXPECT_EQ(out[0]["store"][stockKey(i)], 0) << i;
        }
        game::tearDown();
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(ScenePilihBahanTest, BuyingMeatAddsFiveAndSavesTheBalanceInOneCommitWhileTheCounterRuns) {
    // Three ways to go on after the purchase: leave by the button, leave by the key, or wait out
    // the 1 s count. The first two leave while the counter still runs, when saving the shown
    // number would give coins back.
    for (const std::string& after : {std::string("tap ") + back() + "\n", std::string("key back\n"),
                                     std::string("wait 1.05\n")}) {
        // Exactly the price of the meat, so the balance must end at 0 and the comparison in
        // onTouchBegan() is met at its edge.
        store(60, {}, {{kDaging, 0}});
        recordCommits({"_jumlahKoin", stockKey(kDaging)});
        auto out = at(6, opened() + tapBahan(kDaging) + "wait 0.6\ndump\nnode panelText\ntap " +
                             yes() + "\ndump\nnode labelJumlah4\nnode bahan4\nnode panelText\n" +
                             after + "frames 1\ndump\nnode coinLabel\n");
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 8u) << after;
        EXPECT_EQ(out[0]["panel"], 3) << after;
        EXPECT_EQ(out[1]["picture"], "gfx/SceneKonfirmasiPembelian/Bahan5.png") << after;

        const json& bought = out[2];
        EXPECT_EQ(bought["store"][stockKey(kDaging)], 5) << after;
        EXPECT_EQ(bought["store"]["_jumlahKoin"], 0) << after;
        // The store has the full price taken off already, while Koin, the running figure, has lost
        // 2 at most.
        EXPECT_GE(bought["ticket"]["Koin"], 58) << after;  // the count has barely begun
        EXPECT_EQ(bought["panel"], 0) << after;
        EXPECT_EQ(countSounds(bought, "effect", "sfx/touch"), 1) << after;
        EXPECT_EQ(countSounds(bought, "effect", "sfx/blink"), 1) << after;
        EXPECT_EQ(countSounds(bought, "effect", "sfx/koin_banyak2"), 1) << after;
        ASSERT_GE(commits.size(), 1u) << after;
        // Pack and payment must be in the same commit; two separate ones would show a first entry
        // with only one of the values changed.
        EXPECT_EQ(commits[0], json({{"_jumlahKoin", 0}, {stockKey(kDaging), 5}})) << after;
        // Later commits, such as one from saveKoin() on leaving, must repeat the final 0 and not a
        // number from the middle of the count.
        for (const json& k : commits) EXPECT_EQ(k["_jumlahKoin"], 0) << after;
        EXPECT_EQ(out[3]["text"], "5") << after;
        EXPECT_GT(out[4]["actions"].get<int>(), 0) << after;  // it hops
        EXPECT_GT(out[5]["actions"].get<int>(), 0) << after;  // the question slides away

        const json& left = out[6];
        EXPECT_EQ(left["store"]["_jumlahKoin"], 0) << after;
        EXPECT_EQ(left["store"][stockKey(kDaging)], 5) << after;
        if (after.rfind("wait", 0) == 0) {
            EXPECT_EQ(left["scene"], "ScenePilihBahan");  // bought, not chosen
            EXPECT_EQ(left["ticket"]["Koin"], 0);
            EXPECT_EQ(out[7]["text"], "0");
            EXPECT_EQ(left["ticket"]["selectedBahan"], -1);
        } else {
            EXPECT_EQ(left["scene"], "StandInStation") << after;
            EXPECT_EQ(left["stack"], json::array({"StandInStation"})) << after;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihBahanTest, TooFewCoinsShowTheNoticeAndNothingChanges) {
    store(59, {}, {{kDaging, 0}});
    auto out = at(6, opened() + tapBahan(kDaging) +
                         "wait 0.6\ndump\nnode messageLabel\nnode buttonClose\nnode panelText\n"
                         "key back\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["panel"], 1);
    EXPECT_EQ(out[1]["text"], "Sorry, your coins aren't enough!");
    EXPECT_EQ(out[1]["y"], 350);
    EXPECT_EQ(out[2]["y"], 523);
    // 1547 is the height at which the question rests when closed, as the back key test below also
    // finds it.
    EXPECT_EQ(out[3]["y"], 1547);  // no ingredient question on the notice
    EXPECT_EQ(out[4]["panel"], 0);
    EXPECT_EQ(out[4]["frozen"], false);
    EXPECT_EQ(out[4]["store"]["_jumlahKoin"], 59);
    EXPECT_EQ(out[4]["store"][stockKey(kDaging)], 0);
}

// Walks through the offer, the video, the claim and the way out. The dump right after the claim
// shows 40 + 10 = 50 in the store while the dimmer is still up; the wait of 1.15 s then lets the
// counter reach 50.
TEST_F(ScenePilihBahanTest, AWatchedVideoOffersTheClaimWhichSavesTenCoinsAtOnce) {
    store(40);
    recordCommits({"_jumlahKoin"});
    auto out =
        at(6, opened() + "video-available yes\ntap " + coinPanel() + "\nwait 0.6\ndump\ntap " +
                  panelButton() + "\nwait 0.6\ndump\nvideo-finished 1-1\nwait 0.6\ndump\ntap " +
                  panelButton() + "\ndump\nnode dimmer\nwait 1.15\ndump\nnode coinLabel\n" +
                  "node dimmer\ntap " + back() + "\ndump\n");
    engine::Settings::instance().setCommitHook(nullptr);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0]["panel"], 1);
    EXPECT_EQ(countHostCalls(out[1], "playVideo"), 1);
    EXPECT_EQ(out[2]["panel"], 2);
    EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 50);
    EXPECT_EQ(out[4]["visible"], true);
    EXPECT_EQ(out[4]["color"], json::array({51, 51, 51}));
    EXPECT_EQ(out[5]["ticket"]["Koin"], 50);
    EXPECT_EQ(out[5]["frozen"], false);
    EXPECT_EQ(out[6]["text"], "50");
    EXPECT_EQ(out[7]["visible"], false);
    EXPECT_EQ(out[8]["scene"], "StandInStation");
    EXPECT_EQ(out[8]["store"]["_jumlahKoin"], 50);
    // The balance changed in one commit, at the claim.
    int changes = 0, last = 40;
    // Counts changes of the balance and not commits: saving the same number again is allowed, so
    // commits of 50 and 50 after the start of 40 give changes = 1.
    for (const json& k : commits) {
        changes += k["_jumlahKoin"] != last;
        last = k["_jumlahKoin"];
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 50);
}

TEST_F(ScenePilihBahanTest, TheBackKeyAnswersEachPanelAndWithoutOneGoesBackToTheStation) {
    // 55 coins serve both purchase cases: too few for meat at 60, enough for kCumi. The claim ends
    // at 55 + 10 = 65, as the back key there takes the reward instead of giving it up.
    struct Case {
        const char* what;
        std::string opens;
        int panel;
        const char* scene;
        int coins;
    } cases[] = {
        {"free-coins offer", "tap " + coinPanel() + "\n", 1, "ScenePilihBahan", 55},
        {"not-enough notice", tapBahan(kDaging), 1, "ScenePilihBahan", 55},
        {"buy question", tapBahan(kCumi), 3, "ScenePilihBahan", 55},
        {"reward claim",
         "video-available yes\ntap " + coinPanel() + "\nwait 0.6\ntap " + panelButton() +
             "\nwait 0.6\nvideo-finished 1-1\n",
         2, "ScenePilihBahan", 65},
        {"nothing open", "", 0, "StandInStation", 55},
    };
    for (const Case& c : cases) {
        store(55, {}, {{kDaging, 0}, {kCumi, 0}});
        // The dump one frame after the key shows that the panel counts as closed at once; 1.2 s
        // later its nodes have slid back to their resting heights.
        auto out = at(6, opened() + c.opens + "wait 0.6\ndump\nkey back\nframes 1\ndump\n" +
                             "wait 1.2\ndump\nnode panelKonfirmasi\nnode panelText\n");
        ASSERT_EQ(out.size(), 5u) << c.what;
        EXPECT_EQ(out[0]["panel"], c.panel) << c.what;
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1) << c.what;
        EXPECT_EQ(out[2]["scene"], c.scene) << c.what;
        EXPECT_EQ(out[2]["store"]["_jumlahKoin"], c.coins) << c.what;
        EXPECT_EQ(out[2]["store"][stockKey(kCumi)], 0) << c.what;
        if (c.panel != 0) {
            EXPECT_EQ(out[1]["panel"], 0) << c.what;
            EXPECT_EQ(out[2]["frozen"], false) << c.what;
            EXPECT_EQ(out[3]["y"], 1501) << c.what;
            EXPECT_EQ(out[4]["y"], 1547) << c.what;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihBahanTest, AChoiceOpensTheStationItWasOpenedFrom) {
    for (int alat = 1; alat <= 8; ++alat) {
        StandInFor station(kStationScenes[alat]);
        store(150, {}, {{kIkan, 2}});
        // 0.85 s ends just after the 0.8 s hop, when the fade may still be on; the next 0.9 s let
        // it finish. At most two scenes may be stacked in between, and just the station in the
        // end.
        auto out = at(alat, opened() + tapBahan(kIkan) + "wait 0.85\ndump\nwait 0.9\ndump\n");
        ASSERT_EQ(out.size(), 2u) << alat;
        EXPECT_LE(out[0]["stack"].size(), 2u) << alat;
        EXPECT_EQ(out[1]["scene"], kStationScenes[alat]) << alat;
        EXPECT_EQ(out[1]["stack"], json::array({kStationScenes[alat]})) << alat;
        EXPECT_EQ(out[1]["store"][stockKey(kIkan)], 1) << alat;
        game::tearDown();
    }
    // A station that is not built yet: the selection stays, frozen.
    testing_support::NotBuilt grinder("SceneMasakGilingan");
    store(150, {}, {{kIkan, 2}});
    auto out = at(5, opened() + tapBahan(kIkan) + "wait 1\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(logged("SceneMasakGilingan is not built yet"));
    EXPECT_EQ(out[0]["stack"], json::array({"StandInStation", "ScenePilihBahan"}));
    EXPECT_EQ(out[0]["frozen"], true);
    // The closing ran up to the change of scene: isFried is false because playClosing() clears the
    // flags before afterClosing() asks for the station.
    EXPECT_EQ(out[0]["ticket"]["isFried"], false);
}

TEST_F(ScenePilihBahanTest, LeavingForTheMenuOrTheShopDropsTheStationAndClearsTheCookFlags) {
    struct Case {
        int next;
        const char* scene;
        bool mainTheme;
    } cases[] = {{ScenePilihBahan::kToMenu, "SceneMenu", true},
                 {ScenePilihBahan::kToCoinShop, "ScenePurchaseCoin", false}};
    for (const Case& c : cases) {
        store(150);
        // Nothing on the screen leads there yet: the closing is started by hand.
        StandInStation::onPushed = [&c](SceneBase* layer) {
            // The closing begins 0.6 s after the push, past the 0.5 s opening. The delayed call
            // keeps its own copy of the number, and sets nextScene first because playClosing()
            // ends in afterClosing(), which reads it.
            const int next = c.next;
            layer->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.6f), engine::CallFunc::create([layer, next] {
                     layer->nextScene = next;
                     layer->playClosing();
                 })}));
        };
        auto out = play(openSelection() + "wait 1.6\ndump\n", [] {
            CustomVar::isFried = CustomVar::isChop = CustomVar::isSliced = true;
        });
        ASSERT_EQ(out.size(), 1u) << c.scene;
        EXPECT_EQ(out[0]["stack"], json::array({c.scene})) << c.scene;
        EXPECT_EQ(out[0]["ticket"]["isFried"], false) << c.scene;
        EXPECT_EQ(out[0]["ticket"]["isChop"], false) << c.scene;
        EXPECT_EQ(out[0]["ticket"]["isSliced"], false) << c.scene;
        EXPECT_EQ(countSounds(out[0], "music_stop"), c.mainTheme ? 1 : 0) << c.scene;
        game::tearDown();
    }
}

// Opened on its own, with no station chosen: the choice is for the wok, which
// then opens with the food, instead of a screen that stays frozen.
TEST_F(ScenePilihBahanTest, OpenedWithNoStationAChoiceOpensTheWok) {
    // No station lies underneath here: the scene is created by name and run on its own. 0.6 s pass
    // the opening, and 2 s cover the 0.8 s hop and the fade.
    auto out = run("wait 0.6\n" + tapBahan(kIkan) + "wait 2\ndump\nkey back\nwait 1\ndump\n", [] {
        CustomVar::selectedAlat = 0;
        CustomVar::selectedBahan = -1;
        return scenes::create("ScenePilihBahan");
    });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["stack"], json::array({"SceneMasakWajan"}));
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], kIkan);
    EXPECT_EQ(out[0]["ticket"]["selectedAlat"], 1);
    EXPECT_EQ(out[1]["scene"], "ScenePilihKarakter");  // the wok's back key
    EXPECT_TRUE(logged("no station chosen"));
}

TEST_F(ScenePilihBahanTest, AnIngredientOutOfStockLooksFadedWithACoinTagUntilAPackIsBought) {
    // Meat has none, fish some; milk is greyed at the wok whatever its stock.
    store(100, {}, {{kDaging, 0}, {kIkan, 3}, {kSusu, 0}});
    // 100 coins cover the meat's 60. The wait of 1.1 s after the purchase outlasts the 0.8 s hop,
    // so the last two boxes are taken with the picture upright and back in place.
    auto out = at(1, opened() +
                         "node bahan4\nnode tandaHabis4\nnode bahan0\nnode tandaHabis0\n"
                         "node bahan7\nnode tandaHabis7\n" +
                         tapBahan(kDaging) + "wait 0.6\ntap " + yes() +
                         "\nwait 1.1\nnode bahan4\nnode tandaHabis4\n");
    ASSERT_EQ(out.size(), 8u);
    struct Case {
        const char* what;
        size_t picture;
        bool empty;
    } cases[] = {{"meat, none", 0, true},
                 {"fish, three", 2, false},
                 {"milk, none and greyed", 4, true},
                 {"meat after a pack", 6, false}};
    for (const Case& c : cases) {
        const json& pic = out[c.picture];
        const json& tag = out[c.picture + 1];
        ASSERT_TRUE(pic["found"].get<bool>() && tag["found"].get<bool>()) << c.what;
        EXPECT_EQ(pic["opacity"].get<int>() < 255, c.empty) << c.what;
        EXPECT_EQ(tag["visible"].get<bool>(), c.empty) << c.what;
        // The tag sits on the ingredient's picture, at a corner.
        const float px = pic["box"][0], py = pic["box"][1], pw = pic["box"][2], ph = pic["box"][3];
        // The middle of the tag. For meat the numbers' middle is 152.5, right of the picture's
        // 131, so in layer points the tag stands at (87, 148), up and left of (131, 108).
        const float tx = tag["box"][0].get<float>() + tag["box"][2].get<float>() * 0.5f;
        const float ty = tag["box"][1].get<float>() + tag["box"][3].get<float>() * 0.5f;
        EXPECT_TRUE(tx > px && tx < px + pw && ty > py && ty < py + ph) << c.what;
    }
    // The stock's look is not the station's grey: milk is both.
    EXPECT_EQ(out[4]["color"], json::array({102, 102, 102}));
    EXPECT_EQ(out[0]["color"], json::array({255, 255, 255}));
}

// Compares painted pixels, not boxes, because a picture's box may reach over a plate where the
// picture is transparent.
TEST_F(ScenePilihBahanTest, NoIngredientIsDrawnUnderThePlateOfItsNumbers) {
    namespace fs = std::filesystem;
    const fs::path work(TOVRIKA_ASSET_WORK_DIR);
    if (!fs::exists(work / "gfx/ScenePilihBahan/Bahan1.png"))
        GTEST_SKIP() << "the generator's originals are not in this build";
    std::string script = opened();
    for (int i = 0; i < 9; ++i)
        script +=
            "node bahan" + std::to_string(i) + "\nnode labelJumlah" + std::to_string(i) + "\n";
    // Entries 0 to 17 are pairs of picture and stock label, entries 18 to 26 the plates.
    for (int k = 0; k < 9; ++k) script += "node panelJumlahHarga" + std::to_string(k) + "\n";
    auto out = at(6, script);
    ASSERT_EQ(out.size(), 27u);
    engine::gl::PictureDecoder decoder(0);
    for (int i = 0; i < 9; ++i) {
        const json& pic = out[2 * i];
        const json& stock = out[2 * i + 1];
        // The plate is the one under this ingredient's stock number.
        const json* plate = nullptr;
        // Plates have their own numbering, so the match is made by place: the plate whose box
        // holds the middle of the stock label.
        for (int k = 0; k < 9; ++k) {
            const json& b = out[18 + k]["box"];
            // (boxes are screen boxes)
            const float sx = stock["box"][0].get<float>() + stock["box"][2].get<float>() * 0.5f;
            const float sy = stock["box"][1].get<float>() + stock["box"][3].get<float>() * 0.5f;
            if (sx > b[0].get<float>() && sx < b[0].get<float>() + b[2].get<float>() &&
                sy > b[1].get<float>() && sy < b[1].get<float>() + b[3].get<float>())
                plate = &out[18 + k];
        }
        ASSERT_NE(plate, nullptr) << i;
        const std::string file = (work / pic["picture"].get<std::string>()).string();
        decoder.request(file);
        const engine::gl::DecodedPicture d = decoder.take(file);
        ASSERT_TRUE(d.ok) << file << ": " << d.error;
        // The plate's painted body: its picture less the margins round it.
        const float left = (*plate)["box"][0].get<float>() + 4;
        // left has moved in by 4 already, so taking 8 off the width leaves 4 on the right as well;
        // the 6 and 12 do the same for the height.
        const float right = left + (*plate)["box"][2].get<float>() - 8;
        const float bottom = (*plate)["box"][1].get<float>() + 6;
        const float top = bottom + (*plate)["box"][3].get<float>() - 12;
        const float px = pic["box"][0], py = pic["box"][1];
        int covered = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                const float lx = px + static_cast<float>(x) + 0.5f;
                // Row 0 is the top of the picture: with a height of 100 it maps to py + 99.5 and
                // row 99 to py + 0.5. One pixel counts as one screen unit.
                const float ly = py + static_cast<float>(d.height - y) - 0.5f;  // rows run down
                if (lx < left || lx > right || ly < bottom || ly > top) continue;
                // The fourth byte of a pixel is its alpha; values up to 40 count as see-through,
                // so faint edges don't fail the test.
                if (d.rgba[(static_cast<size_t>(y) * d.width + x) * 4 + 3] > 40) ++covered;
            }
        EXPECT_EQ(covered, 0) << pic["picture"];
    }
}
