#pragma once
// Test support for the tool and ingredient selections, which the cooking
// stations push over themselves: a stand-in station whose every touch pushes
// the selection under test (so popping back is real), a guard that puts a
// stand-in in the place of a station that is not built yet, and the store
// fixture the selection tests share.

#include <functional>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/store/Settings.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

namespace testing_support {

// A station that does nothing but push a selection when it is touched (as a
// station's tool or ingredient button does) and count its touches.
class StandInStation : public SceneBase {
  public:
    // The selection a touch pushes.
    static inline std::string opens = "ScenePilihAlat";
    // Called with the selection's layer when it has been pushed.
    static inline std::function<void(SceneBase*)> onPushed;
    static inline int touches = 0;

    static engine::Scene* scene(const std::string& name = "StandInStation") {
        nextName() = name;
        return wrap<StandInStation>();
    }
    StandInStation() : name_(nextName()) {}
    const char* className() const override { return name_.c_str(); }

    void build() override {}
    void playOpening() override { afterOpening(); }
    void afterClosing() override {
        engine::Scene* selection = scenes::create(opens);
        if (!selection) return;
        engine::Director::instance().pushScene(selection);
        unfreeze();
        if (onPushed) onPushed(dynamic_cast<SceneBase*>(selection->getChildByTag(kLayerTag)));
    }

  protected:
    bool onTouchBegan(engine::Touch*) override {
        if (isFrozen) return false;
        ++touches;
        playClosing();
        return true;
    }

  private:
    static std::string& nextName() {
        static std::string n;
        return n;
    }
    std::string name_;
};

// While it lives, the class `name` opens a stand-in station of that name
// (or, made with `NotBuilt`, does not exist), whether or not that station is
// built; the real factory comes back after.
class StandInFor {
  public:
    explicit StandInFor(std::string name) : StandInFor(std::move(name), true) {}
    ~StandInFor() { scenes::swapFactory(name_, std::move(old_)); }
    StandInFor(const StandInFor&) = delete;
    StandInFor& operator=(const StandInFor&) = delete;

  protected:
    StandInFor(std::string name, bool standIn) : name_(std::move(name)) {
        scenes::Factory f;
        if (standIn) f = [n = name_] { return StandInStation::scene(n); };
        old_ = scenes::swapFactory(name_, std::move(f));
    }

  private:
    std::string name_;
    scenes::Factory old_;
};

class NotBuilt : public StandInFor {
  public:
    explicit NotBuilt(std::string name) : StandInFor(std::move(name), false) {}
};

// The selections' tests: the station underneath, a prepared store, and the
// values of every commit.
class SelectionTest : public GameTest {
  protected:
    static constexpr float kJarakY = 142;

    void SetUp() override {
        GameTest::SetUp();
        StandInStation::opens = selection();
        StandInStation::onPushed = nullptr;
        StandInStation::touches = 0;
    }
    void TearDown() override {
        engine::Settings::instance().setCommitHook(nullptr);
        StandInStation::onPushed = nullptr;
        GameTest::TearDown();
    }
    virtual std::string selection() const = 0;

    // Layer point → screen point on the 640 × 1136 test screen.
    static std::string at(float x, float y) {
        return std::to_string(x) + " " + std::to_string(y + kJarakY);
    }
    // The coin panel and the back button hug the top edge: 809 + jarakY in a
    // layer raised by jarakY.
    static std::string coinPanel() { return at(551, 809 + kJarakY); }
    static std::string back() { return at(52, 801 + kJarakY); }
    static std::string panelButton() { return at(320, 246); }  // claim and video
    static std::string yes() { return at(401, 243); }
    static std::string no() { return at(239, 244); }
    static std::string close() { return at(566, 523); }
    // A touch on the station underneath pushes the selection.
    static std::string openSelection() { return "tap 320 20\n"; }

    // Runs a script on the stand-in station; `before` prepares the ticket.
    std::vector<nlohmann::json> play(const std::string& script,
                                     std::function<void()> before = nullptr) {
        return run(script, [before] {
            if (before) before();
            return StandInStation::scene();
        });
    }
    // A fresh store with a balance, owned items ("Alat-%d" keys set true) and
    // stock counts (ingredient, count).
    void store(int coins, const std::vector<std::string>& owned = {},
               const std::vector<std::pair<int, int>>& stock = {}) {
        game::tearDown();
        std::filesystem::remove_all(dataDir);
        start();
        auto& s = engine::Settings::instance();
        s.setInteger("_jumlahKoin", coins);
        for (const auto& key : owned) s.setBool(key, true);
        for (const auto& [bahan, n] : stock) CustomVar::setJumlahBahan(bahan, n);
        game::tearDown();
    }
    // Records the given keys after every commit from now on ("Alat-" keys as
    // booleans, the others as integers).
    void recordCommits(std::vector<std::string> keys) {
        commits.clear();
        engine::Settings::instance().setCommitHook([this, keys](int) {
            auto& s = engine::Settings::instance();
            nlohmann::json c;
            for (const auto& k : keys)
                c[k] = k.rfind("Alat-", 0) == 0 ? nlohmann::json(s.getBool(k, false))
                                                : nlohmann::json(s.getInteger(k, -1));
            commits.push_back(c);
        });
    }
    std::vector<nlohmann::json> commits;
};

}  // namespace testing_support
