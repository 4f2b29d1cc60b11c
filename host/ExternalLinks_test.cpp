// Every way out of the game, end to end through the script driver: a link
// button shows the parental gate and opens nothing; only the right digits,
// tapped on the gate's keypad, open exactly that link. The script answers the
// gate as a grown-up would: it reads the question from a `dump`, looks up the
// keys with `node` and taps them. Screen points on the 640 × 1136 test screen
// are layer points raised by jarakY = 142.

#include "host/ExternalLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>

#include "core/CustomVar.h"
#include "engine/store/Settings.h"
#include "scenes/SceneRegistry.h"
#include "tests/GameTest.h"

using nlohmann::json;
using testing_support::countHostCalls;

namespace {

const char* const kLinks[] = {"showRate", "showMore", "showMail", "showFacebook", "showTwitter"};

// A script that is written while the run goes on: whenever the driver has
// read everything, the next step writes more, seeing every answer so far.
using Step = std::function<std::string(const std::vector<json>& answers)>;

class LiveScript : public std::streambuf {
  public:
    LiveScript(std::vector<Step> steps, const std::ostringstream& answers)
        : steps_(std::move(steps)), answers_(answers) {}

  protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (next_ >= steps_.size()) return traits_type::eof();
            text_ = steps_[next_++](parsed());
            setg(text_.data(), text_.data(), text_.data() + text_.size());
        }
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<json> parsed() const {
        std::vector<json> out;
        std::istringstream lines(answers_.str());
        for (std::string l; std::getline(lines, l);) out.push_back(json::parse(l));
        return out;
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    const std::ostringstream& answers_;
    std::string text_;
};

Step say(std::string text) {
    return [text](const std::vector<json>&) { return text; };
}

std::string digitsOf(const std::string& words) {
    static const char* const kWords[10] = {"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
    std::istringstream in(words);
    std::string digits;
    for (std::string w; in >> w;)
        for (int d = 0; d < 10; ++d)
            if (w == kWords[d]) digits += static_cast<char>('0' + d);
    return digits;
}

// The question of the gate in the last dump, as digits ("" without a gate).
std::string askedDigits(const std::vector<json>& answers) {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
        if (it->contains("gate"))
            return (*it)["gate"].is_null() ? "" : digitsOf((*it)["gate"]["question"]);
    return "";
}

// Two steps: look the keys up, then tap each one in the middle of its box.
std::vector<Step> tapKeys(std::function<std::string(const std::vector<json>&)> digits) {
    auto wanted = std::make_shared<std::string>();
    return {[digits, wanted](const std::vector<json>& answers) {
                *wanted = digits(answers);
                std::string script;
                for (char d : *wanted) script += std::string("node gateKey") + d + "\n";
                return script;
            },
            [wanted](const std::vector<json>& answers) {
                std::string script;
                const size_t first = answers.size() - wanted->size();
                for (size_t i = first; i < answers.size(); ++i) {
                    const json& box = answers[i]["box"];
                    EXPECT_TRUE(answers[i]["found"].get<bool>()) << answers[i];
                    if (!answers[i]["found"]) continue;
                    script +=
                        "tap " + std::to_string(box[0].get<double>() + box[2].get<double>() / 2) +
                        " " + std::to_string(box[1].get<double>() + box[3].get<double>() / 2) +
                        "\n";
                }
                return script;
            }};
}

// The right answer to the gate on show, and a wrong one (its last digit changed).
std::vector<Step> solve() {
    return tapKeys(askedDigits);
}
std::vector<Step> answerWrongly() {
    return tapKeys([](const std::vector<json>& answers) {
        std::string wrong = askedDigits(answers);
        if (!wrong.empty()) wrong.back() = static_cast<char>('0' + (wrong.back() - '0' + 1) % 10);
        return wrong;
    });
}

// A way out of the game: the screen it is on, when it can be tapped, where.
struct LinkButton {
    const char* scene;
    const char* button;
    const char* link;
    const char* tapAt;
    double readyAfter;
};
const LinkButton kButtons[] = {
    {"SceneSetting", "rate", "showRate", "141 641", 1.0},
    {"SceneSetting", "more", "showMore", "141 562", 1.0},
    {"SceneSetting", "mail", "showMail", "141 486", 1.0},
    {"SceneSetting", "Facebook", "showFacebook", "141 406", 1.0},
    {"SceneSetting", "Twitter", "showTwitter", "141 329", 1.0},
    {"SceneExit", "review", "showRate", "319 335", 1.1},
    {"SceneMenu", "more apps", "showMore", "572 75", 1.0},
};

class ExternalLinksTest : public testing_support::GameTest {
  protected:
    // Runs the scene with a script written step by step; every answer parsed.
    std::vector<json> converse(const std::string& scene, std::vector<Step> steps) {
        if (scene == "SceneMenu") todaysBonusTaken();
        start();
        AppDelegate app([scene] { return scenes::create(scene); });
        std::ostringstream out;
        LiveScript script(std::move(steps), out);
        std::istream in(&script);
        exitCode = game::runHeadless(options, app, in, out);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);) answers.push_back(json::parse(l));
        return answers;
    }
    std::vector<json> converse(const LinkButton& b, std::vector<std::vector<Step>> parts) {
        std::vector<Step> steps;
        for (auto& part : parts)
            for (auto& s : part) steps.push_back(std::move(s));
        return converse(b.scene, std::move(steps));
    }
    static std::vector<Step> tapTheLink(const LinkButton& b) {
        return {say("wait " + std::to_string(b.readyAfter) + "\ndump\ntap " + b.tapAt +
                    "\nwait 0.1\ndump\n")};
    }
    // A seeded store whose daily wheel was already spun today, so the menu is free.
    void todaysBonusTaken() {
        start();
        CustomVar::seedFirstRun();
        auto& s = engine::Settings::instance();
        s.setInteger("Y", options.year);
        s.setInteger("M", options.month);
        s.setInteger("D", options.day);
        game::tearDown();
    }
    void fresh() {
        game::tearDown();
        logLines.clear();
        std::filesystem::remove_all(dataDir);
    }
};

int countLinkCalls(const json& dump) {
    int n = 0;
    for (const char* link : kLinks) n += countHostCalls(dump, link);
    return n;
}

}  // namespace

TEST_F(ExternalLinksTest, EveryLinkButtonAsksAGrownUpAndOnlyTheSolvedGateOpensItsLink) {
    for (const LinkButton& b : kButtons) {
        SCOPED_TRACE(std::string(b.scene) + " " + b.button);
        auto out = converse(b, {tapTheLink(b), {say("dump\n")}, solve(), {say("dump\n")}});
        ASSERT_EQ(out.size(), 4u + 6);
        const json &before = out[0], &asked = out[1], &waiting = out[2], &solved = out.back();
        EXPECT_EQ(before["gate"], nullptr);

        // The child's tap: the host was asked once, the gate shows, nothing opened.
        EXPECT_EQ(countHostCalls(asked, b.link), 1);
        EXPECT_EQ(countLinkCalls(asked), 1);
        ASSERT_TRUE(asked["gate"].is_object()) << asked["gate"];
        EXPECT_EQ(asked["gate"]["link"], b.link);
        EXPECT_EQ(digitsOf(asked["gate"]["question"]).size(), 6u);
        EXPECT_EQ(asked["links_opened"], json::array());
        EXPECT_EQ(asked["scene"], b.scene);
        EXPECT_EQ(waiting["links_opened"], json::array());

        // The grown-up's answer: exactly that link opened, once, and the gate gone.
        EXPECT_EQ(solved["links_opened"], json::array({b.link}));
        EXPECT_EQ(solved["gate"], nullptr);
        EXPECT_EQ(countLinkCalls(solved), 0);
        EXPECT_EQ(solved["scene"], b.scene);
        EXPECT_EQ(exitCode, 0);
        fresh();
    }
}

TEST_F(ExternalLinksTest, AWrongNumberOpensNothingAndAsksANewQuestion) {
    const LinkButton& mail = kButtons[2];
    auto out = converse(mail, {tapTheLink(mail),
                               answerWrongly(),
                               {say("dump\nnode gateNote\n")},
                               solve(),
                               {say("dump\n")}});
    ASSERT_EQ(out.size(), 2u + 6 + 2 + 6 + 1);
    const json &asked = out[1], &wrong = out[8], &note = out[9], &solved = out.back();
    ASSERT_TRUE(wrong["gate"].is_object());
    EXPECT_EQ(wrong["links_opened"], json::array());
    EXPECT_NE(wrong["gate"]["question"], asked["gate"]["question"]);
    EXPECT_EQ(wrong["gate"]["entered"], "");
    EXPECT_EQ(countLinkCalls(wrong), 0);
    EXPECT_NE(note["text"], "");
    EXPECT_EQ(solved["links_opened"], json::array({"showMail"}));
}

TEST_F(ExternalLinksTest, ADismissedGateReturnsToTheSameScreenWithItsInputWorking) {
    // Dismissed by its close button, then by the back key; each time the
    // settings screen is back and its own close button leads to the menu.
    for (const char* dismiss : {"close", "back"}) {
        SCOPED_TRACE(dismiss);
        const LinkButton& twitter = kButtons[4];
        const std::string how = std::string(dismiss) == "back" ? "key back\n" : "node gateClose\n";
        auto out = converse(
            twitter,
            {tapTheLink(twitter),
             {[how](const std::vector<json>&) { return how; },
              [how](const std::vector<json>& answers) -> std::string {
                  if (how == "key back\n") return "";
                  const json& box = answers.back()["box"];
                  return "tap " + std::to_string(box[0].get<double>() + box[2].get<double>() / 2) +
                         " " + std::to_string(box[1].get<double>() + box[3].get<double>() / 2) +
                         "\n";
              },
              say("wait 0.1\ndump\nnode ParentalGate\ntap 584 773\nwait 0.6\ndump\n")}});
        ASSERT_GE(out.size(), 5u);
        const json &dismissed = out[out.size() - 3], &gate = out[out.size() - 2],
                   &after = out.back();
        EXPECT_EQ(dismissed["gate"], nullptr);
        EXPECT_EQ(dismissed["links_opened"], json::array());
        EXPECT_EQ(dismissed["scene"], "SceneSetting");
        EXPECT_EQ(dismissed["transition"], false);  // the back key was the gate's alone
        EXPECT_EQ(gate["found"], false);
        EXPECT_EQ(after["scene"], "SceneMenu");
        EXPECT_EQ(after["links_opened"], json::array());
        fresh();
    }
}

TEST_F(ExternalLinksTest, TheGateIsFoundByNameAndTheSameSeedAsksTheSameQuestion) {
    const LinkButton& rate = kButtons[0];
    std::string questions[2];
    for (std::string& question : questions) {
        auto out = converse(rate, {tapTheLink(rate),
                                   {say("node ParentalGate\nnode gateQuestion\nnode gateKey0\n"
                                        "node gateKey9\nnode gateClose\nnode gateAnswer\n")}});
        ASSERT_EQ(out.size(), 8u);
        for (size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i]["found"], true) << i;
        EXPECT_EQ(out[2]["type"], "ParentalGate");
        question = out[3]["text"];
        EXPECT_EQ(digitsOf(question), digitsOf(out[1]["gate"]["question"]));
        EXPECT_EQ(out[7]["text"], "_ _ _ _ _ _");
        // The keys lie on the screen.
        for (size_t i : {4u, 5u, 6u}) {
            const json& box = out[i]["box"];
            EXPECT_GE(box[0].get<double>(), 0);
            EXPECT_LE(box[0].get<double>() + box[2].get<double>(), 640);
            EXPECT_GE(box[1].get<double>(), 0);
            EXPECT_LE(box[1].get<double>() + box[3].get<double>(), 1136);
        }
        fresh();
    }
    EXPECT_EQ(questions[0], questions[1]);
}
