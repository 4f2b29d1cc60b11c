#include "scenes/stations/StationBase.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "core/StationFood.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kHintPicture = "gfx/SceneMasakChopper/PetunjukPerintah.png";
// The hint stands this far above its button.
constexpr float kHintAbove = 100;
// The push hint: the finger's tip (this far from the picture's middle) goes
// down on the food and pushes it this far.
const Vec2 kFingertip{-35, 50};
const Vec2 kPush{130, 60};

}  // namespace

// ---------------------------------------------------------------- creation

bool StationBase::init() {
    // Left marked, the tool selection would offer the follow-up tools and
    // close back to this station instead of opening the one chosen.
    CustomVar::isSliced = false;
    // A food this station cannot cook (one the ingredient selection greys
    // here) is forgotten with its cook flags before anything is built: the
    // station opens empty.
    const int bahan = CustomVar::selectedBahan;
    if (bahan >= 0 && bahan < CustomVar::kBahanCount && !StationFood::takes(toolIndex(), bahan)) {
        log("%s cannot take %s; the station opens empty", className(), CustomVar::gfxBahan[bahan]);
        CustomVar::clearFood();
    }
    return SceneBase::init();
}

// ---------------------------------------------------------------- the food

bool StationBase::hasFood() {
    const int bahan = CustomVar::selectedBahan;
    if (bahan < 0) return false;
    if (bahan >= CustomVar::kBahanCount) {
        log("No ingredient %d; the station stays empty", bahan);
        return false;
    }
    return true;
}

std::string StationBase::foodPicture(const char* folder, int number) {
    return std::string("gfx/") + folder + "/" + CustomVar::gfxBahan[CustomVar::selectedBahan] +
           std::to_string(number) + ".png";
}

// ---------------------------------------------------------------- building

void StationBase::buildButtons() {
    // On screen every station has its buttons in the same places: the top
    // ones 802 above the raised frame's bottom, the bottom ones at 50 above
    // the screen's bottom edge. A layer that is not raised adds the offset
    // itself.
    const float J = static_cast<float>(CustomVar::jarakY);
    const float lift = raisesLayer() ? 0 : J;
    const float top = 802 + J + lift;
    const float bottom = 50 - J + lift;
    makeMenu();
    buttonHome =
        makeButton("gfx/ButtonHome", {51, top}, "buttonHome", [this] { ButtonHomeCallback(); });
    buttonNext =
        makeButton("gfx/ButtonNext", {589, top}, "buttonNext", [this] { ButtonNextCallback(); });
    buttonAlat =
        makeButton("gfx/ButtonAlat", {51, bottom}, "buttonAlat", [this] { ButtonAlatCallback(); });
    buttonBahan = makeButton("gfx/ButtonBahan", {589, bottom}, "buttonBahan",
                             [this] { ButtonBahanCallback(); });
    for (MenuItemImage* b : {buttonHome, buttonNext, buttonAlat, buttonBahan}) menu->addChild(b);
}

void StationBase::growButtons(float seconds) {
    for (MenuItemImage* b : {buttonHome, buttonNext, buttonAlat, buttonBahan}) {
        b->setScale(0);
        b->runAction(EaseBackOut::create(ScaleTo::create(seconds, 1)));
    }
    buttonNext->setPositionX(buttonNext->getPositionX() + kNextAway);
}

bool StationBase::showFirstPlayHint(Sprite* hint) {
    if (!CustomVar::_firstPilihBahan) return false;
    MenuItemImage* over = buttonBahan;
    if (CustomVar::_firstPilihAlat) {
        if (!hintsToolFirst()) return false;
        over = buttonAlat;
    }
    hint->setTexture(kHintPicture);
    hint->setPosition(over->getPosition() + Vec2{0, kHintAbove});
    hint->runAction(RepeatForever::create(Blink::create(1, 1)));
    return true;
}

bool StationBase::showPushHint(Sprite* hint, const Node* food) {
    if (!CustomVar::_firstDorongBahan || !food || hint->getNumberOfRunningActions() > 0)
        return false;
    const Vec2 from = food->getPosition() - kFingertip;
    hint->setTexture(kHintPicture);
    hint->setRotation(0);
    hint->setPosition(from);
    hint->setVisible(true);
    pushHintShown_ = true;
    hint->runAction(RepeatForever::create(Sequence::create(
        {Place::create(from), Show::create(), DelayTime::create(0.3f), MoveBy::create(0.8f, kPush),
         DelayTime::create(0.3f), Hide::create(), DelayTime::create(0.5f)})));
    return true;
}

void StationBase::pushHintDone(Sprite* hint) {
    CustomVar::_firstDorongBahan = false;
    if (!pushHintShown_) return;
    pushHintShown_ = false;
    hint->stopAllActions();
    hint->setVisible(false);
}

void StationBase::slideNextButtonIn(float delay) {
    if (buttonNext->getTag() == kNextShownTag) return;
    buttonNext->setTag(kNextShownTag);
    buttonNext->runAction(
        Sequence::create({DelayTime::create(delay), MoveBy::create(0.5f, {-kNextAway, 0})}));
    buttonNext->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1)})));
}

// ---------------------------------------------------------------- leaving

void StationBase::pressButton(int destination, bool worksWhileFrozen) {
    // Not while a selection covers the station: a press begun just before the
    // selection was pushed over it ends under it, and would push another.
    if (left_ || !isRunning()) return;
    if (isFrozen && !(worksWhileFrozen && leavesWhileFrozen())) return;
    nextScene = destination;
    playClosing();
    KivoAudio::playEffect("sfx/touch");
}

void StationBase::onKeyPressed(int key) {
    // The back key leaves at any time, also during the opening.
    if (key != kKeyBack || left_) return;
    nextScene = backKeyDestination();
    playClosing();
}

void StationBase::playClosing() {
    isFrozen = true;
    CustomVar::selectedAlat = toolIndex();
    writeCookFlags();
    afterClosing();
}

const StationBase::Destination* StationBase::destinationFor(int next) const {
    for (const Destination& to : destinations())
        if (to.next == next) return &to;
    return nullptr;
}

void StationBase::afterClosing() {
    const Destination* to = destinationFor(nextScene);
    // Every effect stops, the loop with them; a selection pushed over the
    // station brings the loop back when it pops.
    const std::string silenced = to && to->how == Leave::Push ? loopName_ : "";
    stopForLeaving();
    loopSoundId = KivoAudio::kNoSound;
    loopName_.clear();
    loopWaits_ = false;
    if (!to) return;
    if (to->startsMainTheme) {
        // Home and the back key leave play: no later station inherits the food.
        CustomVar::clearFood();
        KivoAudio::stopBackgroundMusic();
        KivoAudio::playMainTheme();
    }
    if (to->how == Leave::Push) {
        if (pushOver(to->scene)) {
            covered_ = true;
            coveredLoop_ = silenced;
            afterPushed();
        }
    } else if (replaceWithFade(to->scene)) {
        left_ = true;
    }
}

// ---------------------------------------------------------------- the loop

void StationBase::startLoop(const char* name) {
    if (hasLoop()) return;
    loopName_ = name;
    // A station is made (and opens) before the change that brings it in,
    // which may yet give way to another: until it is entered, the loop
    // waits.
    loopWaits_ = !isRunning();
    if (!loopWaits_) loopSoundId = KivoAudio::playEffectLoop(name);
}

void StationBase::stopLoop() {
    if (!hasLoop()) return;
    if (!loopWaits_) KivoAudio::stopEffect(loopSoundId);
    loopWaits_ = false;
    loopSoundId = KivoAudio::kNoSound;
    loopName_.clear();
}

// ---------------------------------------------------------------- covered

void StationBase::onEnter() {
    SceneBase::onEnter();
    if (loopWaits_) {
        loopWaits_ = false;
        loopSoundId = KivoAudio::playEffectLoop(loopName_.c_str());
    }
    if (!covered_) return;
    covered_ = false;
    const std::string loop = std::move(coveredLoop_);
    coveredLoop_.clear();
    // A station that the selection drops on its way to the chosen scene
    // (frozen, hidden under the fade) stays quiet.
    if (isFrozen || !getParent() || !getParent()->isVisible()) return;
    if (!loop.empty()) startLoop(loop.c_str());
    afterUncovered();
}

void StationBase::onExit() {
    // Whatever takes the station away, its loop does not outlive it.
    stopLoop();
    SceneBase::onExit();
}
