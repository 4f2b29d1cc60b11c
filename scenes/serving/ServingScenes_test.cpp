// What every serving scene does alike, one row a scene, end to end through
// the script driver: a drop away from the bowl sends the item home without a
// sound while the hand starts again and Next stays away, and the item can be
// served after all; Back (the button or the key) while the vessel is still
// tipped over the bowl leaves at once for the station.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scenes/serving/ServingBase.h"
#include "tests/ServingTest.h"

using nlohmann::json;
using testing_support::countSounds;
using testing_support::Ticket;

namespace {

using Vec2 = engine::Vec2;

constexpr float kNextWaiting = 789;

// A script whose answering lines are counted as they are added.
struct Probes {
    std::string script;
    int count = 0;
    // Adds a line that answers (node, dump) and returns its place in the output.
    int ask(const std::string& line) {
        script += line + "\n";
        return count++;
    }
    void add(const std::string& lines) { script += lines; }
};

std::string waitFor(double seconds) {
    return "wait " + std::to_string(seconds) + "\n";
}

// Where an item should be, and how near.
struct Place {
    Vec2 at;
    Vec2 within;
};

void expectAt(const json& node, const Place& p, const char* what) {
    EXPECT_NEAR(node["x"].get<double>(), p.at.x, p.within.x) << what;
    EXPECT_NEAR(node["y"].get<double>(), p.at.y, p.within.y) << what;
}

struct Miss {
    const char* scene;
    const char* item;    // the node the child drags
    const char* shadow;  // the vessel's shadow, if it has one
    Ticket ticket;
    std::string opening;  // waited before the item can be taken
    Vec2 grab;
    Vec2 away;   // well away from the bowl
    Place hint;  // one frame into its loop from the start again
    // A look on the way home: when, and where the item is by then.
    std::optional<double> midwayAfter = std::nullopt;
    std::optional<Place> midway = std::nullopt;
    // Home: when, where, and its running actions then.
    double homeAfter;
    Place home;
    std::optional<int> homeActions = std::nullopt;
    bool shadowHome;             // the shadow shows again once the item is home
    bool silentOpening = false;  // no sound at all before the drag
    // A later look: when, and where the item is by then.
    std::optional<double> laterAfter = std::nullopt;
    std::optional<Place> later = std::nullopt;
    // Served after all: a drag from here onto the bowl.
    Vec2 serveFrom;
    Vec2 onTheBowl;
};

const Vec2 kExact{0, 0};
const Vec2 kOneFrameLeft{4, 0};
const Vec2 kPotFoodReturn{412, 563};

const Miss kMisses[] = {
    {.scene = "SceneTuangWajan",
     .item = "wok",
     .shadow = nullptr,
     .ticket = {},
     .opening = "",
     .grab = {440, 450},
     .away = {560, 150},
     .hint = {{256, 423}, {2, 6}},
     .homeAfter = 0.6,
     .home = {{440, 450}, kExact},
     .shadowHome = false,
     .serveFrom = {440, 450},
     .onTheBowl = {200, 200}},
    // The pot's food glides to its return point, not where it began, and
    // bobs from there: its first hop of (25, 25).
    {.scene = "SceneTuangPanci",
     .item = "food",
     .shadow = nullptr,
     .ticket = {},
     .opening = "wait 0.3\n",
     .grab = {400, 550},
     .away = {560, 150},
     .hint = {{256, 423}, {2, 6}},
     .homeAfter = 0.5,
     .home = {kPotFoodReturn, {1, 1.5}},
     .homeActions = 1,
     .shadowHome = false,
     .laterAfter = 3.5,
     .later = Place{kPotFoodReturn + Vec2{25, 25}, {1, 1.5}},
     .serveFrom = kPotFoodReturn + Vec2{25, 25},
     .onTheBowl = {200, 200}},
    // Up above its base first, then down onto it; its shadow stays behind,
    // hidden.
    {.scene = "SceneTuangBlender",
     .item = "glass",
     .shadow = "shadow",
     .ticket = {.bahan = 0, .jenisPet = 1, .isFried = true, .alat = 7},
     .opening = "wait 2.55\n",  // the spoon has taken the lid away
     .grab = {485, 311},
     .away = {480, 600},
     .hint = {{400, 333}, kOneFrameLeft},
     .midwayAfter = 0.5,
     .midway = Place{{485, 411}, {0.01, 5}},
     .homeAfter = 1.05,
     .home = {{485, 311}, kExact},
     .shadowHome = false,
     .serveFrom = {485, 311},
     .onTheBowl = {200, 200}},
    // The freezer's item goes back to where it was picked up.
    {.scene = "SceneTuangFreezer",
     .item = "frozenPiece",
     .shadow = nullptr,
     .ticket = {.bahan = 3},
     .opening = "wait 0.3\n",
     .grab = {520, 270},  // off the piece's centre
     .away = {560, 600},
     .hint = {{400, 233}, kOneFrameLeft},
     .homeAfter = 0.55,
     .home = {{477, 239}, kExact},
     .homeActions = 0,
     .shadowHome = false,
     .silentOpening = true,
     .serveFrom = {477, 239},
     .onTheBowl = {160, 220}},
    {.scene = "SceneTuangFreezer",
     .item = "bottle",
     .shadow = nullptr,
     .ticket = {.bahan = 7},
     .opening = "wait 0.3\n",
     .grab = {440, 380},  // off the bottle's centre
     .away = {560, 600},
     .hint = {{400, 233}, kOneFrameLeft},
     .homeAfter = 0.55,
     .home = {{477, 300}, kExact},
     .homeActions = 0,
     .shadowHome = false,
     .silentOpening = true,
     .serveFrom = {477, 300},
     .onTheBowl = {160, 220}},
    // The chopper's bowl comes home without its shadow, for good.
    {.scene = "SceneTuangChopper",
     .item = "vesselBack",
     .shadow = "shadow",
     .ticket = {},
     .opening = "wait 2.05\n",  // the lid is off
     .grab = {481, 267},
     .away = {560, 450},
     .hint = {{400, 333}, kOneFrameLeft},
     .homeAfter = 0.5,
     .home = {{481, 267}, kExact},
     .shadowHome = false,
     .laterAfter = 1.5,
     .serveFrom = {481, 267},
     .onTheBowl = {200, 200}},
    // The grinder's and the grater's shadows come back half a second after
    // the miss.
    {.scene = "SceneTuangGilingan",
     .item = "carrier",
     .shadow = "shadow",
     .ticket = {},
     .opening = "",
     .grab = {485, 212},
     .away = {560, 450},
     .hint = {{400, 200}, kOneFrameLeft},
     .midwayAfter = 0.4,
     .homeAfter = 0.55,
     .home = {{485, 212}, kExact},
     .shadowHome = true,
     .serveFrom = {485, 212},
     .onTheBowl = {220, 220}},
    {.scene = "SceneTuangParutan",
     .item = "carrier",
     .shadow = "shadow",
     .ticket = {},
     .opening = "",
     .grab = {480, 198},
     .away = {480, 500},
     .hint = {{400, 173}, kOneFrameLeft},
     .midwayAfter = 0.4,
     .homeAfter = 0.55,
     .home = {{480, 198}, kExact},
     .shadowHome = true,
     .serveFrom = {480, 198},
     .onTheBowl = {300, 198}},
};

struct TippedBack {
    const char* scene;
    const char* station;
    const char* item;
    Ticket ticket;
    std::string opening;
    Vec2 home;
    Vec2 onTheBowl;
    double tippedAfter;              // after the drop
    std::optional<double> tippedTo;  // the vessel's rotation then
};

const TippedBack kTippedBacks[] = {
    {"SceneTuangChopper",
     "SceneMasakChopper",
     "vesselBack",
     {.bahan = 2},
     "wait 2.05\n",
     {481, 267},
     {200, 200},
     0.8,
     std::nullopt},
    {"SceneTuangGilingan",
     "SceneMasakGilingan",
     "carrier",
     {.bahan = 4},
     "",
     {485, 212},
     {220, 220},
     0.7,
     std::nullopt},
    {"SceneTuangParutan",
     "SceneMasakParut",
     "carrier",
     {.bahan = 2, .jenisPet = 1, .isChop = true, .isFried = false, .alat = 4},
     "",
     {480, 198},
     {300, 198},
     1.2,
     -105.0},
};

class ServingScenesTest : public testing_support::ServingTest {};

}  // namespace

TEST_F(ServingScenesTest, AMissSendsTheItemHomeSilentlyRestartsTheHandAndKeepsNextAway) {
    for (const Miss& m : kMisses) {
        const std::string item = std::string("node ") + m.item;
        const std::string shadow = m.shadow ? std::string("node ") + m.shadow : "";
        Probes p;
        p.add(m.opening);
        const int opened = p.ask("dump");
        p.add(drag(m.grab, m.away));
        const int hint = p.ask("node hint");
        const int dropped = p.ask(item);
        const int liftedShadow = m.shadow ? p.ask(shadow) : -1;
        int midway = -1, midwayShadow = -1;
        if (m.midwayAfter) {
            p.add(waitFor(*m.midwayAfter));
            midway = p.ask(item);
            midwayShadow = m.shadow ? p.ask(shadow) : -1;
        }
        p.add(waitFor(m.homeAfter - m.midwayAfter.value_or(0)));
        const int home = p.ask(item);
        const int homeShadow = m.shadow ? p.ask(shadow) : -1;
        int later = -1, laterShadow = -1;
        if (m.laterAfter) {
            p.add(waitFor(*m.laterAfter - m.homeAfter));
            later = p.ask(item);
            laterShadow = m.shadow ? p.ask(shadow) : -1;
        }
        const int next = p.ask("node buttonNext");
        const int missed = p.ask("dump");
        p.add(drag(m.serveFrom, m.onTheBowl));
        const int served = p.ask(item);

        auto out = serve(m.scene, m.ticket, p.script);
        ASSERT_EQ(out.size(), static_cast<size_t>(p.count)) << m.scene << " " << m.item;
        const char* row = m.item;
        // Nothing is served before the drop.
        EXPECT_EQ(countSounds(out[opened], "effect", "sfx/jatuh"), 0) << row;
        EXPECT_EQ(countSounds(out[opened], "effect", "sfx/tuang_adonan"), 0) << row;
        if (m.silentOpening) {
            EXPECT_EQ(countSounds(out[opened], "effect"), 0) << row;
        }
        // The hand from its start again.
        EXPECT_EQ(out[hint]["visible"], true) << row;
        EXPECT_EQ(out[hint]["actions"], 1) << row;
        expectAt(out[hint], m.hint, row);
        // Not served: on its way home.
        EXPECT_NE(out[dropped]["tag"], ServingBase::kServedTag) << row;
        EXPECT_EQ(out[dropped]["actions"], 1) << row;
        if (m.shadow) {
            EXPECT_EQ(out[liftedShadow]["visible"], false) << row;
        }
        if (m.midway) expectAt(out[midway], *m.midway, row);
        if (m.shadow && midwayShadow >= 0) {
            EXPECT_EQ(out[midwayShadow]["visible"], false) << row;
        }
        expectAt(out[home], m.home, row);
        EXPECT_NE(out[home]["tag"], ServingBase::kServedTag) << row;
        if (m.homeActions) {
            EXPECT_EQ(out[home]["actions"], *m.homeActions) << row;
        }
        if (m.shadow) {
            EXPECT_EQ(out[homeShadow]["visible"], m.shadowHome) << row;
        }
        if (m.later) {
            expectAt(out[later], *m.later, row);
            EXPECT_NE(out[later]["tag"], ServingBase::kServedTag) << row;
        }
        if (m.shadow && laterShadow >= 0) {
            EXPECT_EQ(out[laterShadow]["visible"], m.shadowHome) << row;
        }
        // Next never slid, nor pulses.
        EXPECT_EQ(out[next]["x"], kNextWaiting) << row;
        EXPECT_EQ(out[next]["actions"], 0) << row;
        // A miss freezes nothing and makes no sound.
        EXPECT_EQ(out[missed]["frozen"], false) << row;
        EXPECT_EQ(countSounds(out[missed], "effect"), 0) << row;
        EXPECT_EQ(countSounds(out[missed], "effect", "sfx/jatuh"), 0) << row;
        // And it can be served after all.
        EXPECT_EQ(out[served]["tag"], ServingBase::kServedTag) << row;
        game::tearDown();
        logLines.clear();
    }
}

TEST_F(ServingScenesTest, BackWhileTheVesselIsTippedLeavesAtOnceForTheStation) {
    for (const TippedBack& b : kTippedBacks) {
        for (const std::string& press : {"tap " + backButton() + "\n", std::string("key back\n")}) {
            Probes p;
            p.add(b.opening + drag(b.home, b.onTheBowl) + waitFor(b.tippedAfter));
            const int vessel = p.ask(std::string("node ") + b.item);
            p.add(press + "frames 1\n");
            const int left = p.ask("dump");
            p.add(waitFor(0.6));
            const int arrived = p.ask("dump");

            auto out = serve(b.scene, b.ticket, p.script);
            ASSERT_EQ(out.size(), static_cast<size_t>(p.count)) << b.scene << " " << press;
            EXPECT_EQ(out[vessel]["tag"], ServingBase::kServedTag) << b.scene;
            if (b.tippedTo) {
                EXPECT_NEAR(out[vessel]["rotation"].get<double>(), *b.tippedTo, 0.01) << b.scene;
            }
            EXPECT_EQ(out[left]["transition"], true) << b.scene << " " << press;
            EXPECT_EQ(out[left]["ticket"]["selectedBahan"], -1) << b.scene << " " << press;
            // Nothing else of the ticket changes.
            EXPECT_EQ(out[left]["ticket"]["isChop"], b.ticket.isChop) << b.scene;
            EXPECT_EQ(out[left]["ticket"]["selectedAlat"], b.ticket.alat) << b.scene;
            EXPECT_EQ(countSounds(out[left], "stop_all"), 1) << b.scene << " " << press;
            EXPECT_EQ(out[arrived]["scene"], b.station) << b.scene << " " << press;
            game::tearDown();
            logLines.clear();
        }
    }
}
