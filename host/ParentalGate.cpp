#include "host/ParentalGate.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/platform/Random.h"

using namespace engine;

namespace host {
namespace {

constexpr Color4B kDim{0, 0, 0, 200};
// The card and its keys in the rounded, rimmed look of the game's panels.
constexpr const char* kCardPicture = "gfx/ParentalGate/Kartu.png";
constexpr const char* kKeyPicture = "gfx/ParentalGate/Tombol.png";
constexpr const char* kClosePicture = "gfx/ParentalGate/TombolTutup.png";
constexpr Color4B kText{105, 35, 17, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Size kCardSize{560, 800};  // the card picture's size
constexpr Size kKeySize{130, 96};    // the key picture's size
constexpr float kKeyStepX = 150, kKeyStepY = 116;
constexpr float kCloseSide = 76;
// Least room above and below the card: its close button stays clear of the
// screen's top edge on a tablet too.
constexpr float kMargin = 64;
constexpr float kPressedScale = 0.92f;
constexpr const char* kFont = "fonts/KGRedHands.ttf";
// Every text of the gate comes from one glyph atlas, made at the keys' size
// and scaled down for the smaller texts: the gate draws in one batch of
// text over its card.
constexpr float kGlyphSize = 52;

constexpr const char* kDigitWords[10] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};

// Holds a plain pointer that keeps nothing alive; it is onExit() that stops it from outlasting the
// gate's time on the scene.
ParentalGate*& shown() {
    static ParentalGate* gate = nullptr;
    return gate;
}

// A text of `size` points, wrapped at `width` (0: one line).
Label* makeLabel(const std::string& text, float size, float width) {
    const float scale = size / kGlyphSize;
    Label* label =
        Label::createWithTTF(text, kFont, kGlyphSize, {width / scale, 0}, TextHAlignment::Center);
    if (label) label->setScale(scale);
    return label;
}

Label* addLabel(Node* parent, const std::string& text, float size, Vec2 at,
                const std::string& name = "") {
    Label* label = makeLabel(text, size, kCardSize.width - 40);
    if (!label) return nullptr;
    label->setTextColor(kText);
    label->setPosition(at);
    if (!name.empty()) label->setName(name);
    parent->addChild(label);
    return label;
}

}  // namespace

ParentalGate* ParentalGate::show(const std::string& link, std::function<void()> open) {
    if (shown()) {
        log("Parental gate already shows for %s; %s not asked", shown()->link().c_str(),
            link.c_str());
        return nullptr;
    }
    Scene* running = Director::instance().getRunningScene();
    if (!running) return nullptr;
    ParentalGate* gate = make<ParentalGate>(link, std::move(open));
    if (!gate) return nullptr;
    running->addChild(gate, kZOrder);
    return gate;
}

ParentalGate* ParentalGate::current() {
    return shown();
}

std::string ParentalGate::inWords(const std::string& digits) {
    std::string words;
    for (char c : digits) {
        // Other characters are dropped without leaving a gap: "9-1" gives "nine one".
        if (c < '0' || c > '9') continue;
        if (!words.empty()) words += ' ';
        words += kDigitWords[c - '0'];
    }
    return words;
}

bool ParentalGate::init(const std::string& link, std::function<void()> open) {
    if (!Layer::init()) return false;
    link_ = link;
    open_ = std::move(open);
    setName(kName);
    const Size screen = getContentSize();
    addChild(LayerColor::create(kDim, screen.width, screen.height));
    // Must come before askNewQuestion(), which writes into the labels made here; the other way
    // round the first question would stay blank.
    buildCard();
    askNewQuestion();

    // Every touch stops here; keys act when the touch ends on the key it began on.
    auto* touch = TouchListener::create();
    touch->swallowTouches = true;
    touch->onTouchBegan = [this](Touch* t) {
        pressedKey_ = keyAt(t->getLocation());
        if (pressedKey_) pressedKey_->node->setScale(kPressedScale);
        return true;
    };
    touch->onTouchEnded = [this](Touch* t) {
        // The field is cleared before acting, because press() or dismiss() below may take the gate
        // away; nothing here uses the gate after them.
        const Key* began = pressedKey_;
        pressedKey_ = nullptr;
        if (!began) return;
        began->node->setScale(1);
        // Comparing addresses is enough, as keyAt() returns a pointer to the entry in keys_
        // itself.
        if (keyAt(t->getLocation()) != began) return;
        if (began->digit == kCloseKey)
            dismiss();
        else
            press(began->digit);
    };
    touch->onTouchCancelled = [this](Touch*) {
        if (pressedKey_) pressedKey_->node->setScale(1);
        pressedKey_ = nullptr;
    };
    EventDispatcher::instance().addTouchListener(touch, this);

    auto* keys = KeyListener::create();
    keys->onKeyPressed = [this](int key) {
        if (key == kKeyBack) dismiss();
    };
    EventDispatcher::instance().addKeyListener(keys, this);
    return true;
}

void ParentalGate::buildCard() {
    const Size screen = getContentSize();
    Sprite* card = Sprite::create(kCardPicture);
    card->setName("gateCard");
    // Its layout is in the picture's pixels (also when the picture is missing).
    card->setContentSize(kCardSize);
    // Centred, and smaller on a screen too short for it.
    card->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    card->setScale(std::min(1.0f, (screen.height - 2 * kMargin) / kCardSize.height));
    addChild(card);

    const float mid = kCardSize.width * 0.5f;
    addLabel(card, "For grown-ups", 40, {mid, 742}, "gateTitle");
    addLabel(card, "Tap this number:", 30, {mid, 690});
    questionLabel_ = addLabel(card, "", 38, {mid, 624}, "gateQuestion");
    answerLabel_ = addLabel(card, "", 46, {mid, 550}, "gateAnswer");
    noteLabel_ = addLabel(card, "", 22, {mid, 511}, "gateNote");

    // 1 2 3 / 4 5 6 / 7 8 9 / 0, as on a phone.
    const float topRow = 450;
    for (int d = 1; d <= 9; ++d)
        addKey(card, d, mid + kKeyStepX * static_cast<float>((d - 1) % 3 - 1),
               topRow - kKeyStepY * static_cast<float>((d - 1) / 3));
    addKey(card, 0, mid, topRow - kKeyStepY * 3);
    // Inside the card's rim, in its top right corner.
    addKey(card, kCloseKey, kCardSize.width - kCloseSide * 0.5f - 42,
           kCardSize.height - kCloseSide * 0.5f - 42);
}

void ParentalGate::addKey(Node* card, int digit, float x, float y) {
    const bool close = digit == kCloseKey;
    const Size size = close ? Size{kCloseSide, kCloseSide} : kKeySize;
    // Centred on (x, y), and pressed down around its middle.
    Sprite* key = Sprite::create(close ? kClosePicture : kKeyPicture);
    key->setContentSize(size);
    key->setPosition(x, y);
    key->setName(close ? "gateClose" : "gateKey" + std::to_string(digit));
    if (Label* face = makeLabel(close ? "X" : std::to_string(digit), close ? 40 : 52, 0)) {
        face->setTextColor(kWhite);
        face->setPosition(size.width * 0.5f, size.height * 0.5f);
        key->addChild(face);
    }
    card->addChild(key);
    keys_.push_back({key, digit});
}

void ParentalGate::askNewQuestion() {
    std::string next;
    do {
        next.clear();
        for (int i = 0; i < kDigits; ++i) next += static_cast<char>('0' + Random::between(0, 9));
    } while (next == answer_);
    answer_ = next;
    question_ = inWords(answer_);
    entered_.clear();
    // Two lines of three words, as a phone number is read out.
    if (questionLabel_)
        questionLabel_->setString(inWords(answer_.substr(0, kDigits / 2)) + "\n" +
                                  inWords(answer_.substr(kDigits / 2)));
    showEntered();
}

void ParentalGate::showEntered() {
    std::string shownDigits;
    // Digits still to come show as underscores: "74" is written "7 4 _".
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) shownDigits += ' ';
        shownDigits += i < static_cast<int>(entered_.size()) ? entered_[i] : '_';
    }
    if (answerLabel_) answerLabel_->setString(shownDigits);
}

void ParentalGate::press(int digit) {
    // The range check keeps '0' + digit a digit character, and isRunning() makes calls after the
    // gate has left do nothing.
    if (digit < 0 || digit > 9 || !isRunning()) return;
    entered_ += static_cast<char>('0' + digit);
    if (static_cast<int>(entered_.size()) < kDigits) {
        showEntered();
        return;
    }
    if (entered_ == answer_) {
        leave(true);
        return;
    }
    log("Parental gate: wrong number for %s; a new question", link_.c_str());
    askNewQuestion();
    // Set after the new question is in place; the two earlier digits of a try give no hint, as
    // nothing is compared before the third.
    if (noteLabel_) noteLabel_->setString("Not that one. Here is a new number.");
}

void ParentalGate::dismiss() {
    // Once leave() has removed the gate this is false, so a second dismissal does nothing.
    if (!isRunning()) return;
    log("Parental gate dismissed; %s not opened", link_.c_str());
    leave(false);
}

// The callback is moved out first, so it can run once at most. retain() keeps the gate alive while
// its parent lets go of it, until release() at the end. Removal comes before open(), so by then
// onExit() has cleared shown() and given input back, and the callback may show another gate.
void ParentalGate::leave(bool solved) {
    std::function<void()> open = std::move(open_);
    open_ = nullptr;
    retain();
    removeFromParent();
    if (solved && open) open();
    release();
}

const ParentalGate::Key* ParentalGate::keyAt(Vec2 screenPoint) const {
    for (const Key& k : keys_) {
        // The box is in the space of the card, so the card's transform takes it to the screen,
        // with the card's place and scale counted in.
        Rect box = k.node->getBoundingBox();
        if (const Node* parent = k.node->getParent())
            box = parent->nodeToWorldTransform().applyToRect(box);
        if (box.containsPoint(screenPoint)) return &k;
    }
    return nullptr;
}

void ParentalGate::onEnter() {
    Layer::onEnter();
    shown() = this;
    // Only the gate hears touches and keys until it goes.
    EventDispatcher::instance().setRoot(this);
}

void ParentalGate::onExit() {
    if (shown() == this) shown() = nullptr;
    // The scene is asked for afresh, not remembered from onEnter(), so input goes to whichever one
    // runs now.
    EventDispatcher::instance().setRoot(Director::instance().getRunningScene());
    Layer::onExit();
}

}  // namespace host
