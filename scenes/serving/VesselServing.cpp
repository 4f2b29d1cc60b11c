/*
 * Builds a pouring scene from the Layout its subclass supplies and runs the timed actions that
 * follow a drop or a miss. buildContent has to run first, since the other hooks use the sprites it
 * creates. Lifting the vessel hides the shadow, and playDrop or playReturn then takes the vessel
 * home and shows the shadow again. Vessel, shadow and both food sprites run separate sequences
 * that line up only through their durations.
 */
#include "scenes/serving/VesselServing.h"

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Sprite.h"

using namespace engine;

namespace {

// The catch bowls' pour.
constexpr float kStepSeconds = 0.5f;
constexpr float kTipDegrees = -105;
// Over the bowl's back half, where the vessel tips.
const Vec2 kTipFromBowl{100, 200};
// The food slides out in two steps; the sound comes between them.
const Vec2 kSlideFirst{-25, 0};
constexpr float kSlideTurn = 60;
const Vec2 kSlideSecond{-25, 100};
// These delays have to be kept in step with kStepSeconds by hand: the food lands after three steps
// (3 × 0.5 = 1.5), and the shadow returns after the pour's five (2.5) or the single step home
// (0.5).
constexpr float kFoodLandsAfter = 1.5f;
constexpr float kShadowAfterPour = 2.5f;
constexpr float kShadowAfterMiss = 0.5f;
// The pointing hand mimes a drag to the left.
const Vec2 kHintStep{-200, 0};

}  // namespace

std::string VesselServing::servedFoodPicture() {
    return foodPicture("BahanTuang", CustomVar::isFried ? 2 : 1);
}

// ---------------------------------------------------------------- creation

void VesselServing::buildContent() {
    const Layout& l = layout();
    const std::string food = servedFoodPicture();
    background = makeSprite("gfx/BG1.jpg", {320, 426}, "background");
    table = makeSprite("gfx/Meja.png", {320, l.tableY}, "table");
    bowlBack = makeSprite(bowlPicture("Belakang"), l.bowlBack, "bowlBack");
    bowlFood = makeSprite(food, l.bowlFood, "bowlFood");
    bowlFood->setRotation(l.bowlFoodRotation);
    bowlFood->setVisible(false);
    bowlFront = makeSprite(bowlPicture("Depan"), l.bowlFront, "bowlFront");
    shadow = makeSprite(l.shadowPicture, l.shadow, "shadow");
    for (Sprite* s : {background, table, bowlBack, bowlFood, bowlFront, shadow}) addChild(s);

    vesselBack = makeSprite(l.vesselBackPicture, l.vesselBack, "vesselBack");
    vesselFood = makeSprite(food, l.vesselFood, "vesselFood");
    vesselFront = makeSprite(l.vesselFrontPicture, l.vesselFront, "vesselFront");
    dressFood(bowlFood);
    dressFood(vesselFood);
    if (l.carried) {
        carrier = makeSprite(l.vesselFrontPicture, l.vesselFront, "carrier");
        carrier->setOpacity(0);  // its children keep their own opacity
        addChild(carrier);
        buildOverVessel();
        for (Sprite* s : {vesselBack, vesselFood, vesselFront})
            CustomVar::addChildToParent(carrier, s);
    } else {
        addChild(vesselBack);
        buildOverVessel();
        for (Sprite* s : {vesselFood, vesselFront}) CustomVar::addChildToParent(vesselBack, s);
    }
}

ServingBase::HintPlan VesselServing::hintPlan() const {
    const Vec2 at = layout().hint;
    return {.createdAt = at, .start = at, .step = kHintStep, .rotation = 0};
}

// Has to match the place where dragItem's node was created, since both the pour and the miss end
// with an absolute move to this point.
Vec2 VesselServing::vesselHome() const {
    const Layout& l = layout();
    return l.carried ? l.vesselFront : l.vesselBack;
}

Node* VesselServing::dragItem() const {
    return carrier ? carrier : vesselBack;
}

Node* VesselServing::dropTarget() const {
    return layout().dropOnBowlFront ? bowlFront : bowlBack;
}

// ---------------------------------------------------------------- pouring

void VesselServing::onDragStarted() {
    shadow->setVisible(false);
}

void VesselServing::playDrop() {
    // Over the bowl at 0.5 s, tipped at 1.0, held until 1.5, upright at 2.0, home at 2.5. The
    // turns are relative and cancel out (−105 + 105 = 0), so the vessel ends at the angle it
    // started with.
    dragItem()->runAction(Sequence::create(
        {MoveTo::create(kStepSeconds, bowlBack->getPosition() + kTipFromBowl),
         RotateBy::create(kStepSeconds, kTipDegrees), DelayTime::create(kStepSeconds),
         RotateBy::create(kStepSeconds, -kTipDegrees),
         MoveTo::create(kStepSeconds, vesselHome())}));
    shadow->runAction(Sequence::create({DelayTime::create(kShadowAfterPour), Show::create()}));
    // In the tipped vessel's own frame.
    vesselFood->runAction(
        Sequence::create({DelayTime::create(kStepSeconds),
                          Spawn::create({MoveBy::create(kStepSeconds, kSlideFirst),
                                         RotateBy::create(kStepSeconds, kSlideTurn)}),
                          CallFunc::create([this] { soundEffect(); }),
                          MoveBy::create(kStepSeconds, kSlideSecond), Hide::create()}));
    // Falls at the moment the sliding food hides (0.5 + 0.5 + 0.5 = 1.5 s), so the food seems to
    // pass from the vessel to the bowl.
    bowlFood->runAction(Sequence::create({DelayTime::create(kFoodLandsAfter), Show::create()}));
}

void VesselServing::playReturn() {
    // Takes the same time from any drop point, which is why a fixed delay can bring the shadow
    // back on arrival.
    dragItem()->runAction(MoveTo::create(kStepSeconds, vesselHome()));
    shadow->runAction(Sequence::create({DelayTime::create(kShadowAfterMiss), Show::create()}));
}

void VesselServing::soundEffect() {
    KivoAudio::playEffect("sfx/jatuh");
}
