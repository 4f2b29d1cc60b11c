// A rewarded video asked for just before the game was ended (the system may
// end it while the video plays in front of it) still pays once the host
// reports it to the game started again on the same data folder: exactly
// once, whichever screen is in front, and the counter on that screen ends on
// the saved balance. A report the game never asked for, one for another
// reward, and the same report again pay nothing, each with one log line.
// Screen points on the 640 × 1136 test screen are layer points + 142.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "host/VideoVar.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;

namespace {

constexpr float kJarakY = 142;

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}

// The pet selection: the coin panel offers the video; the panel's button
// starts it (playVideo half a second later).
const std::string kAskForVideo = "wait 0.1\nvideo-available yes\ntap " + at(550, 809 + kJarakY) +
                                 "\nwait 0.6\ntap " + at(320, 246) + "\nwait 0.6\ndump\n";

int savedKoin(const json& dump) {
    return dump["store"].value("_jumlahKoin", 150);
}

std::string keptRequest(const json& dump) {
    const json& s = dump["store"];
    const int kind = s.value(VideoVar::kKeptKind, 0);
    if (kind == 0) return "";
    return std::to_string(kind) + "-" + std::to_string(s.value(VideoVar::kKeptId, 0)) + " for " +
           std::to_string(s.value(VideoVar::kKeptKoin, 0));
}

class VideoAfterRestartTest : public testing_support::GameTest {
  protected:
    std::vector<json> play(const std::string& scene, const std::string& script) {
        return run(script, [scene] {
            CustomVar::seedFirstRun();
            CustomVar::CALLER_SCENE = 0;
            if (auto* host = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                host->setAnswer("isVideoAvailable", true);
            return scenes::create(scene);
        });
    }
    // The game ends as the system ends it: nothing in memory survives, the
    // data folder stays.
    void endProcess() { game::tearDown(); }
    void freshInstall() {
        game::tearDown();
        std::filesystem::remove_all(dataDir);
    }
    int loggedCount(const std::string& part) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }
};

}  // namespace

TEST_F(VideoAfterRestartTest, AVideoAskedForBeforeTheGameEndedPaysOnceAfterTheRestart) {
    struct Case {
        const char* scene;  // in front when the host reports the video
        bool showsKoin;     // its coin counter must end on the saved balance
        const char* beforeReport;
    } cases[] = {
        {"SceneSplash", false, "wait 0.5\n"},     {"SceneMenu", true, "wait 2\n"},
        {"ScenePilihKarakter", true, "wait 1\n"}, {"ScenePurchaseCoin", true, "wait 1.6\n"},
        {"SceneMakan", true, "wait 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto asked = play("ScenePilihKarakter", kAskForVideo);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(testing_support::countHostCalls(asked[0], "playVideo"), 1);
        // Kept in the store before the host plays it.
        EXPECT_EQ(keptRequest(asked[0]), "1-1 for 10");
        EXPECT_EQ(savedKoin(asked[0]), 150);
        endProcess();

        logLines.clear();
        auto out = play(c.scene, std::string(c.beforeReport) +
                                     "dump\nvideo-finished 1-1\nwait 3\ndump\nnode coinLabel\n"
                                     "video-finished 1-1\nwait 2\ndump\n");
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(savedKoin(out[0]), 150);
        EXPECT_EQ(keptRequest(out[0]), "1-1 for 10");
        // Paid at once with its mark; the request is gone.
        EXPECT_EQ(savedKoin(out[1]), 160);
        EXPECT_EQ(out[1]["store"].value("1-1", false), true);
        EXPECT_EQ(keptRequest(out[1]), "");
        EXPECT_EQ(loggedCount("Paid 10 coins"), 1);
        if (c.showsKoin) {
            EXPECT_EQ(out[2]["text"], "160");
            EXPECT_EQ(out[1]["ticket"]["Koin"], 160);
        }
        // The same report again: nothing more, one log line.
        EXPECT_EQ(savedKoin(out[3]), 160);
        EXPECT_EQ(loggedCount("did not ask for, or already paid"), 1);
        freshInstall();
    }
}

TEST_F(VideoAfterRestartTest, AReportTheGameNeverAskedForOrForAnotherRewardPaysNothing) {
    struct Case {
        const char* what;
        bool asked;  // a video was asked for before the restart
        const char* token;
        const char* logLine;
    } cases[] = {
        {"never asked for, on a fresh install", false, "1-1", "did not ask for, or already paid"},
        {"another reward than the one asked for", true, "1-2", "unknown reward token"},
        {"a store key for a token", true, "_jumlahKoin", "unknown reward token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asked) {
            play("ScenePilihKarakter", kAskForVideo);
            endProcess();
        }
        logLines.clear();
        auto out = play("ScenePilihKarakter",
                        std::string("wait 1\nvideo-finished ") + c.token + "\nwait 2\ndump\n");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(savedKoin(out[0]), 150);
        EXPECT_FALSE(out[0]["store"].contains("1-1"));
        EXPECT_EQ(out[0]["panel"], 0);
        EXPECT_EQ(loggedCount(c.logLine), 1);
        EXPECT_EQ(loggedCount("Paid"), 0);
        // What was asked for is still owed.
        EXPECT_EQ(keptRequest(out[0]), c.asked ? "1-1 for 10" : "");
        freshInstall();
    }
}

TEST_F(VideoAfterRestartTest, AVideoWatchedInTheSameRunIsClaimedAndNotPaidAgainAfterARestart) {
    auto claimed = play("ScenePilihKarakter", kAskForVideo +
                                                  "video-finished 1-1\nwait 0.6\ndump\n"
                                                  "tap " +
                                                  at(320, 246) + "\nwait 2\ndump\n");
    ASSERT_EQ(claimed.size(), 3u);
    EXPECT_EQ(claimed[1]["panel"], 2);  // the claim shows
    EXPECT_EQ(keptRequest(claimed[1]), "");
    EXPECT_EQ(savedKoin(claimed[2]), 160);
    endProcess();

    logLines.clear();
    auto again = play("ScenePilihKarakter", "wait 1\nvideo-finished 1-1\nwait 2\ndump\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(savedKoin(again[0]), 160);
    EXPECT_EQ(loggedCount("did not ask for, or already paid"), 1);
}
