// The feeding scene end to end through the script driver: the ticket a
// station and its serving scene leave (pet, ingredient, station, cook flags)
// is set, the scene is opened by name, and the child drags the food to the
// pet, taps the pet and the coin counter, and leaves. Screen points on the
// 640 × 1136 test screen are layer points + 142 (jarakY).

#include "scenes/feeding/SceneMakan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/DrawnRows.h"
#include "tests/GameTest.h"
#include "tests/SelectionStandIn.h"

using nlohmann::json;
using testing_support::countHostCalls;
using testing_support::countSounds;

namespace {

// Layer y 125 becomes screen y 267. Every script point built by at() gets this offset once, so a
// position held by a layer that is itself raised by jarakY must have it added a second time by the
// caller.
constexpr float kJarakY = 142;

// std::to_string writes six decimals, so at(320, 125) gives "320.000000 267.000000". The pair has
// no space before or after it, and scripts that join two points must put one between them.
std::string at(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y + kJarakY);
}

// The food rests at (320, 125); the pet's skeleton origin is (320, 360).
const std::string kFood = at(320, 125);
const std::string kPetBody = at(320, 500);
// The coin panel and the back button hug the top edge: y + jarakY in a layer
// raised by jarakY.
const std::string kCoinPanel = at(550, 811 + kJarakY);
// The y works out as 801 + 142 + 142 = 1085, close to the top of the 1136 high test screen.
const std::string kBack = at(52, 801 + kJarakY);
// Up to the pet's mouth in half a second. The drop happens one frame before
// the driver's next line.
const std::string kFeed = "drag " + kFood + " " + at(320, 340) + " 0.5\n";

// These are saved pet indices, as stored under _selectedPet, not the kind that tasteOf takes. The
// numbers run opposite: pet 1 is a cat but the cat's kind is 0, and pet 0 is a dog but the dog's
// kind is 1. feeding() converts with jenisOf.
constexpr int kCat = 1;  // Huget: skeleton 5, sounds hewan2
constexpr int kDog = 0;  // Dipty: skeleton 3, sounds hewan1

// The cases fill this with designated initializers, which must name fields in declaration order,
// so moving a field breaks every table that names it together with its neighbours. Fields left out
// keep the values here: a cat, ingredient 0, station 1 and no cook flag set.
struct Ticket {
    int pet = kCat;
    // The index of the ingredient, or −1 for none, which is what a return from the coin shop
    // leaves.
    int bahan = 0;
    // The station index, 1 to 8, in the same numbering that destinationOf takes.
    int alat = 1;
    bool fried = false;
    bool chop = false;
    bool chopFried = false;
    bool freeze = false;
};

// A store with a balance and the chosen pet, the feeding scene opened on a
// ticket, and the saved balance after every commit the scene makes.
class SceneMakanTest : public testing_support::GameTest {
  protected:
    // The hook holds a pointer to this fixture while Settings is shared by the whole process. Left
    // in place, a commit after the test would write into a destroyed balances vector.
    void TearDown() override {
        engine::Settings::instance().setCommitHook(nullptr);
        GameTest::TearDown();
    }
    // Puts the balance and the pet into the settings in a short session of its own, which is
    // closed again before feeding() runs the script. The previous case's hook is removed first;
    // otherwise commits made while preparing this case could be counted among the scene's.
    void store(int coins, int pet) {
        engine::Settings::instance().setCommitHook(nullptr);
        balances.clear();
        start();
        auto& s = engine::Settings::instance();
        s.setInteger("_jumlahKoin", coins);
        s.setInteger("_selectedPet", pet);
        s.setBool("FirstLoad", false);
        game::tearDown();
    }
    // Adds one entry per commit, even if the balance did not change, so the length of balances
    // counts commits and the values show what each one saved. A −1 would mean that no balance was
    // stored at that moment.
    void recordCommits() {
        engine::Settings::instance().setCommitHook([this](int) {
            balances.push_back(engine::Settings::instance().getInteger("_jumlahKoin", -1));
        });
    }
    // The feeding scene as a serving scene leaves it.
    std::vector<json> feeding(const std::string& script, Ticket t, int coins = 20) {
        store(coins, t.pet);
        // The ticket is written inside the factory, right before the scene is created, because the
        // scene reads it while it opens. The pet index itself arrives through the store; here it
        // supplies just the kind. Recording starts last, so commits from starting the game are not
        // taken for the scene's.
        return run(script, [t, this] {
            CustomVar::jenisPet = CustomVar::jenisOf(t.pet);
            CustomVar::selectedBahan = t.bahan;
            CustomVar::selectedAlat = t.alat;
            CustomVar::isFried = t.fried;
            CustomVar::isChop = t.chop;
            CustomVar::isChopFried = t.chopFried;
            CustomVar::isFreeze = t.freeze;
            recordCommits();
            return scenes::create("SceneMakan");
        });
    }
    // Must end each pass of a loop that calls feeding() more than once. The clearing follows the
    // teardown, so whatever is logged or committed while the game closes is dropped too. The hook
    // stays set until the next store() or TearDown.
    void again() {
        game::tearDown();
        logLines.clear();
        balances.clear();
    }
    std::vector<int> balances;
};

// Reads track 0 and gives an empty string if nothing plays on it. The node must be a skeleton's
// dump: on a const json, operator[] may not be used with a missing key.
std::string animationOf(const json& node) {
    return node["animations"].value("0", "");
}

}  // namespace

// Each dump or node command adds one element to out and a wait adds none, so the indices below
// follow the script word for word. Inserting a command in the middle shifts every later index.
TEST_F(SceneMakanTest, OpensOnTheCooksFoodWithThePetIdlingTheHandPointingAndTheSavedBalance) {
    auto out = feeding(
        "dump\nnode petSkeleton\nnode foodSprite\nnode hintSprite\nnode coinPanel\n"
        "node coinLabel\nnode buttonBack\nnode background\nnode bowlFront\n"
        "wait 0.6\nnode coinPanel\nnode buttonBack\nnode hintSprite\n",
        {.pet = kCat, .bahan = 0, .alat = 1, .fried = true}, 37);
    // An assertion rather than an expectation, because the lines below index out directly and must
    // not run if a command gave no answer.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0]["scene"], "SceneMakan");
    EXPECT_EQ(out[0]["frozen"], false);  // takes input while the buttons grow
    EXPECT_EQ(out[0]["ticket"]["Koin"], 37);
    EXPECT_EQ(out[0]["ticket"]["selectedPet"], kCat);
    EXPECT_EQ(countHostCalls(out[0], "logEvent"), 1);
    // Checked by position: the music of the scene before has to stop before this scene's theme
    // starts, or the stop would silence the new theme.
    EXPECT_EQ(out[0]["sounds"][0]["op"], "music_stop");
    EXPECT_EQ(out[0]["sounds"][1]["name"], "sfx/gameplay3");
    EXPECT_EQ(out[1]["skeleton"], "spine/Pet5.json");
    EXPECT_EQ(animationOf(out[1]), "Pet5Idle");
    EXPECT_EQ(out[1]["x"], 320);
    EXPECT_EQ(out[1]["y"], 360);
    EXPECT_EQ(out[2]["picture"], "gfx/SceneTuangWajan/Ikan1.png");
    EXPECT_EQ(out[2]["y"], 125);
    EXPECT_EQ(out[3]["actions"], 1);
    // The panel starts at scale 0 and has reached 1 by the look 0.6 s later. Tests that tap the
    // panel or the back button early therefore wait 0.6 s first.
    EXPECT_EQ(out[4]["scale_x"], 0);
    EXPECT_EQ(out[5]["text"], "37");
    EXPECT_EQ(out[5]["scale_x"], 1);  // only the panel grows
    EXPECT_EQ(out[6]["scale_x"], 0);
    EXPECT_EQ(out[7]["picture"], "gfx/BGKucing.jpg");
    EXPECT_EQ(out[8]["picture"], "gfx/SceneMakan/TempatMakanKucingDepan.png");
    EXPECT_EQ(out[9]["scale_x"], 1);
    EXPECT_EQ(out[10]["scale_x"], 1);
    EXPECT_GT(out[11]["y"], 125);  // on its way up to the pet
}

// The three numberings are independent. Pet 0 has the name picture Name1, its index plus one, but
// the skeleton Pet3; pet 7 has Name8 and Pet6. The scenery depends on the kind alone, so pets 0
// and 4 share one yard and pets 3 and 7 the other.
TEST_F(SceneMakanTest, TheYardIsADogsOrACatsAndThePetIsTheSavedOne) {
    struct Case {
        int pet;
        const char* word;
        const char* skeleton;
    } cases[] = {{0, "Anjing", "spine/Pet3.json"},
                 {3, "Kucing", "spine/Pet7.json"},
                 {4, "Anjing", "spine/Pet1.json"},
                 {7, "Kucing", "spine/Pet6.json"}};
    for (const Case& c : cases) {
        auto out = feeding(
            "node background\nnode grass\nnode house\nnode bowlBack\nnode bowlFront\n"
            "node petName\nnode petSkeleton\n",
            {.pet = c.pet, .bahan = 0, .fried = true});
        ASSERT_EQ(out.size(), 7u) << c.pet;
        const std::string k = c.word;
        EXPECT_EQ(out[0]["picture"], "gfx/BG" + k + ".jpg") << c.pet;
        EXPECT_EQ(out[1]["picture"], "gfx/SceneMakan/Rumput" + k + ".png") << c.pet;
        EXPECT_EQ(out[2]["picture"], "gfx/SceneMakan/Rumah" + k + ".png") << c.pet;
        EXPECT_EQ(out[3]["picture"], "gfx/SceneMakan/TempatMakan" + k + "Belakang.png") << c.pet;
        EXPECT_EQ(out[4]["picture"], "gfx/SceneMakan/TempatMakan" + k + "Depan.png") << c.pet;
        EXPECT_EQ(out[5]["picture"], "gfx/SceneMakan/Name" + std::to_string(c.pet + 1) + ".png");
        EXPECT_EQ(out[6]["skeleton"], c.skeleton) << c.pet;
        again();
    }
}

// The station picks the folder and the flags pick the digit. In the freezer rows no other flag
// gives 1, fried 2, chop 3, both 4, and chopFried on top of both 5. Elsewhere the same flags can
// give another digit: fried and chop is Daging4 from the freezer but Daging2 from station 4. The
// freezer rows are the ones that lie tilted.
TEST_F(SceneMakanTest, TheFoodPictureFollowsTheStationAndTheCookFlags) {
    struct Case {
        Ticket ticket;
        const char* picture;
        float rotation;
    } cases[] = {
        {{.bahan = 0, .alat = 1, .fried = true}, "gfx/SceneTuangWajan/Ikan1.png", 0},
        {{.bahan = 0, .alat = 1, .fried = true, .chop = true, .chopFried = true},
         "gfx/SceneTuangWajan/Ikan2.png",
         0},
        {{.bahan = 1, .alat = 2, .chop = true}, "gfx/SceneTuangPanci/Cumi2.png", 0},
        {{.bahan = 6, .alat = 2}, "gfx/SceneTuangPanci/Roti1.png", 0},
        {{.bahan = 0, .alat = 6, .freeze = true}, "gfx/SceneTuangFreezer/Ikan1.png", -30},
        {{.bahan = 3, .alat = 6, .fried = true, .freeze = true},
         "gfx/SceneTuangFreezer/Tulang2.png",
         -30},
        {{.bahan = 2, .alat = 6, .chop = true, .freeze = true},
         "gfx/SceneTuangFreezer/Udang3.png",
         -30},
        {{.bahan = 4, .alat = 6, .fried = true, .chop = true, .freeze = true},
         "gfx/SceneTuangFreezer/Daging4.png",
         -30},
        {{.bahan = 5, .alat = 6, .fried = true, .chop = true, .chopFried = true, .freeze = true},
         "gfx/SceneTuangFreezer/Sosis5.png",
         -30},
        {{.bahan = 8, .alat = 7, .chop = true}, "gfx/BahanTuang/Biskuit1.png", 0},
        {{.bahan = 4, .alat = 4, .fried = true, .chop = true}, "gfx/BahanTuang/Daging2.png", 0},
        {{.bahan = 1, .alat = 8, .chop = true}, "gfx/BahanTuang/Cumi1.png", 0},
        // Back from the coin shop: no ingredient, a biscuit from the same station.
        {{.bahan = -1, .alat = 1, .fried = true}, "gfx/SceneTuangWajan/Biskuit1.png", 0},
        {{.bahan = -1, .alat = 6, .freeze = true}, "gfx/SceneTuangFreezer/Biskuit1.png", -30},
        // A path the pictures do not cover: bread from the knife station.
        {{.bahan = 6, .alat = 3}, "gfx/BahanTuang/Biskuit1.png", 0},
    };
    for (const Case& c : cases) {
        auto out = feeding("node foodSprite\nnode hintSprite\n", c.ticket);
        ASSERT_EQ(out.size(), 2u) << c.picture;
        EXPECT_EQ(out[0]["picture"], c.picture) << c.ticket.bahan << " " << c.ticket.alat;
        EXPECT_EQ(out[0]["rotation"], c.rotation) << c.picture;
        EXPECT_EQ(out[0]["scale_x"], 1) << c.picture;
        EXPECT_EQ(out[1]["actions"], 1) << c.picture;
        // The fallback has to leave a trace, so the log must name the picture that was looked for,
        // Roti1, and not the biscuit shown in its place.
        if (c.ticket.bahan == 6 && c.ticket.alat == 3) {
            EXPECT_TRUE(logged("Feeding: no picture gfx/BahanTuang/Roti1.png")) << c.picture;
        }
        again();
    }
}

// The waits add up to looks at about 0.3, 1.1, 4.5, 4.7 and 7.8 s after the drop. They sit on
// either side of the events: eating starts at 0.25 s, the reaction comes at 4.65 s, and the bowl
// leaves 2 s later and needs 1 s, so it is gone at 7.65 s. A change to any of these delays in the
// scene means moving the waits as well.
TEST_F(SceneMakanTest, FoodFedToThePetIsEatenThenLikedIgnoredOrRefusedByItsKind) {
    struct Case {
        const char* what;
        Ticket ticket;
        const char* reaction;  // the animation after eating
        const char* sound;     // the reaction sound
        bool loops;            // looping until resetChara
        int reward;
    } cases[] = {
        {"fish for a cat",
         {.pet = kCat, .bahan = 0, .fried = true},
         "Pet5Senang",
         "sfx/hewan2_senang",
         true,
         10},
        {"fish for a dog",
         {.pet = kDog, .bahan = 0, .fried = true},
         "Pet3Marah",
         "sfx/hewan1_marah",
         false,
         0},
        {"bone for a dog",
         {.pet = kDog, .bahan = 3, .alat = 2},
         "Pet3Senang",
         "sfx/hewan1_senang",
         true,
         10},
        {"sausage for a cat",
         {.pet = kCat, .bahan = 5, .alat = 2},
         "Pet5Marah",
         "sfx/hewan2_marah",
         false,
         0},
        {"bread for a cat",
         {.pet = kCat, .bahan = 6, .alat = 2},
         "Pet5Senang",
         "sfx/hewan2_idle",
         true,
         5},
        {"bread for a dog",
         {.pet = kDog, .bahan = 6, .fried = true},
         "Pet3Senang",
         "sfx/hewan1_idle",
         true,
         5},
    };
    for (const Case& c : cases) {
        const std::string pet = c.ticket.pet == kCat ? "5" : "3";
        auto out = feeding(kFeed +
                               "dump\nnode foodSprite\n"
                               "wait 0.3\ndump\nnode petSkeleton\n"
                               "wait 0.8\nnode foodSprite\n"
                               "wait 3.4\ndump\n"
                               "wait 0.2\ndump\nnode petSkeleton\nnode foodSprite\n"
                               "node sparkles\nnode confetti\nnode coin9\n"
                               "wait 3.1\nnode foodSprite\nnode bowlBack\nnode bowlFront\n",
                           c.ticket, 20);
        ASSERT_EQ(out.size(), 15u) << c.what;
        // The drop: the food flies into the mouth while it shrinks.
        EXPECT_EQ(out[1]["tag"], 100) << c.what;
        // One running action means the food is still in flight towards the mouth. Its fed tag is
        // already set at this point, so it cannot be picked up on the way.
        EXPECT_EQ(out[1]["actions"], 1) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/jatuh_pendek"), 0) << c.what;
        // A quarter of a second later the pet eats.
        EXPECT_EQ(countSounds(out[2], "effect", "sfx/makan"), 1) << c.what;
        EXPECT_EQ(animationOf(out[3]), "Pet" + pet + "Makan") << c.what;
        EXPECT_EQ(out[4]["x"], 320) << c.what;
        EXPECT_EQ(out[4]["y"], 360) << c.what;  // the mouth of these pets
        EXPECT_EQ(out[4]["scale_x"], 0) << c.what;
        // Nothing is decided while it eats.
        EXPECT_EQ(out[5]["store"]["_jumlahKoin"], 20) << c.what;
        // A dump lists the sounds made since the dump before it, so the eating sound found in
        // out[2] does not show up here again. An empty list means the pet made no sound from then
        // until 4.5 s.
        EXPECT_EQ(out[5]["sounds"].size(), 0u) << c.what;
        // 4.65 s after the drop: the reaction.
        const json& r = out[6];
        EXPECT_EQ(countSounds(r, c.loops ? "loop" : "effect", c.sound), 1) << c.what;
        EXPECT_EQ(r["store"]["_jumlahKoin"], 20 + c.reward) << c.what;
        EXPECT_EQ(r["ticket"]["Koin"], 20) << c.what;  // the count has not begun
        // Doubles as the expected sound count: 1 for a reward of 10 or 5, 0 for none. The applause
        // and the coin sound thus depend on being paid, not on how much.
        const int paid = c.reward > 0;
        EXPECT_EQ(countSounds(r, "effect", "sfx/tepuk_tangan1"), paid) << c.what;
        EXPECT_EQ(countSounds(r, "effect", "sfx/koin_banyak2"), paid) << c.what;
        EXPECT_EQ(animationOf(out[7]), c.reaction) << c.what;
        EXPECT_EQ(out[8]["visible"], c.reward == 0) << c.what;  // refused food stays
        EXPECT_EQ(out[9]["found"], c.reward > 0) << c.what;
        EXPECT_EQ(out[10]["found"], c.reward > 0) << c.what;
        if (c.reward > 0) {
            EXPECT_EQ(out[10]["scale_x"], 3) << c.what;
            // Ten coins fly whatever the reward; the last waits at the bottom.
            EXPECT_EQ(out[11]["visible"], true) << c.what;
            EXPECT_EQ(out[11]["x"], 320) << c.what;
            EXPECT_EQ(out[11]["y"], 226 - 45) << c.what;
            EXPECT_EQ(out[11]["scale_x"], 0.6) << c.what;
        } else {
            EXPECT_EQ(out[11]["visible"], false) << c.what;
        }
        // The bowl and what is left in it have left to the left.
        EXPECT_EQ(out[12]["x"], 320 - 500) << c.what;
        EXPECT_EQ(out[13]["x"], 320 - 500) << c.what;
        EXPECT_EQ(out[14]["x"], 320 - 500) << c.what;
        EXPECT_EQ(out[12]["visible"], c.reward == 0) << c.what;
        // A refused food must cause no commit at all; saving an unchanged balance would also fail
        // here.
        EXPECT_EQ(balances.size(), c.reward > 0 ? 1u : 0u) << c.what;
        again();
    }
}

// The store holds the whole prize from the reaction on, while Koin in the ticket is the number on
// show and climbs after it. From 21 at 4.8 s to 24 at 5.1 s is three steps in 0.3 s, about a tenth
// of a second each. For a reward of 10 the six steps left from 24 to 30 then fit into the 0.6 s
// before the look at 5.7 s; for 5 a single step is left and the count must stop at 25.
TEST_F(SceneMakanTest, TheRewardIsSavedAtOnceInOneCommitAndTheCounterCountsOneCoinPerStep) {
    for (const int reward : {10, 5}) {
        const Ticket fish{.pet = kCat, .bahan = 0, .fried = true};
        const Ticket bread{.pet = kCat, .bahan = 6, .alat = 2};
        auto out = feeding(kFeed +
                               "wait 4.6\ndump\n"                    // 4.617 s after the drop
                               "wait 0.067\ndump\n"                  // 4.683: saved, not counted
                               "wait 0.117\ndump\nnode coinLabel\n"  // 4.8: one step
                               "wait 0.3\ndump\nnode coinLabel\n"    // 5.1: four
                               "wait 0.6\ndump\nnode coinLabel\nnode coinSparkles\n"
                               "wait 0.5\ndump\nnode coinLabel\nnode coin0\n",
                           reward == 10 ? fish : bread, 20);
        ASSERT_EQ(out.size(), 12u) << reward;
        EXPECT_EQ(out[0]["store"]["_jumlahKoin"], 20);
        EXPECT_EQ(out[1]["store"]["_jumlahKoin"], 20 + reward);
        // Taken between saving and the first step: the store has already moved to 30 or 25 while
        // the shown number is still 20.
        EXPECT_EQ(out[1]["ticket"]["Koin"], 20);
        EXPECT_EQ(out[2]["ticket"]["Koin"], 21);
        EXPECT_EQ(out[3]["text"], "21");
        EXPECT_EQ(out[4]["ticket"]["Koin"], 24);
        EXPECT_EQ(out[5]["text"], "24");
        EXPECT_EQ(out[6]["ticket"]["Koin"], 20 + reward);  // 5.7 s: the count is done
        EXPECT_EQ(out[7]["text"], std::to_string(20 + reward));
        EXPECT_EQ(out[8]["found"], true) << reward;        // sparkles at the counter
        EXPECT_EQ(out[9]["ticket"]["Koin"], 20 + reward);  // and stays
        EXPECT_EQ(out[9]["store"]["_jumlahKoin"], 20 + reward);
        EXPECT_EQ(out[10]["text"], std::to_string(20 + reward));
        EXPECT_EQ(out[11]["visible"], false);  // every coin has arrived
        // One prize, one commit.
        EXPECT_EQ(balances, std::vector<int>{20 + reward}) << reward;
        again();
    }
}

// With steps of about 0.1 s and the first one before 4.8 s, 4.9 s after the drop is early in the
// count of ten. Leaving then shows that the coins not yet counted are not lost.
TEST_F(SceneMakanTest, LeavingDuringTheCountKeepsTheSavedPrizeAndStopsEverySound) {
    auto out = feeding(kFeed + "wait 4.9\ndump\nkey back\ndump\nwait 0.6\ndump\n",
                       {.pet = kCat, .bahan = 0, .fried = true}, 20);
    ASSERT_EQ(out.size(), 3u);
    const int counted = out[0]["ticket"]["Koin"];
    // Both strict bounds are needed. At 20 the count would not have begun and at 30 it would be
    // over, and in either case the test would no longer cover leaving in the middle.
    EXPECT_GT(counted, 20);
    EXPECT_LT(counted, 30);
    EXPECT_EQ(out[0]["store"]["_jumlahKoin"], 30);
    EXPECT_EQ(countSounds(out[1], "stop_all"), 1);
    // The station that opens may start its own sounds; the pet's is gone.
    for (const auto& loop : out[1]["playing"]["loops"]) EXPECT_NE(loop, "sfx/hewan2_senang");
    EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1);
    EXPECT_EQ(out[2]["store"]["_jumlahKoin"], 30);
    // The braces make a list with the single value 30, not thirty elements. One entry also shows
    // that leaving did not save the balance a second time.
    EXPECT_EQ(balances, std::vector<int>{30});
}

// The looks at 8.587 s and 8.737 s after the drop enclose the moment of going idle, about 4 s
// after the reaction. The window is just 0.15 s wide, so small changes to the reaction's length in
// the scene will show up here.
TEST_F(SceneMakanTest, TheLoopingReactionSoundIsStoppedWhenThePetGoesBackToIdle) {
    for (const int bahan : {0, 6}) {  // the happy sound, the idle sound
        const char* sound = bahan == 0 ? "sfx/hewan2_senang" : "sfx/hewan2_idle";
        auto out = feeding(kFeed +
                               "wait 4.7\ndump\n"                      // 4.717 s: the reaction
                               "wait 3.87\ndump\nnode petSkeleton\n"   // 8.587
                               "wait 0.15\ndump\nnode petSkeleton\n",  // 8.737: idle again
                           {.pet = kCat, .bahan = bahan, .alat = 2}, 20);
        ASSERT_EQ(out.size(), 5u) << sound;
        ASSERT_EQ(countSounds(out[0], "loop", sound), 1) << sound;
        // Stays −1 if no loop is found, but the assertion above has already made sure that there
        // is one. The id matters because a loop is stopped by id: a stop with another id would
        // leave this sound playing after the pet is idle.
        long loopId = -1;
        for (const auto& s : out[0]["sounds"])
            if (s["op"] == "loop") loopId = s["id"];
        EXPECT_EQ(out[1]["playing"]["loops"], json::array({sound})) << sound;
        EXPECT_EQ(out[2]["tag"], -1) << sound;  // does not answer taps yet
        EXPECT_EQ(countSounds(out[1], "stop"), 0) << sound;
        ASSERT_EQ(countSounds(out[3], "stop", sound), 1) << sound;
        for (const auto& s : out[3]["sounds"])
            if (s["op"] == "stop") {
                EXPECT_EQ(s["id"], loopId) << sound;
            }
        EXPECT_EQ(out[3]["playing"]["loops"].size(), 0u) << sound;
        EXPECT_EQ(animationOf(out[4]), "Pet5Idle") << sound;
        EXPECT_EQ(out[4]["tag"], 100) << sound;
        again();
    }
}

// The last dump comes about 7.5 s after the drop, which is past the reaction at 4.65 s. It would
// therefore show a second meal's sound or a second payment if the drag had started one.
TEST_F(SceneMakanTest, FedFoodCanNeverBeDraggedAgain) {
    // The shrunken food waits at the mouth point (320, 360) until the
    // reaction; a drag from exactly there must not pick it up.
    auto out = feeding(kFeed + "wait 1.2\ndump\nnode foodSprite\n" + "drag " + at(320, 360) + " " +
                           at(40, 300) + " 0.3\ndump\nnode foodSprite\nwait 6\ndump\n",
                       {.pet = kCat, .bahan = 0, .fried = true}, 20);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/makan"), 1);
    EXPECT_EQ(out[1]["x"], 320);
    EXPECT_EQ(out[1]["y"], 360);
    EXPECT_EQ(out[1]["actions"], 0);  // still, and still in the scene
    // Neither sound may occur: jatuh_pendek would mean the drag ended as a missed drop, and makan
    // that the food was fed again.
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/jatuh_pendek"), 0);
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/makan"), 0);
    EXPECT_EQ(out[3]["x"], 320);
    EXPECT_EQ(out[3]["y"], 360);
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/makan"), 0);  // eaten once
    EXPECT_EQ(countSounds(out[4], "loop", "sfx/hewan2_senang"), 1);
    EXPECT_EQ(out[4]["store"]["_jumlahKoin"], 30);  // paid once
    EXPECT_EQ(balances, std::vector<int>{30});
}

TEST_F(SceneMakanTest, AMissedDropFallsBackToTheBowlWithAShortOrLongFall) {
    struct Case {
        const char* what;
        std::string script;
        const char* sound;
        // The fall takes the height above the rest line divided by 1136: from y 300 that is (300 −
        // 125) / 1136 = 0.154 s, from y 750 it is 0.55 s. Zero marks a drop with nothing to fall,
        // for which the loop expects the food at rest at once; with any other value it expects the
        // food still in the air.
        float fallSeconds;  // the food's fall, before its hop
    } cases[] = {
        // Beside the pet, low: a short fall of 175 / 1136 s.
        {"low", "drag " + kFood + " " + at(40, 300) + " 0.3\n", "sfx/jatuh_pendek", 0.154f},
        // Beside the pet, high: 625 / 1136 s.
        {"high", "drag " + kFood + " " + at(40, 750) + " 0.3\n", "sfx/jatuh_panjang", 0.55f},
        // Pulled below the rest line: the food never went lower, and is put
        // back at once.
        {"below",
         "down " + kFood + "\nmove " + at(40, 300) + "\nframes 1\nmove " + at(40, 60) +
             "\nframes 1\nup " + at(40, 60) + "\nframes 1\n",
         "sfx/jatuh_pendek", 0},
    };
    // A missed food falls straight down and keeps the x where it was let go, so the second drag
    // starts at (40, 125) and not at the bowl's middle. The 0.7 s wait has to outlast the longest
    // fall, 0.55 s, and the hop after it; the food must be at rest before it is grabbed again.
    for (const Case& c : cases) {
        auto out = feeding(c.script + "dump\nnode foodSprite\nnode hintSprite\nwait 0.7\n" +
                               "node foodSprite\ndrag " + at(40, 125) + " " + at(320, 340) +
                               " 0.5\nwait 0.1\nnode foodSprite\n",
                           {.pet = kCat, .bahan = 0, .fried = true}, 20);
        ASSERT_EQ(out.size(), 5u) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", c.sound), 1) << c.what;
        EXPECT_EQ(countSounds(out[0], "effect", "sfx/makan"), 0) << c.what;
        EXPECT_EQ(out[1]["x"], 40) << c.what;
        if (c.fallSeconds == 0) {
            EXPECT_EQ(out[1]["y"], 125) << c.what;
            EXPECT_EQ(out[1]["actions"], 0) << c.what;
        } else {
            EXPECT_GT(out[1]["y"], 125) << c.what;
            EXPECT_EQ(out[1]["actions"], 1) << c.what;
        }
        EXPECT_EQ(out[2]["visible"], false) << c.what;  // the hand is gone for good
        EXPECT_EQ(out[2]["actions"], 0) << c.what;
        EXPECT_EQ(out[3]["y"], 125) << c.what;
        EXPECT_EQ(out[3]["actions"], 0) << c.what;
        // Still without the fed tag of 100, which is why the next drag can pick it up.
        EXPECT_EQ(out[3]["tag"], -1) << c.what;
        // Another try works.
        EXPECT_EQ(out[4]["tag"], 100) << c.what;
        again();
    }
}

// The clock here starts at the opening, not at a drop. The drag's 0.5 s, the 2.4 s wait and one
// frame make 2.917 s, just before the reaction at 3 s; another 0.15 s leads to just after it. The
// last 0.6 s leave room for the five counter steps.
TEST_F(SceneMakanTest, MilkIsDrunkOnItsOwnAndCannotBeDragged) {
    auto out = feeding(
        "dump\nnode foodSprite\nnode hintSprite\nnode petSkeleton\n"
        "drag " +
            at(320, 100) + " " + at(320, 340) +
            " 0.5\nnode foodSprite\n"
            "wait 2.4\ndump\n"  // 2.917 s
            "wait 0.15\ndump\nnode foodSprite\nnode petSkeleton\n"
            "wait 0.6\ndump\n",
        {.pet = kCat, .bahan = 7, .alat = 6, .freeze = true}, 20);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/makan"), 1);  // at once
    EXPECT_EQ(out[1]["picture"], "gfx/Susu.png");
    EXPECT_EQ(out[1]["x"], 320);
    EXPECT_EQ(out[1]["y"], 100);
    EXPECT_EQ(out[1]["scale_x"], 0.9);
    // Upright although the ticket says frozen: the cook flags and the freezer's tilt of −30 do not
    // apply to milk.
    EXPECT_EQ(out[1]["rotation"], 0);
    EXPECT_EQ(out[2]["visible"], false);
    EXPECT_EQ(out[2]["actions"], 0);
    EXPECT_EQ(animationOf(out[3]), "Pet5Makan");
    // The drag began at y 100, right on the milk, which stands lower than the rest line of 125. An
    // unchanged position therefore means the touch was refused and not that it missed.
    EXPECT_EQ(out[4]["y"], 100);  // not dragged
    EXPECT_EQ(out[4]["tag"], -1);
    EXPECT_EQ(out[5]["store"]["_jumlahKoin"], 20);
    // Three seconds after the opening: neutral, five coins.
    EXPECT_EQ(countSounds(out[6], "loop", "sfx/hewan2_idle"), 1);
    EXPECT_EQ(countSounds(out[6], "effect", "sfx/tepuk_tangan1"), 1);
    EXPECT_EQ(out[6]["store"]["_jumlahKoin"], 25);
    EXPECT_EQ(out[7]["visible"], false);
    EXPECT_EQ(animationOf(out[8]), "Pet5Senang");
    EXPECT_EQ(out[9]["ticket"]["Koin"], 25);
    EXPECT_EQ(balances, std::vector<int>{25});
}

// The bone is a dog's favourite, so its reaction loops hewan1_senang. An hewan1_idle effect in
// these dumps therefore comes from a tap and not from the meal. The 8.7 s wait passes the return
// to idle, after which the pet's tag becomes 100 and taps count.
TEST_F(SceneMakanTest, ThePetAnswersTapsOnlyAfterItsFirstReactionAndNotDuringAJump) {
    auto out = feeding("tap " + kPetBody + "\ndump\nnode petSkeleton\n" + kFeed + "wait 8.7\ntap " +
                           kPetBody +
                           "\ndump\nnode petSkeleton\n"
                           "wait 0.6\ntap " +
                           kPetBody +
                           "\ndump\nnode petSkeleton\n"
                           "wait 0.7\nnode petSkeleton\ntap " +
                           kPetBody + "\ndump\nnode petSkeleton\n",
                       {.pet = kDog, .bahan = 3, .alat = 2}, 20);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/hewan1_idle"), 0);
    EXPECT_EQ(out[1]["tag"], -1);
    EXPECT_EQ(out[1]["actions"], 0);
    // After the reaction: a jump and the idle sound.
    EXPECT_EQ(countSounds(out[2], "effect", "sfx/hewan1_idle"), 1);
    EXPECT_EQ(out[3]["tag"], 99);
    EXPECT_EQ(out[3]["actions"], 1);
    // Ignored until 1.3 s after the first tap.
    EXPECT_EQ(countSounds(out[4], "effect", "sfx/hewan1_idle"), 0);
    EXPECT_EQ(out[5]["tag"], 99);
    // The lock lasts longer than the jump: 0.6 s after the tap the pet already stands at 360
    // again, yet its tag is still 99 and a tap does nothing.
    EXPECT_EQ(out[5]["y"], 360);  // back on the ground
    // On the pet 100 means that it answers taps. The food uses the same number for having been
    // fed, so a tag can be read only together with the node it belongs to.
    EXPECT_EQ(out[6]["tag"], 100);
    EXPECT_EQ(countSounds(out[7], "effect", "sfx/hewan1_idle"), 1);
    EXPECT_EQ(out[8]["tag"], 99);
}

// One run covers the round trip: the refused fish leaves the purse at 0, the panel leads to the
// shop, and Back there opens the feeding scene anew. The second food is fed without setting a new
// ticket, so it depends entirely on what the first visit left behind.
TEST_F(SceneMakanTest, AnEmptyPurseOpensTheCoinShopWhichComesBackToANeutralFood) {
    // A dog refuses fish: no coins, so the counter leads to the shop.
    auto out = feeding(kFeed + "wait 4.7\ntap " + kCoinPanel + "\ndump\nwait 0.6\ndump\n" +
                           "wait 1.1\ntap " + kBack +
                           "\nwait 0.6\ndump\nnode foodSprite\nnode hintSprite\n" + kFeed +
                           "wait 4.7\ndump\nwait 1\ndump\n",
                       {.pet = kDog, .bahan = 0, .alat = 2}, 0);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0]["ticket"]["CALLER_SCENE"], 2);
    // Leaving clears the ingredient but keeps the station. That is why the food after the shop is
    // a biscuit from station 2, and why the dog that refused the fish now takes it as neutral and
    // pays 5.
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], -1);
    EXPECT_EQ(countSounds(out[0], "effect", "sfx/touch"), 0);  // at once, without a sound
    EXPECT_EQ(countSounds(out[0], "stop_all"), 1);
    EXPECT_EQ(countHostCalls(out[0], "showCloseAdsMust"), 1);
    EXPECT_EQ(out[1]["scene"], "ScenePurchaseCoin");
    EXPECT_EQ(out[1]["ticket"]["Koin"], 0);
    // Back from the shop: no ingredient in the ticket.
    EXPECT_EQ(out[2]["scene"], "SceneMakan");
    EXPECT_EQ(out[2]["ticket"]["selectedBahan"], -1);
    EXPECT_EQ(out[3]["picture"], "gfx/SceneTuangPanci/Biskuit1.png");
    EXPECT_EQ(out[4]["actions"], 1);
    // It is eaten as a neutral food.
    EXPECT_EQ(countSounds(out[5], "loop", "sfx/hewan1_idle"), 1);
    EXPECT_EQ(countSounds(out[5], "effect", "sfx/hewan1_marah"), 0);
    EXPECT_EQ(out[5]["store"]["_jumlahKoin"], 5);
    EXPECT_EQ(out[6]["ticket"]["Koin"], 5);
    // An ingredient of −1 is normal on this way back, so it must not be logged as an unknown one.
    EXPECT_FALSE(logged("not in the catalogue"));
}

// One coin is the smallest purse that is not empty, so this pins the limit at exactly zero. The
// first 0.6 s let the panel grow from scale 0, so that the tap lands on it.
TEST_F(SceneMakanTest, TheCoinPanelDoesNothingWhileThereAreCoinsLeft) {
    auto out = feeding("wait 0.6\ntap " + kCoinPanel + "\nwait 0.6\ndump\n",
                       {.pet = kCat, .bahan = 0, .fried = true}, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["scene"], "SceneMakan");
    EXPECT_EQ(out[0]["frozen"], false);
    EXPECT_EQ(out[0]["ticket"]["CALLER_SCENE"], 1);
    EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 0);
}

// Every station is left both by the button and by the back key, and both must give the same
// result: ingredient cleared, one touch sound, one host call. The array follows the tool index, so
// station alat is at alat − 1.
TEST_F(SceneMakanTest, BackReturnsToTheStationThatCookedWithTheIngredientCleared) {
    const char* stations[] = {"SceneMasakWajan",   "SceneMasakPanci",    "SceneMasakPisau",
                              "SceneMasakParut",   "SceneMasakGilingan", "SceneMasakFreezer",
                              "SceneMasakBlender", "SceneMasakChopper"};
    for (int alat = 1; alat <= 8; ++alat) {
        for (const std::string& leave : {"tap " + kBack, std::string("key back")}) {
            const char* station = stations[alat - 1];
            testing_support::StandInFor standIn(station);
            auto out = feeding("wait 0.6\ndump\n" + leave + "\ndump\nwait 0.6\ndump\n",
                               {.pet = kCat, .bahan = 1, .alat = alat, .chop = true}, 20);
            ASSERT_EQ(out.size(), 3u) << station << leave;
            EXPECT_EQ(out[0]["ticket"]["selectedBahan"], 1) << station;
            EXPECT_EQ(out[1]["ticket"]["selectedBahan"], -1) << station;
            EXPECT_EQ(countSounds(out[1], "effect", "sfx/touch"), 1) << station;
            EXPECT_EQ(countSounds(out[1], "music_stop"), 1) << station;
            const std::string theme = out[1]["playing"]["music"];
            // Either theme passes, since which of the two is playing is not fixed by the ticket.
            // What counts is that the feeding scene's own gameplay3 has been replaced.
            EXPECT_TRUE(theme == "sfx/gameplay1" || theme == "sfx/gameplay2") << theme;
            EXPECT_EQ(countHostCalls(out[1], "showCloseAdsMust"), 1) << station;
            EXPECT_EQ(out[2]["scene"], station) << leave;
            EXPECT_EQ(out[2]["ticket"]["selectedAlat"], alat) << station;
            again();
        }
    }
}

// A plain TEST without the fixture: these tables are static functions that need no running game
// and no ticket.
TEST(SceneMakanTables, EveryDestinationIsAKnownScreenName) {
    EXPECT_STREQ(SceneMakan::destinationOf(SceneMakan::kToCoinShop), "ScenePurchaseCoin");
    EXPECT_TRUE(scenes::exists(SceneMakan::destinationOf(0)));
    EXPECT_EQ(SceneMakan::destinationOf(-1), nullptr);
    EXPECT_EQ(SceneMakan::destinationOf(9), nullptr);
    // The tool index order of the catalogue.
    const char* stems[] = {"Wajan",    "Panci",   "Pisau",   "Parut",
                           "Gilingan", "Freezer", "Blender", "Chopper"};
    // The bounds matter: destinationOf gives nullptr outside 0 to 8, and a std::string must not be
    // built from a null pointer.
    for (int alat = 1; alat <= 8; ++alat)
        EXPECT_EQ(std::string(SceneMakan::destinationOf(alat)),
                  std::string("SceneMasak") + stems[alat - 1]);
}

TEST(SceneMakanTables, TheDecisionFollowsThePetKindWhateverTheCooking) {
    using T = SceneMakan::Taste;
    // One entry per ingredient index, nine in all. The loop runs to kBahanCount, so a new
    // ingredient needs an entry here, or the loop reads past the end of the array.
    const T cat[] = {T::Like,    T::Like,    T::Like,    T::Dislike, T::Dislike,
                     T::Dislike, T::Neutral, T::Neutral, T::Neutral};
    for (int bahan = 0; bahan < CustomVar::kBahanCount; ++bahan) {
        EXPECT_EQ(SceneMakan::tasteOf(0, bahan), cat[bahan]) << bahan;
        // The dog's row is the cat's with likes and dislikes swapped: ingredient 0 is Like for the
        // cat and so Dislike for the dog, while ingredient 6 stays Neutral for both.
        const T dog = cat[bahan] == T::Like      ? T::Dislike
                      : cat[bahan] == T::Dislike ? T::Like
                                                 : T::Neutral;
        EXPECT_EQ(SceneMakan::tasteOf(1, bahan), dog) << bahan;
    }
    for (int kind : {0, 1}) EXPECT_EQ(SceneMakan::tasteOf(kind, -1), T::Neutral);
    EXPECT_EQ(SceneMakan::rewardFor(T::Like), 10);
    EXPECT_EQ(SceneMakan::rewardFor(T::Neutral), 5);
    EXPECT_EQ(SceneMakan::rewardFor(T::Dislike), 0);
}

TEST_F(SceneMakanTest, OnceTheBowlHasGoneTheWayBackToTheStovePulses) {
    // The reaction comes 4.65 s after the drop; the bowl leaves 2 s later
    // and is gone after 1 s more. Whatever the pet thought of the food.
    struct Case {
        const char* what;
        Ticket ticket;
    } cases[] = {
        {"liked", {.pet = kCat, .bahan = 0, .fried = true}},
        {"refused", {.pet = kDog, .bahan = 0, .fried = true}},
    };
    for (const Case& c : cases) {
        auto out = feeding(kFeed + "node buttonBack\nwait 7.4\nnode buttonBack\nnode bowlFront\n" +
                               "wait 0.9\nnode buttonBack\nnode bowlFront\nwait 0.5\n" +
                               "node buttonBack\n",
                           c.ticket, 20);
        ASSERT_EQ(out.size(), 6u) << c.what;
        EXPECT_FLOAT_EQ(out[0]["scale_x"].get<float>(), 1) << c.what;
        // The bowl on its way out: the button is still.
        EXPECT_FLOAT_EQ(out[1]["scale_x"].get<float>(), 1) << c.what;
        // At about 7.4 s the bowl is between its place at 320 and its end at −180. This shows that
        // the still button above was seen before the bowl had gone.
        EXPECT_GT(out[2]["x"].get<float>(), -180) << c.what;
        // Gone: the button swells and shrinks, and goes on doing so.
        EXPECT_LT(out[4]["x"].get<float>(), -170) << c.what;
        EXPECT_GT(out[3]["scale_x"].get<float>(), 1.02f) << c.what;
        // Two looks 0.5 s apart have to differ, which a button that swelled once and stayed large
        // would fail. If the pulse's period changes, the looks could fall on equal sizes and the
        // wait would need adjusting.
        EXPECT_NE(out[5]["scale_x"].get<float>(), out[3]["scale_x"].get<float>()) << c.what;
        EXPECT_GE(out[5]["actions"].get<int>(), 1) << c.what;
        again();
    }
}

TEST_F(SceneMakanTest, TheHedgeShowsAlongTheBottomOfEveryScreen) {
    // Portrait shapes of 9:16, 3:4 and 9:20, so both a wider and a taller screen than the usual
    // one are covered.
    const struct { int width, height; } frames[] = {{720, 1280}, {1536, 2048}, {1080, 2400}};
    for (const auto& f : frames) {
        SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
        // The frame size must be set before feeding(), which starts the game.
        options.frameWidth = f.width;
        options.frameHeight = f.height;
        auto out = feeding("node foreground\n", {.pet = kCat, .bahan = 0, .alat = 1});
        ASSERT_EQ(out.size(), 1u);
        const json& hedge = out[0];
        const auto ink = testing_support::drawnRows(hedge["picture"]);
        ASSERT_TRUE(ink.found);
        ASSERT_GE(ink.top, 0);
        // Screen y 0 is the bottom edge: the bushes rise well above it.
        const auto& b = hedge["box"];
        // The box gives x, y, width and height, so y plus height is the picture's top edge. The
        // empty rows above the drawing, scaled to the screen, are then taken off. With a box y of
        // −10, a height of 200, 50 empty rows and a scale of 1, the bushes would reach −10 + 200 −
        // 50 = 140.
        const float inkTop = b[1].get<float>() + b[3].get<float>() -
                             static_cast<float>(ink.top) * hedge["scale_y"].get<float>();
        EXPECT_GE(inkTop, 20.0f);
        again();
    }
}
