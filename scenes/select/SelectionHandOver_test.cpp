// The hand-over from a selection pushed over a station to a new station, end
// to end on the real wok: the tool selection choosing the pot, and the
// ingredient selection choosing fish (a new wok). Whatever the child does
// between the choice and the new station (the back key, taps, a trip to the
// background), the hand-over either goes through or leaves nothing of the
// new station behind; when it goes through it is one 0.5 s fade, after which
// the new station takes input at once, and the stack is one scene deep.

#include <gtest/gtest.h>

#include <string>

#include "core/CustomVar.h"
#include "tests/StationTest.h"

using nlohmann::json;
using testing_support::countSounds;

namespace {

struct Route {
    const char* what;
    int bahan;            // the food in the wok underneath
    std::string choose;   // from the wok's opening to the choice (a tap)
    std::string chosen;   // the point of that tap
    int closingFrames;    // from the end of that tap to the selection's closing
    const char* station;  // what the choice opens
    const char* loop;     // the new station's looping sound
    int loopsBefore;      // how often the wok underneath started it
    const char* food;     // a part of the new station's food picture, if it tells
    int pilihanAlat;      // written when the hand-over goes through (0: none)
    std::string button;   // a button of the new station that opens a selection
    const char* selection;
};

class SelectionHandOverTest : public testing_support::StationTest {
  protected:
    // The pot's lid dances for 1.2 s before the closing.
    static Route toPot() {
        return {"the pot from the tool selection",
                0,
                "wait 0.5\ntap " + alat() + "\nwait 0.2\ntap 111 507\n",
                "111 507",
                70,
                "SceneMasakPanci",
                "sfx/mendidih",
                0,
                "",
                2,
                bahan(),
                "ScenePilihBahan"};
    }
    // The fish hops for 0.8 s before the closing; the wok underneath has meat.
    static Route toFish() {
        return {"fish from the ingredient selection",
                4,
                "wait 0.5\ntap " + bahan() + "\nwait 0.7\ntap 462 395\n",
                "462 395",
                46,
                "SceneMasakWajan",
                "sfx/minyak",
                1,
                "Ikan",
                0,
                alat(),
                "ScenePilihAlat"};
    }

    std::vector<json> play(const Route& r, const std::string& afterChoice) {
        const int bahan = r.bahan;
        return open("SceneMasakWajan", r.choose + afterChoice,
                    [bahan] { CustomVar::selectedBahan = bahan; });
    }
    static std::string frames(int n) { return "frames " + std::to_string(n) + "\n"; }
    static int loopsPlaying(const json& dump, const std::string& name) {
        int n = 0;
        for (const auto& l : dump["playing"]["loops"]) n += l == name;
        return n;
    }
    void nextRun() {
        game::tearDown();
        logLines.clear();
    }
};

}  // namespace

// Every few frames from the choice to the end of the fade, one of the
// child's disturbances; two seconds later either the wok is back with nothing
// of the new station (no loop, no tool chosen), or the new station is in
// front, alone in the stack, with its own loop once.
TEST_F(SelectionHandOverTest, ADisturbedHandOverGoesThroughOrLeavesNothingOfTheNewStation) {
    for (const Route& r : {toPot(), toFish()}) {
        // The back key, the selection's back button, the chosen item again,
        // the middle of the screen, a trip to the background.
        const std::string disturbances[] = {"key back\n", "tap " + selectionBack() + "\n",
                                            "tap " + r.chosen + "\n", "tap 320 600\n",
                                            "background\nframes 3\nforeground\n"};
        int wentThrough = 0, leftAlone = 0;
        for (const std::string& d : disturbances) {
            // Up to the last frames of the fade, while the new station takes
            // no input yet.
            for (int f = 0; f <= r.closingFrames + 26; f += 4) {
                SCOPED_TRACE(std::string(r.what) + ", " + d + std::to_string(f) + " frames after");
                auto out = play(r, frames(f) + d + "wait 2\ndump\nnode foodSprite\n");
                ASSERT_EQ(out.size(), 2u);
                const json& end = out[0];
                EXPECT_EQ(end["transition"], false);
                EXPECT_EQ(end["stack"].size(), 1u);
                const std::string picture = out[1].value("picture", "");
                const bool newFood = !*r.food || picture.find(r.food) != std::string::npos;
                const bool through = end["scene"] == r.station && newFood;
                ++(through ? wentThrough : leftAlone);
                if (through) {
                    EXPECT_EQ(loopsPlaying(end, r.loop), 1);
                    // One new station made.
                    EXPECT_EQ(countSounds(end, "loop", r.loop), r.loopsBefore + 1);
                    if (r.pilihanAlat) {
                        EXPECT_EQ(end["ticket"]["pilihanAlat"], r.pilihanAlat);
                    }
                } else {
                    // The wok underneath, with its own food and its own oil
                    // loop back, once; nothing of the new station's.
                    EXPECT_EQ(end["scene"], "SceneMasakWajan");
                    EXPECT_EQ(loopsPlaying(end, "sfx/minyak"), 1);
                    EXPECT_EQ(loopsPlaying(end, r.loop), r.loopsBefore);
                    EXPECT_EQ(end["ticket"]["selectedBahan"], r.bahan);
                    if (r.pilihanAlat) {
                        EXPECT_EQ(end["ticket"]["pilihanAlat"], -1);
                    }
                }
                nextRun();
            }
        }
        // Back before the closing still returns to the wok; after it, the
        // hand-over goes through.
        EXPECT_GT(wentThrough, 0) << r.what;
        EXPECT_GT(leftAlone, 0) << r.what;
    }
}

// The closing starts one 0.5 s fade: the stack is one deep from its first
// frame, and the frame after it ends the new station takes a tap (its opening
// takes input at once), which here opens a selection over it.
TEST_F(SelectionHandOverTest, TheNewStationComesInThroughOneHalfSecondFadeAndTakesInputAfterIt) {
    for (const Route& r : {toPot(), toFish()}) {
        SCOPED_TRACE(r.what);
        auto out =
            play(r, frames(r.closingFrames - 1) + "dump\n" + frames(2) + "dump\n" + frames(28) +
                        "dump\n" + frames(1) + "dump\ntap " + r.button + "\ndump\n");
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]["transition"], false);  // still the selection's animation
        EXPECT_EQ(out[0]["stack"].size(), 2u);
        EXPECT_EQ(out[1]["transition"], true);
        EXPECT_EQ(out[1]["stack"], json::array({r.station}));
        EXPECT_EQ(out[2]["transition"], true);
        EXPECT_EQ(out[3]["transition"], false);
        EXPECT_EQ(out[3]["stack"], json::array({r.station}));
        EXPECT_EQ(out[3]["frozen"], false);
        EXPECT_EQ(loopsPlaying(out[3], r.loop), 1);
        EXPECT_EQ(out[4]["stack"], json::array({r.station, r.selection}));
        nextRun();
    }
}
