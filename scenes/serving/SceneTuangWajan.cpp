#include "scenes/serving/SceneTuangWajan.h"

#include <string>

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Sprite.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

SCENE_REGISTER(SceneTuangWajan);

namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kTipSeconds = 0.5f;
// Where the wok goes to tip, from the bowl; where the food comes to rest.
const Vec2 kTipFromBowl{100, -100};
const Vec2 kRestFromBowl{0, 25};

}  // namespace

void SceneTuangWajan::buildContent() {
    foodOffset = {};
    background = makeSprite("gfx/BG7.jpg", {320, 426}, "background");
    stove = makeSprite("gfx/SceneTuangWajan/Kompor.png", {375, 541}, "stove");
    bowl = makeSprite(bowlPicture(), {165, 146}, "bowl");
    wok = makeSprite("gfx/SceneTuangWajan/Wajan.png", kWokHome, "wok");
    // Whole or chopped; always fried here.
    food = makeSprite(foodPicture("SceneTuangWajan", CustomVar::isChop ? 2 : 1), kFoodHome, "food");
    // The food is not the wok's child: it is moved along with it.
    for (Sprite* s : {background, stove, bowl, wok, food}) addChild(s);
}

ServingBase::HintPlan SceneTuangWajan::hintPlan() const {
    return {.createdAt = {400, 333}, .start = {256, 423}, .step = {-100, -300}, .rotation = -75};
}

Node* SceneTuangWajan::dragItem() const {
    return wok;
}

Node* SceneTuangWajan::dropTarget() const {
    return bowl;
}

void SceneTuangWajan::onDragStarted() {
    foodOffset = wok->getPosition() - food->getPosition();
}

void SceneTuangWajan::beforeDragMove() {
    // Where the wok was: the food trails it by one move.
    food->setPosition(wok->getPosition() - foodOffset);
}

void SceneTuangWajan::playDrop() {
    const Vec2 tipAt = bowl->getPosition() + kTipFromBowl;
    wok->runAction(Sequence::create(
        {MoveTo::create(kMoveSeconds, tipAt), DelayTime::create(kTipSeconds),
         CallFunc::create([this] { soundEffect(); }), MoveTo::create(kMoveSeconds, kWokHome)}));
    // The food keeps its place in the wok, then falls into the bowl and stays.
    food->runAction(
        Sequence::create({MoveTo::create(kMoveSeconds, tipAt - foodOffset),
                          MoveTo::create(kTipSeconds, bowl->getPosition() + kRestFromBowl)}));
}

void SceneTuangWajan::playReturn() {
    wok->runAction(MoveTo::create(kMoveSeconds, kWokHome));
    food->runAction(MoveTo::create(kMoveSeconds, kFoodHome));
}

void SceneTuangWajan::soundEffect() {
    KivoAudio::playEffect("sfx/jatuh");
}
