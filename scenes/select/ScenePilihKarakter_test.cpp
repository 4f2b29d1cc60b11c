// The pet selection end to end through the script driver: choosing and
// buying pets, the not-enough pop-up, the free-coin video and its claim, and
// the back key in every state. Screen points on the 640 × 1136 test screen
// are layer points + 142 (jarakY).

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;

namespace {

// Layer heights become screen heights by adding this once, in at(). An item the scene itself
// places at a height plus J() needs it twice: the coin counter lies at layer height 809 + 142 =
// 951, so its tap goes to 951 + 142 = 1093 on the 1136 high screen.
constexpr float kJarakY = 142;

// Builds the two numbers that follow "tap" in a script. std::to_string writes floats with six
// decimals, so at(125, 525) gives "125.000000 667.000000".
std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}

// The centres of the pet panels, in layer points.
const float kPetCentre[8][2] = {{125, 525},   {320, 525},   {515, 525}, {125, 337.5},
                                {320, 337.5}, {515, 337.5}, {210, 150}, {430, 150}};
// The index must be 0 to 7, as nothing checks it. pet(2) gives the screen point of centre (515,
// 525), which is 515 and 667.
std::string pet(int i) {
    return at(kPetCentre[i][0], kPetCentre[i][1]);
}
// The coin panel hugs the top edge: 809 + jarakY in a layer raised by jarakY.
const std::string kCoinPanel = at(550, 809 + kJarakY);
const std::string kHome = at(52, 801 + kJarakY);
// The claim button and the video button share this place, so what a tap here does depends on the
// mode the panel is in at that moment.
const std::string kPanelButton = at(320, 246);  // claim and video
const std::string kYes = at(401, 243);
const std::string kNo = at(239, 244);
const std::string kClose = at(566, 523);

// What the store held after each commit.
struct Commit {
    // Holds -1 when the store had no such key at the commit, which keeps a missing balance apart
    // from a balance of 0.
    int koin;
    bool pet2;
    int selectedPet;
};

// A test first prepares the saved store with store(), then plays a script through pets() or run()
// and checks the JSON that comes back. The result has one entry for each "dump" or "node" line, in
// script order; taps, waits, keys and video lines add none. Adding a dump in the middle of a
// script therefore shifts the indices of the checks after it, and the ASSERT_EQ on the size guards
// against reading past the end.
class ScenePilihKarakterTest : public testing_support::GameTest {
  protected:
    // The hook captures this fixture, while the Settings instance is reached globally and can
    // outlive it. It is removed here as well as in the tests, because a failed ASSERT leaves a
    // test early, and before the base TearDown so that a commit made there finds no hook.
    void TearDown() override {
        engine::Settings::instance().setCommitHook(nullptr);
        GameTest::TearDown();
    }
    // The scene is made inside a callback handed to run(), not before the call, so it does not
    // exist until run() asks for it.
    std::vector<json> pets(const std::string& script) {
        return run(script, [] { return scenes::create("ScenePilihKarakter"); });
    }
    // A store after the first start (pets 0 and 1 owned) with some coins.
    void store(int coins) {
        // Runs a short game of its own just to write the store, then tears it down so that the
        // script starts afresh from saved values. Coins and pet are set after the seeding so that
        // the test's numbers are the ones that remain.
        start();
        CustomVar::seedFirstRun();
        engine::Settings::instance().setInteger("_jumlahKoin", coins);
        engine::Settings::instance().setInteger("_selectedPet", 1);
        game::tearDown();
    }
    // Records the values that matter after every commit from now on.
    void recordCommits() {
        // Reads the store from within the hook, so an entry shows the values as they stood at that
        // commit. A purchase split over two commits would show up here as two entries.
        engine::Settings::instance().setCommitHook([this](int) {
            auto& s = engine::Settings::instance();
            commits.push_back({s.getInteger("_jumlahKoin", -1), s.getBool("Pet-2", false),
                               s.getInteger("_selectedPet", -1)});
        });
    }
    // Grows across the cases of a loop, so tests that use it clear it at the start of each case.
    std::vector<Commit> commits;
};

}  // namespace

// Pets 0 and 1 are owned after the seeding and pet 2 is not, so petText0 must carry a name picture
// and petText2 a price picture. The coin panel is looked at twice: at scale 0 on opening and at
// full scale after 0.7 s, matching the 0.2 and 0.5 passed to growIn.
TEST_F(ScenePilihKarakterTest, OpensWithNamesForOwnedPetsPricesForOthersAndTheSavedBalance) {
    store(123);
    auto out = pets(
        "dump\nnode petText0\nnode petText2\nnode selectedMark\nnode coinPanel\n"
        "wait 0.7\nnode coinPanel\nnode coinLabel\n");
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["scene"], "ScenePilihKarakter");
    EXPECT_EQ(out[0]["frozen"], false);  // takes input while the counter grows in
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 1);
    EXPECT_EQ(out[1]["picture"], "gfx/ScenePilihKarakter/DiptyNameText.png");
    EXPECT_EQ(out[2]["picture"], "gfx/ScenePilihKarakter/YoyoHarga.png");
    EXPECT_EQ(out[3]["visible"], false);  // hidden although pet 1 was chosen before
    EXPECT_EQ(out[4]["scale_x"], 0);
    EXPECT_EQ(out[5]["scale_x"], 1);
    EXPECT_EQ(out[6]["text"], "123");
}

TEST_F(ScenePilihKarakterTest, ChoosingAnOwnedPetSavesItSetsItsKindSwingsAndHeadsForTheWok) {
    struct Case {
        int pet;
        // The expected value of CustomVar::jenisOf for the pet. It is not the pet's index: pet 0
        // gives 1 and pet 1 gives 0.
        int kind;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        store(150);
        // Times count from the choice. The swing starts at 0.25 s, so the first look at 0.5 s is
        // halfway through the turn to 10°, at about 5°. The second, at 1.6 s, is 0.35 s into the
        // last turn, which has brought -10° back to about -3°. The tap between them hits the other
        // owned pet and must be refused, as takePet has frozen the scene. The last dump comes at
        // 2.6 s, after the closing at 1.75 s.
        auto out = run("tap " + pet(c.pet) +
                           "\ndump\nnode selectedMark\n"
                           "wait 0.5\nnode petPanel" +
                           std::to_string(c.pet) + "\ntap " + pet(c.pet == 0 ? 1 : 0) +
                           "\nwait 1.1\nnode petPanel" + std::to_string(c.pet) + "\nwait 1\ndump\n",
                       [] {
                           // Leftovers of an earlier cooking.
                           CustomVar::isFried = CustomVar::isChop = CustomVar::isChopFried = true;
                           // Set in the callback, just before the scene is made, so that the false
                           // values checked at the end can be credited to clearCookFlags in
                           // playClosing.
                           CustomVar::isFreeze = CustomVar::isSliced = true;
                           return scenes::create("ScenePilihKarakter");
                       });
        ASSERT_EQ(out.size(), 5u) << c.pet;
        EXPECT_EQ(out[0]["store"]["_selectedPet"], c.pet);
        EXPECT_EQ(out[0]["ticket"]["jenisPet"], c.kind);
        EXPECT_EQ(out[0]["frozen"], true);
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 1);
        // Sound files count pets from 1, so pet 0 plays hewan1_idle.
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/hewan" + std::to_string(c.pet + 1) + "_idle"),
                  1);
        EXPECT_EQ(out[1]["visible"], true);
        EXPECT_EQ(out[1]["x"], kPetCentre[c.pet][0] + 70);
        // 89 is half the panel's height: build() moves the anchor to the top edge and lifts the
        // panel by that much. For pet 0 the mark lies at 525 + 89 - 10 = 604.
        EXPECT_EQ(out[1]["y"], kPetCentre[c.pet][1] + 89 - 10);  // top centre + (70, −10)
        // 0.25 s into the swing: turned towards 10°.
        EXPECT_GT(out[2]["rotation"].get<double>(), 1);
        // Nearly upright again just before the end of the swing.
        EXPECT_LT(out[3]["rotation"].get<double>(), 0);
        EXPECT_GT(out[3]["rotation"].get<double>(), -3);
        // 1.75 s after the choice the scene closes; the wok is in front
        // after the fade.
        EXPECT_EQ(out[4]["ticket"]["isFried"], false);
        EXPECT_EQ(out[4]["ticket"]["isChop"], false);
        EXPECT_EQ(out[4]["ticket"]["isChopFried"], false);
        EXPECT_EQ(out[4]["ticket"]["isFreeze"], false);
        EXPECT_EQ(out[4]["ticket"]["isSliced"], false);
        EXPECT_EQ(out[4]["store"]["_selectedPet"], c.pet);  // the tap during the swing did nothing
        EXPECT_EQ(countSounds(out[4], "music_stop"), 1);
        // The theme is drawn at random from 1 to 2, so either name is right.
        const std::string music = out[4]["playing"]["music"];
        EXPECT_TRUE(music == "sfx/gameplay1" || music == "sfx/gameplay2") << music;
        EXPECT_EQ(out[4]["stack"], json({"SceneMasakWajan"}));
        game::tearDown();
        logLines.clear();
    }
}

// Two edges of the price check in onTouchEnded, which lets a balance equal to the price through:
// 80 coins for a price of 80, and 5 coins for a price of 0.
TEST_F(ScenePilihKarakterTest, BuyingAPetSavesOwnershipAndBalanceInOneCommitAndCountsDown) {
    struct Case {
        int pet;
        int coins;
        int price;
    } cases[] = {{2, 80, 80}, {0, 5, 0}};  // exactly the price; a pet for nothing
    for (const Case& c : cases) {
        store(c.coins);
        if (c.pet == 0) {  // pet 0 not owned: only the other pets were seeded
            start();
            engine::Settings::instance().setBool("Pet-0", false);
            game::tearDown();
        }
        // Drops the records of the previous case. The hook goes in after the store is prepared, so
        // those preparing commits are not counted.
        commits.clear();
        recordCommits();
        const std::string p = std::to_string(c.pet);
        // The first wait lets the question arrive. After the tap on yes, the dumps at once and at
        // 0.5 s catch the start and the middle of the 1 s count-down, and the nodes at 1.1 s its
        // end. The last wait reaches 1.8 s, just past the 1.75 s after which takePet closes the
        // scene.
        auto out =
            pets("tap " + pet(c.pet) + "\nwait 0.6\ndump\nnode messageLabel\nnode buttonYes\n" +
                 "tap " + kYes + "\ndump\nwait 0.5\ndump\nwait 0.6\n" +
                 "node coinLabel\nnode petText" + p + "\nnode selectedMark\nwait 0.7\n");
        // Removed straight after the script, so the teardown and the next case's store() are not
        // recorded.
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 8u) << c.pet;
        EXPECT_EQ(out[0]["panel"], 3);  // the buy question, not the pop-up
        EXPECT_EQ(out[0]["frozen"], true);
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/moveDown"), 1);
        EXPECT_EQ(out[1]["text"], "Are you sure to buy this item?");
        EXPECT_EQ(out[1]["y"], 411);
        EXPECT_EQ(out[2]["y"], 243);

        const json& bought = out[3];
        EXPECT_EQ(bought["store"]["Pet-" + p], true);
        EXPECT_EQ(bought["store"]["_jumlahKoin"], c.coins - c.price);
        EXPECT_EQ(bought["store"]["_selectedPet"], c.pet);
        EXPECT_EQ(bought["ticket"]["jenisPet"], 1);
        EXPECT_EQ(bought["panel"], 0);
        EXPECT_EQ(countSounds(bought, "effect", "sfx/koin_banyak2"), 1);
        // Ownership, pet and balance came in a single commit.
        ASSERT_EQ(commits.size(), 1u) << c.pet;
        EXPECT_EQ(commits[0].koin, c.coins - c.price);
        EXPECT_EQ(commits[0].selectedPet, c.pet);
        // The counter steps down from the old balance to the new one over 1 s.
        const int midway = out[4]["ticket"]["Koin"];
        if (c.price > 0) {
            EXPECT_GT(midway, c.coins - c.price);
            EXPECT_LT(midway, c.coins);
        } else {
            EXPECT_EQ(midway, c.coins);  // no step at all
        }
        EXPECT_EQ(out[4]["frozen"], true);  // stays frozen until it closes
        EXPECT_EQ(out[5]["text"], std::to_string(c.coins - c.price));
        // The price picture has been exchanged for the name on the same sprite, without rebuilding
        // the panel.
        EXPECT_EQ(out[6]["picture"], "gfx/ScenePilihKarakter/" +
                                         std::string(CustomVar::namaPet[c.pet]) + "NameText.png");
        EXPECT_EQ(out[7]["visible"], true);
        EXPECT_FALSE(logged("SceneMasakWajan is not built yet"));
        game::tearDown();
        logLines.clear();
    }
}

// 79 is one coin short of pet 2's price of 80. The tap on pet 0 is refused because the scene is
// frozen, but the back key still works, since ButtonHomeCallback does not look at isFrozen.
TEST_F(ScenePilihKarakterTest, TooFewCoinsPopUpTheNoticeForTwoSecondsAndBuyNothing) {
    store(79);
    auto out = pets("tap " + pet(2) + "\nwait 0.55\ndump\nnode messageLabel\nnode dimmer\n" +
                    "tap " + pet(0) + "\nkey back\nwait 0.1\ndump\n" +  // ignored / goes home
                    "");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["panel"], 0);  // no buttons: activePanel stays 0
    EXPECT_EQ(out[0]["frozen"], true);
    EXPECT_EQ(out[1]["text"], "Sorry, your coins aren't enough!");
    EXPECT_NEAR(out[1]["scale_x"].get<double>(), 1, 0.05);
    EXPECT_EQ(out[1]["y"], 365);
    EXPECT_EQ(out[2]["opacity"], 255);
    // The key is absent, not false: the seeding does not write it, and a purchase would have.
    EXPECT_FALSE(out[3]["store"].contains("Pet-2"));
    EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 79);
    EXPECT_EQ(out[3]["store"]["_selectedPet"], 1);  // the tap on pet 0 was ignored
    EXPECT_EQ(out[3]["scene"], "SceneMenu");        // the back key goes home meanwhile
    game::tearDown();

    // Left alone, it shrinks away and the scene takes input again after 2 s.
    store(79);
    // The two dumps lie on either side of the 2 s mark, at 1.95 s and 2.05 s, so a notice that
    // ends noticeably early or late fails one of them.
    auto alone =
        pets("tap " + pet(2) + "\nwait 1.95\ndump\nwait 0.1\ndump\nnode panelKonfirmasi\n" +
             "node messageLabel\nnode dimmer\n");
    ASSERT_EQ(alone.size(), 5u);
    EXPECT_EQ(alone[0]["frozen"], true);
    EXPECT_EQ(alone[1]["frozen"], false);
    EXPECT_EQ(alone[2]["scale_x"], 0);
    EXPECT_EQ(alone[3]["scale_x"], 0);
    EXPECT_EQ(alone[4]["opacity"], 0);
}

TEST_F(ScenePilihKarakterTest, TheBackKeyDuringTheSwingOfAChosenPetGoesToTheMenu) {
    store(150);
    // The key comes 0.5 s after the choice, when takePet has set nextScene to the wok and its
    // closing is still due at 1.75 s. The 2 s wait runs past that moment, so a second closing
    // would have had time to show.
    auto out = pets("tap " + pet(0) + "\nwait 0.5\nkey back\ndump\nwait 2\ndump\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["scene"], "SceneMenu");
    // Going home does not undo the choice: it was saved on the tap, before the swing began.
    EXPECT_EQ(out[1]["store"]["_selectedPet"], 0);
    EXPECT_EQ(out[1]["ticket"]["jenisPet"], 1);
    // The cooking music does not start.
    EXPECT_EQ(countSounds(out[0], "music_stop") + countSounds(out[1], "music_stop"), 0);
    EXPECT_FALSE(logged("SceneMasakWajan is not built yet"));
}

TEST_F(ScenePilihKarakterTest, AWatchedVideoOffersTheClaimWhichSavesTenCoinsOnceAndCountsUp) {
    // The back key must do the same as the claim button while the reward is on show, so the same
    // script runs with both.
    for (const std::string& claim : {"tap " + kPanelButton, std::string("key back")}) {
        store(150);
        commits.clear();
        recordCommits();
        // The path is offer, video, reward, claim. The panel's tag follows it: 100 while the offer
        // is open, then 99 once the video has been asked for, even though the panel is closed by
        // then.
        auto out = pets("video-available yes\ntap " + kCoinPanel +
                        "\nwait 0.6\ndump\nnode panelKonfirmasi\n"
                        "tap " +
                        kPanelButton + "\nwait 0.6\ndump\nnode panelKonfirmasi\n" +
                        "video-finished 1-1\nwait 0.6\ndump\nnode buttonClaim\nnode panelText\n" +
                        claim + "\ndump\nwait 0.5\ndump\nwait 0.6\ndump\nnode coinLabel\n");
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 11u) << claim;
        EXPECT_EQ(out[0]["panel"], 1);
        EXPECT_EQ(out[0]["frozen"], true);
        EXPECT_EQ(out[1]["tag"], 100);  // the free-coins offer
        EXPECT_EQ(out[1]["y"], 365);
        EXPECT_EQ(countHostCalls(out[2], "playVideo"), 1);
        EXPECT_EQ(out[2]["panel"], 0);
        EXPECT_EQ(out[3]["tag"], 99);  // waits for the reward
        EXPECT_EQ(out[4]["panel"], 2);
        EXPECT_EQ(out[4]["frozen"], true);
        EXPECT_EQ(out[5]["y"], 246);
        EXPECT_EQ(out[6]["picture"], "gfx/SceneKonfirmasiPembelian/TextReward.png");

        EXPECT_EQ(out[7]["store"]["_jumlahKoin"], 160);  // saved at once
        EXPECT_EQ(countSounds(out[7], "effect", "sfx/koin_banyak2"), 1);
        const int midway = out[8]["ticket"]["Koin"];
        EXPECT_GT(midway, 150);
        EXPECT_LT(midway, 160);
        EXPECT_EQ(out[9]["ticket"]["Koin"], 160);
        EXPECT_EQ(out[9]["panel"], 0);
        EXPECT_EQ(out[9]["frozen"], false);
        EXPECT_EQ(out[9]["scene"], "ScenePilihKarakter");
        EXPECT_EQ(out[10]["text"], "160");
        // The balance changed in exactly one commit.
        int changes = 0, last = 150;
        // Commits that leave the balance alone are allowed here, so changes are counted instead of
        // commits. Starting from the stored 150, records of 150, 160, 160 would give one change.
        for (const Commit& k : commits) {
            if (k.koin != last) ++changes;
            last = k.koin;
        }
        EXPECT_EQ(changes, 1) << claim;
        EXPECT_EQ(last, 160);
        game::tearDown();
    }
}

// The dumps show the panel open, just after the answer, and 0.6 s later. 80 coins are exactly pet
// 2's price, so tapping it opens the question and not the notice.
TEST_F(ScenePilihKarakterTest, TheBackKeyClosesTheOfferAnswersNoAndWithoutAPanelGoesHome) {
    struct Case {
        const char* what;
        std::string opens;  // what the child did before the back key
        std::string answer;
        const char* scene;
        int modeAfter;  // the panel sprite's tag
    } cases[] = {
        {"free-coins offer", "tap " + kCoinPanel, "key back", "ScenePilihKarakter", 100},
        {"buy question", "tap " + pet(2), "key back", "ScenePilihKarakter", 90},
        {"no button", "tap " + pet(2), "tap " + kNo, "ScenePilihKarakter", 90},
        {"close button", "tap " + kCoinPanel, "tap " + kClose, "ScenePilihKarakter", 100},
        {"nothing open", "", "key back", "SceneMenu", 0},
    };
    for (const Case& c : cases) {
        store(80);
        auto out = pets(c.opens + "\nwait 0.6\ndump\n" + c.answer +
                        "\ndump\nwait 0.6\ndump\nnode panelKonfirmasi\n");
        ASSERT_EQ(out.size(), 4u) << c.what;
        EXPECT_EQ(out[2]["scene"], c.scene) << c.what;
        EXPECT_FALSE(out[2]["store"].contains("Pet-2")) << c.what;
        EXPECT_EQ(out[2]["store"]["_jumlahKoin"], 80) << c.what;
        EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1) << c.what;
        // The last case leaves for the menu, so the checks on the panel and its tag apply just to
        // the cases that stay.
        if (std::string(c.scene) == "ScenePilihKarakter") {
            EXPECT_NE(out[0]["panel"], 0) << c.what;
            EXPECT_EQ(out[1]["panel"], 0) << c.what;
            EXPECT_EQ(out[1]["frozen"], true) << c.what;  // until the panel is away
            EXPECT_EQ(out[2]["frozen"], false) << c.what;
            // The waiting place is one screen height above the open one: 365 + 1136 = 1501.
            EXPECT_EQ(out[3]["y"], 1501) << c.what;
            EXPECT_EQ(out[3]["tag"], c.modeAfter) << c.what;
        }
        game::tearDown();
    }
}

TEST_F(ScenePilihKarakterTest, AVideoReportedAfterTheOfferWasOpenedAgainShowsNoClaim) {
    store(150);
    // The video is started, then the offer is opened again and closed before the end of the video
    // is reported. The panel is no longer waiting for a reward by then, so the report must neither
    // open the claim nor change the balance.
    auto out = pets("video-available yes\ntap " + kCoinPanel + "\nwait 0.6\ntap " + kPanelButton +
                    "\nwait 0.6\ntap " + kCoinPanel + "\nwait 0.6\ntap " + kClose +
                    "\nwait 0.6\nvideo-finished 1-1\nwait 0.6\ndump\nnode buttonClaim\n");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[0]["store"]["_jumlahKoin"], 150);
    // The claim button is still at its waiting place, one screen height above its open one: 246 +
    // 1136 = 1382.
    EXPECT_EQ(out[1]["y"], 1382);
}

// The offer opens even when no video is available; the lack of one shows up on the button. The
// panel must then be gone and the scene free again, or the child would be stuck behind the box.
TEST_F(ScenePilihKarakterTest, WithoutAVideoTheVideoButtonShowsTheInformationBox) {
    store(150);
    auto out = pets("video-available no\ntap " + kCoinPanel + "\nwait 0.6\ntap " + kPanelButton +
                    "\nwait 0.6\ndump\n");
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0]["alerts"].size(), 1u);
    EXPECT_EQ(out[0]["alerts"][0]["title"], "Information");
    EXPECT_EQ(out[0]["alerts"][0]["text"],
              "Video is unavailable at this moment. Please try again later or check your "
              "internet connection..");
    EXPECT_EQ(countHostCalls(out[0], "playVideo"), 0);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[0]["store"]["_jumlahKoin"], 150);
}

TEST_F(ScenePilihKarakterTest, TheBuyQuestionShowsThePetAndItsPrice) {
    // 1000 coins cover both prices, so the question opens for a pet from the first row and one
    // from the last.
    for (int p : {2, 7}) {
        store(1000);
        auto out = pets("tap " + pet(p) + "\nwait 0.6\nnode panelItem\nnode panelKonfirmasi\n");
        ASSERT_EQ(out.size(), 2u) << p;
        EXPECT_EQ(out[0]["picture"],
                  "gfx/SceneKonfirmasiPembelian/HargaPet" + std::to_string(p) + ".png");
        EXPECT_EQ(out[0]["visible"], true) << p;
        // Entry 1 of a box is its lower edge and entry 3 its height, so the two checks keep the
        // price picture within the panel from bottom to top. The width is not checked.
        const json &item = out[0]["box"], &panel = out[1]["box"];
        EXPECT_GE(item[1].get<float>(), panel[1].get<float>()) << p;
        EXPECT_LE(item[1].get<float>() + item[3].get<float>(),
                  panel[1].get<float>() + panel[3].get<float>())
            << p;
        game::tearDown();
    }
}
