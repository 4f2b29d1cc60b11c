#pragma once
// Test support for the serving scenes: a run that opens a serving scene with
// a chosen cooking ticket, stand-ins in the place of the station and the
// feeding scene (so a test sees where Back and Next lead whether or not those
// scenes are built yet), and screen points for layer points.

#include <map>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/node/Scene.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"
#include "scenes/serving/ServingBase.h"
#include "tests/GameTest.h"

namespace testing_support {

// A scene that only reports the class name it stands in for.
class StandInDestination : public SceneBase {
  public:
    static engine::Scene* scene(const std::string& name) {
        nextName() = name;
        return wrap<StandInDestination>();
    }
    StandInDestination() : name_(nextName()) {}
    const char* className() const override { return name_.c_str(); }
    void build() override {}
    void playOpening() override { afterOpening(); }
    void afterClosing() override {}

  private:
    static std::string& nextName() {
        static std::string n;
        return n;
    }
    std::string name_;
};

// What the serving scene is opened with.
struct Ticket {
    int bahan = 0;
    int jenisPet = 0;
    bool isChop = false;
    bool isFried = true;
    int alat = 1;
};

class ServingTest : public GameTest {
  protected:
    static constexpr float kJarakY = 142;  // on the 640 × 1136 test screen

    void TearDown() override {
        for (auto& [name, factory] : saved) scenes::swapFactory(name, std::move(factory));
        saved.clear();
        GameTest::TearDown();
    }

    // A layer point as a screen point ("x y").
    static std::string at(float x, float y) {
        return std::to_string(x) + " " + std::to_string(y + kJarakY);
    }
    // A drag between two layer points.
    static std::string drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.5f) {
        return "drag " + at(from.x, from.y) + " " + at(to.x, to.y) + " " + std::to_string(seconds) +
               "\n";
    }
    // The buttons sit at 801 + jarakY in a layer raised by jarakY.
    static std::string backButton() { return at(51, 801 + kJarakY); }
    static std::string nextButton() { return at(589, 801 + kJarakY); }

    // Puts a stand-in in the place of a scene (built or not) for this test.
    void standIn(const std::string& name) {
        keep(name, [name] { return StandInDestination::scene(name); });
    }
    // Makes a scene unknown for this test, as if it were not built yet.
    void unbuilt(const std::string& name) { keep(name, nullptr); }

    // Runs `script` on the serving scene `scene` opened with `ticket`; the
    // station and the feeding scene are stand-ins unless made unbuilt before.
    std::vector<nlohmann::json> serve(const std::string& scene, const Ticket& ticket,
                                      const std::string& script) {
        const char* station = ServingBase::stationOf(scene);
        if (station && !saved.count(station)) standIn(station);
        if (!saved.count(ServingBase::kFeedingScene)) standIn(ServingBase::kFeedingScene);
        return run(script, [scene, ticket] {
            CustomVar::selectedBahan = ticket.bahan;
            CustomVar::jenisPet = ticket.jenisPet;
            CustomVar::isChop = ticket.isChop;
            CustomVar::isFried = ticket.isFried;
            CustomVar::selectedAlat = ticket.alat;
            return scenes::create(scene);
        });
    }

  private:
    void keep(const std::string& name, scenes::Factory factory) {
        scenes::Factory old = scenes::swapFactory(name, std::move(factory));
        if (!saved.count(name)) saved[name] = std::move(old);
    }
    std::map<std::string, scenes::Factory> saved;
};

}  // namespace testing_support
