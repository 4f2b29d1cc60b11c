// The tool selection end to end through the script driver, pushed over a
// stand-in station by a real touch: greying by food and by cook flags, the
// pulses, the order in which overlapping stations take a touch, buying,
// choosing, the free-coin video and its claim, the back key on every panel,
// and where each closing leads. Screen points on the 640 × 1136 test screen
// are layer points + 142 (jarakY).

#include "scenes/select/ScenePilihAlat.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CustomVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/node/Sprite.h"
#include "engine/store/Settings.h"
#include "tests/PaintedBox.h"
#include "tests/SelectionStandIn.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;
using testing_support::StandInFor;
using testing_support::StandInStation;

namespace {

// The values index kStations, so both orders have to match. The saved choice pilihanAlat is the
// index plus one (kWajan gives 1, kChopper 8), while the keys and price tags use the index itself:
// kPisau is 2 and goes with "Alat-2" and panelHarga2.
enum { kWajan, kPanci, kPisau, kParut, kGilingan, kFreezer, kBlender, kChopper };

struct StationInfo {
    float x, y;                        // a point on its hit box (layer)
    std::vector<std::string> sprites;  // all of them turn grey; the first pulses
    const char* sound;
    // Tests that wait for a choice to take effect build their waits from this, a twentieth of a
    // second before or after it, so a changed animation length has to be changed here too.
    float seconds;  // its animation
    const char* scene;
};
const StationInfo kStations[8] = {
    {535, 620, {"wajan"}, "sfx/wajan", 1.5f, "SceneMasakWajan"},
    {111, 365, {"panci", "panciTutup"}, "sfx/panci", 1.2f, "SceneMasakPanci"},
    {157, 618, {"pisauTelenan", "pisau"}, "sfx/pisau", 1.0f, "SceneMasakPisau"},
    {361, 633, {"parutan"}, "sfx/alat_parutan", 0.95f, "SceneMasakParut"},
    {314, 372, {"gilingan", "gilinganPegangan"}, "sfx/gilingan", 0.5f, "SceneMasakGilingan"},
    {207, 60, {"kulkasBelakang", "kulkasDepan", "ice"}, "sfx/blink", 2.0f, "SceneMasakFreezer"},
    {475, 186, {"blender", "blenderTutup"}, "sfx/alat_blender", 0.9f, "SceneMasakBlender"},
    {591, 195, {"chopper", "chopperAtasan"}, "sfx/klek", 2.0f, "SceneMasakChopper"},
};

// The wok and the pot, indexes 0 and 1, have no key here: they pulse and can be chosen with
// nothing bought.
const std::vector<std::string> kAllOwned = {"Alat-2", "Alat-3", "Alat-4",
                                            "Alat-5", "Alat-6", "Alat-7"};

// The driver reports a colour as three channels of 0 to 255; 102 is 40 percent of full white. The
// comparison is exact, so a half-finished tint does not count as grey.
bool isGrey(const json& node) {
    return node["color"] == json::array({102, 102, 102});
}

class ScenePilihAlatTest : public testing_support::SelectionTest {
  protected:
    std::string selection() const override { return "ScenePilihAlat"; }
    // The point goes through at(), which turns the layer point of the table into the screen point
    // the driver expects. The tap is only queued as script text, and nothing happens until play()
    // runs it.
    static std::string tapStation(int a) {
        return "tap " + at(kStations[a].x, kStations[a].y) + "\n";
    }
};

}  // namespace

TEST_F(ScenePilihAlatTest, OpensOverTheStationWithPricesOfWhatIsNotOwnedAndTheSavedBalance) {
    store(123, {"Alat-3"});
    // Each dump and each node command adds one entry to out, in script order, while taps and waits
    // add none. That gives the 11 entries here, and a command added in the middle shifts the
    // indexes below it.
    auto out = play(openSelection() +
                    "dump\nnode panelHarga2\nnode labelHarga2\nnode panelHarga3\n"
                    "node labelHarga3\nnode coinLabel\nnode buttonBack\nnode coinPanel\n"
                    "node panelKonfirmasi\nwait 0.3\nnode buttonBack\nnode coinPanel\n");
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(out[0]["scene"], "ScenePilihAlat");
    EXPECT_EQ(out[0]["stack"], json::array({"StandInStation", "ScenePilihAlat"}));
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["ticket"]["_firstPilihAlat"], false);
    EXPECT_EQ(out[0]["ticket"]["Koin"], 123);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 2);  // the stand-in and the selection
    EXPECT_EQ(out[1]["visible"], true);
    EXPECT_EQ(out[2]["text"], "150");
    EXPECT_EQ(out[3]["visible"], false);  // the grater is owned
    EXPECT_EQ(out[4]["visible"], false);
    EXPECT_EQ(out[5]["text"], "123");
    // The button and the coin panel are asked for twice: at once, when they must still be under
    // half size, and again after 0.3 s, when they must have reached exactly 1.
    EXPECT_LT(out[6]["scale_x"].get<double>(), 0.5);  // growing in
    EXPECT_LT(out[7]["scale_x"].get<double>(), 0.5);
    EXPECT_EQ(out[8]["y"], 1501);  // the panel waits above the screen
    EXPECT_EQ(out[9]["scale_x"], 1);
    EXPECT_EQ(out[10]["scale_x"], 1);
}

TEST_F(ScenePilihAlatTest, GreysOutWhatTheFoodAndWhatWasDoneToItRuleOut) {
    // The food number and the four flags are set independently, and the last column lists the
    // stations expected to be grey. The frozen squid row checks that the two reasons add up: squid
    // rules out the grater, freezing rules out the knife.
    struct Case {
        const char* what;
        int bahan;
        bool chop, chopFried, freeze, sliced;
        std::set<int> greyed;
    } cases[] = {
        {"nothing chosen", -1, false, false, false, false, {}},
        {"fish", 0, false, false, false, false, {}},
        {"squid", 1, false, false, false, false, {kParut}},
        {"bone", 3, false, false, false, false, {kGilingan, kParut, kPisau, kChopper, kBlender}},
        {"sausage", 5, false, false, false, false, {}},
        {"bread", 6, false, false, false, false, {kGilingan, kBlender, kParut, kChopper, kPisau}},
        {"milk",
         7,
         false,
         false,
         false,
         false,
         {kGilingan, kParut, kPisau, kPanci, kWajan, kChopper}},
        {"biscuit", 8, false, false, false, false, {kGilingan, kParut, kPisau, kChopper}},
        {"chopped", 0, true, false, false, false, {kChopper}},
        {"chopped and fried", 4, false, true, false, false, {kChopper}},
        {"frozen", 2, false, false, true, false, {kPisau}},
        {"sliced", 2, false, false, false, true, {kChopper, kGilingan, kParut, kPisau, kFreezer}},
        {"frozen squid", 1, false, false, true, false, {kParut, kPisau}},
    };
    for (const Case& c : cases) {
        // With 1000 coins and all tools owned, neither price nor ownership can influence the
        // result, so a difference between rows comes from the food or a flag.
        store(1000, kAllOwned);
        std::string script = openSelection();
        for (const StationInfo& s : kStations)
            for (const std::string& name : s.sprites) script += "node " + name + "\n";
        // The second argument of play() puts the cook state in place for the selection to read.
        // All five values are written in each pass, so nothing from the previous row is left over.
        auto out = play(script, [&c] {
            CustomVar::selectedBahan = c.bahan;
            CustomVar::isChop = c.chop;
            CustomVar::isChopFried = c.chopFried;
            CustomVar::isFreeze = c.freeze;
            CustomVar::isSliced = c.sliced;
        });
        // k follows out through the same two nested loops that wrote the script, stations first
        // and then their sprites. So panciTutup is entry 2 and chopperAtasan entry 14; changing
        // one loop means changing the other.
        size_t k = 0;
        for (int a = 0; a < 8; ++a)
            for (const std::string& name : kStations[a].sprites) {
                ASSERT_LT(k, out.size()) << c.what;
                const bool grey = isGrey(out[k]);
                // Compared in both directions: a station that should be grey and is not fails, and
                // so does one that is grey without being listed. Each sprite is checked, so a grey
                // pot with a bright lid is caught.
                EXPECT_EQ(grey, c.greyed.count(a) == 1) << c.what << ": " << name;
                // What is not grey has to be plain white, which catches a tint that is neither of
                // the two.
                if (!grey) {
                    EXPECT_EQ(out[k]["color"], json::array({255, 255, 255})) << c.what << name;
                }
                ++k;
            }
        // Each row starts the game afresh, so the scene and its state have to be taken down before
        // the next store() and play().
        game::tearDown();
    }
}

TEST_F(ScenePilihAlatTest, WithMilkOnlyTheBlenderAndTheFreezerRespondAndTheGreyWokStillPulses) {
    store(1000, kAllOwned);
    std::string script = openSelection();
    // These six are the stations milk rules out. Each tap is followed by its own dump, so a
    // station that wrongly answers is named by its index in the failure.
    for (int a : {kWajan, kPanci, kPisau, kParut, kGilingan, kChopper})
        script += tapStation(a) + "dump\n";
    script += "node wajan\nnode panci\n" + tapStation(kBlender) + "dump\n";
    auto out = play(script, [] { CustomVar::selectedBahan = 7; });
    ASSERT_EQ(out.size(), 9u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i]["frozen"], false) << i;
        EXPECT_EQ(out[i]["sounds"].size(), 0u) << i;
    }
    // Greying and pulsing are decided separately: the food rules the wok out, but the pulse
    // depends on ownership and balance alone.
    EXPECT_GT(out[6]["actions"].get<int>(), 0);  // grey, but pulsing
    EXPECT_GT(out[7]["actions"].get<int>(), 0);
    EXPECT_EQ(out[8]["frozen"], true);
    EXPECT_EQ(countSounds(out[8], "effect", "sfx/alat_blender"), 1);

    // The freezer takes a touch too.
    store(1000, kAllOwned);
    // A second run is needed because the blender's tap above left the selection frozen, and a
    // frozen selection would not take the freezer's tap.
    auto freezer = play(openSelection() + tapStation(kFreezer) + "dump\n",
                        [] { CustomVar::selectedBahan = 7; });
    ASSERT_EQ(freezer.size(), 1u);
    EXPECT_EQ(countSounds(freezer[0], "effect", "sfx/blink"), 1);
}

TEST_F(ScenePilihAlatTest, AStationPulsesOnlyWhenTheBalanceIsAboveItsPriceOrItIsOwned) {
    // The knife costs 150 and the comparison is strict: 150 coins do not make it pulse, 151 do.
    // The row with 0 coins shows that an owned knife pulses whatever the balance.
    struct Case {
        int coins;
        bool knifeOwned;
        bool knifePulses;
    } cases[] = {{150, false, false}, {151, false, true}, {0, true, true}, {149, false, false}};
    for (const Case& c : cases) {
        store(c.coins,
              c.knifeOwned ? std::vector<std::string>{"Alat-2"} : std::vector<std::string>{});
        auto out = play(openSelection() +
                        "node pisauTelenan\nnode pisau\nnode chopper\nnode wajan\n"
                        "node panci\nnode gilingan\nwait 0.3\nnode pisauTelenan\n");
        ASSERT_EQ(out.size(), 7u) << c.coins;
        EXPECT_EQ(out[0]["actions"].get<int>() > 0, c.knifePulses) << c.coins;
        EXPECT_EQ(out[1]["actions"].get<int>() > 0, c.knifePulses) << c.coins;
        // The chopper is not owned in any row and costs 120, so it pulses at 149, 150 and 151
        // coins and rests at 0.
        EXPECT_EQ(out[2]["actions"].get<int>() > 0, c.coins > 120) << c.coins;
        EXPECT_GT(out[3]["actions"].get<int>(), 0) << c.coins;  // the wok and the pot always
        EXPECT_GT(out[4]["actions"].get<int>(), 0) << c.coins;
        EXPECT_EQ(out[5]["actions"], 0) << c.coins;  // 220 is beyond every balance here
        // A running action alone would not prove a visible pulse, so after 0.3 s the scale must
        // have left 1, or still be exactly 1 for a station at rest.
        if (c.knifePulses)
            EXPECT_NE(out[6]["scale_x"], 1) << c.coins;
        else
            EXPECT_EQ(out[6]["scale_x"], 1) << c.coins;
        game::tearDown();
    }
}

// Buying and pulsing use different limits: a balance equal to the price is enough to buy, though
// the station does not pulse at it. With 150 coins the knife rests, yet a tap brings up the
// question.
TEST_F(ScenePilihAlatTest, AKnifeThatCostsTheWholeBalanceCanStillBeBoughtAndLeavesNothing) {
    store(150);
    // The wait of 0.6 s lets the panel come down before its yes button is tapped. The later 2.1 s
    // outlast the two-second count, so the label can be compared with the final 0.
    auto out = play(openSelection() + tapStation(kPisau) +
                    "wait 0.6\ndump\nnode messageLabel\nnode buttonYes\ntap " + yes() +
                    "\ndump\nwait 2.1\nnode coinLabel\nnode panelHarga2\ndump\n");
    ASSERT_EQ(out.size(), 7u);
    // The panel numbers used throughout are 0 for none, 1 for a notice or the video offer, 2 for
    // the reward claim and 3 for the buy question.
    EXPECT_EQ(out[0]["panel"], 3);
    EXPECT_EQ(out[1]["text"], "Are you sure to buy this item?");
    EXPECT_EQ(out[1]["y"], 411);
    EXPECT_EQ(out[2]["y"], 243);
    // The dump follows the tap directly, so the purchase and the new balance are already saved
    // while the shown counter still has its way to go.
    EXPECT_EQ(out[3]["store"]["Alat-2"], true);
    EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 0);
    EXPECT_EQ(out[4]["text"], "0");
    EXPECT_EQ(out[5]["opacity"], 0);
    EXPECT_EQ(out[6]["ticket"]["Koin"], 0);
    EXPECT_EQ(out[6]["frozen"], false);
    EXPECT_EQ(out[6]["scene"], "ScenePilihAlat");  // bought, not chosen yet
}

TEST_F(ScenePilihAlatTest, OverlappingStationsGoToTheFirstInTheTestOrderThatIsNotGrey) {
    // The chopper moved onto the blender, so that their boxes overlap at the
    // blender's centre; the chopper is tested first.
    struct Case {
        bool chopperGrey;
        const char* sound;
        // The expected choice is the index plus one: kChopper is 7 and gives 8, kBlender is 6 and
        // gives 7.
        int pilihanAlat;
    } cases[] = {{false, "sfx/klek", 8}, {true, "sfx/alat_blender", 7}};
    for (const Case& c : cases) {
        StandInFor chopper("SceneMasakChopper"), blender("SceneMasakBlender");
        store(1000, kAllOwned);
        // The hook receives the selection when it is pushed, so the chopper is moved before the
        // tap is made. A failed cast makes ASSERT_NE return from the hook, and s is then not used.
        StandInStation::onPushed = [](SceneBase* layer) {
            auto* s = dynamic_cast<ScenePilihAlat*>(layer);
            ASSERT_NE(s, nullptr);
            s->chopper->setPosition(500, 190);
        };
        // The tap is made at the blender's own point, (475, 186), which the chopper at (500, 190)
        // now covers too. The 2.1 s outlast the longer of the two animations, the chopper's 2 s.
        auto out = play(openSelection() + tapStation(kBlender) + "dump\nwait 2.1\ndump\n",
                        [&c] { CustomVar::isChop = c.chopperGrey; });
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(countSounds(out[0], "effect", c.sound), 1) << c.sound;
        // Exactly one sound altogether means that the touch stopped at the station that took it
        // and did not reach the other one as well.
        EXPECT_EQ(out[0]["sounds"].size(), 1u) << c.sound;
        EXPECT_EQ(out[1]["ticket"]["pilihanAlat"], c.pilihanAlat) << c.sound;
        game::tearDown();
        // The log belongs to the fixture and would otherwise carry lines from this row into the
        // next.
        logLines.clear();
    }
}

TEST_F(ScenePilihAlatTest, BuyingTheGrinderSavesItAndTheBalanceInOneCommitWhileTheCounterRuns) {
    // The three rows leave during the count by the button, leave by the key, or wait it out. What
    // is saved has to be the same in all of them.
    struct Case {
        const char* what;
        std::string after;  // what the child does one second after buying
    } cases[] = {{"back button", "tap " + back() + "\n"},
                 {"back key", "key back\n"},
                 {"stays", "wait 1.05\n"}};
    for (const Case& c : cases) {
        store(300);
        // From here on the values of these two keys are noted at each commit, so the test sees
        // what went to the store together and not just where it ended up.
        recordCommits({"_jumlahKoin", "Alat-4"});
        auto out = play(openSelection() + tapStation(kGilingan) +
                        "wait 0.6\ndump\nnode messageLabel\ntap " + yes() +
                        "\ndump\nnode panelHarga4\nnode gilinganPegangan\nwait 0.5\n"
                        "node panelHarga4\nnode labelHarga4\nwait 0.5\ndump\n" +
                        c.after + "frames 1\ndump\nnode coinLabel\n");
        // The hook is taken out before tearDown(), so that later saves no longer reach this test's
        // record.
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 10u) << c.what;
        EXPECT_EQ(out[0]["panel"], 3) << c.what;
        EXPECT_EQ(out[0]["frozen"], true) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/moveDown"), 1) << c.what;
        EXPECT_EQ(out[1]["text"], "Are you sure to buy this item?") << c.what;

        const json& bought = out[2];
        EXPECT_EQ(bought["store"]["Alat-4"], true) << c.what;
        EXPECT_EQ(bought["store"]["_jumlahKoin"], 80) << c.what;
        // The count runs from 300 to 80 in two seconds, 110 coins a second, so 298 allows for less
        // than 0.02 s of it.
        EXPECT_GE(bought["ticket"]["Koin"], 298) << c.what;  // the counter has barely begun
        EXPECT_EQ(countSounds(bought, "effect", "sfx/touch"), 1) << c.what;
        EXPECT_EQ(countSounds(bought, "effect", "sfx/koin_banyak2"), 1) << c.what;
        ASSERT_GE(commits.size(), 1u) << c.what;
        // Both keys must arrive in the same commit. If they were saved separately, a stop in
        // between could leave the coins gone without the grinder, or the grinder owned without
        // being paid for.
        EXPECT_EQ(commits[0], json({{"_jumlahKoin", 80}, {"Alat-4", true}})) << c.what;
        EXPECT_GT(out[3]["actions"].get<int>(), 0) << c.what;  // the price tag fades
        EXPECT_EQ(out[4]["y"], 353) << c.what;                 // the handle's animation
        EXPECT_EQ(out[5]["opacity"], 0) << c.what;
        EXPECT_EQ(out[6]["opacity"], 0) << c.what;
        // One second into the two-second count: about half of the 220 coins.
        const int midway = out[7]["ticket"]["Koin"];
        // Two waits of 0.5 s have passed: 300 - 110 = 190. The tolerance of 3 coins covers the few
        // frames that the commands themselves take.
        EXPECT_NEAR(midway, 190, 3) << c.what;

        const json& after = out[8];
        EXPECT_EQ(after["store"]["_jumlahKoin"], 80) << c.what;
        EXPECT_EQ(after["store"]["Alat-4"], true) << c.what;
        // Leaving in mid-count must not save the number on the counter, about 190 at that moment.
        // Each recorded commit has to hold the final 80.
        for (const json& k : commits) EXPECT_EQ(k["_jumlahKoin"], 80) << c.what;
        // This row has waited 0.5 + 0.5 + 1.05 = 2.05 s since the purchase, just past the
        // two-second count, so the counter has caught up with the saved balance.
        if (std::string(c.what) == "stays") {
            EXPECT_EQ(after["scene"], "ScenePilihAlat");
            EXPECT_EQ(after["ticket"]["Koin"], 80);
        } else {
            EXPECT_EQ(after["scene"], "StandInStation") << c.what;
            EXPECT_EQ(after["stack"], json::array({"StandInStation"})) << c.what;
            // The sounds in a dump are those since the previous dump: the touch of the yes button
            // was counted in the earlier one, and this one is the way back.
            EXPECT_EQ(countSounds(after, "effect", "sfx/touch"), 1) << c.what;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihAlatTest, TooFewCoinsShowTheNoticeAndTheCloseButtonChangesNothing) {
    // One coin short of the grinder's 220, the largest balance that still gives the notice.
    store(219);
    auto out = play(openSelection() + tapStation(kGilingan) +
                    "wait 0.6\ndump\nnode messageLabel\nnode buttonClose\nnode buttonYes\n"
                    "node gilingan\ntap " +
                    close() + "\ndump\nwait 0.6\ndump\nnode messageLabel\nnode pisauTelenan\n");
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0]["panel"], 1);
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[1]["text"], "Sorry, your coins aren't enough!");
    EXPECT_EQ(out[1]["y"], 350);
    EXPECT_EQ(out[2]["y"], 523);
    EXPECT_EQ(out[3]["y"], 1379);     // no yes button
    EXPECT_EQ(out[4]["actions"], 0);  // the pulses stop while the panel is shown
    // The panel counts as closed as soon as the button is tapped, while it is still moving out.
    // Touches are checked only after a further 0.6 s.
    EXPECT_EQ(out[5]["panel"], 0);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/touch"), 1);
    EXPECT_EQ(out[6]["frozen"], false);
    // The key must be absent altogether: a refused purchase writes nothing, not even false.
    EXPECT_FALSE(out[6]["store"].contains("Alat-4"));
    EXPECT_EQ(out[6]["store"]["_jumlahKoin"], 219);
    EXPECT_EQ(out[7]["y"], 1547);
    EXPECT_GT(out[8]["actions"].get<int>(), 0);  // pulsing again (150 < 219)
}

TEST_F(ScenePilihAlatTest, AnOwnedStationPlaysItsAnimationThenHeadsForItsStation) {
    for (int a = 0; a < 8; ++a) {
        const StationInfo& s = kStations[a];
        // The target scene is declared as not built, so the selection stays in place after the
        // animation and its state can still be read there.
        testing_support::NotBuilt missing(s.scene);
        store(1000, kAllOwned);
        // The two dumps enclose the end of the animation: one 0.05 s before it, the other 0.05 s
        // after. For the grinder, with 0.5 s, these are 0.45 s and 0.55 s.
        const std::string before = std::to_string(s.seconds - 0.05f);
        auto out = play(openSelection() + tapStation(a) + "dump\nnode particle\nwait " + before +
                        "\ndump\nwait 0.1\ndump\n");
        ASSERT_EQ(out.size(), 4u) << s.scene;
        EXPECT_EQ(out[0]["frozen"], true) << s.scene;
        EXPECT_EQ(countSounds(out[0], "effect", s.sound), 1) << s.scene;
        EXPECT_EQ(out[1]["found"], true) << s.scene;
        // The particle is expected at the point from the table in layer units, without the offset
        // that the tap needs on the screen.
        EXPECT_EQ(out[1]["x"], s.x) << s.scene;
        EXPECT_EQ(out[1]["y"], s.y) << s.scene;
        EXPECT_EQ(out[2]["ticket"]["pilihanAlat"], -1) << s.scene;  // still animating
        EXPECT_EQ(out[3]["ticket"]["pilihanAlat"], a + 1) << s.scene;
        // Choosing an owned tool costs nothing.
        EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 1000) << s.scene;
        EXPECT_TRUE(logged(std::string(s.scene) + " is not built yet")) << s.scene;
        // Not built: the selection stays, frozen, over the station.
        EXPECT_EQ(out[3]["stack"], json::array({"StandInStation", "ScenePilihAlat"})) << s.scene;
        EXPECT_EQ(out[3]["frozen"], true) << s.scene;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ScenePilihAlatTest, ANewStationTakesThePlaceOfTheOneUnderneathSoTheStackNeverGrows) {
    StandInFor grinder("SceneMasakGilingan");
    StandInFor wok("SceneMasakWajan");
    store(1000, kAllOwned);
    // Three rounds: open the selection from the station in front, choose.
    std::string script;
    for (int round = 0; round < 3; ++round) {
        // The rounds choose grinder, wok, grinder, so each choice replaces a different station
        // from the one in front. Opening the selection again needs a touch on the station just
        // reached, which proves that it is working.
        script += openSelection() + "dump\n" + tapStation(round % 2 ? kWajan : kGilingan);
        // 18 dumps at 0.15 s cover 2.7 s, enough for the wok's 1.5 s animation and the fade. With
        // the dump after opening, a round has 19 entries and the whole run 3 × 19 = 57.
        for (int i = 0; i < 18; ++i) script += "wait 0.15\ndump\n";
    }
    auto out = play(script);
    ASSERT_EQ(out.size(), 57u);
    // The depth is taken over all the dumps, including those during the fade. Two is the station
    // plus the selection; a station pushed on top instead of replacing the old one would go beyond
    // that.
    size_t deepest = 0;
    for (const json& d : out) deepest = std::max(deepest, d["stack"].size());
    EXPECT_EQ(deepest, 2u);
    for (int round = 0; round < 3; ++round) {
        const json& opened = out[round * 19];
        EXPECT_EQ(opened["scene"], "ScenePilihAlat") << round;
        EXPECT_EQ(opened["stack"].size(), 2u) << round;
        const json& last = out[round * 19 + 18];
        // Round 1 ends on the wok, choice 1, and rounds 0 and 2 on the grinder, choice 5.
        const char* station = round % 2 ? "SceneMasakWajan" : "SceneMasakGilingan";
        EXPECT_EQ(last["scene"], station) << round;
        EXPECT_EQ(last["stack"], json::array({station})) << round;
        EXPECT_EQ(last["transition"], false) << round;
        EXPECT_EQ(last["ticket"]["pilihanAlat"], round % 2 ? 1 : 5) << round;
    }
    // Some dump caught the fade on its way.
    int fades = 0;
    // Each true adds one. Which dump meets the fade depends on the animation's length, so only the
    // presence of at least one is required.
    for (const json& d : out) fades += d["transition"].get<bool>();
    EXPECT_GT(fades, 0);
    EXPECT_EQ(StandInStation::touches, 3);
}

TEST_F(ScenePilihAlatTest, OnceTheFoodIsSlicedAChoiceGoesBackToTheKnifeStation) {
    // With sliced food these are the three stations that are not grey, so the loop covers each
    // choice still possible.
    for (int a : {kWajan, kPanci, kBlender}) {
        StandInFor knife("SceneMasakPisau");
        store(1000, kAllOwned);
        // Only 0.05 s after the animation the selection must already be gone, since going back
        // uncovers the station that is already there.
        const std::string wait = std::to_string(kStations[a].seconds + 0.05f);
        auto out =
            play(openSelection() + tapStation(kPisau) + tapStation(kGilingan) + tapStation(kParut) +
                     tapStation(kFreezer) + tapStation(kChopper) + "dump\n" + tapStation(a) +
                     "wait " + wait + "\ndump\n" + openSelection() + "dump\n",
                 [] {
                     CustomVar::selectedBahan = 0;
                     CustomVar::isSliced = true;
                 });
        ASSERT_EQ(out.size(), 3u) << a;
        EXPECT_EQ(out[0]["frozen"], false) << a;  // the five grey stations took nothing
        EXPECT_EQ(out[0]["sounds"].size(), 0u) << a;
        EXPECT_EQ(out[1]["scene"], "StandInStation") << a;
        EXPECT_EQ(out[1]["stack"], json::array({"StandInStation"})) << a;
        EXPECT_EQ(out[1]["ticket"]["pilihanAlat"], a + 1) << a;
        EXPECT_EQ(out[1]["ticket"]["isSliced"], true) << a;
        EXPECT_EQ(out[1]["frozen"], false) << a;
        // The station underneath takes touches again.
        EXPECT_EQ(out[2]["scene"], "ScenePilihAlat") << a;
        // Two touches: the opening at the start and the second opening after the return.
        EXPECT_EQ(StandInStation::touches, 2) << a;
        game::tearDown();
        // The counter is static and outlives the pass, so it is set back by hand to keep the
        // expected 2 true for each station.
        StandInStation::touches = 0;
    }
}

TEST_F(ScenePilihAlatTest, AWatchedVideoOffersTheClaimWhichSavesTenCoinsAtOnceAndOnlyOnce) {
    // The reward can be taken with the button or with the back key, and both must have the same
    // result. The key does not throw the reward away.
    for (const std::string& claim : {"tap " + panelButton(), std::string("key back")}) {
        store(150);
        recordCommits({"_jumlahKoin"});
        auto out =
            play(openSelection() + "video-available yes\ntap " + coinPanel() +
                 "\nwait 0.6\ndump\nnode panelText\nnode buttonVideo\ntap " + panelButton() +
                 "\nwait 0.6\ndump\nvideo-finished 1-1\nwait 0.6\ndump\nnode buttonClaim\n"
                 "node panelText\n" +
                 claim +
                 "\nframes 1\ndump\nnode dimmer\nwait 0.55\ndump\nwait 0.6\ndump\nnode coinLabel\n"
                 "node dimmer\nvideo-finished 1-1\nwait 0.6\ndump\ntap " +
                 back() + "\ndump\n");
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 15u) << claim;
        EXPECT_EQ(out[0]["panel"], 1) << claim;
        EXPECT_EQ(out[1]["picture"], "gfx/SceneKonfirmasiPembelian/TextVideo.png");
        EXPECT_EQ(out[1]["y"], 411);
        EXPECT_EQ(out[2]["y"], 246);
        EXPECT_EQ(countHostCalls(out[3], "playVideo"), 1) << claim;
        // Starting the video closes the offer. The claim appears only when the driver reports the
        // video as finished.
        EXPECT_EQ(out[3]["panel"], 0) << claim;
        EXPECT_EQ(out[4]["panel"], 2) << claim;
        EXPECT_EQ(out[4]["frozen"], true) << claim;
        EXPECT_EQ(out[5]["y"], 246);
        EXPECT_EQ(out[6]["picture"], "gfx/SceneKonfirmasiPembelian/TextReward.png");

        const json& claimed = out[7];
        // 150 + 10 = 160 is in the store one frame after the claim, so leaving while the coins are
        // still flying would not lose them.
        EXPECT_EQ(claimed["store"]["_jumlahKoin"], 160) << claim;  // saved at once
        EXPECT_EQ(claimed["ticket"]["Koin"], 150) << claim;        // the count has not begun
        EXPECT_EQ(claimed["panel"], 0) << claim;
        EXPECT_EQ(countSounds(claimed, "effect", "sfx/koin_banyak2"), 1) << claim;
        EXPECT_EQ(out[8]["visible"], true) << claim;  // the dimmer stays while coins fly
        // After 0.55 s the count is under way but not finished, so the value must lie strictly
        // between 150 and 160. The next dump, 0.6 s later, has to show the end.
        const int midway = out[9]["ticket"]["Koin"];
        EXPECT_GT(midway, 150) << claim;
        EXPECT_LT(midway, 160) << claim;
        EXPECT_EQ(out[10]["ticket"]["Koin"], 160) << claim;
        EXPECT_EQ(out[10]["frozen"], false) << claim;
        EXPECT_EQ(out[11]["text"], "160") << claim;
        EXPECT_EQ(out[12]["visible"], false) << claim;
        // A second report of the same video shows no claim.
        EXPECT_EQ(out[13]["panel"], 0) << claim;
        EXPECT_EQ(out[13]["frozen"], false) << claim;
        EXPECT_EQ(out[14]["scene"], "StandInStation") << claim;
        EXPECT_EQ(out[14]["store"]["_jumlahKoin"], 160) << claim;
        // Changes of value are counted, not commits, because saving the same balance again is
        // harmless. Commits of 160 and 160 make one change; 160 and then 170 would make two.
        int changes = 0, last = 150;
        for (const json& k : commits) {
            changes += k["_jumlahKoin"] != last;
            last = k["_jumlahKoin"];
        }
        EXPECT_EQ(changes, 1) << claim;
        game::tearDown();
    }
}

// The key means something different on each panel: it dismisses the offer and the notice, answers
// the buy question with no, and takes the reward. With no panel open it leaves the selection.
TEST_F(ScenePilihAlatTest, TheBackKeyAnswersEachPanelAndWithoutOneGoesBackToTheStation) {
    // With 200 coins the knife (150) brings the question and the grinder (220) the notice. The
    // reward row alone ends with a different balance, 200 + 10 = 210.
    struct Case {
        const char* what;
        std::string opens;
        int panel;
        const char* scene;
        int coins;
    } cases[] = {
        {"free-coins offer", "tap " + coinPanel() + "\n", 1, "ScenePilihAlat", 200},
        {"not-enough notice", tapStation(kGilingan), 1, "ScenePilihAlat", 200},
        {"buy question", tapStation(kPisau), 3, "ScenePilihAlat", 200},
        {"reward claim",
         "video-available yes\ntap " + coinPanel() + "\nwait 0.6\ntap " + panelButton() +
             "\nwait 0.6\nvideo-finished 1-1\n",
         2, "ScenePilihAlat", 210},
        {"nothing open", "", 0, "StandInStation", 200},
    };
    for (const Case& c : cases) {
        store(200);
        // The 0.6 s let the panel arrive before the key is pressed. The 1.2 s after it are long
        // enough for the panel to leave and for the reward's count to finish.
        auto out = play(openSelection() + c.opens + "wait 0.6\ndump\nkey back\ndump\nwait 1.2\n" +
                        "dump\nnode panelKonfirmasi\n");
        ASSERT_EQ(out.size(), 4u) << c.what;
        EXPECT_EQ(out[0]["panel"], c.panel) << c.what;
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1) << c.what;
        EXPECT_EQ(out[2]["scene"], c.scene) << c.what;
        EXPECT_EQ(out[2]["store"]["_jumlahKoin"], c.coins) << c.what;
        EXPECT_FALSE(out[2]["store"].contains("Alat-2")) << c.what;  // "no" bought nothing
        // The row without a panel has left for the station by now, so there is no panel of the
        // selection to check.
        if (c.panel != 0) {
            EXPECT_EQ(out[1]["panel"], 0) << c.what;
            EXPECT_EQ(out[2]["frozen"], false) << c.what;
            EXPECT_EQ(out[3]["y"], 1501) << c.what;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihAlatTest, WithoutAVideoTheVideoButtonShowsTheInformationBox) {
    store(150);
    auto out = play(openSelection() + "video-available no\ntap " + coinPanel() +
                    "\nwait 0.6\ntap " + panelButton() + "\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0]["alerts"].size(), 1u);
    EXPECT_EQ(out[0]["alerts"][0]["title"], "Information");
    EXPECT_EQ(countHostCalls(out[0], "playVideo"), 0);
    // The offer closes although no video was played, and the selection takes touches again, so the
    // child is not left with a frozen screen.
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["frozen"], false);
}

TEST_F(ScenePilihAlatTest, LeavingForTheMenuOrTheShopDropsTheStationUnderneath) {
    struct Case {
        int next;
        const char* scene;
        bool mainTheme;
    } cases[] = {{ScenePilihAlat::kToMenu, "SceneMenu", true},
                 {ScenePilihAlat::kToCoinShop, "ScenePurchaseCoin", false}};
    for (const Case& c : cases) {
        store(150);
        // Nothing on the screen leads there yet: the closing is started by hand.
        StandInStation::onPushed = [&c](SceneBase* layer) {
            // next is copied because the action runs later, after the hook has returned. It is set
            // on the layer before playClosing(), which goes by it to choose where to lead.
            const int next = c.next;
            layer->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.1f), engine::CallFunc::create([layer, next] {
                     layer->nextScene = next;
                     layer->playClosing();
                 })}));
        };
        auto out = play(openSelection() + "dump\nwait 1\ndump\n");
        ASSERT_EQ(out.size(), 2u) << c.scene;
        // The first dump may fall before or during the closing, so only the upper limit of two
        // scenes is certain here.
        EXPECT_LE(out[0]["stack"].size(), 2u) << c.scene;
        EXPECT_EQ(out[1]["scene"], c.scene) << c.scene;
        EXPECT_EQ(out[1]["stack"], json::array({c.scene})) << c.scene;
        EXPECT_EQ(out[1]["ticket"]["pilihanAlat"], -1) << c.scene;
        // The music may stop before the first dump or after it. As each dump reports only its own
        // stretch, the two counts are added.
        const int stops = countSounds(out[0], "music_stop") + countSounds(out[1], "music_stop");
        EXPECT_EQ(stops, c.mainTheme ? 1 : 0) << c.scene;
        if (c.mainTheme) {
            EXPECT_EQ(out[1]["playing"]["music"], "sfx/theme");
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihAlatTest, DuringACountDownPricesAreComparedWithWhereTheCountIsHeading) {
    // 300 coins, the grinder bought: the counter still shows about 240 when
    // the scene takes touches again, but only 80 are left.
    store(300);
    auto out = play(openSelection() + tapStation(kGilingan) + "wait 0.6\ntap " + yes() +
                    "\nwait 0.6\ndump\nnode pisau\n" + tapStation(kPisau) +
                    "wait 0.6\ndump\nnode messageLabel\n");
    ASSERT_EQ(out.size(), 4u);
    // This secures the premise: the counter must still show more than the knife's 150. After 0.6 s
    // it is near 300 - 66 = 234, so a comparison with the shown number would wrongly offer the
    // knife.
    EXPECT_GT(out[0]["ticket"]["Koin"].get<int>(), 150);
    EXPECT_EQ(out[1]["actions"], 0);  // the knife (150) does not pulse
    // The saved balance is 300 - 220 = 80, below 150, so the same tap that the counter would allow
    // leads to the notice.
    EXPECT_EQ(out[2]["panel"], 1);    // the notice, not the question
    EXPECT_EQ(out[3]["text"], "Sorry, your coins aren't enough!");
    EXPECT_EQ(out[2]["store"]["_jumlahKoin"], 80);
}

TEST_F(ScenePilihAlatTest, AnAnimationCutShortByThePanelLeavesTheStationWhereItBelongs) {
    // The freezer's ice takes 2 s to drop and come back; the panel of another
    // station, opened meanwhile, puts it back at once.
    store(400);
    auto out = play(openSelection() + tapStation(kFreezer) + "wait 0.6\ntap " + yes() +
                    "\nwait 0.6\nnode ice\n" + tapStation(kGilingan) +
                    "dump\nnode ice\nnode kristal3\nwait 2\nnode ice\n");
    ASSERT_EQ(out.size(), 5u);
    // The ice rests at y = 270, and a lower value proves that the drop was really under way when
    // the next station was tapped.
    EXPECT_LT(out[0]["y"].get<double>(), 270);  // on its way down
    // The question and not the notice: at least 220 of the 400 coins are left after the freezer
    // was bought.
    EXPECT_EQ(out[1]["panel"], 3);
    EXPECT_EQ(out[2]["y"], 270);
    EXPECT_EQ(out[2]["opacity"], 255);
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(out[3]["scale_x"], 0);
    // Two more seconds would have been enough for the rest of the animation. The ice is still at
    // 270, so no leftover action moved it again.
    EXPECT_EQ(out[4]["y"], 270);
}

TEST_F(ScenePilihAlatTest, EveryStationAndPriceTagShowsWholeOnAPhoneATabletAndALongPhone) {
    const std::vector<std::string> names = {
        "blenderTutup", "blender",     "chopperAtasan", "chopper",     "kulkasBelakang",
        "kulkasDepan",  "panci",       "panciTutup",    "parutan",     "pisauTelenan",
        "wajan",        "gilingan",    "panelHarga2",   "panelHarga3", "panelHarga4",
        "panelHarga5",  "panelHarga6", "panelHarga7"};
    // The check measures painted pixels and not the frames of the sprites, so it is skipped in a
    // build without the pictures it needs.
    if (testing_support::originalOf("gfx/ScenePilihAlat/PanelHarga.png").empty())
        GTEST_SKIP() << "the generator's originals are not in this build";
    struct Frame {
        int width, height;
    } frames[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};
    for (const Frame& f : frames) {
        // The frame size has to be set before play(), which starts the game with these options.
        options.frameWidth = f.width;
        options.frameHeight = f.height;
        std::string script = openSelection() + "wait 0.3\n";
        for (const auto& n : names) script += "node " + n + "\n";
        auto out = play(script);
        ASSERT_EQ(out.size(), names.size()) << f.width;
        // The width is fixed at 640 units and the height follows the frame: 720 × 1280 gives about
        // 1138, 1536 × 2048 about 853 and 1080 × 2400 about 1422.
        const float screenTop = 640.0f * static_cast<float>(f.height) / static_cast<float>(f.width);
        for (size_t i = 0; i < names.size(); ++i) {
            const auto box = testing_support::paintedBox(out[i]);
            ASSERT_TRUE(box.has_value()) << names[i];
            // A unit of room: the rim itself is on the screen.
            EXPECT_GE(box->left, 1.0f) << names[i] << " at " << f.width << "x" << f.height;
            EXPECT_LE(box->right, 639.0f) << names[i] << " at " << f.width << "x" << f.height;
            EXPECT_GE(box->bottom, 1.0f) << names[i] << " at " << f.width << "x" << f.height;
            EXPECT_LE(box->top, screenTop - 1) << names[i] << " at " << f.width << "x" << f.height;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihAlatTest, TheBuyQuestionShowsTheStationAndItsPriceAndTheNoticeAnEmptyPurse) {
    struct Case {
        const char* what;
        int coins;
        int station;
        // The picture number is the choice number, index plus one: the knife shows HargaAlat3 and
        // the chopper HargaAlat8.
        const char* item;  // null: no item on the notice
        bool purse;
    } cases[] = {
        {"knife, enough coins", 150, kPisau, "gfx/SceneKonfirmasiPembelian/HargaAlat3.png", false},
        {"chopper, enough coins", 500, kChopper, "gfx/SceneKonfirmasiPembelian/HargaAlat8.png",
         false},
        {"grinder, too few coins", 219, kGilingan, nullptr, true},
    };
    for (const Case& c : cases) {
        store(c.coins);
        auto out = play(openSelection() + tapStation(c.station) +
                        "wait 0.6\nnode panelItem\nnode panelPurse\nnode panelKonfirmasi\n"
                        "key back\nwait 0.6\nnode panelItem\nnode panelPurse\n");
        ASSERT_EQ(out.size(), 5u) << c.what;
        const json &item = out[0], &purse = out[1], &panel = out[2];
        // A box is left, bottom, width and height, so the far edges are sums. A node counts as
        // inside only if all four of its edges lie within the panel's box.
        const auto inside = [&panel](const json& n) {
            const auto& p = panel["box"];
            const auto& b = n["box"];
            return b[0] >= p[0] && b[1] >= p[1] &&
                   b[0].get<float>() + b[2].get<float>() <= p[0].get<float>() + p[2].get<float>() &&
                   b[1].get<float>() + b[3].get<float>() <= p[1].get<float>() + p[3].get<float>();
        };
        if (c.item) {
            EXPECT_EQ(item["picture"], c.item) << c.what;
            EXPECT_TRUE(item["visible"].get<bool>() && inside(item)) << c.what;
        } else {
            // Either being hidden or lying outside the panel is enough, since both keep the item
            // from being seen on the notice.
            EXPECT_FALSE(item["visible"].get<bool>() && inside(item)) << c.what;
        }
        // The purse carries its picture in each row, so only its position tells whether it is
        // shown.
        EXPECT_EQ(purse["picture"], "gfx/SceneKonfirmasiPembelian/DompetKosong.png") << c.what;
        EXPECT_EQ(inside(purse), c.purse) << c.what;
        // Both go away with the panel.
        EXPECT_FALSE(inside(out[3])) << c.what;
        EXPECT_FALSE(inside(out[4])) << c.what;
        game::tearDown();
    }
}
