// The knife station after the cut: the follow-up tool chosen in the tool
// selection, and what its blender, pot and wok stages share.

#include "scenes/stations/KnifeFollowUp.h"

#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/node/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/physics/PhysicsWorldNode.h"
#include "engine/platform/AssetCatalogue.h"
#include "engine/render/Texture.h"
#include "scenes/stations/SceneMasakPisau.h"

using namespace engine;
using namespace knife_follow_up;

// Stopping the actions comes first: a slide or a pulse still running would go on moving or scaling
// the button after it is put in place. Since it also ends the pulse, callers that want one start
// it again after parking.
void knife_follow_up::parkNextButton(Node* next) {
    next->stopAllActions();
    next->setScale(1);
    next->setPosition(offScreenNext());
}

// Reads the chosen food before it looks for a stage, so selectedBahan must be a valid index even
// when the tool has no stage here. Tools other than 7 (blender), 2 (pot) and 1 (wok) match no row
// and ask for nothing.
void knife_follow_up::preparePictures(int alat) {
    // What each stage shows: its background, its vessel and what goes in it
    // (the food's own folder, for the pieces that cook in the pot and the
    // wok). Pictures, not folders: the blender's milk, on a page of its own,
    // is never in a knife's stage.
    struct Stage {
        int alat;
        std::vector<std::string> pictures;
    };
    const std::string food = CustomVar::gfxBahan[CustomVar::selectedBahan];
    const Stage stages[] = {
        {7,
         {"gfx/BG1.jpg", "gfx/SceneMasakBlender/Meja.png", "gfx/SceneMasakBlender/BlenderKaca.png",
          "gfx/SceneMasakBlender/BlenderTutup.png", "gfx/SceneMasakBlender/Sendok1.png",
          "gfx/SceneMasakBlender/Susu1.png", "gfx/SceneMasakBlender/" + food + "3.png"}},
        {2,
         {"gfx/BG5.jpg", "gfx/SceneMasakPanci/Panci.png", "gfx/SceneMasakPanci/Air.png",
          "gfx/BahanMasak/" + food + "1.png"}},
        {1,
         {"gfx/BG5.jpg", "gfx/SceneMasakWajan/Wajan.png", "gfx/SceneMasakWajan/Minyak.png",
          "gfx/BahanMasak/" + food + "2.png"}},
    };
    for (const Stage& s : stages)
        if (s.alat == alat)
            for (const std::string& picture : s.pictures)
                if (AssetCatalogue::has(picture)) TextureCache::get(picture);
}

// Parking first matters because the slide is relative: it starts at x = 589 + kNextAway and ends
// at exactly 589. From another place, the button would stop somewhere else.
void knife_follow_up::slideNextInLater(Node* next) {
    parkNextButton(next);
    next->runAction(Sequence::create(
        {DelayTime::create(2), MoveBy::create(0.5f, {-StationBase::kNextAway, 0})}));
}

// ---------------------------------------------------------------- choosing

void SceneMasakPisau::refresh(float) {
    // Only once this scene is in front again.
    if (!isRunning() || Director::instance().getRunningScene() != getParent()) return;
    // The numbers are those of preparePictures. With another tool nothing starts and the "refresh"
    // schedule is left in place; the three starts end it through resetAllItem, so a stage is
    // opened once and not again on the next tick.
    switch (CustomVar::pilihanAlat) {
        case 7:
            startBlender();
            break;
        case 2:
            startPot();
            break;
        case 1:
            startWok();
            break;
        default:
            break;
    }
}

// Common ground for the three stages: each start calls this first and then shows only its own
// sprites. It has to come before buildWalls, because it takes the present walls away.
void SceneMasakPisau::resetAllItem() {
    unschedule("refresh");
    bubbleEmitter->setEmissionRate(0);
    // The casts give the braced list one element type, which the loop needs.
    for (Node* n : {static_cast<Node*>(tableSprite), static_cast<Node*>(jarSprite),
                    static_cast<Node*>(bladeSprite), static_cast<Node*>(lidSprite),
                    static_cast<Node*>(powerSprite), static_cast<Node*>(potSprite),
                    static_cast<Node*>(waterSprite), static_cast<Node*>(wokSprite)})
        n->setVisible(false);
    for (Sprite* s : contentSprites) s->setVisible(false);
    stopOilBubbles();
    removeWalls();
}

// A bubble counts as in use while it has running actions, so those already at rest are skipped.
// This also keeps a second wok visit from stacking new endless actions on old ones.
void SceneMasakPisau::stopOilBubbles() {
    for (Sprite* bubble : oilBubbles) {
        if (bubble->getNumberOfRunningActions() == 0) continue;
        bubble->stopAllActions();
        bubble->setVisible(false);
    }
}

// A closed outline joins each point to the next and the last to the first: 20 points give 20
// walls, the last from points[19] to points[0]. An open one takes the points in pairs, each pair a
// wall of its own: 10 points give 5 walls, and an odd point at the end would be left out.
void SceneMasakPisau::buildWalls(std::span<const Vec2> points, bool closed, float density,
                                 float restitution, float friction) {
    const size_t n = points.size();
    const size_t segments = closed ? n : n / 2;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = closed ? points[i] : points[2 * i];
        const Vec2 b = closed ? points[(i + 1) % n] : points[2 * i + 1];
        PhysicsWorldBody* body =
            PhysicsWorldBody::createEdgeSegment(a, b, {density, restitution, friction}, 1);
        // A segment that gets no body is skipped, so the list holds only walls that were really
        // added.
        if (!body) continue;
        auto* wall = PhysicsWorldNode::create();
        wall->setName("wall");
        wall->setPhysicsBody(body);
        addChild(wall);
        walls.push_back(wall);
    }
}

// The list is emptied together with the nodes, so a second call finds nothing to remove and the
// next stage's walls start from an empty list.
void SceneMasakPisau::removeWalls() {
    for (Node* wall : walls) wall->removeFromParent();
    walls.clear();
}

// ---------------------------------------------------------------- pot and wok

void SceneMasakPisau::dropPiecesInVessel() {
    for (const auto& held : pieces) {
        PhysicsWorldSprite* piece = held.get();
        PhysicsWorldBody* body = piece->getPhysicsBody();
        if (body) body->setGravityEnabled(false);
        if (!piece->isVisible()) {
            if (body) body->setEnabled(false);
            continue;
        }
        piece->stopAllActions();
        piece->setPosition(343, 358 + J());
        if (body) {
            body->setEnabled(true);
            // The blender narrows these masks; setting all bits again lets the pieces push each
            // other as well as the walls.
            body->setCategoryMask(PhysicsWorldBody::kAllBits);
            body->setCollisionMask(PhysicsWorldBody::kAllBits);
            body->setVelocity({static_cast<float>(GlobalVar::getRandom(-10, 10)),
                               static_cast<float>(GlobalVar::getRandom(-10, 10))});
        }
    }
}
