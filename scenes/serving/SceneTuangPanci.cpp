/*
 * Builds the pot scene and hands ServingBase the food to drag and the bowl to drop it on. The
 * actions running on the food double as state: afterOpening starts the endless bob, mayStartDrag
 * allows a catch only while an action runs, and onDragStarted stops them all. After the drag the
 * food glides either into the bowl or back to the pot, where it bobs again.
 */
#include "scenes/serving/SceneTuangPanci.h"

#include <string>

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangPanci);

namespace {

constexpr float kMoveSeconds = 0.5f;
const Vec2 kRestFromBowl{0, 25};

// The boiling bubbles over the food: place and scale.
struct Bubble {
    Vec2 at;
    float scale;
};
const Bubble kBubbles[SceneTuangPanci::kBubbleCount] = {
    {{386, 579}, 1},    {{404, 555}, 0.5f}, {{406, 574}, 1},    {{427, 558}, 0.5f}, {{404, 595}, 1},
    {{423, 567}, 0.5f}, {{420, 555}, 0.5f}, {{395, 588}, 0.5f}, {{386, 593}, 0.5f},
};

// One hop of the bob: a jump while the food turns.
FiniteTimeAction* hop(float seconds, Vec2 by, float height, float turn) {
    return Spawn::create({JumpBy::create(seconds, by, height, 1), RotateBy::create(seconds, turn)});
}

}  // namespace

void SceneTuangPanci::buildContent() {
    background = makeSprite("gfx/BG9.jpg", {320, 426}, "background");
    stove = makeSprite("gfx/SceneTuangPanci/Kompor.png", {374, 541}, "stove");
    pot = makeSprite("gfx/SceneTuangPanci/Panci.png", {410, 558}, "pot");
    bowl = makeSprite(bowlPicture(), {165, 147}, "bowl");
    food =
        makeSprite(foodPicture("SceneTuangPanci", CustomVar::isChop ? 2 : 1), kFoodStart, "food");
    for (Sprite* s : {background, stove, pot, bowl, food}) addChild(s);
    // Drawn over the food; they do not move.
    for (int i = 0; i < kBubbleCount; ++i) {
        bubbles[i] = makeSprite("gfx/SceneTuangPanci/PanciAirMendidih.png", kBubbles[i].at,
                                "bubble" + std::to_string(i + 1));
        bubbles[i]->setScale(kBubbles[i].scale);
        addChild(bubbles[i]);
    }
}

ServingBase::HintPlan SceneTuangPanci::hintPlan() const {
    return {.createdAt = {256, 423}, .start = {256, 423}, .step = {-100, -300}, .rotation = -75};
}

void SceneTuangPanci::afterOpening() {
    isFrozen = false;
    animBahan();
}

void SceneTuangPanci::animBahan() {
    // The hops add up to (0, 0), 18 s and 1080 degrees, so the loop does not drift. They are
    // relative moves: after a miss the bob runs from kFoodReturn, not kFoodStart.
    food->runAction(RepeatForever::create(Sequence::create(
        {hop(3, {25, 25}, 25, 180), hop(9, {25, -50}, 35, 540), hop(6, {-50, 25}, 50, 360)})));
}

Node* SceneTuangPanci::dragItem() const {
    return food;
}

Node* SceneTuangPanci::dropTarget() const {
    return bowl;
}

bool SceneTuangPanci::mayStartDrag() const {
    // The glide into the bowl is an action too, so it takes the tag to keep served food from being
    // caught on its way.
    return food->getNumberOfRunningActions() > 0 && food->getTag() != kServedTag;
}

void SceneTuangPanci::onDragStarted() {
    food->stopAllActions();
}

void SceneTuangPanci::playDrop() {
    food->runAction(MoveTo::create(kMoveSeconds, bowl->getPosition() + kRestFromBowl));
    KivoAudio::playEffect("sfx/jatuh");
}

void SceneTuangPanci::playReturn() {
    // Without the call at the end the food would lie still after its glide and mayStartDrag would
    // refuse it from then on. A catch on the way stops the whole sequence, so the bob does not
    // start under the finger.
    food->runAction(Sequence::create(
        {MoveTo::create(kMoveSeconds, kFoodReturn), CallFunc::create([this] { animBahan(); })}));
}
