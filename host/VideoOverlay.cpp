/*
 * Shows a pretend video for a set number of seconds and then runs a callback. init() builds the
 * card and starts two actions of equal length: one fills the bar, the other waits and calls
 * finish(), which removes the layer before calling back. Input is tied to being on the scene:
 * onEnter() switches the event dispatcher off, and onExit() switches it on again unless a scene
 * transition is under way.
 */
#include "host/VideoOverlay.h"

#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Label.h"
#include "engine/render/RenderQueue.h"

using namespace engine;

namespace host {
namespace {

constexpr Color4B kDim{0, 0, 0, 190};
constexpr Color4B kCard{110, 185, 255, 255};
constexpr Color4B kScreen{40, 70, 130, 255};
constexpr Color4B kBarBack{255, 255, 255, 90};
constexpr Color4B kBarFill{255, 214, 80, 255};
constexpr Size kCardSize{460, 380};
constexpr Size kScreenSize{400, 230};
constexpr Size kBarSize{400, 18};
constexpr const char* kFont = "fonts/KGRedHands.ttf";

// A white "play" triangle pointing right, centred on the node's position.
class PlaySymbol : public Node {
    friend class Node;

  public:
    static PlaySymbol* create(float size) { return make<PlaySymbol>(size); }
    const char* typeName() const override { return "PlaySymbol"; }

    void draw(RenderQueue& queue, const DrawState& s) override {
        const Size cs = getContentSize();
        // Adding 0.5 before the cast rounds to the nearest value instead of cutting off: 127.5
        // becomes 128.
        const auto a = static_cast<uint8_t>(s.opacity * getOpacity() + 0.5f);
        auto vert = [&](float x, float y) {
            // Corners go through the world transform here, which is how the pulsing scale set by
            // the action reaches the drawn triangle.
            const Vec2 p = s.world.apply({x, y});
            return Vertex{p.x, p.y, 0, 0, 255, 255, 255, a};
        };
        const Vertex v[3] = {vert(0, 0), vert(cs.width, cs.height * 0.5f), vert(0, cs.height)};
        const uint16_t i[3] = {0, 1, 2};
        queue.addTriangles(nullptr, BlendMode::Normal, v, 3, i, 3);
    }

  protected:
    bool init(float size) {
        // The width factor makes the sides nearly equal: for size 90 the box is 78.3 by 90, and
        // the slanted sides come to about 90.3.
        setContentSize({size * 0.87f, size});
        setAnchorPoint({0.5f, 0.5f});
        return true;
    }
};

}  // namespace

VideoOverlay* VideoOverlay::show(std::function<void()> watched, float seconds) {
    Scene* running = Director::instance().getRunningScene();
    if (!running) return nullptr;
    VideoOverlay* overlay = make<VideoOverlay>(std::move(watched), seconds);
    if (!overlay) return nullptr;
    running->addChild(overlay, kZOrder);
    return overlay;
}

bool VideoOverlay::init(std::function<void()> watched, float seconds) {
    if (!Layer::init()) return false;
    watched_ = std::move(watched);
    seconds_ = seconds;
    setName(kName);
    const Size screen = getContentSize();
    const Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};

    addChild(LayerColor::create(kDim, screen.width, screen.height));

    LayerColor* card = LayerColor::create(kCard, kCardSize.width, kCardSize.height);
    // Placed by its corner, so half the card is taken off the centre: on a screen 640 wide, x =
    // 320 - 230 = 90.
    card->setPosition(centre.x - kCardSize.width * 0.5f, centre.y - kCardSize.height * 0.5f);
    addChild(card);
    LayerColor* picture = LayerColor::create(kScreen, kScreenSize.width, kScreenSize.height);
    picture->setPosition((kCardSize.width - kScreenSize.width) * 0.5f, 90);
    card->addChild(picture);
    PlaySymbol* play = PlaySymbol::create(90);
    play->setPosition(kScreenSize.width * 0.5f + 8, kScreenSize.height * 0.5f);
    picture->addChild(play);
    // Each round takes 0.8 seconds and ends at scale 1, where the next one starts, so the pulse
    // repeats without a jump.
    play->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, 1.15f), ScaleTo::create(0.4f, 1.0f)})));

    if (Label* title = Label::createWithTTF("Video", kFont, 40)) {
        title->setPosition(kCardSize.width * 0.5f, kCardSize.height - 6);
        // Anchored at the middle of its top edge, so the title hangs down from 6 below the top of
        // the card.
        title->setAnchorPoint({0.5f, 1.0f});
        card->addChild(title);
    }

    LayerColor* barBack = LayerColor::create(kBarBack, kBarSize.width, kBarSize.height);
    barBack->setPosition((kCardSize.width - kBarSize.width) * 0.5f, 40);
    card->addChild(barBack);
    LayerColor* bar = LayerColor::create(kBarFill, kBarSize.width, kBarSize.height);
    bar->setScaleX(0);
    barBack->addChild(bar);
    // Takes the same seconds_ as the DelayTime below, so the bar is filled as the wait ends;
    // change both together.
    bar->runAction(ScaleTo::create(seconds_, 1.0f, 1.0f));

    // Every touch stops here, even if input is switched back on meanwhile.
    auto* touch = TouchListener::create();
    touch->swallowTouches = true;
    touch->onTouchBegan = [](Touch*) { return true; };
    EventDispatcher::instance().addTouchListener(touch, this);

    runAction(
        Sequence::create({DelayTime::create(seconds_), CallFunc::create([this] { finish(); })}));
    return true;
}

void VideoOverlay::onEnter() {
    Layer::onEnter();
    // Keys too: while the video plays, the back key belongs to the video.
    EventDispatcher::instance().setEnabled(false);
    // Notes that this overlay switched input off, so that onExit() gives back only what onEnter()
    // took.
    holdsInput_ = true;
}

void VideoOverlay::onExit() {
    // A fade that runs meanwhile switches input on again when it ends.
    if (holdsInput_ && !Director::instance().isInTransition())
        EventDispatcher::instance().setEnabled(true);
    // Cleared in either case, also when the fade is left to switch input on, so one onEnter() is
    // answered once at most.
    holdsInput_ = false;
    Layer::onExit();
}

void VideoOverlay::finish() {
    // Moved to a local so that it can run only once and does not depend on the overlay's fields.
    std::function<void()> watched = std::move(watched_);
    watched_ = nullptr;
    // finish() is called from the overlay's own action, so losing its parent could free the
    // overlay in the middle of this method; the extra reference holds it until release(). Removal
    // comes before the callback, which therefore finds the overlay gone and may show another.
    retain();
    removeFromParent();
    if (watched) watched();
    release();
}

}  // namespace host
