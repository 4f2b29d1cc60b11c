// Screen events whose save does not land: a full disk, or a store table that
// refuses writes. Each event that saves one batch (buying a pet, a station or
// a pack of an ingredient, claiming a watched video's coins, a spin of the
// daily wheel, the first run's seeding) shows nothing that was not saved: the
// screen does not move on, the coin number stays on the saved balance, and
// the store says once, in one log line, which event failed and why. And a
// store whose table lost its key is rebuilt when the game opens it, so a
// claim made on it is kept.
//
// Screen points on the 640 × 1136 test screen are layer points + 142 (jarakY).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "core/CustomVar.h"
#include "engine/host/HostCalls.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"
#include "tests/SelectionStandIn.h"

using nlohmann::json;
using testing_support::StandInStation;

namespace {

constexpr float kJarakY = 142;

std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}
std::string tap(float x, float y) {
    return "tap " + at(x, y) + "\n";
}

const std::string kYes = tap(401, 243);
const std::string kPanelButton = tap(320, 246);  // video and claim
const std::string kPetCoinPanel = tap(550, 809 + kJarakY);
const std::string kShopGetFree = tap(313, 100);
const std::string kSpin = tap(321, 363);  // the free and the paid spin
// The stand-in station pushes the selection under test when touched.
const std::string kOpenSelection = "tap 320 20\nwait 0.6\n";

// Runs SQL on the store file through a connection of its own.
void runSql(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
}

// None: the same script saves (so its taps do reach the event).
enum class Fault { None, DiskFull, TableRefuses };

struct Event {
    const char* name;
    // The screen the run starts on; a selection opens over a stand-in station.
    const char* first;
    bool overStation;
    // The store before the run: seeded, 321 coins, the wheel taken today
    // unless `wheelDue`; not seeded at all with `fresh`.
    bool wheelDue;
    bool fresh;
    // Commits that land before the fault comes (the free spin before a paid one).
    int landsFirst;
    // Up to the event (ending with a `dump` of the store as it was), the event
    // and the time it needs, then a `dump` and the nodes `checks` reads.
    std::string script;
    // The store's name for the event in its log line.
    const char* logged;
    const char* staysOn;
    // The coin number is the saved balance; CustomVar::Koin is it too where
    // the screen works on it.
    bool koinIsShown;
    // More checks: the last dump and the nodes the script asked for after it.
    std::function<void(const json& after, const std::vector<json>& nodes)> checks;
};

class UnsavedEventsTest : public testing_support::GameTest {
  protected:
    void TearDown() override {
        engine::Settings::instance().setCommitHook(nullptr);
        engine::Settings::instance().failCommits(0);
        GameTest::TearDown();
    }
    void prepare(const Event& e) {
        game::tearDown();
        std::filesystem::remove_all(dataDir);
        start();
        auto& s = engine::Settings::instance();
        if (!e.fresh) {
            CustomVar::seedFirstRun();
            s.setInteger("_jumlahKoin", 321);
            s.setInteger("_selectedPet", 1);
            if (!e.wheelDue) {
                s.setInteger("Y", 2026);
                s.setInteger("M", 12);
                s.setInteger("D", 23);
            }
        }
        game::tearDown();
    }
    void bringFault(Fault f) {
        if (f == Fault::None) return;
        if (f == Fault::DiskFull) {
            engine::Settings::instance().failCommits(SQLITE_FULL);
        } else {
            runSql(engine::Settings::instance().path(),
                   "CREATE TRIGGER refuse_insert BEFORE INSERT ON settings BEGIN "
                   "SELECT RAISE(ABORT, 'refused by the table'); END;"
                   "CREATE TRIGGER refuse_update BEFORE UPDATE ON settings BEGIN "
                   "SELECT RAISE(ABORT, 'refused by the table'); END;");
        }
    }
    std::vector<json> play(const Event& e, Fault f) {
        return run(e.script, [this, &e, f] {
            if (auto* host = dynamic_cast<engine::RecordingHostCalls*>(&engine::HostCalls::get()))
                host->setAnswer("isVideoAvailable", true);
            CustomVar::selectedAlat = 1;
            if (e.landsFirst == 0) {
                bringFault(f);
            } else {
                engine::Settings::instance().setCommitHook([this, &e, f](int n) {
                    if (n == e.landsFirst) bringFault(f);
                });
            }
            if (!e.overStation) return scenes::create(e.first);
            StandInStation::opens = e.first;
            return StandInStation::scene();
        });
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(UnsavedEventsTest, AnEventThatWasNotSavedShowsNothingOfItAndSaysWhyOnce) {
    auto nodeOf = [](const std::vector<json>& nodes, const std::string& name) {
        for (const json& n : nodes)
            if (n.value("name", "") == name) return n;
        return json{{"found", false}};
    };
    const Event events[] = {
        {"buy a pet", "ScenePilihKarakter", false, false, false, 0,
         "dump\n" + tap(515, 525) + "wait 0.6\n" + kYes + "wait 3\ndump\nnode coinLabel\n" +
             "node petText2\n",
         "buying the pet Yoyo", "ScenePilihKarakter", false,
         [&](const json&, const std::vector<json>& nodes) {
             // still for sale: its price, not its name
             EXPECT_EQ(nodeOf(nodes, "petText2").value("picture", ""),
                       "gfx/ScenePilihKarakter/YoyoHarga.png");
         }},
        {"buy a station", "ScenePilihAlat", true, false, false, 0,
         kOpenSelection + "dump\n" + tap(314, 372) + "wait 0.6\n" + kYes +
             "wait 3\ndump\nnode coinLabel\nnode panelHarga4\n",
         "buying station 5", "ScenePilihAlat", true,
         [&](const json&, const std::vector<json>& nodes) {
             EXPECT_EQ(nodeOf(nodes, "panelHarga4").value("opacity", -1),
                       255);  // the price tag stays
         }},
        {"buy a pack", "ScenePilihBahan", true, false, false, 0,
         kOpenSelection + "dump\n" + tap(131, 108) + "wait 0.6\n" + kYes +
             "wait 3\ndump\nnode coinLabel\nnode labelJumlah4\n",
         "buying a pack of Daging", "ScenePilihBahan", true,
         [&](const json&, const std::vector<json>& nodes) {
             EXPECT_EQ(nodeOf(nodes, "labelJumlah4").value("text", ""), "0");
         }},
        {"claim a video in the pet selection", "ScenePilihKarakter", false, false, false, 0,
         "video-available yes\n" + kPetCoinPanel + "wait 0.6\n" + kPanelButton +
             "wait 0.6\nvideo-finished 1-1\nwait 0.6\ndump\n" + kPanelButton +
             "wait 2\ndump\nnode coinLabel\n",
         "claiming the 10 coins of a video", "ScenePilihKarakter", false, nullptr},
        {"claim a video in the coin shop", "ScenePurchaseCoin", false, false, false, 0,
         "wait 1.6\n" + kShopGetFree + "wait 0.6\n" + kPanelButton +
             "wait 0.6\nvideo-finished 1-1\nwait 0.6\ndump\n" + kPanelButton +
             "wait 2\ndump\nnode coinLabel\n",
         "claiming the 10 coins of a video", "ScenePurchaseCoin", true, nullptr},
        {"the wheel's free spin", "SceneMenu", false, true, false, 0,
         "wait 1.1\ndump\n" + kSpin + "wait 12\ndump\nnode coinLabel\nnode disc\nnode buttonSpin\n",
         "the wheel's spin", "SceneMenu", false,
         [&](const json&, const std::vector<json>& nodes) {
             EXPECT_EQ(nodeOf(nodes, "disc").value("rotation", -1.0), 0);  // it never turned
             EXPECT_EQ(nodeOf(nodes, "buttonSpin").value("enabled", false),
                       true);  // the spin waits
         }},
        {"the wheel's paid spin", "SceneMenu", false, true, false, 1,
         "wait 1.1\n" + kSpin + "wait 12\ndump\n" + kSpin +
             "wait 12\ndump\nnode coinLabel\nnode buttonPaidSpin\n",
         "the wheel's paid spin", "SceneMenu", false,
         [&](const json&, const std::vector<json>& nodes) {
             EXPECT_EQ(nodeOf(nodes, "buttonPaidSpin").value("enabled", false), true);
         }},
        {"the first run", "SceneMenu", false, true, true, 0, "dump\nwait 1\ndump\nnode coinLabel\n",
         "the first run's pets and stock", "SceneMenu", false,
         [](const json& after, const std::vector<json>&) {
             // Not seeded: the next opening of the menu tries again.
             EXPECT_FALSE(after["store"].contains("FirstLoad")) << after["store"];
             EXPECT_FALSE(after["store"].contains("Pet-0")) << after["store"];
         }},
    };
    for (const Event& e : events) {
        for (const Fault f : {Fault::None, Fault::DiskFull, Fault::TableRefuses}) {
            const bool full = f == Fault::DiskFull;
            SCOPED_TRACE(std::string(e.name) + (f == Fault::None ? ", saved"
                                                : full           ? ", disk full"
                                                                 : ", table refuses"));
            prepare(e);
            logLines.clear();
            auto out = play(e, f);
            engine::Settings::instance().setCommitHook(nullptr);
            engine::Settings::instance().failCommits(0);
            size_t last = out.size();
            for (size_t i = 0; i < out.size(); ++i)
                if (out[i].contains("store")) last = i;
            ASSERT_LT(last, out.size());
            ASSERT_GE(last, 1u);
            const json& before = out[last - 1];
            const json& after = out[last];
            ASSERT_TRUE(before.contains("store"));
            const std::vector<json> nodes(out.begin() + static_cast<long>(last) + 1, out.end());
            // The seeding of a first run comes before any answer: from nothing.
            const json storeBefore = e.fresh ? json::object() : before["store"];
            if (f == Fault::None) {
                EXPECT_NE(after["store"], storeBefore);
                EXPECT_EQ(linesWith(" failed at "), 0);
                game::tearDown();
                continue;
            }

            // Nothing of the event was saved, and the screen did not move on.
            EXPECT_EQ(after["store"], storeBefore);
            EXPECT_EQ(after["scene"], std::string(e.staysOn));
            // The wheel stays open over the menu; elsewhere the child may go on.
            EXPECT_EQ(after.value("panel", -1), e.wheelDue ? 1 : 0);
            EXPECT_EQ(after.value("frozen", !e.wheelDue), e.wheelDue);
            // The number shows what is saved.
            const int saved = after["store"].value("_jumlahKoin", 150);
            EXPECT_EQ(nodeOf(nodes, "coinLabel").value("text", ""), std::to_string(saved));
            if (e.koinIsShown) {
                EXPECT_EQ(after["ticket"].value("Koin", -1), saved);
            }
            if (e.checks) e.checks(after, nodes);
            // One line names the event and the real cause.
            EXPECT_EQ(linesWith(std::string("Settings: ") + e.logged + " failed at"), 1);
            EXPECT_EQ(linesWith("read-only"), 0);
            for (const auto& l : logLines)
                if (l.find(e.logged) != std::string::npos) {
                    EXPECT_NE(l.find(full ? "the disk is full" : "refused by the table"),
                              std::string::npos)
                        << l;
                }
            game::tearDown();
        }
    }
}

TEST_F(UnsavedEventsTest, AStoreWhoseTableLostItsKeyKeepsItsCoinsAndSavesAClaim) {
    std::filesystem::create_directories(dataDir);
    // An old store: the table has no key, and the balance was written twice.
    runSql((dataDir / "settings.db").string(),
           "CREATE TABLE settings (key TEXT, is_bool INTEGER, value INTEGER);"
           "INSERT INTO settings VALUES ('_jumlahKoin', 0, 300);"
           "INSERT INTO settings VALUES ('FirstLoad', 1, 0);"
           "INSERT INTO settings VALUES ('Pet-0', 1, 1);"
           "INSERT INTO settings VALUES ('Pet-1', 1, 1);"
           "INSERT INTO settings VALUES ('_jumlahKoin', 0, 321);");
    auto out = run("wait 0.7\nnode coinLabel\nvideo-available yes\n" + kPetCoinPanel +
                       "wait 0.6\n" + kPanelButton + "wait 0.6\nvideo-finished 1-1\nwait 0.6\n" +
                       kPanelButton + "wait 2\ndump\nnode coinLabel\n",
                   [] { return scenes::create("ScenePilihKarakter"); });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["text"], "321");  // the newer of the two balances
    EXPECT_EQ(out[1]["store"]["_jumlahKoin"], 331);
    EXPECT_EQ(out[2]["text"], "331");
    EXPECT_EQ(linesWith("was rebuilt with its 4 values"), 1);
    EXPECT_EQ(linesWith("read-only"), 0);
    EXPECT_EQ(linesWith("cannot be written"), 0);
    // The next start reads what the claim saved.
    game::tearDown();
    start();
    EXPECT_EQ(CustomVar::getKoin(), 331);
}
