/*
 * Runs the shared course of a serving scene, from laying out its nodes to replacing it, and calls
 * virtual hooks where scenes differ. build makes the scene's content, the hand and the two
 * buttons, and playOpening needs those nodes to exist. The touch handlers pass a drag through
 * DragHelper and finish it in playDrop or playReturn. Between touches the item's tag and its
 * running actions hold the state that decides whether it may be lifted. On the way out,
 * afterClosing turns nextScene into a destination.
 */
#include "scenes/serving/ServingBase.h"

#include <iterator>

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/platform/AssetCatalogue.h"

using namespace engine;

namespace {

constexpr float kButtonGrowSeconds = 0.4f;
constexpr float kNextSlideSeconds = 0.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr float kHintStepSeconds = 1.0f;
constexpr float kHintBackSeconds = 0.1f;

// Read on each call, so the buttons get the raise that holds when build runs.
float J() {
    return static_cast<float>(CustomVar::jarakY);
}

}  // namespace

const std::vector<ServingBase::Route>& ServingBase::routes() {
    // afterClosing looks a scene up by className(), so the serving name must match that string
    // exactly; without a match Back finds no station.
    static const std::vector<Route> r = {
        {"SceneTuangWajan", "SceneMasakWajan"},     {"SceneTuangPanci", "SceneMasakPanci"},
        {"SceneTuangBlender", "SceneMasakBlender"}, {"SceneTuangFreezer", "SceneMasakFreezer"},
        {"SceneTuangChopper", "SceneMasakChopper"}, {"SceneTuangGilingan", "SceneMasakGilingan"},
        {"SceneTuangParutan", "SceneMasakParut"},
    };
    return r;
}

const char* ServingBase::stationOf(const std::string& servingScene) {
    for (const Route& r : routes())
        if (servingScene == r.serving) return r.station;
    return nullptr;
}

const char* ServingBase::foodWord() {
    const int bahan = CustomVar::selectedBahan;
    // The -1 that afterClosing stores on the way back fails this test, as does an index from
    // kBahanCount up. The stored choice is not changed here.
    if (bahan >= 0 && bahan < CustomVar::kBahanCount) return CustomVar::gfxBahan[bahan];
    engine::log("Serving without an ingredient (selectedBahan = %d); showing fish", bahan);
    return CustomVar::gfxBahan[0];
}

std::string ServingBase::foodPicture(const char* folder, int number) {
    const std::string stem = std::string("gfx/") + folder + "/" + foodWord();
    const std::string picture = stem + std::to_string(number) + ".png";
    // Number 1 skips the catalogue check because it is itself the fallback. For chopped bread in
    // the wok scene, Roti2.png is absent, so Roti1.png is returned.
    if (number == 1 || AssetCatalogue::has(picture)) return picture;
    const std::string first = stem + "1.png";
    engine::log("No %s; showing %s", picture.c_str(), first.c_str());
    return first;
}

std::string ServingBase::bowlPicture(const char* part) {
    int kind = CustomVar::jenisPet;
    if (kind != 0 && kind != 1) {
        engine::log("No bowl for pet kind %d; showing the cat's", kind);
        kind = 0;
    }
    return "gfx/Wadah" + std::to_string(kind + 1) + part + ".png";
}

// ---------------------------------------------------------------- creation

void ServingBase::build() {
    buildContent();

    const HintPlan plan = hintPlan();
    hint = makeSprite("gfx/SceneMasakBlender/PetunjukPerintah.png", plan.createdAt, "hint");
    hint->setRotation(plan.rotation);
    addChild(hint, 5);

    makeMenu();
    buttonBack = makeButton("gfx/ButtonBack", {51, 801 + J()}, "buttonBack",
                            [this] { ButtonBackCallback(); });
    buttonNext = makeButton("gfx/ButtonNext", {589, 801 + J()}, "buttonNext",
                            [this] { ButtonNextCallback(); });
    menu->addChild(buttonBack);
    menu->addChild(buttonNext);
}

void ServingBase::playOpening() {
    isFrozen = true;
    for (MenuItemImage* button : {buttonBack, buttonNext}) {
        button->setScale(0);
        button->runAction(EaseBackOut::create(ScaleTo::create(kButtonGrowSeconds, 1)));
    }
    // Out of reach until a drop hits.
    buttonNext->setPositionX(buttonNext->getPositionX() + kNextShift);
    startHint();
    afterOpening();
}

void ServingBase::startHint() {
    const HintPlan plan = hintPlan();
    // Without this a second loop would add its steps to the first. One round lasts 1.1 s: a
    // visible step, then a hidden move back by the opposite step, so the hand does not drift. In
    // the wok scene it goes from (256, 423) to (156, 123).
    hint->stopAllActions();
    hint->setPosition(plan.start);
    hint->setVisible(true);
    hint->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(kHintStepSeconds, plan.step), Hide::create(),
                          MoveBy::create(kHintBackSeconds, -plan.step), Show::create()})));
}

void ServingBase::revealNext(float delay) {
    // The tag is the guard: a second slide would carry the button on from 589 to 389.
    if (buttonNext->getTag() == kServedTag) return;
    buttonNext->setTag(kServedTag);
    buttonNext->runAction(Sequence::create(
        {DelayTime::create(delay), MoveBy::create(kNextSlideSeconds, {-kNextShift, 0})}));
    // Runs beside the slide rather than after it, so the pulse has already begun while the button
    // waits out its delay.
    buttonNext->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1)})));
}

// ---------------------------------------------------------------- touches

bool ServingBase::mayStartDrag() const {
    const Node* item = dragItem();
    // In the wok scene the action count blocks a grab while the wok travels home; the tag still
    // blocks it once the drop's actions have ended.
    return item->getNumberOfRunningActions() == 0 && item->getTag() != kServedTag;
}

bool ServingBase::onTouchBegan(Touch* touch) {
    if (isFrozen) return false;
    // The hand is hidden only when a drag really starts, so a touch beside the item leaves it
    // miming.
    if (drag.begin(dragItem(), touchPoint(touch), mayStartDrag())) {
        hint->stopAllActions();
        hint->setVisible(false);
        onDragStarted();
    }
    // Claimed also when no drag starts.
    return true;
}

void ServingBase::onTouchMoved(Touch* touch) {
    if (!drag.isDragging()) return;
    // Must come before follow: the wok scene reads the wok's old position here to place the food
    // one move behind.
    beforeDragMove();
    drag.follow(touchPoint(touch));
}

void ServingBase::onTouchEnded(Touch*) {
    // A touch claimed without a drag also ends here, and must neither drop nor return the item.
    if (!drag.end()) return;
    Node* item = drag.item();
    if (drag.overlaps(item, dropTarget())) {
        revealNext(nextRevealDelay());
        item->setTag(kServedTag);
        playDrop();
    } else {
        playReturn();
        startHint();
    }
}

void ServingBase::onKeyPressed(int key) {
    if (key == kKeyBack) ButtonBackCallback();
}

// ---------------------------------------------------------------- leaving

void ServingBase::ButtonBackCallback() {
    leaveWith(kToStation);
}

void ServingBase::ButtonNextCallback() {
    leaveWith(kToFeeding);
}

void ServingBase::afterClosing() {
    stopForLeaving();
    // Null when the scene has no route, which matters only for Back. The array below must keep the
    // order kToStation = 0, kToFeeding = 1.
    const char* station = stationOf(className());
    // Indexed by nextScene.
    const char* const destinations[] = {station, kFeedingScene};
    if (nextScene < 0 || nextScene >= static_cast<int>(std::size(destinations))) return;
    if (nextScene == kToStation) CustomVar::selectedBahan = -1;
    const char* destination = destinations[nextScene];
    if (!destination) {
        engine::log("%s has no station to go back to; staying on this screen", className());
        return;
    }
    replaceWithFade(destination);
}
