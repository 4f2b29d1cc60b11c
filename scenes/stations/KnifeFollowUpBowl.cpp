// The knife station's last stage: next sets the pieces out (on the board,
// or at the wok's or the pot's stove) to be dragged into the pet's bowl, and
// leads on to the feeding scene or the blender serving scene; back leaves for
// the station the pieces came from.

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/KivoAudio.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifeFollowUp.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;
using namespace knife_follow_up;

// Works in two presses, told apart by the button's tag. The first sets the pieces out and parks
// the button with kNextWaiting; dropIntoBowl brings it back with kNextShownTag once a piece is
// served; the second press then goes to the feeding scene. The blender has no bowl here and leaves
// for its serving scene on the first press.
void SceneMasakPisau::ButtonNextCallback() {
    if (isFrozen) return;
    stopLoop();
    buttonAlat->setVisible(false);
    buttonBahan->setVisible(false);
    buttonHome->setVisible(false);
    buttonBack->setVisible(true);

    if (buttonNext->getTag() == kNextShownTag) {
        const int alat = CustomVar::pilihanAlat;
        if (alat == 0 || alat == 1 || alat == 2) {
            // The board's tool 0 is passed on as 3; the wok and the pot keep their numbers, 1 and
            // 2.
            CustomVar::selectedAlat = alat == 0 ? 3 : alat;
            CustomVar::isSliced = false;
            CustomVar::isChop = true;
            pressButton(kToFeeding, false);
        }
        return;
    }

    // Parking also ends the pulse. The tag is set in the same go, as dropIntoBowl looks for it to
    // decide whether the button has to be brought in.
    parkNextButton(buttonNext);
    buttonNext->setTag(kNextWaiting);
    mode = kToBowl;
    // A pointer from the food to the bowl.
    hintSprite->stopAllActions();
    hintSprite->setTexture("gfx/SceneMasakBlender/PetunjukPerintah.png");
    hintSprite->setRotation(-75);
    hintSprite->setPosition(256, 423 + J());
    hintSprite->setVisible(true);
    // The pointer glides from (256, 423 + J()) to (156, 123 + J()), goes back unseen and shows
    // again. The two moves cancel out, so it does not wander however long it repeats.
    hintSprite->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1, {-100, -300}), Hide::create(),
                          MoveBy::create(0.1f, {100, 300}), Show::create()})));
    // The flags set here go with the food into the feeding scene: the wok leaves it fried, the pot
    // takes the frying away, and the board leaves both flags as they were.
    switch (CustomVar::pilihanAlat) {
        case 0:
            serveOnBoard();
            break;
        case 1:
            CustomVar::isFried = true;
            CustomVar::isChopFried = true;
            background->setTexture("gfx/BG7.jpg");
            bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
            // The walls were built for the cooking vessel, which is hidden now; left in place they
            // would still stand invisibly around the stove.
            removeWalls();
            wokSprite->setVisible(false);
            stopOilBubbles();
            serveFromStove("gfx/SceneTuangWajan/Kompor.png", {375, 541 + J()},
                           "gfx/SceneTuangWajan/Wajan.png", {440, 450 + J()});
            break;
        case 2:
            CustomVar::isChopFried = false;
            CustomVar::isFried = false;
            bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
            potSprite->setVisible(false);
            // The water is kept, at half size, and moved to the spot where the smaller pot is put
            // below.
            waterSprite->setScale(0.5f);
            waterSprite->setPosition(410, 558 + J());
            bubbleEmitter->setEmissionRate(0);
            removeWalls();
            background->setTexture("gfx/BG9.jpg");
            serveFromStove("gfx/SceneTuangPanci/Kompor.png", {374, 541 + J()},
                           "gfx/SceneTuangPanci/Panci.png", {410, 558 + J()});
            break;
        case 7:
            CustomVar::selectedAlat = 7;
            nextScene = kToBlenderServing;
            playClosing();
            break;
        default:
            break;
    }
    KivoAudio::playEffect("sfx/touch");
}

// Each piece keeps its distance from foodOrigin, now measured from the board. With foodOrigin at
// (320, 500), a piece at (350, 480) lands 30 right of and 20 below the board's centre.
void SceneMasakPisau::serveOnBoard() {
    background->setTexture("gfx/BG8.jpg");
    Sprite* board = makeSprite("gfx/SceneTuangPisau/Telenan.png", {390, 548 + J()}, "boardSprite");
    addChild(board);
    bowlSprite->runAction(MoveBy::create(0.5f, {400, 0}));
    // The pieces keep their places from where the whole food lay.
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        // The draw order belongs to the clipping node around the piece, not to the piece, so that
        // node is raised above the new board. The parent test is needed because only a child of
        // this layer can be reordered here.
        if (Node* clip = piece->getParent(); clip && clip->getParent() == this)
            reorderChild(clip, 1);
        piece->stopAllActions();
        piece->setPosition(board->getPosition() + (piece->getPosition() - foodOrigin));
        piece->setScale(0.75f);
        piece->setRotation(45);
    }
}

// Used for the wok and the pot, which differ only in pictures and places. The cooking has
// scattered the pieces, so they get new random places within 25 of the stove's centre instead of
// keeping their old ones.
void SceneMasakPisau::serveFromStove(const char* stove, Vec2 stoveAt, const char* vessel,
                                     Vec2 vesselAt) {
    Sprite* stoveSprite = makeSprite(stove, stoveAt, "stoveSprite");
    addChild(stoveSprite);
    addChild(makeSprite(vessel, vesselAt, "vesselSprite"));
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        // Without this, leftover speed or contact between pieces could move them off the stove.
        if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->setEnabled(false);
        if (Node* clip = piece->getParent(); clip && clip->getParent() == this)
            reorderChild(clip, 1);
        piece->stopAllActions();
        piece->setPosition(stoveSprite->getPosition() +
                           Vec2{static_cast<float>(GlobalVar::getRandom(-25, 25)),
                                static_cast<float>(GlobalVar::getRandom(-25, 25))});
        piece->setScale(0.75f);
        piece->setRotation(45);
    }
}

// The target is read from the bowl when the piece is let go, up to 50 above its centre, so that
// several pieces do not lie on one point.
void SceneMasakPisau::dropIntoBowl(PhysicsWorldSprite* piece) {
    piece->setTag(kServedTag);
    piece->runAction(Spawn::create(
        {RotateBy::create(0.5f, static_cast<float>(GlobalVar::getRandom(0, 180))),
         MoveTo::create(0.5f, bowlSprite->getPosition() +
                                  Vec2{0, static_cast<float>(GlobalVar::getRandom(0, 50))})}));
    KivoAudio::playEffect("sfx/jatuh");
    // The body goes out of the world so that physics does not pull against the move into the bowl.
    if (PhysicsWorldBody* body = piece->getPhysicsBody()) body->removeFromWorld();
    // Only the first piece served finds this tag. Later ones see kNextShownTag and leave the
    // button where it is, so it slides in once.
    if (buttonNext->getTag() == kNextWaiting) {
        buttonNext->setTag(kNextShownTag);
        buttonNext->runAction(MoveBy::create(0.5f, {-kNextAway, 0}));
        pulseNextButton();
    }
}

// Leads back to the station that matches the tool: 0 to the fresh knife, 1 to the wok, 2 to the
// pot.
void SceneMasakPisau::ButtonBackCallback() {
    if (isFrozen) return;
    // The closing takes time, and a second press during it would start it again.
    buttonBack->setEnabled(false);
    // The food is given up: what was done to it goes with it.
    CustomVar::selectedBahan = -1;
    CustomVar::clearCookFlags();
    switch (CustomVar::pilihanAlat) {
        case 0:
            nextScene = kToFreshKnife;
            playClosing();
            break;
        case 1:
            nextScene = kToWok;
            playClosing();
            break;
        case 2:
            nextScene = kToPot;
            playClosing();
            break;
        default:
            break;
    }
    KivoAudio::playEffect("sfx/touch");
}
