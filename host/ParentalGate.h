#pragma once
// The gate for grown-ups in front of every way out of the game (store page,
// other apps, mail, social pages). Over the running scene a dimmed layer
// shows a six-digit number written in words ("seven four two nine one
// three") and a keypad; only typing those digits opens the link. A child who
// cannot read yet cannot pass it, and random tapping passes about once in
// seven million taps. Every showing draws its own question and a wrong
// number brings a new one; the close button and the back key dismiss the
// gate and nothing opens.
//
// While the gate shows, it alone takes touches and keys; the screen under it
// keeps running but hears nothing. The questions come from the game's shared
// random generator, so a seeded run asks the same ones (a real launch seeds
// it from the system's entropy).
//
// Nodes, by name: the gate "ParentalGate", its question "gateQuestion", what
// has been typed "gateAnswer", the note after a wrong number "gateNote", the
// keys "gateKey0" to "gateKey9" and the close button "gateClose".

#include <functional>
#include <string>
#include <vector>

#include "engine/node/Scene.h"

namespace engine {
class Label;
}

namespace host {

class ParentalGate : public engine::Layer {
    friend class engine::Node;

  public:
    static constexpr int kZOrder = 100001;  // above the video overlay
    static constexpr int kDigits = 6;
    static constexpr const char* kName = "ParentalGate";

    // Shows a gate for `link` over the running scene; `open` runs only once
    // the gate is solved, after the gate has gone. Returns nullptr (and runs
    // nothing) when no scene is running or a gate already shows.
    static ParentalGate* show(const std::string& link, std::function<void()> open);
    // The gate on show, or nullptr.
    static ParentalGate* current();

    // A row of digits read out in words: "742" → "seven four two".
    static std::string inWords(const std::string& digits);

    const std::string& link() const { return link_; }
    // The question as the gate writes it: "seven four two".
    const std::string& question() const { return question_; }
    // The digits typed so far for this question.
    const std::string& entered() const { return entered_; }

    // What the keypad's keys and the close button do.
    void press(int digit);
    void dismiss();

    const char* typeName() const override { return "ParentalGate"; }
    void onEnter() override;
    void onExit() override;

  protected:
    bool init(const std::string& link, std::function<void()> open);

  private:
    struct Key {
        engine::Node* node;
        int digit;  // kCloseKey for the close button
    };
    static constexpr int kCloseKey = -1;

    void buildCard();
    void addKey(engine::Node* card, int digit, float x, float y);
    void askNewQuestion();
    void showEntered();
    const Key* keyAt(engine::Vec2 screenPoint) const;
    void leave(bool solved);

    std::string link_;
    std::function<void()> open_;
    std::string answer_;  // the digits to type
    std::string question_;
    std::string entered_;
    std::vector<Key> keys_;
    const Key* pressedKey_ = nullptr;
    engine::Label* questionLabel_ = nullptr;
    engine::Label* answerLabel_ = nullptr;
    engine::Label* noteLabel_ = nullptr;
};

}  // namespace host
