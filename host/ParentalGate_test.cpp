/*
 * Plays the gate as a user would, with taps and key presses sent through the event dispatcher. The
 * fixture puts a listening layer under the gate and counts what reaches it, along with how often
 * the link opens. Tests find a key by its node name, tap its centre, and learn the right digits by
 * turning the question's words back into a number. The gate draws from the shared random
 * generator, so SetUp seeds it to make every run ask the same questions. The last test measures
 * how often random tapping gets through.
 */
#include "host/ParentalGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "engine/platform/Random.h"
#include "tests/EngineTest.h"

using namespace engine;
using host::ParentalGate;

namespace {

// "seven four two" → "742".
std::string digitsOf(const std::string& words) {
    // A table of its own rather than the gate's, so that comparing the two directions can reveal a
    // wrong word in either.
    static const char* const kWords[10] = {"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
    std::istringstream in(words);
    std::string digits;
    // A word missing from the table adds no digit, so a misspelt question comes out shorter than
    // six digits.
    for (std::string w; in >> w;)
        for (int d = 0; d < 10; ++d)
            if (w == kWords[d]) digits += static_cast<char>('0' + d);
    return digits;
}

class ParentalGateTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Random::seed(7);
        // The screen under the gate: a layer with a touch and a key listener.
        screen = Layer::create();
        scene->addChild(screen);
        auto* touch = TouchListener::create();
        // Counts the touch and, the count being above zero, also returns true to claim it.
        touch->onTouchBegan = [this](Touch*) { return ++screenTouches > 0; };
        EventDispatcher::instance().addTouchListener(touch, screen);
        auto* key = KeyListener::create();
        key->onKeyPressed = [this](int) { ++screenKeys; };
        EventDispatcher::instance().addKeyListener(key, screen);
    }
    ParentalGate* showGate(const std::string& link = "showRate") {
        return ParentalGate::show(link, [this] { ++opened; });
    }
    // Taps the centre of a gate node (a key or the close button).
    void tapNode(const std::string& name) {
        // Keys are children of the card, not of the gate, hence the two lookups. Without a gate
        // the node stays null and the assertion ends this helper, though not the test that called
        // it.
        const Node* node = nullptr;
        if (ParentalGate* gate = ParentalGate::current())
            if (Node* card = gate->getChildByName("gateCard")) node = card->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        // A bounding box is in the parent's coordinates. The card's transform takes it to the
        // screen, its scale included, just as the gate does when it looks for the key under a
        // touch.
        const Rect box =
            node->getParent()->nodeToWorldTransform().applyToRect(node->getBoundingBox());
        tap(box.midX(), box.midY());
    }
    // Pass at most six digits for one question. The sixth is judged at once, and the gate then
    // either goes or asks anew.
    void type(const std::string& digits) {
        for (char d : digits) tapNode(std::string("gateKey") + d);
    }
    // Needs a gate on show. Read it again after a wrong number, because the question has changed
    // by then.
    std::string answer() const { return digitsOf(ParentalGate::current()->question()); }

    Layer* screen = nullptr;
    int screenTouches = 0, screenKeys = 0, opened = 0;
};

}  // namespace

TEST(ParentalGateWords, DigitsAreReadOutOneByOne) {
    const struct {
        const char* digits;
        const char* words;
    } cases[] = {{"742", "seven four two"},
                 {"0", "zero"},
                 {"1234567890", "one two three four five six seven eight nine zero"},
                 {"", ""},
                 {"9-1", "nine one"}};
    // In "9-1" the hyphen is skipped without leaving a second space between the words.
    for (const auto& c : cases) EXPECT_EQ(ParentalGate::inWords(c.digits), c.words) << c.digits;
}

TEST_F(ParentalGateTest, WhileTheGateShowsTheScreenUnderItHearsNothing) {
    ParentalGate* gate = showGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(ParentalGate::current(), gate);
    EXPECT_EQ(gate->getName(), ParentalGate::kName);
    EXPECT_EQ(gate->getLocalZOrder(), ParentalGate::kZOrder);
    EXPECT_EQ(gate->link(), "showRate");
    EXPECT_EQ(answer().size(), static_cast<size_t>(ParentalGate::kDigits));
    // Turning the digits back into words must give the question exactly, spaces included.
    EXPECT_EQ(ParentalGate::inWords(answer()), gate->question());

    tap(20, 20);    // on the dimmed screen, off the card
    tap(320, 568);  // on the card
    // A key other than back leaves the gate standing, and still must not reach the screen below.
    EventDispatcher::instance().keyPressed(kKeyBack + 1);
    EXPECT_EQ(screenTouches, 0);
    EXPECT_EQ(screenKeys, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ParentalGate::current(), gate);
}

TEST_F(ParentalGateTest, OnlyTheRightDigitsOpenTheLinkAndOnlyOnce) {
    ASSERT_NE(showGate(), nullptr);
    const std::string first = answer();
    std::string wrong = first;
    // Changes only the last digit, with 9 wrapping to 0 so that it stays a digit. Five right
    // digits out of six must not be enough.
    wrong.back() = static_cast<char>('0' + (wrong.back() - '0' + 1) % 10);
    // Typed in two parts because the sixth digit clears the entry, so it can be looked at only
    // before that.
    type(wrong.substr(0, 2));
    EXPECT_EQ(ParentalGate::current()->entered(), wrong.substr(0, 2));
    type(wrong.substr(2));
    // A wrong number: nothing opens and a new question is asked.
    EXPECT_EQ(opened, 0);
    ASSERT_NE(ParentalGate::current(), nullptr);
    EXPECT_EQ(ParentalGate::current()->entered(), "");
    // Holds for any seed, since the gate draws again until the number differs from the last one.
    EXPECT_NE(answer(), first);
    EXPECT_TRUE(logged("wrong number for showRate"));

    // The old answer no longer opens it either.
    type(first);
    // The old answer was judged as another wrong number, so a third question is up by now and the
    // next line has to read it afresh.
    EXPECT_EQ(opened, 0);
    ASSERT_NE(ParentalGate::current(), nullptr);

    type(answer());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(scene->getChildByName(ParentalGate::kName), nullptr);
    // The same spot was covered by the card before. With the gate gone, the touch goes to the
    // screen and opens nothing.
    tap(320, 568);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screenTouches, 1);  // the screen hears touches again
}

TEST_F(ParentalGateTest, TheCloseButtonAndTheBackKeyDismissItAndOpenNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        // The link counter is not reset with these, as it has to stay at zero through both rounds.
        screenTouches = screenKeys = 0;
        ASSERT_NE(showGate(), nullptr);
        // Leaves an answer half typed, so closing is tried in the middle of a question.
        type(answer().substr(0, 2));
        if (byKey)
            EventDispatcher::instance().keyPressed(kKeyBack);
        else
            tapNode("gateClose");
        EXPECT_EQ(ParentalGate::current(), nullptr);
        EXPECT_EQ(opened, 0);
        // The gate hands input back to the scene while this key press is still being handled, and
        // the same press must not be heard there as well.
        EXPECT_EQ(screenKeys, 0);  // the back key was the gate's
        EXPECT_TRUE(logged("dismissed; showRate not opened"));
        EventDispatcher::instance().keyPressed(kKeyBack);
        tap(320, 568);
        EXPECT_EQ(screenKeys, 1);
        EXPECT_EQ(screenTouches, 1);
    }
}

TEST_F(ParentalGateTest, ATouchThatLeavesItsKeyPressesNothing) {
    ASSERT_NE(showGate(), nullptr);
    const Node* key = ParentalGate::current()
                          ->getChildByName("gateCard")
                          ->getChildByName(std::string("gateKey") + answer()[0]);
    const Rect box = key->getParent()->nodeToWorldTransform().applyToRect(key->getBoundingBox());
    auto& in = EventDispatcher::instance();
    in.touchBegan({box.midX(), box.midY()});
    frames(1);
    EXPECT_LT(key->getScaleX(), 1.0f);  // shown pressed
    // Keys are 96 high and 116 apart, a gap of 20 at full card size. Letting go 30 above this key
    // therefore lands on the one above it, where there is one, and neither of the two may count as
    // pressed.
    in.touchEnded({box.midX(), box.maxY() + 30});
    EXPECT_EQ(key->getScaleX(), 1.0f);
    EXPECT_EQ(ParentalGate::current()->entered(), "");
}

TEST_F(ParentalGateTest, OneGateAtATimeAndNoneWithoutAScene) {
    ParentalGate* gate = showGate("showMail");
    ASSERT_NE(gate, nullptr);
    // Refused without touching the gate on show, which keeps its own link and callback.
    EXPECT_EQ(showGate("showTwitter"), nullptr);
    EXPECT_TRUE(logged("already shows for showMail; showTwitter not asked"));
    EXPECT_EQ(ParentalGate::current(), gate);
    EXPECT_EQ(gate->link(), "showMail");

    // Takes the running scene away with the gate on it. Leaving the scene clears the current gate,
    // and a new one then has nothing to stand on.
    Director::instance().reset();
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(showGate(), nullptr);
    EXPECT_EQ(opened, 0);
}

TEST_F(ParentalGateTest, TheSameSeedAsksTheSameQuestions) {
    std::vector<std::string> asked[2];
    for (auto& questions : asked) {
        // Seeding again restarts the sequence. Three questions a round show that the later draws
        // repeat too, not just the first.
        Random::seed(42);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(showGate(), nullptr);
            questions.push_back(ParentalGate::current()->question());
            ParentalGate::current()->dismiss();
        }
    }
    EXPECT_EQ(asked[0], asked[1]);
}

TEST_F(ParentalGateTest, OnAShortScreenTheCardShrinksToFit) {
    auto& d = Director::instance();
    // Less a margin of 64 above and below, 352 of the 480 are left for a card 800 high. It shrinks
    // to 0.44 and reaches from 64 to 416.
    d.setFrameSize(640, 480);
    d.setDesignResolutionFixedWidth(640, 480);
    ASSERT_NE(showGate(), nullptr);
    Node* card = ParentalGate::current()->getChildByName("gateCard");
    ASSERT_NE(card, nullptr);
    const Rect screen{0, 0, 640, 480};
    for (const Node* n : card->getChildren()) {
        const Rect box = card->nodeToWorldTransform().applyToRect(n->getBoundingBox());
        // With two opposite corners on the screen, the whole box is.
        EXPECT_TRUE(screen.containsPoint({box.minX(), box.minY()}) &&
                    screen.containsPoint({box.maxX(), box.maxY()}))
            << n->getName();
    }
    // The shrunken keys must still be hit where they are drawn.
    type(answer());
    EXPECT_EQ(opened, 1);
}

// A toddler let loose on the gate: taps at random on its ten keys and its
// close button, and whenever the gate goes (closed or passed) taps the
// button that shows it again. Prints how often such tapping passes.
TEST_F(ParentalGateTest, RandomTappingAlmostNeverPasses) {
    constexpr int kTaps = 100000;
    constexpr double kTapsPerMinute = 3 * 60;
    // A generator apart from the game's, so the tapping does not use up draws meant for the
    // questions.
    std::mt19937 toddler(2027);
    std::uniform_int_distribution<int> anyKey(0, 10);  // 10: the close button
    int numbersTyped = 0, firstThreeRight = 0, showings = 0;
    for (int i = 0; i < kTaps; ++i) {
        if (!ParentalGate::current()) {
            ASSERT_NE(showGate(), nullptr);
            ++showings;
        }
        const int key = anyKey(toddler);
        if (key == 10) {
            // Closing throws away the digits typed so far, and the next round of the loop shows a
            // new gate.
            tapNode("gateClose");
            continue;
        }
        const ParentalGate* gate = ParentalGate::current();
        // Worked out before the tap, because a sixth digit clears the entry and may remove the
        // gate.
        const std::string typed = gate->entered() + static_cast<char>('0' + key);
        if (typed.size() == ParentalGate::kDigits) ++numbersTyped;
        if (typed.size() == 3 && typed == answer().substr(0, 3)) ++firstThreeRight;
        tapNode("gateKey" + std::to_string(key));
    }
    // Each number typed is one guess at a fresh six-digit question.
    const double expected = numbersTyped * std::pow(10.0, -ParentalGate::kDigits);
    const double perTap = expected / kTaps;
    std::printf(
        "Random tapping, %d taps (seed 2027), %d showings: %d passed; %d numbers typed, "
        "so %.4f passes expected per 100,000 taps, %.1e per minute at 3 taps a second "
        "(the first three digits were right %d times)\n",
        kTaps, showings, opened, numbersTyped, perTap * 100000, perTap * kTapsPerMinute,
        firstThreeRight);
    EXPECT_LE(opened, 1);
    // A number takes at least six taps, so 100,000 taps give at most 16,666 guesses and about
    // 0.017 expected passes. That is some 3e-5 a minute at 180 taps, below the limit whatever the
    // seed. The passes actually seen are down to luck, so the check above allows one.
    EXPECT_LT(perTap * kTapsPerMinute, 1e-4);
}
