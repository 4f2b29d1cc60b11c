// The freezer, the chopper and the blender, and their serving scenes, on a
// phone (720 × 1280), a tablet (1536 × 2048) and a long phone (1080 × 2400),
// each reached as a child reaches it: the background covers the screen,
// everything the child must see or touch is drawn inside it, clear of its
// edges, and no button sits on one of those pictures.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"
#include "tests/PictureInk.h"

using nlohmann::json;
using testing_support::InkBox;

namespace {

struct Screen {
    int width, height;
    float visibleHeight() const { return 640.0f * height / width; }
    float jarakY() const { return (visibleHeight() - 852) / 2; }
};
const Screen kScreens[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};

struct Food {
    int bahan;
    bool fried;
};

// A moment of a scene: the script that reaches it (J given), then what must
// be seen there and the buttons that must stay off it.
struct Moment {
    const char* scene;
    Food food;
    std::function<std::string(float J)> reach;
    std::vector<std::string> seen;
    std::vector<std::string> buttons;
};

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}

const std::vector<std::string> kStationButtons = {"buttonHome", "buttonAlat", "buttonBahan"};

std::vector<Moment> moments() {
    std::vector<std::string> withNext = kStationButtons;
    withNext.push_back("buttonNext");
    return {
        // The fridge shut, frozen, the swipe hint running; then opened.
        {"SceneMasakFreezer",
         {0, false},
         [](float) { return std::string("wait 4.2\n"); },
         {"fridgeSprite", "doorSprite", "thermostatSprite"},
         kStationButtons},
        {"SceneMasakFreezer",
         {4, true},
         [](float J) {
             return "wait 4.2\ndrag " + at(320, 353 + J) + " " + at(470, 353 + J) +
                    " 0.2\nwait 0.6\n";
         },
         {"fridgeSprite", "foodSprite", "iceSprite"},
         withNext},
        {"SceneTuangFreezer",
         {0, false},
         [](float) { return std::string("wait 0.5\n"); },
         {"fridge", "frozenPiece", "bowlBack", "bowlFront"},
         {"buttonBack"}},
        {"SceneTuangFreezer",
         {7, false},
         [](float) { return std::string("wait 0.5\n"); },
         {"fridge", "bottle", "bowlBack", "bowlFront"},
         {"buttonBack"}},
        // Chopped four times, the next button in.
        {"SceneMasakChopper",
         {0, false},
         [](float J) {
             std::string s = "wait 0.6\n";
             for (int k = 0; k < 4; ++k)
                 s += "drag " + at(320, 562 + J) + " " + at(320, 462 + J) + " 0.1\nwait 0.6\n";
             return s + "wait 0.5\n";  // the next button in
         },
         {"chopperBack", "chopperFront", "pumpSprite", "foodSprite"},
         withNext},
        {"SceneTuangChopper",
         {0, false},
         [](float) { return std::string("wait 2.1\n"); },
         {"vesselBack", "vesselFront", "vesselFood", "bowlBack", "bowlFront"},
         {"buttonBack"}},
        // The lid down on the food; the milk bottle pouring.
        {"SceneMasakBlender",
         {0, false},
         [](float) { return std::string("wait 1.6\n"); },
         {"jarSprite", "lidSprite", "powerSprite", "foodSprite"},
         kStationButtons},
        {"SceneMasakBlender",
         {7, false},
         [](float) { return std::string("wait 2.5\n"); },
         {"jarSprite", "bottleBack", "pourAnim", "powerSprite"},
         kStationButtons},
        {"SceneTuangBlender",
         {0, true},
         [](float) { return std::string("wait 2.6\n"); },
         {"glassPicture", "base", "piece0", "piece9", "bowlBack", "bowlFront"},
         {"buttonBack"}},
        {"SceneTuangBlender",
         {7, false},
         [](float) { return std::string("wait 2.6\n"); },
         {"glassPicture", "base", "level", "bowlBack", "bowlFront"},
         {"buttonBack"}},
    };
}

InkBox boxOf(const json& node) {
    const float x = node["box"][0], y = node["box"][1], w = node["box"][2], h = node["box"][3];
    return {x, y, x + w, y + h, false};
}

class ColdStationsFitEveryScreen : public testing_support::GameTest {};

}  // namespace

TEST_F(ColdStationsFitEveryScreen, NothingIsCutNoButtonSitsOnAPictureAndTheBackgroundFills) {
    testing_support::PictureInk ink(TOVRIKA_ASSET_DIR);
    for (const Screen& screen : kScreens) {
        for (const Moment& m : moments()) {
            options.frameWidth = screen.width;
            options.frameHeight = screen.height;
            std::string script = m.reach(screen.jarakY()) + "dump\nnode background\n";
            for (const auto& n : m.seen) script += "node " + n + "\n";
            for (const auto& n : m.buttons) script += "node " + n + "\n";
            const Food food = m.food;
            const std::string scene = m.scene;
            auto out = run(script, [food, scene] {
                CustomVar::selectedBahan = food.bahan;
                CustomVar::isFried = food.fried;
                CustomVar::isChop = false;
                CustomVar::isFreeze = false;
                CustomVar::jenisPet = 0;
                return scenes::create(scene);
            });
            const std::string where = std::string(m.scene) + " with " + std::to_string(food.bahan) +
                                      " at " + std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height);
            ASSERT_EQ(out.size(), 2 + m.seen.size() + m.buttons.size()) << where;
            ASSERT_EQ(out[0]["scene"], m.scene) << where;
            const float top = 852 + 2 * out[0]["jarakY"].get<float>();
            EXPECT_NEAR(top, screen.visibleHeight(), 1) << where;
            const InkBox visible{0, 0, 640, top, false};
            // A picture that touches the screen's edge looks cut too.
            constexpr float kClear = 8;
            const InkBox clear{kClear, kClear, 640 - kClear, top - kClear, false};

            EXPECT_TRUE(visible.inside(boxOf(out[1])))
                << where << ": the background leaves " << describe(boxOf(out[1]));
            std::vector<InkBox> pictures;
            for (size_t i = 0; i < m.seen.size(); ++i) {
                const json& n = out[2 + i];
                ASSERT_EQ(n["found"], true) << where << ": " << m.seen[i];
                EXPECT_EQ(n["visible"], true) << where << ": " << m.seen[i];
                const InkBox drawn = ink.onScreen(n);
                ASSERT_FALSE(drawn.empty) << where << ": " << m.seen[i];
                EXPECT_TRUE(drawn.inside(clear))
                    << where << ": " << m.seen[i] << " is cut, " << describe(drawn);
                pictures.push_back(drawn);
            }
            for (size_t i = 0; i < m.buttons.size(); ++i) {
                const json& b = out[2 + m.seen.size() + i];
                // What shows of it (it may be pulsing), or its box.
                InkBox button = ink.onScreen(b);
                if (button.empty) button = boxOf(b);
                EXPECT_TRUE(button.inside(visible)) << where << ": " << m.buttons[i] << " is cut";
                for (size_t k = 0; k < pictures.size(); ++k)
                    EXPECT_FALSE(button.overlaps(pictures[k]))
                        << where << ": " << m.buttons[i] << " sits on " << m.seen[k] << " "
                        << describe(pictures[k]);
            }
        }
    }
}
