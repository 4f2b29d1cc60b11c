/*
 * Supplies a fixed table of oil bubbles and a ready-made emitter for boiling water. The emitter
 * comes back without a parent, so it shows nothing until the caller adds it to a node.
 */
#include "scenes/stations/PanEffects.h"

#include "engine/node/ParticleSystem.h"

namespace pan {

// The array size is fixed by the header: a missing entry still compiles and leaves a bubble of
// scale 0.
const OilBubble kOilBubbles[kOilBubbleCount] = {
    {{261, 156}, 1}, {{165, 195}, 1},    {{152, 218}, 0.5f}, {{131, 236}, 1},    {{101, 317}, 0.8f},
    {{97, 402}, 1},  {{101, 426}, 0.5f}, {{107, 376}, 0.8f}, {{243, 553}, 0.8f}, {{299, 579}, 0.8f},
    {{276, 568}, 1}, {{311, 558}, 0.5f}, {{536, 407}, 1},    {{517, 448}, 0.5f},
};

engine::ParticleSystem* makeBoilingBubbles(engine::Vec2 at) {
    using engine::ParticleSystem;
    ParticleSystem* bubbles = engine::ParticleFlower::create();
    bubbles->setName("bubbleEmitter");
    bubbles->setTexture("gfx/SceneMasakPanci/GelembungAirMendidih.png");
    bubbles->setStartColor({0.5f, 0.5f, 0.5f, 1});
    bubbles->setStartColorVar({0.5f, 0.5f, 0.5f, 1});
    bubbles->setEndColor({2.2f, 2.2f, 2.2f, 1});
    bubbles->setEndColorVar({2.2f, 2.2f, 2.2f, 1});
    bubbles->setSpeed(150);
    bubbles->setBlendAdditive(true);
    bubbles->setPosVar({40, 20});
    bubbles->setPosition(at);
    // The emitter never ends by itself, so whoever adds it must also stop or remove it.
    bubbles->setDuration(ParticleSystem::kDurationInfinity);
    bubbles->setLife(1);
    bubbles->setLifeVar(1);
    bubbles->setTotalParticles(20);
    return bubbles;
}

}  // namespace pan
