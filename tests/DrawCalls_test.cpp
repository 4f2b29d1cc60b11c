// Every screen that exists draws in at most eight draw calls (pictures come
// from atlas pages, labels from glyph atlases, and batches join across
// nodes): checked through the script driver's dump on each screen, the
// stations with food in them and while they cook, the knife's board cut into
// many pieces and its follow-up stages, the serving scenes before and after
// the drop, and the feeding scene while the pet reacts. Each dump gives the
// frame drawn last and the busiest frame since the dump before, so every
// frame of a script counts, not only those the dumps fall on.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace {

struct Screen;

// What the cook chose before a station, a serving scene or the feeding
// scene opens.
struct Ticket {
    int bahan = 0;
    int pet = 1;  // the saved pet: 1 the cat Huget, 0 the dog Dipty
    int alat = 1;
    bool fried = false, chop = false, freeze = false;
};

struct Screen {
    const char* what;
    const char* scene;
    std::string script;  // each dump is one state of the screen
    std::function<void()> before = nullptr;
};

std::function<void()> with(const Ticket& t) {
    return [t] {
        auto& s = engine::Settings::instance();
        s.setInteger("_jumlahKoin", 20);
        s.setInteger("_selectedPet", t.pet);
        s.setBool("FirstLoad", false);
        CustomVar::jenisPet = CustomVar::jenisOf(t.pet);
        CustomVar::selectedBahan = t.bahan;
        CustomVar::selectedAlat = t.alat;
        CustomVar::isFried = t.fried;
        CustomVar::isChop = t.chop;
        CustomVar::isChopFried = false;
        CustomVar::isFreeze = t.freeze;
    };
}

// Screen points of the 640 × 1136 test screen for points of a layer raised
// by jarakY (142).
constexpr float kJ = 142;
std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJ);
}
std::string drag(float x1, float y1, float x2, float y2, float seconds = 0.5f) {
    return "drag " + at(x1, y1) + " " + at(x2, y2) + " " + std::to_string(seconds) + "\n";
}

// The grater rubbed one move every ten frames, so that every move drops a
// shred, until the food is gone: the fullest pile of shreds.
std::string grateAll() {
    std::string s = "wait 0.5\ndown " + at(310, 388) + "\n";
    for (int i = 0; i < 361; ++i) s += "move " + at(310, i % 2 ? 360.0f : 440.0f) + "\nframes 10\n";
    return s + "dump\nup " + at(310, 400) + "\nwait 3\ndump\n";
}

// The grinder's handle held on (a turn is 48 frames) for `seconds` more,
// with a dump every second.
std::string turning(int seconds) {
    std::string s;
    for (int i = 0; i < seconds; ++i) s += "wait 1\ndump\n";
    return s;
}

// The chopper's full strokes over the plunger, with a dump after each.
std::string chop(int strokes) {
    std::string s;
    for (int i = 0; i < strokes; ++i)
        s += drag(320, 562, 320, 462, 0.1f) + "wait 0.3\ndump\nwait 0.3\n";
    return s;
}

// What the driver reports as draw calls for the frame it last drew, batch by
// batch, for a failure message.
std::string batchesOfLastFrame() {
    std::string out;
    const engine::RenderQueue& q = engine::Director::instance().lastFrame();
    const auto& commands = q.commands();
    for (const auto& c : commands) {
        if (c.kind != engine::RenderCommand::Kind::Triangles) {
            out += c.kind == engine::RenderCommand::Kind::ClipBegin ? "  [clip]\n" : "";
            continue;
        }
        if (c.count == 0) continue;
        out += "  " + (c.texture ? c.texture->name() : std::string("(solid)")) +
               (c.mask ? " masked" : "") + ", " + std::to_string(c.count / 3) + " triangles\n";
    }
    return out;
}

void expectAtMostEight(const std::vector<nlohmann::json>& out, const Screen& s) {
    ASSERT_FALSE(out.empty()) << s.what;
    for (size_t i = 0; i < out.size(); ++i) {
        const int last = out[i]["draw_calls"].get<int>();
        const int peak = out[i]["draw_calls_peak"].get<int>();
        EXPECT_GE(out[i]["quads"].get<int>(), 1) << s.what << " dump " << i;
        EXPECT_GE(last, 1) << s.what << " dump " << i;
        EXPECT_LE(last, 8) << s.what << " dump " << i << " in " << out[i]["scene"]
                           << "; the last frame drew:\n"
                           << batchesOfLastFrame();
        // Every script lets frames pass before each dump: the busiest of them
        // is at least the last one.
        EXPECT_GE(peak, last) << s.what << " dump " << i;
        EXPECT_LE(peak, 8) << s.what << " dump " << i << " in " << out[i]["scene"]
                           << ": a frame since the dump before drew " << peak << " draw calls";
    }
}

class DrawCallsTest : public testing_support::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        options.buildEveryFrame = true;  // every frame counts towards the peak
    }
    void checkAll(const std::vector<Screen>& screens) {
        for (const Screen& s : screens) {
            expectAtMostEight(run(s.script,
                                  [&s] {
                                      if (s.before) s.before();
                                      return scenes::create(s.scene);
                                  }),
                              s);
            game::tearDown();
            logLines.clear();
        }
    }
};

}  // namespace

std::vector<Screen> frontEndAndSelectionScreens() {
    return {
        {"splash", "SceneSplash", "wait 1\ndump\nwait 3\ndump\n"},
        {"loading", "SceneLoading", "wait 0.6\ndump\nwait 1\ndump\n"},
        // A fresh install: the daily wheel opens over the menu.
        {"menu", "SceneMenu", "wait 0.3\ndump\nwait 1.2\ndump\n"},
        {"settings", "SceneSetting", "wait 1\ndump\n"},
        {"exit", "SceneExit", "wait 1.1\ndump\n"},
        {"coin shop", "ScenePurchaseCoin", "wait 1\ndump\n"},
        {"pets", "ScenePilihKarakter", "wait 1\ndump\n"},
        {"tools", "ScenePilihAlat", "wait 1\ndump\n", with({})},
        {"ingredients", "ScenePilihBahan", "wait 1\ndump\n", with({})},
    };
}

TEST_F(DrawCallsTest, EveryFrontEndAndSelectionScreenDrawsInAtMostEightDrawCalls) {
    checkAll(frontEndAndSelectionScreens());
}

std::vector<Screen> stationScreens() {
    return {
        {"wok, frying", "SceneMasakWajan",
         "wait 1\ndump\n" + drag(321, 355, 200, 300) + "wait 2\ndump\nwait 8\ndump\n",
         with({.bahan = 0})},
        {"pot, boiling", "SceneMasakPanci",
         "wait 1\ndump\n" + drag(343, 358, 250, 300) + "wait 2\ndump\nwait 8\ndump\n",
         with({.bahan = 4})},
        {"blender, blending with bubbles", "SceneMasakBlender",
         "wait 1.6\ndump\ndown 320 379\nframes 45\ndump\nframes 190\ndump\nup 320 379\n"
         "frames 1\ndump\n",
         with({.bahan = 4, .fried = true})},
        {"blender, swirling milk", "SceneMasakBlender",
         "wait 2\ndump\nwait 3.1\ndown 320 379\nframes 30\ndump\nup 320 379\nwait 0.3\ndump\n",
         with({.bahan = 7})},
        {"chopper, strokes and sparkles", "SceneMasakChopper", "wait 1\ndump\n" + chop(4),
         with({.bahan = 4})},
        {"freezer, ticking and sparkles", "SceneMasakFreezer",
         "wait 2\ndump\nwait 2.1\ndump\nwait 0.1\n" + drag(320, 353, 470, 353, 0.2f) +
             "wait 0.3\ndump\nwait 0.5\ndump\n",
         with({.bahan = 0})},
        {"grinder, turned until every bit has fallen", "SceneMasakGilingan",
         "wait 1\ndump\ndown " + at(469, 400) +
             "\nframes 3\ndump\nframes 20\ndump\nframes 31\n"
             "dump\n" +
             turning(6) + "up " + at(469, 400) + "\nwait 2\ndump\n",
         with({.bahan = 4})},
        {"grater, the fullest pile", "SceneMasakParut", grateAll(), with({.bahan = 4})},
    };
}

TEST_F(DrawCallsTest, EveryStationWithFoodAndWhileCookingDrawsInAtMostEightDrawCalls) {
    checkAll(stationScreens());
}

namespace {

// The knife's layer is not raised: its points are screen points. The whole
// fish lies at (320, 568), 250 × 182.
std::string swipe(float x1, float y1, float x2, float y2) {
    return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
           " " + std::to_string(y2) + " 0.1\n";
}
std::string tapOn(float x, float y) {
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Seven swipes across the fish and nine down it, from outside to outside,
// each through every piece on its line that is big enough to cut: some 25
// pieces (a food makes at most forty), each in its own clip. A dump after
// every fourth swipe and once they have settled.
std::string cutIntoManyPieces() {
    std::string s = "wait 0.5\n";
    int swipes = 0;
    auto cut = [&](const std::string& line) {
        s += line + "wait 0.2\n";
        if (++swipes % 4 == 0) s += "dump\n";
    };
    for (int i = -3; i <= 3; ++i) cut(swipe(20, 568 + 22.0f * i, 620, 568 + 22.0f * i));
    for (int i = -4; i <= 4; ++i) cut(swipe(320 + 24.0f * i, 820, 320 + 24.0f * i, 316));
    return s + "wait 1\ndump\n";
}

// The tool selection pushed over the knife by its tool button at (51, 50)
// (the selection's layer is raised by 142): the pot, the wok or the blender
// chosen there, and the time its station plays before the selection pops
// back.
struct FollowUp {
    float x, y;
    float seconds;
};
constexpr FollowUp kPot{111, 365 + kJ, 1.3f}, kWok{535, 620 + kJ, 1.6f},
    kBlender{475, 186 + kJ, 1.0f};
std::string choose(const FollowUp& f) {
    return "wait 0.6\n" + tapOn(51, 50) + "frames 2\n" + tapOn(f.x, f.y) + "wait " +
           std::to_string(f.seconds) + "\nframes 3\ndump\n";
}
std::string tapNext() {
    return tapOn(589, 1086);
}
// A piece dragged from where it lies onto the bowl, which then stands at
// (181, 321).
std::string toTheBowl(float x, float y) {
    return "drag " + std::to_string(x) + " " + std::to_string(y) + " 181 321 0.3\nwait 0.6\ndump\n";
}

std::function<void()> knifeWithEveryTool() {
    return [t = with({.bahan = 0, .alat = 3})] {
        t();
        for (int a = 2; a < 8; ++a) CustomVar::setStatusBeliAlat(a);
    };
}

}  // namespace

std::vector<Screen> knifeScreens() {
    // On the board the pieces keep their places around (390, 690); on the
    // stove they lie within 25 units of its middle (375, 683).
    const std::string cuts = cutIntoManyPieces();
    const std::string feeding = tapNext() + "frames 1\ndump\nwait 1\ndump\n";
    return {
        {"knife, cut into many pieces", "SceneMasakPisau", cuts, knifeWithEveryTool()},
        {"knife, the pieces to the bowl from the board", "SceneMasakPisau",
         cuts + "wait 0.6\n" + tapNext() + "wait 0.6\ndump\n" + toTheBowl(390, 690) +
             toTheBowl(420, 700) + feeding,
         knifeWithEveryTool()},
        {"knife, the pieces boiled in the pot", "SceneMasakPisau",
         cuts + choose(kPot) + "wait 3\ndump\n" + tapNext() + "wait 0.6\ndump\n" +
             toTheBowl(375, 683) + feeding,
         knifeWithEveryTool()},
        {"knife, the pieces fried in the wok", "SceneMasakPisau",
         cuts + choose(kWok) + "wait 3\ndump\n" + tapNext() + "wait 0.6\ndump\n" +
             toTheBowl(375, 683) + feeding,
         knifeWithEveryTool()},
        {"knife, the pieces blended", "SceneMasakPisau",
         cuts + choose(kBlender) + "wait 2.5\ndump\ndown 320 379\nwait 1.5\ndump\n" +
             "up 320 379\nframes 1\ndump\n" + tapNext() + "frames 1\ndump\nwait 1\ndump\n",
         knifeWithEveryTool()},
    };
}

TEST_F(DrawCallsTest, TheKnifeStationDrawsInAtMostEightDrawCallsHoweverManyPiecesItCuts) {
    checkAll(knifeScreens());
}

std::vector<Screen> servingScreens() {
    // Each dragged from where it rests onto the bowl; the blender's glass and
    // the chopper's vessel once their lids are off.
    return {
        {"wok serving", "SceneTuangWajan",
         "wait 1\ndump\n" + drag(440, 450, 200, 200) + "dump\nwait 2\ndump\n",
         with({.bahan = 0, .fried = true})},
        {"pot serving", "SceneTuangPanci",
         "wait 1\ndump\n" + drag(400, 550, 200, 200) + "dump\nwait 2\ndump\n",
         with({.bahan = 4, .alat = 2})},
        {"blender serving", "SceneTuangBlender",
         "wait 2.55\ndump\n" + drag(485, 311, 200, 200) + "dump\nwait 2\ndump\n",
         with({.bahan = 0, .alat = 3, .chop = true})},
        {"blender serving, milk", "SceneTuangBlender",
         "wait 2.55\ndump\n" + drag(485, 311, 200, 200) + "dump\nwait 2\ndump\n",
         with({.bahan = 7, .alat = 7})},
        {"chopper serving", "SceneTuangChopper",
         "wait 2.05\ndump\n" + drag(481, 267, 200, 200) + "dump\nwait 2\ndump\n",
         with({.bahan = 4, .alat = 5, .chop = true})},
        {"freezer serving", "SceneTuangFreezer",
         "wait 1\ndump\n" + drag(477, 239, 160, 220) + "dump\nwait 2\ndump\n",
         with({.bahan = 0, .alat = 6, .freeze = true})},
        {"grinder serving", "SceneTuangGilingan",
         "wait 1\ndump\n" + drag(485, 212, 220, 220) + "dump\nwait 2\ndump\n",
         with({.bahan = 4, .alat = 8, .chop = true})},
        {"grater serving", "SceneTuangParutan",
         "wait 1\ndump\n" + drag(480, 198, 300, 198) + "dump\nwait 3\ndump\n",
         with({.bahan = 4, .alat = 4, .chop = true})},
    };
}

TEST_F(DrawCallsTest, EveryServingSceneBeforeAndAfterTheDropDrawsInAtMostEightDrawCalls) {
    checkAll(servingScreens());
}

std::vector<Screen> feedingScreens() {
    // Fed up to the mouth, then the eating and the whole reaction, with a
    // dump every half second: it starts 4.65 s after the drop; for a food
    // that is not disliked the sparkles and the confetti start, the coins fly
    // to the counter and count up (a second for a liked one), and the
    // counter's sparkles follow for about two; the pet is back at rest after
    // four, and the last confetti falls out of sight ten seconds after the
    // reaction began.
    std::string feed = "wait 1\ndump\n" + drag(320, 125, 320, 340) + "dump\n";
    for (int i = 0; i < 20; ++i) feed += "wait 0.5\ndump\n";
    feed += "wait 6\ndump\n";
    return {
        {"a cat fed fish", "SceneMakan", feed, with({.bahan = 0, .pet = 1, .fried = true})},
        {"a dog fed a bone", "SceneMakan", feed, with({.bahan = 3, .pet = 0, .alat = 2})},
        {"a dog fed fish", "SceneMakan", feed, with({.bahan = 0, .pet = 0, .fried = true})},
    };
}

TEST_F(DrawCallsTest, TheFeedingSceneDrawsInAtMostEightDrawCallsWhileThePetReacts) {
    checkAll(feedingScreens());
}

namespace {
// Pop-ups on the test screen: the coin panel hugs the top edge (809 + jarakY
// in a layer raised by jarakY); the panel's claim and video button.
const std::string kCoinPanel = at(551, 809 + kJ);
const std::string kPanelButton = at(320, 246);

// The free-coin offer opened from `opener`, the video watched, the claim
// pressed and its coins flying to the counter.
std::string freeCoinsAndClaim(const std::string& opener) {
    return "wait 1\nvideo-available yes\ntap " + opener + "\nwait 0.6\ndump\ntap " + kPanelButton +
           "\nwait 0.6\nvideo-finished 1-1\nwait 0.6\ndump\ntap " + kPanelButton +
           "\nwait 0.3\ndump\nwait 1.2\ndump\n";
}

// A store with a balance and the pets of a first start, today's wheel spun.
std::function<void()> storeWith(int coins, const Ticket& t = {}) {
    return [coins, t] {
        CustomVar::seedFirstRun();
        with(t)();
        auto& s = engine::Settings::instance();
        s.setInteger("_jumlahKoin", coins);
        s.setInteger("Y", 2026);
        s.setInteger("M", 12);
        s.setInteger("D", 23);
    };
}
}  // namespace

std::vector<Screen> popUpScreens() {
    const auto tapped = [](const std::string& point) {
        return "wait 1\ntap " + point + "\nwait 0.6\ndump\nwait 1\ndump\n";
    };
    return {
        // The parental gate in front of every screen with a way out.
        {"gate over the settings", "SceneSetting", tapped("141 641")},
        {"gate over the exit", "SceneExit", "wait 0.1\n" + tapped("319 335")},
        {"gate over the menu", "SceneMenu", tapped("572 75"), storeWith(20)},
        // The coin panels, each screen's own.
        {"menu, free coins and claim", "SceneMenu", freeCoinsAndClaim(kCoinPanel), storeWith(20)},
        {"coin shop, free coins and claim", "ScenePurchaseCoin", freeCoinsAndClaim(at(313, 100)),
         storeWith(20)},
        {"pets, free coins and claim", "ScenePilihKarakter", freeCoinsAndClaim(kCoinPanel),
         storeWith(20)},
        {"pets, the buy question", "ScenePilihKarakter", tapped(at(430, 150)), storeWith(500)},
        {"pets, not enough coins", "ScenePilihKarakter", tapped(at(430, 150)), storeWith(5)},
        {"tools, free coins and claim", "ScenePilihAlat", freeCoinsAndClaim(kCoinPanel),
         storeWith(20)},
        {"tools, the buy question", "ScenePilihAlat", tapped(at(314, 372)), storeWith(500)},
        {"tools, not enough coins", "ScenePilihAlat", tapped(at(314, 372)), storeWith(5)},
        {"ingredients, free coins and claim", "ScenePilihBahan", freeCoinsAndClaim(kCoinPanel),
         storeWith(20, {.alat = 6})},
        {"ingredients, the buy question", "ScenePilihBahan", tapped(at(131, 108)),
         storeWith(500, {.alat = 6})},
        {"ingredients, not enough coins", "ScenePilihBahan", tapped(at(131, 108)),
         storeWith(5, {.alat = 6})},
    };
}

TEST_F(DrawCallsTest, EveryPopUpAndTheGrownUpsGateDrawInAtMostEightDrawCalls) {
    checkAll(popUpScreens());
}

TEST(DrawCallsTables, EveryRegisteredSceneHasARow) {
    std::set<std::string> rows;
    for (auto* table : {frontEndAndSelectionScreens, stationScreens, knifeScreens, servingScreens,
                        feedingScreens, popUpScreens})
        for (const Screen& s : table()) rows.insert(s.scene);
    for (const std::string& scene : scenes::registered())
        EXPECT_EQ(rows.count(scene), 1u) << scene << " is registered but has no row here";
}
