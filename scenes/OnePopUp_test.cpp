// One pop-up at a time on every screen that has them: the menu with its
// daily wheel and free-coin panel, the settings with the grown-ups' gate,
// the pet, tool and ingredient selection with their buy and claim panels,
// and the coin shop. Each case presses two things in one frame (or one while
// a panel comes or goes) and the dump shows a single panel. Screen points on
// the 640 × 1136 test screen are layer points + 142.

#include <gtest/gtest.h>

#include <functional>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;

namespace {

constexpr float kJarakY = 142;

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY) + "\n";
}
// A tap with no frame after it: the next command lands in the same frame.
std::string press(float x, float y) {
    return "down " + at(x, y) + "up " + at(x, y);
}

const float kTop = 809 + kJarakY;  // the coin panel hugs the top edge
constexpr float kPanelAway = 1501;

struct Case {
    const char* what;
    const char* start;
    // Saved before the screen is built: the daily bonus taken or not.
    bool bonusTaken;
    std::string script;  // ends with the dumps `check` reads
    std::function<void(const std::vector<json>&)> check;
    int koin = 150;
};

double y(const json& node) {
    return node["y"].get<double>();
}

}  // namespace

class OnePopUpTest : public testing_support::GameTest {
  protected:
    std::vector<json> play(const Case& c) {
        const std::string start = c.start;
        const bool bonusTaken = c.bonusTaken;
        const int koin = c.koin;
        return run(c.script, [start, bonusTaken, koin] {
            CustomVar::seedFirstRun();
            auto& s = engine::Settings::instance();
            s.setInteger("_jumlahKoin", koin);
            if (bonusTaken) {
                s.setInteger("Y", 2026);
                s.setInteger("M", 12);
                s.setInteger("D", 23);
            }
            if (auto* host = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                host->setAnswer("isVideoAvailable", true);
            CustomVar::CALLER_SCENE = 0;
            return scenes::create(start);
        });
    }
};

TEST_F(OnePopUpTest, TwoPressesInOneFrameOrDuringAnAnimationShowOnePanel) {
    const Case cases[] = {
        {"wheel: back key and a tap on the coin counter in one frame", "SceneMenu", false,
         "wait 1.1\nkey back\n" + press(550, kTop) + "wait 0.6\ndump\nnode panelKonfirmasi\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 0);
             EXPECT_EQ(y(out[1]), kPanelAway);
         }},
        {"wheel: a tap on the coin counter while the wheel slides away", "SceneMenu", false,
         "wait 1.1\nkey back\nwait 0.25\n" + press(550, kTop) +
             "wait 0.6\ndump\nnode panelKonfirmasi\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 0);
             EXPECT_EQ(y(out[1]), kPanelAway);
         }},
        {"wheel: the back key before the wheel came keeps it away", "SceneMenu", false,
         "wait 0.2\nkey back\nwait 1\n" + press(550, kTop) + "wait 0.6\ndump\nnode disc\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 2);  // the free-coin offer, alone
             EXPECT_EQ(y(out[1]), 1497);     // the wheel stayed parked
         }},
        {"wheel: closed during the not-enough message, then the free-coin offer", "SceneMenu",
         false,
         "wait 1.1\n" + press(321, 363) + "wait 13\n" + press(321, 363) +
             "wait 0.3\nkey back\nwait 0.6\n" + press(550, kTop) +
             "wait 1.5\ndump\nnode panelKonfirmasi\n",
         [](const std::vector<json>& out) {
             ASSERT_EQ(out[0]["store"]["randomHadiah"], 2);  // a prize of squid: no coins won
             EXPECT_EQ(out[0]["panel"], 2);  // the offer, not closed by the wheel's late close
             EXPECT_EQ(y(out[1]), 365);
         },
         5},
        {"menu: close and video in one frame", "SceneMenu", true,
         "wait 0.5\n" + press(550, kTop) + "wait 0.6\n" + press(566, 523) + press(320, 246) +
             "wait 1\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 0);
             EXPECT_EQ(countHostCalls(out[0], "playVideo"), 0);
         }},
        {"pets: yes and no in one frame, then the coin counter", "ScenePilihKarakter", true,
         "wait 0.1\n" + press(515, 525) + "wait 0.6\n" + press(401, 243) + press(239, 244) +
             "wait 0.6\n" + press(550, kTop) + "wait 0.1\ndump\nnode panelKonfirmasi\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 0);
             EXPECT_EQ(out[0]["frozen"], true);  // the bought pet swings towards the wok
             EXPECT_NE(y(out[1]), 365);
         }},
        {"pets: a claim over the not-enough pop-up takes its place", "ScenePilihKarakter", true,
         "wait 0.1\nvideo-available yes\n" + press(550, kTop) + "wait 0.6\n" + press(320, 246) +
             "wait 0.6\n" + press(210, 150) +
             "wait 0.3\nvideo-finished 1-1\nwait 0.6\ndump\nnode messageLabel\nnode dimmer\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 2);
             EXPECT_EQ(out[1]["scale_x"], 0);  // the notice went
             EXPECT_EQ(out[2]["opacity"], 255);
         }},
        {"pets: a claim while a finger rests on a pet not owned", "ScenePilihKarakter", true,
         "wait 0.1\nvideo-available yes\n" + press(550, kTop) + "wait 0.6\n" + press(320, 246) +
             "wait 0.6\ndown " + at(515, 525) + "video-finished 1-1\nwait 0.1\nup " + at(515, 525) +
             "wait 0.6\ndump\nnode buttonYes\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["panel"], 2);  // the claim, no buy question over it
             EXPECT_NE(y(out[1]), 243);
         }},
        {"tools: a station not owned and the back arrow in one frame", "SceneMasakWajan", true,
         "wait 2\ntap 51 50\nwait 0.6\n" + press(157, 618) + press(52, 801 + kJarakY) +
             "wait 0.6\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["scene"], std::string("ScenePilihAlat"));
             EXPECT_EQ(out[0]["panel"], 3);  // the buy question, still there
         }},
        {"ingredients: one out of stock and the back arrow in one frame", "SceneMasakWajan", true,
         "wait 2\ntap 589 50\nwait 0.6\n" + press(206, 653) + press(52, 801 + kJarakY) +
             "wait 0.6\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["scene"], std::string("ScenePilihBahan"));
             EXPECT_EQ(out[0]["panel"], 3);
         }},
        {"shop: the free-coin button and the back arrow in one frame", "ScenePurchaseCoin", true,
         "wait 1.6\n" + press(313, 100) + press(52, 801 + kJarakY) + "wait 0.6\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["scene"], std::string("ScenePurchaseCoin"));
             EXPECT_EQ(out[0]["panel"], 1);
         }},
        {"settings: two links in one frame ask one gate", "SceneSetting", true,
         "wait 1\n" + press(141, 499) + press(141, 420) + "wait 0.1\ndump\n",
         [](const std::vector<json>& out) {
             ASSERT_TRUE(out[0]["gate"].is_object());
             EXPECT_EQ(out[0]["gate"]["link"], "showRate");
         }},
        {"settings: the back key and a link in one frame", "SceneSetting", true,
         "wait 1\nkey back\n" + press(141, 499) + "wait 0.6\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["scene"], std::string("SceneMenu"));
             EXPECT_TRUE(out[0]["gate"].is_null());
             EXPECT_EQ(countHostCalls(out[0], "showRate"), 0);
         }},
        {"settings: a link and the close button in one frame", "SceneSetting", true,
         "wait 1\n" + press(141, 499) + press(584, 631) + "wait 0.6\ndump\n",
         [](const std::vector<json>& out) {
             EXPECT_EQ(out[0]["scene"], std::string("SceneSetting"));
             EXPECT_TRUE(out[0]["gate"].is_object());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<json> out = play(c);
        ASSERT_FALSE(out.empty());
        c.check(out);
        game::tearDown();
        std::filesystem::remove_all(dataDir);
    }
}
