#pragma once
// The looks the wok and the pot share with the knife station's wok and pot
// stages: where the wok's oil bubbles sit and how big each grows, and the
// pot's boiling bubbles.

#include "engine/math/Vec2.h"

namespace engine {
class ParticleSystem;
}

namespace pan {

struct OilBubble {
    engine::Vec2 at;  // before the layout offset
    float scale;      // how big it grows
};
constexpr int kOilBubbleCount = 14;
extern const OilBubble kOilBubbles[kOilBubbleCount];

// The pot's boiling bubbles at `at`: additive, greying to white, at most 20
// alive, emitting forever at the flower preset's rate (set the rate to 0 to
// hold them back).
engine::ParticleSystem* makeBoilingBubbles(engine::Vec2 at);

}  // namespace pan
