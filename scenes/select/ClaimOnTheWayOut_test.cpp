// A watched video's ten coins survive every way out of the screens that
// offer them: the pet, tool and ingredient selection and the coin shop. The
// arrow under the claim panel takes no touch, and a screen that leaves on its
// own while the claim shows (a chosen pet, station or ingredient) pays it
// first (the tool selection instead stops a chosen station's animation
// when a panel shows, so it stays). Screen points on the 640 × 1136 test screen are layer points +
// 142.

#include <gtest/gtest.h>

#include <functional>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;

namespace {

constexpr float kJarakY = 142;

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}

// Shared by the four screens (layer points).
const std::string kArrow = at(52, 801 + kJarakY);  // home or back, top left
const std::string kPanelButton = at(320, 246);     // video, then claim
// The station's tool and ingredient buttons, in the station's bottom corners.
constexpr const char* kToolButton = "51 50";
constexpr const char* kIngredientButton = "589 50";

struct Screen {
    const char* name;
    const char* start;
    // From the start until the screen takes touches.
    std::string reach;
    // The tap that offers the free-coin video.
    std::string offer;
};

const Screen kScreens[] = {
    {"ScenePilihKarakter", "ScenePilihKarakter", "wait 0.1\n", at(550, 809 + kJarakY)},
    {"ScenePilihAlat", "SceneMasakWajan",
     std::string("wait 2\ntap ") + kToolButton + "\nwait 0.6\n", at(551, 809 + kJarakY)},
    {"ScenePilihBahan", "SceneMasakWajan",
     std::string("wait 2\ntap ") + kIngredientButton + "\nwait 0.6\n", at(551, 809 + kJarakY)},
    {"ScenePurchaseCoin", "ScenePurchaseCoin", "wait 1.6\n", at(313, 100)},
};

// Offers the video, watches it to its end: the claim panel shows.
std::string watched(const Screen& s) {
    return s.reach + "video-available yes\ntap " + s.offer + "\nwait 0.6\ntap " + kPanelButton +
           "\nwait 0.6\nvideo-finished 1-1\nwait 0.6\n";
}

int savedKoin(const json& dump) {
    return dump["store"].value("_jumlahKoin", 150);
}

class ClaimOnTheWayOutTest : public testing_support::GameTest {
  protected:
    // The next case starts from a fresh install again.
    void fresh() {
        game::tearDown();
        std::filesystem::remove_all(dataDir);
    }
    std::vector<json> play(const Screen& s, const std::string& script) {
        const std::string start = s.start;
        return run(script, [start] {
            CustomVar::seedFirstRun();  // pets 0 and 1 owned, as after the first menu
            CustomVar::CALLER_SCENE = 0;
            // The shop asks about videos when it is built.
            if (auto* host = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                host->setAnswer("isVideoAvailable", true);
            return scenes::create(start);
        });
    }
};

}  // namespace

TEST_F(ClaimOnTheWayOutTest, TheArrowUnderTheClaimPanelTakesNoTouchAndTheClaimIsKept) {
    for (const Screen& s : kScreens) {
        auto out = play(s, watched(s) + "dump\ntap " + kArrow + "\nwait 0.6\ndump\nkey back\n" +
                               "wait 1.5\ntap " + kArrow + "\nwait 1\ndump\n");
        ASSERT_EQ(out.size(), 3u) << s.name;
        EXPECT_EQ(out[0]["scene"], std::string(s.name));
        EXPECT_EQ(out[0]["panel"], 2) << s.name;  // the claim
        // The arrow did nothing: still here, the claim still on show.
        EXPECT_EQ(out[1]["scene"], std::string(s.name));
        EXPECT_EQ(out[1]["panel"], 2) << s.name;
        EXPECT_EQ(savedKoin(out[1]), 150) << s.name;
        // The back key claimed; the arrow then leaves with the coins.
        EXPECT_NE(out[2]["scene"], std::string(s.name));
        EXPECT_EQ(savedKoin(out[2]), 160) << s.name;
        fresh();
    }
}

TEST_F(ClaimOnTheWayOutTest, AScreenThatLeavesWhileTheClaimShowsPaysItFirst) {
    struct Case {
        const Screen& screen;
        // A choice that closes the screen by itself a moment later.
        std::string choose;
        std::string leadsTo;
    } cases[] = {
        {kScreens[0], "tap " + at(125, 525) + "\n", "SceneMasakWajan"},  // pet 0 swings 1.75 s
        {kScreens[2], "tap " + at(462, 253) + "\n", "SceneMasakWajan"},  // fish hops 0.8 s
    };
    for (const Case& c : cases) {
        const Screen& s = c.screen;
        auto out = play(s, s.reach + "video-available yes\ntap " + s.offer + "\nwait 0.6\ntap " +
                               kPanelButton + "\nwait 0.6\n" + c.choose +
                               "wait 0.3\nvideo-finished 1-1\nwait 0.1\ndump\nwait 2.5\ndump\n");
        ASSERT_EQ(out.size(), 2u) << s.name;
        EXPECT_EQ(out[0]["scene"], std::string(s.name));
        EXPECT_EQ(out[0]["panel"], 2) << s.name;  // the claim came while the choice played
        EXPECT_EQ(out[1]["scene"], c.leadsTo) << s.name;
        EXPECT_EQ(savedKoin(out[1]), 160) << s.name;
        fresh();
    }
}

TEST_F(ClaimOnTheWayOutTest, TwoTapsOnTheClaimButtonInOneFramePayTenCoinsOnce) {
    const std::string tap = "down " + kPanelButton + "\nup " + kPanelButton + "\n";
    for (const Screen& s : kScreens) {
        // No frame between the two taps: the button has not moved away yet.
        auto out = play(s, watched(s) + tap + tap + "wait 1.5\ntap " + kArrow + "\nwait 1\ndump\n");
        ASSERT_EQ(out.size(), 1u) << s.name;
        EXPECT_NE(out[0]["scene"], std::string(s.name));
        EXPECT_EQ(savedKoin(out[0]), 160) << s.name;
        fresh();
    }
}
