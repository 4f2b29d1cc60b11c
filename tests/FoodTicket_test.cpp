// The food on the cooking ticket does not outlive the play it was taken
// for: a food taken in the fridge for one station, then home (the home
// button to the menu, or the back key to pet selection), then a pet: the wok
// opens empty, whatever the food was and whether the wok could cook it. End
// to end through the script driver with real taps on the 640 × 1136 test
// screen (jarakY 142).

#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/store/Settings.h"
#include "tests/StationTest.h"

using nlohmann::json;

namespace {

class FoodTicketTest : public testing_support::StationTest {
  protected:
    // A store after the first start (pets 0 and 1 owned, 5 of fish, bone,
    // bread and milk), with today's wheel already spun.
    void firstStartDone() {
        start();
        CustomVar::seedFirstRun();
        CustomVar::takeDailyBonus();
        game::tearDown();
    }
};

// The fridge's shelves in a layer raised by jarakY.
const std::string kIkanShelf = "462 395";
const std::string kSusuShelf = "522 248";
// The menu's play button, and pet 0 in pet selection (layers raised by jarakY).
const std::string kPlay = "483 536";
const std::string kPet0 = "125 667";

}  // namespace

TEST_F(FoodTicketTest, AFoodTakenThenHomeThenAPetLeavesTheWokEmpty) {
    const std::string viaMenu = "tap " + home() + "\nwait 2\ntap " + kPlay + "\nwait 2\n";
    const std::string viaBackKey = "key back\nwait 2\n";
    struct Row {
        const char* what;
        const char* station;
        std::string shelf;
        int bahan;
        std::string home;
    } rows[] = {
        {"milk for the freezer, home button", "SceneMasakFreezer", kSusuShelf, 7, viaMenu},
        {"milk for the freezer, back key", "SceneMasakFreezer", kSusuShelf, 7, viaBackKey},
        {"milk for the blender, back key", "SceneMasakBlender", kSusuShelf, 7, viaBackKey},
        {"fish for the freezer, home button", "SceneMasakFreezer", kIkanShelf, 0, viaMenu},
        {"fish for the freezer, back key", "SceneMasakFreezer", kIkanShelf, 0, viaBackKey},
    };
    for (const Row& r : rows) {
        firstStartDone();
        auto out = open(r.station, "wait 1.5\ntap " + bahan() + "\nwait 1.5\ntap " + r.shelf +
                                       "\nwait 2\ndump\n" + r.home + "dump\ntap " + kPet0 +
                                       "\nwait 3\ndump\nnode foodSprite\n");
        ASSERT_EQ(out.size(), 4u) << r.what;
        // The new station holds the food taken from the fridge.
        EXPECT_EQ(out[0]["stack"], json({r.station})) << r.what;
        EXPECT_EQ(out[0]["ticket"]["selectedBahan"], r.bahan) << r.what;
        EXPECT_EQ(out[1]["scene"], "ScenePilihKarakter") << r.what;
        // The chosen pet leads to the wok, which opens empty with fresh flags.
        EXPECT_EQ(out[2]["scene"], "SceneMasakWajan") << r.what;
        const json& t = out[2]["ticket"];
        EXPECT_EQ(t["selectedBahan"], -1) << r.what;
        for (const char* flag : {"isFried", "isChop", "isChopFried", "isFreeze", "isSliced"})
            EXPECT_EQ(t[flag], false) << r.what << " " << flag;
        EXPECT_EQ(out[3]["found"], false) << r.what;  // no food in the wok
        game::tearDown();
        for (const auto& l : logLines)
            EXPECT_EQ(l.rfind("Missing asset:", 0), std::string::npos) << r.what << ": " << l;
        logLines.clear();
        std::filesystem::remove_all(dataDir);
    }
}
