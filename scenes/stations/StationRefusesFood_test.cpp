// A station never opens holding a food it cannot cook (one the ingredient
// selection greys for it): it opens empty, says so in one log line, and the
// food goes from the ticket with its cook flags. Every station with every
// food, through the script driver.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "tests/StationTest.h"

using nlohmann::json;

namespace {

class StationRefusesFoodTest : public testing_support::StationTest {};

// Every picture shown under `n`.
void collectPictures(const engine::Node* n, std::vector<std::string>& out) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n)) out.push_back(s->getPicture());
    for (const engine::Node* c : n->getChildren()) collectPictures(c, out);
}

int linesWith(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(StationRefusesFoodTest, EveryStationOpensEmptyForAFoodItCannotCookAndKeepsTheOthers) {
    // What each station cannot cook (by ingredient index 0 Ikan … 8 Biskuit).
    struct Station {
        const char* scene;
        int alat;
        std::vector<int> refused;
    } stations[] = {
        {"SceneMasakWajan", 1, {7}},
        {"SceneMasakPanci", 2, {7}},
        {"SceneMasakPisau", 3, {3, 6, 7, 8}},
        {"SceneMasakParut", 4, {1, 3, 6, 7, 8}},
        {"SceneMasakGilingan", 5, {3, 6, 7, 8}},
        {"SceneMasakFreezer", 6, {}},
        {"SceneMasakBlender", 7, {3, 6}},
        {"SceneMasakChopper", 8, {3, 6, 7, 8}},
    };
    for (const Station& st : stations) {
        for (int bahan = 0; bahan < CustomVar::kBahanCount; ++bahan) {
            const std::string stem = CustomVar::gfxBahan[bahan];
            const std::string what = std::string(st.scene) + " with " + stem;
            bool refused = false;
            for (int r : st.refused) refused = refused || r == bahan;
            auto out = open(st.scene, "wait 1\ndump\n", [bahan] {
                CustomVar::selectedBahan = bahan;
                CustomVar::isFried = CustomVar::isFreeze = true;
            });
            ASSERT_EQ(out.size(), 1u) << what;
            EXPECT_EQ(out[0]["scene"], st.scene) << what;
            const json& t = out[0]["ticket"];
            const std::string saysSo = std::string(st.scene) + " cannot take " + stem;
            if (refused) {
                EXPECT_EQ(t["selectedBahan"], -1) << what;
                EXPECT_EQ(t["isFried"], false) << what;
                EXPECT_EQ(t["isFreeze"], false) << what;
                EXPECT_EQ(linesWith(logLines, saysSo), 1) << what;
                // Nothing on show is a picture of the food.
                std::vector<std::string> pictures;
                collectPictures(engine::Director::instance().getRunningScene(), pictures);
                for (const std::string& p : pictures)
                    EXPECT_EQ(p.find("/" + stem), std::string::npos) << what << ": " << p;
            } else {
                EXPECT_EQ(t["selectedBahan"], bahan) << what;
                EXPECT_EQ(linesWith(logLines, "cannot take"), 0) << what;
            }
            game::tearDown();
            for (const auto& l : logLines)
                EXPECT_EQ(l.rfind("Missing asset:", 0), std::string::npos) << what << ": " << l;
            logLines.clear();
        }
    }
}
