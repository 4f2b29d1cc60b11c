// What the GPU holds on the knife's way through the tool and ingredient
// selections, played with every frame drawn by the OpenGL ES 2 renderer:
// the purchase panel's page waits decoded until the panel opens, the cut
// holds none of the follow-up stages' pages, the stage a tool brings is
// asked for when it is chosen (not its milk page), and a popped selection's
// pages and those of a finished cut go once the change is over. Each frame
// waits for the decoder, so what is ready when does not depend on the
// machine.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture.h"
#include "engine/store/Settings.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using namespace testing_support;

namespace {

constexpr float kJ = 142;

std::string point(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// Swipes across the knife's food (250 × 182 at (320, 426 + J)), across and
// down by turns.
std::string cuts(int count) {
    constexpr float kAcross[] = {0, -50, 45, -25, 25, -70, 68, 10};
    constexpr float kDown[] = {0, -60, 60, -100, 100, -30, 30, 85};
    const float x = 320, y = 426 + kJ;
    std::string s;
    for (int i = 0; i < count; ++i) {
        const int k = i / 2 % 8;
        s += "drag " +
             (i % 2 ? point(x + kDown[k], y + 200) + " " + point(x + kDown[k] + 10, y - 200)
                    : point(x - 250, y + kAcross[k]) + " " + point(x + 250, y + kAcross[k] + 8)) +
             " 0.1\nwait 0.2\n";
    }
    return s;
}

const std::string kToolButton = "tap " + point(51, 50) + "\n";
const std::string kFoodButton = "tap " + point(589, 50) + "\n";
const std::string kBlenderTool = "tap " + point(475, 186 + kJ) + "\n";

class PicturesHeldTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        renderer = engine::gl::bindHeadlessFrame();
        if (!renderer) GTEST_SKIP() << "no offscreen OpenGL ES 2 context";
        engine::Director::instance().setRenderBackend(renderer);
    }
    void TearDown() override {
        engine::Director::instance().setRenderBackend(nullptr);
        GameTest::TearDown();
    }

    // Opens a station with a food in it (fish by default).
    void openStation(const std::string& station, bool ownsEveryTool, int bahan = 0) {
        auto& s = engine::Settings::instance();
        {
            engine::Settings::Batch batch;
            s.setInteger("_jumlahKoin", 20);
            s.setInteger("_selectedPet", 1);
            s.setBool("FirstLoad", false);
            if (ownsEveryTool)
                for (int alat = 2; alat <= 7; ++alat)
                    s.setBool("Alat-" + std::to_string(alat), true);
        }
        CustomVar::resetTicket();
        CustomVar::jenisPet = CustomVar::jenisOf(1);
        CustomVar::selectedBahan = bahan;
        app = std::make_unique<AppDelegate>([station] { return scenes::create(station); });
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        hooks = game::driverHooks(*app);
        logLines.clear();  // the first scene is drawn once at launch, unseen
    }
    // Plays a script, every frame drawn and the decoder through before the next.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        engine::ScriptDriver driver(in, out, hooks);
        while (driver.advance()) {
            while (driver.framesDue() > 0) {
                engine::Director::instance().mainLoop();
                renderer->textures().finishDecoding();
                driver.frameDone();
            }
        }
        ASSERT_FALSE(driver.failed()) << out.str();
    }
    // The page a picture is drawn from, looked up without asking for it.
    static const engine::Texture* pageOf(const std::string& picture) {
        engine::TextureCache::ReadinessScope lookOnly(engine::Readiness::AskedLater);
        const engine::Texture* t = engine::TextureCache::get(picture);
        return t->page() ? t->page() : t;
    }
    bool held(const std::string& picture) const { return pageOf(picture)->handle != 0; }
    static std::string front() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        engine::Node* layer = s ? s->getChildByTag(SceneBase::kLayerTag) : nullptr;
        return layer ? layer->typeName() : "";
    }

    std::string onTheSpot() const {
        std::string s;
        for (const auto& l : logLines)
            if (l.find("decoded on the spot") != std::string::npos) s += l + "\n";
        return s;
    }

    engine::gl::GLRenderer* renderer = nullptr;
    std::unique_ptr<AppDelegate> app;
    engine::DriverHooks hooks;
};

constexpr const char* kPanel = "gfx/SceneKonfirmasiPembelian/Panel.png";
constexpr const char* kBlenderTable = "gfx/SceneMasakBlender/Meja.png";
constexpr const char* kMilkBottle = "gfx/SceneMasakBlender/SusuBotolDepan.png";
constexpr const char* kBoard = "gfx/BahanMasak/Ikan1.png";

}  // namespace

TEST_F(PicturesHeldTest, ThePurchasePanelsPageWaitsDecodedUntilThePanelOpens) {
    openStation("SceneMasakPisau", false);
    play("wait 1\n" + cuts(16) + "wait 1\n" + kToolButton + "wait 1.5\n");
    ASSERT_EQ(front(), "ScenePilihAlat");
    EXPECT_FALSE(held(kPanel));
    EXPECT_TRUE(renderer->textures().waitsDecoded(*pageOf(kPanel)));

    // The blender is not owned: its tap asks whether to buy it.
    play(kBlenderTool + "wait 1\n");
    EXPECT_TRUE(held(kPanel));
    EXPECT_FALSE(logged("decoded on the spot")) << onTheSpot();
}

TEST_F(PicturesHeldTest, TheKnifeHoldsOnlyWhatItsStageCanShow) {
    openStation("SceneMasakPisau", true);
    play("wait 1\n" + cuts(16) + "wait 1\n");
    ASSERT_EQ(front(), "SceneMasakPisau");
    EXPECT_TRUE(held(kBoard));
    EXPECT_FALSE(held(kBlenderTable)) << "the cut holds no follow-up stage";
    EXPECT_FALSE(held(kMilkBottle));

    // The blender chosen: its stage comes in while the selection still shows.
    play(kToolButton + "wait 1.5\n" + kBlenderTool + "frames 10\n");
    ASSERT_EQ(front(), "ScenePilihAlat");
    EXPECT_TRUE(held(kBlenderTable));
    EXPECT_FALSE(held(kMilkBottle)) << "a knife's blender has no milk";

    // Back at the knife's blender stage: the popped selection's page has
    // gone; the pieces are in the jar.
    play("wait 3\n");
    ASSERT_EQ(front(), "SceneMasakPisau");
    EXPECT_FALSE(held("gfx/ScenePilihAlat/Blender.png"));
    EXPECT_TRUE(held(kBoard));
    EXPECT_TRUE(held(kBlenderTable));

    // The ingredient selection over it holds what the stage showed last, not
    // the cut's background.
    play(kFoodButton + "wait 3\n");
    ASSERT_EQ(front(), "ScenePilihBahan");
    EXPECT_TRUE(held(kBlenderTable));
    EXPECT_FALSE(held("gfx/BG6.jpg"));
    EXPECT_FALSE(held(kPanel));
    EXPECT_FALSE(logged("decoded on the spot")) << onTheSpot();
}

// A food chosen in the selection pushed over the grinder opens a new grinder
// in its place: the mince's page, which the old one showed last, is asked
// for again by the new one, and so stays for it until its mince shows (it
// was let go as the change settled, and decoded by the frame that drew it).
TEST_F(PicturesHeldTest, ANewStationKeepsThePagesTheOneItReplacesHeldForIt) {
    openStation("SceneMasakGilingan", false, 4);
    // Turned until the mince shows, then fish chosen, then turned again.
    const std::string turn =
        "down " + point(469, 400 + kJ) + "\nframes 420\nup " + point(469, 400 + kJ) + "\nwait 1\n";
    play("wait 2\n" + turn + kFoodButton + "wait 1.5\ntap " + point(462, 395) + "\nwait 3\n");
    ASSERT_EQ(front(), "SceneMasakGilingan");
    play(turn);
    EXPECT_FALSE(logged("decoded on the spot")) << onTheSpot();
}

// The grater's food page is the grinder's mince page too: a grinder that
// fades in over the grater asks for it while the grater holds it, so it
// stays for the grinder until its mince shows.
TEST_F(PicturesHeldTest, AStationFadingInKeepsThePageTheOneBeforeHeldForIt) {
    openStation("SceneMasakParut", false, 4);
    play("wait 2\n");
    engine::Director::instance().replaceScene(engine::TransitionFade::create(
        engine::TransitionFade::kDefaultDuration, scenes::create("SceneMasakGilingan")));
    const std::string turn =
        "down " + point(469, 400 + kJ) + "\nframes 420\nup " + point(469, 400 + kJ) + "\nwait 1\n";
    play("wait 2\n" + turn);
    ASSERT_EQ(front(), "SceneMasakGilingan");
    EXPECT_FALSE(logged("decoded on the spot")) << onTheSpot();
}
