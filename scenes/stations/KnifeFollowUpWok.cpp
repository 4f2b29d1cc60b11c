// The knife station's wok stage: the pieces fry in the wok among its oil
// bubbles and can be flung about inside its rim.

#include "core/CustomVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Menu.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifeFollowUp.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;
using namespace knife_follow_up;

// Corners of the rim in order around the wok, since the walls are built closed and each corner is
// joined to the next. The heights leave out the layout offset, which startWok adds: with jarakY at
// 100 every y rises by 12, so the first becomes about 214.87.
const std::array<Vec2, SceneMasakPisau::kWokWallCount> SceneMasakPisau::kWokWalls = {{
    {347.9546f, 202.86658f},  {266.755f, 202.86658f},   {184.22438f, 233.4828f},
    {130.9781f, 278.7412f},   {88.38089f, 335.9797f},   {56.434505f, 399.8742f},
    {49.7785f, 478.41263f},   {65.75256f, 531.65717f},  {111.010956f, 618.18176f},
    {153.60728f, 660.7781f},  {214.8406f, 691.3943f},   {281.3972f, 711.3623f},
    {369.25278f, 712.6925f},  {458.4394f, 675.422f},    {518.3408f, 622.1757f},
    {558.2751f, 546.3011f},   {571.58624f, 487.73068f}, {572.9173f, 402.538f},
    {547.62604f, 321.33752f}, {470.41953f, 248.12497f},
}};

// Picture number and overlay both depend on what was done before, so isFried and wokDone are read
// first and set at the end.
void SceneMasakPisau::startWok() {
    resetAllItem();
    slideNextInLater(buttonNext);
    pulseNextButton();
    mode = kWok;
    startLoop("sfx/minyak");
    wokSprite->setVisible(true);
    background->setTexture("gfx/BG5.jpg");
    for (int i = 0; i < kOilBubbleCount; ++i) {
        Sprite* bubble = oilBubbles[i];
        bubble->setTexture("gfx/SceneMasakWajan/Minyak.png");
        bubble->setVisible(true);
        // The bubble has to start at nothing, or it would show at full size during its first
        // delay.
        bubble->setScale(0);
        // The delays grow with i so that the bubbles do not rise together. Bubble 5 waits 0.5
        // seconds, grows for 0.7, holds for 0.2 (5 / 2 is 2 in whole numbers) and shrinks for 0.5.
        bubble->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f * i), ScaleTo::create(0.7f, oilScale[i]),
                              DelayTime::create(0.1f * (i / 2)), ScaleTo::create(0.5f, 0)})));
        // A second endless action beside the first: a tremble of 2 to the right and back, which
        // leaves the place unchanged.
        bubble->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.1f, {2, 0}), MoveBy::create(0.1f, {-2, 0})})));
    }
    dropPiecesInVessel();

    // Unchopped food uses picture 2; chopped food uses 4, or 5 if it is already marked as fried.
    const int n = !CustomVar::isChop ? 2 : (CustomVar::isFried ? 5 : 4);
    const std::string fried = std::string("gfx/BahanMasak/") +
                              CustomVar::gfxBahan[CustomVar::selectedBahan] + std::to_string(n) +
                              ".png";
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        auto* overlay = dynamic_cast<Sprite*>(piece->getChildByTag(KnifePiece::kOverlayTag));
        if (!overlay) continue;
        // Equal flags mean the frying has yet to be shown, so it fades in. Fried at the opening
        // but no longer wokDone means the pot has covered the piece with its boiled look, which
        // fades out. In the remaining case the overlay already shows this wok's frying and is left
        // alone.
        if (friedAtOpening == wokDone) {
            overlay->stopAllActions();
            overlay->setOpacity(0);
            overlay->setTexture(fried);
            overlay->runAction(FadeIn::create(10));
        } else if (friedAtOpening) {
            overlay->stopAllActions();
            overlay->runAction(FadeOut::create(10));
        }
    }
    std::vector<Vec2> ring(kWokWalls.begin(), kWokWalls.end());
    for (Vec2& p : ring) p.y += wallLift();
    buildWalls(ring, true, 0, 0, 0);
    wokDone = true;
    CustomVar::isFried = true;
}
