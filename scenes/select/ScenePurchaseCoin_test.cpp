// The coin shop end to end through the script driver: the slide-in, the
// free-coin video and its claim, the back key on each panel mode, and the
// way back to the screen that opened the shop. Screen points on the
// 640 × 1136 test screen are layer points + 142 (jarakY).

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;

namespace {

constexpr float kJarakY = 142;

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}

const std::string kGetFree = at(313, 100);
// The offset counts twice here: the layout lifts the button to 801 + 142 = 943 in the layer, and
// at() adds 142 more for the screen, giving 1085.
const std::string kBack = at(52, 801 + kJarakY);
const std::string kPanelButton = at(320, 246);  // claim and video
const std::string kClose = at(566, 523);

class ScenePurchaseCoinTest : public testing_support::GameTest {
  protected:
    void TearDown() override {
        // The claim test's hook holds a reference to a local vector. Clearing it here covers a
        // test that ends before its own reset, so a later commit cannot write to a vector that is
        // gone.
        engine::Settings::instance().setCommitHook(nullptr);
        GameTest::TearDown();
    }
    // The shop as its opener leaves it: CALLER_SCENE set, and the host's
    // answer about videos known before the shop asks at creation.
    std::vector<json> shop(const std::string& script, int caller, bool videoAvailable) {
        return run(script, [caller, videoAvailable] {
            CustomVar::CALLER_SCENE = caller;
            // On any other kind of host the cast gives null and that host's own answer stands.
            if (auto* host = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                host->setAnswer("isVideoAvailable", videoAvailable);
            return scenes::create("ScenePurchaseCoin");
        });
    }
    // Writes the store through a game that is started and torn down again, so the shop under test
    // starts fresh and has to read the balance back from the store.
    void coins(int n) {
        start();
        engine::Settings::instance().setInteger("_jumlahKoin", n);
        // Today's daily bonus was taken, so a menu opened later stays calm.
        engine::Settings::instance().setInteger("Y", 2026);
        engine::Settings::instance().setInteger("M", 12);
        engine::Settings::instance().setInteger("D", 23);
        engine::Settings::instance().setBool("FirstLoad", false);
        game::tearDown();
    }
};

}  // namespace

TEST_F(ScenePurchaseCoinTest, ThePanelAndBackButtonSlideInWhileTheShopAlreadyTakesInput) {
    coins(42);
    // The first five outputs come before any wait and show the starting positions. The wait of 1.6
    // s then outlasts the 1.0 s slides and the 0.5 s growth of the free-coin button.
    auto out = shop(
        "dump\nnode panelShop\nnode buttonBack\nnode buttonGetFree\nnode coinLabel\n"
        "wait 1.6\nnode panelShop\nnode buttonBack\nnode buttonGetFree\n",
        0, true);
    // One output for each dump or node command, none for a wait: five before it and three after.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["scene"], "ScenePurchaseCoin");
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["ticket"]["Koin"], 42);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 1);
    EXPECT_EQ(out[1]["y"], 1554);
    EXPECT_EQ(out[2]["y"], 1937);
    EXPECT_EQ(out[3]["scale_x"], 0);
    EXPECT_EQ(out[4]["text"], "42");
    EXPECT_EQ(out[5]["y"], 418);
    // Node positions are layer points, so the offset is added once: 943.
    EXPECT_EQ(out[6]["y"], 801 + kJarakY);
    EXPECT_EQ(out[7]["scale_x"], 1);
    EXPECT_EQ(out[7]["enabled"], true);
    EXPECT_EQ(out[7]["color"], json::array({255, 255, 255}));
}

TEST_F(ScenePurchaseCoinTest, WithoutAVideoAtOpeningTheFreeCoinButtonIsGreyAndInert) {
    coins(42);
    // The host starts saying yes only after the shop was built, which shows that the answer taken
    // at creation holds for the whole visit.
    auto out = shop(
        "video-available yes\nwait 1.6\nnode buttonGetFree\ntap " + kGetFree + "\nwait 0.6\ndump\n",
        0, false);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["enabled"], false);
    EXPECT_EQ(out[0]["color"], json::array({102, 102, 102}));
    EXPECT_EQ(out[1]["panel"], 0);
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 0);
}

TEST_F(ScenePurchaseCoinTest, AWatchedVideoIsClaimedForTenCoinsSavedOnceAndTheButtonComesBack) {
    // The claim can be taken by its button or by the back key; both must pay the same ten coins,
    // so the whole run is repeated for each.
    for (const std::string& claim : {"tap " + kPanelButton, std::string("key back")}) {
        coins(0);
        std::vector<int> balances;  // the balance after each commit
        // Reads the balance back at each commit; -1 would show up if the key were absent, as
        // coins(0) has stored a real 0.
        engine::Settings::instance().setCommitHook([&balances](int) {
            balances.push_back(engine::Settings::instance().getInteger("_jumlahKoin", -1));
        });
        auto out =
            shop("wait 1.6\ntap " + kGetFree +
                     "\nwait 0.6\ndump\nnode buttonGetFree\n"
                     "tap " +
                     kGetFree + "\ndump\ntap " + kPanelButton +
                     "\nwait 0.6\ndump\nvideo-finished 1-1\nwait 0.6\ndump\n"
                     "node buttonClaim\nnode panelText\n" +
                     claim + "\ndump\nwait 0.55\ndump\nwait 0.6\ndump\nnode buttonGetFree\n" +
                     "wait 0.4\nnode coinLabel\nnode buttonGetFree\n",
                 2, true);
        engine::Settings::instance().setCommitHook(nullptr);
        ASSERT_EQ(out.size(), 13u) << claim;
        EXPECT_EQ(out[0]["panel"], 1);
        EXPECT_EQ(out[0]["frozen"], false);  // the shop never freezes for its panel
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/moveDown"), 0);
        EXPECT_EQ(out[1]["enabled"], false);
        // The first tap did play this sound, so zero here also shows that a dump counts just what
        // came after the previous one.
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/touch"), 0);  // a disabled button
        EXPECT_EQ(countHostCalls(out[3], "playVideo"), 1);
        EXPECT_EQ(out[3]["panel"], 0);
        EXPECT_EQ(out[4]["panel"], 2);
        EXPECT_EQ(out[5]["y"], 246);
        EXPECT_EQ(out[6]["picture"], "gfx/SceneKonfirmasiPembelian/TextReward.png");

        // Right after the claim the store already holds 10 while the count on screen has yet to
        // start, so quitting during the animation loses nothing.
        EXPECT_EQ(out[7]["store"]["_jumlahKoin"], 10);  // saved at once
        EXPECT_EQ(out[7]["panel"], 0);
        EXPECT_EQ(countSounds(out[7], "effect", "sfx/koin_banyak2"), 1);
        EXPECT_EQ(out[8]["ticket"]["Koin"], 0);  // the coins are still in the air
        // Taken 1.15 s after the claim: past the 0.5 s first delay, with some of the ten coins
        // counted and the button still off. The last two outputs, at 1.55 s, find the count
        // finished and the button back.
        const int midway = out[9]["ticket"]["Koin"];
        EXPECT_GT(midway, 0);
        EXPECT_LT(midway, 10);
        EXPECT_EQ(out[10]["enabled"], false);
        EXPECT_EQ(out[11]["text"], "10");
        EXPECT_EQ(out[12]["enabled"], true);  // 1.5 s after the claim
        EXPECT_EQ(balances.back(), 10);
        // Counts the commits that changed the balance, taking 0 as the one before the first.
        // Balances of 0, 10, 10 give one change, so repeated saves of the same value pass, while
        // saving coin by coin would give ten.
        int changes = 0;
        for (size_t i = 0; i < balances.size(); ++i)
            changes += balances[i] != (i == 0 ? 0 : balances[i - 1]);
        EXPECT_EQ(changes, 1) << claim;
        game::tearDown();
    }
}

TEST_F(ScenePurchaseCoinTest, TheBackKeyClosesTheOfferAndWithoutAPanelLeavesForTheCaller) {
    coins(5);
    // The same key is pressed twice: with the offer open it closes the panel and the shop stays,
    // and with the panel gone it leaves.
    auto out =
        shop("wait 1.6\ntap " + kGetFree + "\nwait 0.6\nkey back\ndump\nnode buttonGetFree\n" +
                 "wait 0.6\nnode buttonClose\nkey back\nwait 0.6\ndump\n",
             0, true);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(out[0]["scene"], "ScenePurchaseCoin");
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 2);  // the button, then the close
    EXPECT_EQ(out[1]["enabled"], true);
    // The close button's parked height, 1136 above its shown 523, so the panel is fully away
    // before the second key press.
    EXPECT_EQ(out[2]["y"], 1659);
    EXPECT_EQ(out[3]["scene"], "SceneMenu");
    EXPECT_EQ(out[3]["store"]["_jumlahKoin"], 5);
}

TEST_F(ScenePurchaseCoinTest, BackGoesToTheScreenInCallerScene) {
    struct Case {
        int caller;
        std::string leave;
        const char* scene;  // nullptr: a screen not built yet
        const char* logLine;
    } cases[] = {
        {0, "tap " + kBack, "SceneMenu", nullptr},
        {0, "key back", "SceneMenu", nullptr},
        {2, "tap " + kBack, "SceneMakan", nullptr},
        {2, "key back", "SceneMakan", nullptr},
    };
    for (const Case& c : cases) {
        coins(7);
        // The wait of 1.1 s lets the 1.0 s slide finish, so the back button is at kBack when
        // tapped. The first dump catches the touch sound, the second the scene after the fade.
        auto out = shop("wait 1.1\n" + c.leave + "\ndump\nwait 0.6\ndump\n", c.caller, true);
        ASSERT_EQ(out.size(), 2u) << c.caller << c.leave;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 1) << c.caller << c.leave;
        if (c.scene) {
            EXPECT_EQ(out[1]["scene"], c.scene) << c.caller << c.leave;
        } else {
            EXPECT_EQ(out[1]["scene"], "ScenePurchaseCoin") << c.caller << c.leave;
            EXPECT_EQ(out[1]["frozen"], true) << c.caller << c.leave;  // stays, frozen
            EXPECT_TRUE(logged(c.logLine)) << c.caller << c.leave;
        }
        game::tearDown();
        // Log lines outlive a torn-down game, so they are dropped here to keep one case from
        // matching another's.
        logLines.clear();
    }
}

TEST_F(ScenePurchaseCoinTest, WithoutAVideoTheVideoButtonAlertsAndTheFreeCoinButtonStaysOff) {
    coins(5);
    // The offer opens while a video is available and the host changes its answer before the video
    // button is tapped, so the refusal has to come from that tap.
    auto out = shop("wait 1.6\ntap " + kGetFree + "\nwait 0.6\nvideo-available no\ntap " +
                        kPanelButton + "\nwait 2\ndump\nnode buttonGetFree\n",
                    0, true);
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0]["alerts"].size(), 1u);
    EXPECT_EQ(out[0]["alerts"][0]["title"], "Information");
    EXPECT_EQ(out[0]["panel"], 0);
    EXPECT_EQ(countHostCalls(out[0], "playVideo"), 0);
    // The button was switched off by its own callback. The wait of 2 s is longer than the 1.5 s
    // delay after a claim, so a late re-enable would show here.
    EXPECT_EQ(out[1]["enabled"], false);  // until the shop is opened anew
}
