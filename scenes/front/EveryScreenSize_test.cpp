// The front end and the selections on a phone (720 × 1280), a 4:3 tablet
// (1536 × 2048) and a long phone (1080 × 2400): the background fills the
// whole screen and every button a child must touch is whole on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;

namespace {

// Adds nothing to GameTest; it only gives the two tests below a common fixture name.
class EveryScreenSizeTest : public testing_support::GameTest {};

// One row of the table: the name handed to scenes::create, the seconds spliced as text into the
// script, and the node names looked up after the background. An empty button list leaves only the
// background to check.
struct Screen {
    const char* scene;
    const char* wait;  // until the opening has settled
    std::vector<std::string> buttons;
};

const Screen kScreens[] = {
    {"SceneSplash", "1", {}},
    {"SceneLoading", "0.5", {}},
    {"SceneMenu",
     "3",
     {"buttonPlay", "buttonSetting", "buttonMusic", "buttonStore", "buttonMoreApp", "coinPanel"}},
    {"SceneSetting",
     "2",
     {"buttonClose", "buttonRate", "buttonMore", "buttonMail", "buttonFacebook", "buttonTwitter"}},
    {"SceneExit", "2", {"buttonClose", "buttonExit", "buttonReview"}},
    {"ScenePilihKarakter", "2", {"buttonHome", "coinPanel"}},
    {"ScenePurchaseCoin", "2", {"buttonBack", "buttonGetFree", "coinPanel"}},
    {"ScenePilihAlat", "2", {"buttonBack", "coinPanel"}},
    {"ScenePilihBahan", "2", {"buttonBack", "coinPanel"}},
};

struct Frame {
    int width, height;
};
const Frame kFrames[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};

}  // namespace

TEST_F(EveryScreenSizeTest, TheBackgroundFillsTheScreenAndEveryButtonIsWholeOnIt) {
    for (const Frame& f : kFrames) {
        // The screen's height in units where its width is 640, the scale the boxes are compared
        // in: 720 × 1280 gives about 1137.8, 1536 × 2048 about 853.3, 1080 × 2400 about 1422.2.
        const float top = 640.0f * static_cast<float>(f.height) / static_cast<float>(f.width);
        for (const Screen& s : kScreens) {
            options.frameWidth = f.width;
            options.frameHeight = f.height;
            // Each node line yields one result, in script order, and the wait yields none. So
            // out[0] is the background and out[i] is buttons[i - 1].
            std::string script = std::string("wait ") + s.wait + "\nnode background\n";
            for (const auto& b : s.buttons) script += "node " + b + "\n";
            const std::string scene = s.scene;
            auto out = run(script, [scene] { return scenes::create(scene); });
            const std::string where =
                scene + " at " + std::to_string(f.width) + "x" + std::to_string(f.height);
            // The count is settled before anything is indexed; a failed ASSERT ends the whole
            // test, not just this screen.
            ASSERT_EQ(out.size(), s.buttons.size() + 1) << where;
            const json& bg = out[0]["box"];
            ASSERT_TRUE(out[0]["found"].get<bool>()) << where;
            // A box is x, y, width, height. The background may hang over the edges but must not
            // fall short of one.
            EXPECT_LE(bg[0].get<float>(), 0.0f) << where;
            EXPECT_LE(bg[1].get<float>(), 0.0f) << where;
            EXPECT_GE(bg[0].get<float>() + bg[2].get<float>(), 640.0f) << where;
            EXPECT_GE(bg[1].get<float>() + bg[3].get<float>(), top) << where;
            for (size_t i = 1; i < out.size(); ++i) {
                const json& n = out[i];
                ASSERT_TRUE(n["found"].get<bool>()) << s.buttons[i - 1] << " in " << where;
                const json& b = n["box"];
                // The reverse of the background's check: a button's box must lie inside the
                // screen, though it may touch an edge.
                EXPECT_GE(b[0].get<float>(), 0.0f) << n["name"] << " in " << where;
                EXPECT_GE(b[1].get<float>(), 0.0f) << n["name"] << " in " << where;
                EXPECT_LE(b[0].get<float>() + b[2].get<float>(), 640.0f)
                    << n["name"] << " in " << where;
                EXPECT_LE(b[1].get<float>() + b[3].get<float>(), top)
                    << n["name"] << " in " << where;
            }
            game::tearDown();
        }
    }
}

namespace {

// A node the wheel has set aside is still found, but not visible, so being found is not enough.
bool showsOn(const json& n) {
    return n["found"].get<bool>() && n["visible"].get<bool>() && n["opacity"] != 0;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x 10
// and one starting there are apart.
bool overlaps(const json& a, const json& b) {
    const json &p = a["box"], &q = b["box"];
    return p[0].get<float>() < q[0].get<float>() + q[2].get<float>() &&
           q[0].get<float>() < p[0].get<float>() + p[2].get<float>() &&
           p[1].get<float>() < q[1].get<float>() + q[3].get<float>() &&
           q[1].get<float>() < p[1].get<float>() + p[3].get<float>();
}

}  // namespace

TEST_F(EveryScreenSizeTest, TheWheelCoversNoMenuPieceAndTheGatesCardKeepsClearOfTheEdges) {
    // Their order fixes where each piece stands in both halves of the results.
    const std::vector<std::string> pieces = {"buttonSetting", "buttonMusic", "buttonStore",
                                             "title"};
    for (const Frame& f : kFrames) {
        const float top = 640.0f * static_cast<float>(f.height) / static_cast<float>(f.width);
        const std::string where = std::to_string(f.width) + "x" + std::to_string(f.height);
        options.frameWidth = f.width;
        options.frameHeight = f.height;
        // A fresh install: the wheel opens over the menu.
        std::string script = "wait 1.5\nnode buttonBack\nnode ornament\nnode pointer\n";
        for (const auto& p : pieces) script += "node " + p + "\n";
        // hide() brings the covered pieces back and enables the menu only after its 0.5 s slide,
        // so this wait must outlast it before the pieces are looked up again and the tap is sent.
        script += "key back\nwait 1\n";
        for (const auto& p : pieces) script += "node " + p + "\n";
        script += "tap 572 75\nwait 0.5\nnode gateCard\n";
        auto out = run(script, [] { return scenes::create("SceneMenu"); });
        // With four pieces that is 12 results: 0 to 2 the wheel's parts, 3 to 6 the pieces with
        // the wheel open, 7 to 10 the same pieces after closing, 11 the card.
        ASSERT_EQ(out.size(), 3 + 2 * pieces.size() + 1) << where;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const json& piece = out[3 + i];
            // A piece that stepped aside cannot be covered. A piece missing altogether is skipped
            // here too, but fails the check after closing.
            if (!showsOn(piece)) continue;
            for (size_t w = 0; w < 3; ++w)
                EXPECT_FALSE(overlaps(piece, out[w]))
                    << pieces[i] << " under " << out[w]["name"] << " at " << where;
        }
        // Closed again, the menu is whole.
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_TRUE(showsOn(out[3 + pieces.size() + i])) << pieces[i] << " at " << where;
        const json& card = out.back();
        ASSERT_TRUE(card["found"].get<bool>()) << where;
        const json& b = card["box"];
        // Only the height is checked: on the tablet the card must lie between 40 and about 813.3.
        EXPECT_GE(b[1].get<float>(), 40.0f) << where;
        EXPECT_LE(b[1].get<float>() + b[3].get<float>(), top - 40.0f) << where;
        game::tearDown();
    }
}
