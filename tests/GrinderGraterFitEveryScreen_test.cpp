// The grinder and grater stations and their serving scenes on a phone, a
// tablet and a long phone: everything a child must see or touch lies inside
// the screen, no button lies on one of those pictures, and the background
// covers the whole screen. The next button
// is brought in first (a turn of the grinder, a rub on the grater, a pour).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "scenes/SceneRegistry.h"
#include "tests/DrawnRows.h"
#include "tests/GameTest.h"

using nlohmann::json;

namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};

struct SceneCase {
    const char* scene;
    // Layer points raised by J: "{x y}" in the script is replaced.
    const char* script;
    std::vector<std::string> pictures;  // must be seen whole
    std::vector<std::string> buttons;   // must be touched
};

const SceneCase kCases[] = {
    {"SceneMasakGilingan",
     "frames 30\ndown {469 400}\nwait 3\nup {469 400}\nwait 1\n",
     {"grinderBody", "handleSprite", "bowlBack", "bowlFront", "foodTimer"},
     {"buttonHome", "buttonNext", "buttonAlat", "buttonBahan"}},
    {"SceneMasakParut",
     "frames 30\ndown {430 400}\nmove {430 420}\nmove {430 440}\nup {430 440}\nwait 1\n",
     {"graterSprite", "bowlBack", "bowlFront", "foodBar"},
     {"buttonHome", "buttonNext", "buttonAlat", "buttonBahan"}},
    {"SceneTuangGilingan",
     "frames 2\ndrag {485 212} {220 220} 0.5\nwait 3\n",
     {"bowlBack", "bowlFront", "vesselBack", "vesselFront"},
     {"buttonBack", "buttonNext"}},
    {"SceneTuangParutan",
     "frames 2\ndrag {480 198} {220 220} 0.5\nwait 3\n",
     {"bowlBack", "bowlFront", "vesselBack", "vesselFront"},
     {"buttonBack", "buttonNext"}},
};

class GrinderGraterFitEveryScreenTest : public testing_support::GameTest {};

// The script with each "{x y}" layer point raised by j.
std::string raised(const std::string& script, float j) {
    std::string out;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            out += script[i];
            continue;
        }
        const size_t end = script.find('}', i);
        float x = 0, y = 0;
        sscanf(script.substr(i + 1, end - i - 1).c_str(), "%f %f", &x, &y);
        out += std::to_string(x) + " " + std::to_string(y + j);
        i = end;
    }
    return out;
}

struct Box {
    float left, bottom, right, top;
};
Box boxOf(const json& node) {
    const auto& b = node["box"];
    const float x = b[0], y = b[1], w = b[2], h = b[3];
    return {x, y, x + w, y + h};
}
// Where the picture is drawn (its rows and columns with ink), on the screen.
Box inkOf(const json& node) {
    const Box b = boxOf(node);
    const auto ink = testing_support::drawnRows(node["picture"]);
    if (!ink.found || ink.top < 0) return b;
    const float sx = (b.right - b.left) / ink.width, sy = (b.top - b.bottom) / ink.height;
    return {b.left + ink.left * sx, b.top - (ink.bottom + 1) * sy, b.left + (ink.right + 1) * sx,
            b.top - ink.top * sy};
}
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

TEST_F(GrinderGraterFitEveryScreenTest, EverythingIsInsideTheScreenAndNoButtonOnAPicture) {
    for (const Screen& s : kScreens) {
        const float height = 640.0f * s.height / s.width;
        const float j = std::max(0.0f, (height - 852) / 2);
        for (const SceneCase& c : kCases) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(s.width) + "x" +
                         std::to_string(s.height));
            options.frameWidth = s.width;
            options.frameHeight = s.height;
            std::string script = raised(c.script, j);
            for (const auto& n : c.pictures) script += "node " + n + "\n";
            for (const auto& n : c.buttons) script += "node " + n + "\n";
            script += "node background\n";
            const std::string scene = c.scene;
            auto out = run(script, [scene] {
                CustomVar::selectedBahan = 0;
                CustomVar::jenisPet = 0;
                return scenes::create(scene);
            });
            ASSERT_EQ(out.size(), c.pictures.size() + c.buttons.size() + 1);
            const Box bg = boxOf(out.back());
            EXPECT_LE(bg.left, 0);
            EXPECT_GE(bg.right, 640);
            EXPECT_LE(bg.bottom, 0);
            EXPECT_GE(bg.top, height - 0.5f);
            std::vector<Box> pictures;
            for (size_t i = 0; i < c.pictures.size(); ++i) {
                const json& n = out[i];
                ASSERT_TRUE(n["found"]) << c.pictures[i];
                const Box b = inkOf(n);
                pictures.push_back(b);
                EXPECT_GE(b.left, 0) << c.pictures[i];
                EXPECT_LE(b.right, 640) << c.pictures[i];
                EXPECT_GE(b.bottom, 0) << c.pictures[i];
                EXPECT_LE(b.top, height + 0.5f) << c.pictures[i];
            }
            for (size_t i = 0; i < c.buttons.size(); ++i) {
                const json& n = out[c.pictures.size() + i];
                ASSERT_TRUE(n["found"]) << c.buttons[i];
                EXPECT_TRUE(n["visible"]) << c.buttons[i];
                const Box b = boxOf(n);
                EXPECT_GE(b.left, 0) << c.buttons[i];
                EXPECT_LE(b.right, 640) << c.buttons[i];
                EXPECT_GE(b.bottom, 0) << c.buttons[i];
                EXPECT_LE(b.top, height + 0.5f) << c.buttons[i];
                for (size_t k = 0; k < pictures.size(); ++k)
                    EXPECT_FALSE(overlap(b, pictures[k]))
                        << c.buttons[i] << " on " << c.pictures[k];
            }
            game::tearDown();
            logLines.clear();
        }
    }
}
