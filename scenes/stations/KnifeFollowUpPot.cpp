// The knife station's pot stage: the pieces boil in the pot and can be
// flung about inside its ring.

#include "core/CustomVar.h"
#include "core/KivoAudio.h"
#include "engine/action/LookActions.h"
#include "engine/node/Menu.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "scenes/stations/KnifeFollowUp.h"
#include "scenes/stations/KnifePiece.h"
#include "scenes/stations/SceneMasakPanci.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;
using namespace knife_follow_up;

// The branch for each piece reads wokDone as it was before the pot, so the flags are changed only
// at the very end.
void SceneMasakPisau::startPot() {
    resetAllItem();
    slideNextInLater(buttonNext);
    pulseNextButton();
    mode = kPot;
    background->setTexture("gfx/BG5.jpg");
    potSprite->setVisible(true);
    waterSprite->setVisible(true);
    // This rate replaces particles as fast as they die, which keeps the cloud full: 50 particles
    // living 2 seconds need 25 a second. The blender, the wok and the bowl stage set it back to 0.
    bubbleEmitter->setEmissionRate(bubbleEmitter->getTotalParticles() / bubbleEmitter->getLife());
    KivoAudio::playEffect("sfx/panci");
    startLoop("sfx/mendidih");
    dropPiecesInVessel();

    const std::string boiled = std::string("gfx/BahanMasak/") +
                               CustomVar::gfxBahan[CustomVar::selectedBahan] +
                               (CustomVar::isChop ? "3" : "1") + ".png";
    for (PhysicsWorldSprite* piece : visiblePieces()) {
        auto* overlay = dynamic_cast<Sprite*>(piece->getChildByTag(KnifePiece::kOverlayTag));
        if (!overlay) continue;
        overlay->stopAllActions();
        // The boiled look fades in over ten seconds when the piece was fried before it came here
        // or has not been in this station's wok. Otherwise the overlay holds the frying done here,
        // and fading it out shows the piece's own picture again.
        if (friedAtOpening || !wokDone) {
            overlay->setOpacity(0);
            overlay->setTexture(boiled);
            overlay->runAction(FadeIn::create(10));
        } else {
            // Boiling washes off the wok's frying.
            overlay->setOpacity(255);
            overlay->runAction(FadeOut::create(10));
        }
    }
    // The ring is copied because its points are shared and constant; only the copy is lifted to
    // the layout.
    std::vector<Vec2> ring(SceneMasakPanci::kPotRing.begin(), SceneMasakPanci::kPotRing.end());
    for (Vec2& p : ring) p.y += wallLift();
    buildWalls(ring, true, 0, 0, 0);
    wokDone = false;
    CustomVar::isFried = false;
}
