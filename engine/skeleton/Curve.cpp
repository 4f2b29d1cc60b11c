#include "engine/skeleton/Curve.h"

namespace engine::skeleton {
namespace {

// One coordinate of the Bézier from 0 to 1 with control values p1, p2.
float bezierAt(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

}  // namespace

float Curve::apply(float t) const {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // x(s) rises from 0 to 1 when both control x values lie in [0, 1]:
    // find s with x(s) = t by bisection, then read y(s).
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 24; ++i) {  // 2^-24: float precision
        s = 0.5f * (lo + hi);
        if (bezierAt(cx1, cx2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return bezierAt(cy1, cy2, 0.5f * (lo + hi));
}

}  // namespace engine::skeleton
