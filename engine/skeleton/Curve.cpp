#include "engine/skeleton/Curve.h"

#include <cmath>

namespace engine::skeleton {
namespace {

// One coordinate of the Bézier from 0 to 1 with control values p1, p2.
float bezierAt(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

// Its derivative with respect to s.
float bezierSlope(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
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
    // find s with x(s) = t (Newton's method, bisection where it stalls),
    // then read y(s).
    constexpr float kClose = 2e-7f;
    float s = t;
    for (int i = 0; i < 8; ++i) {
        const float err = bezierAt(cx1, cx2, s) - t;
        if (std::fabs(err) < kClose) return bezierAt(cy1, cy2, s);
        const float slope = bezierSlope(cx1, cx2, s);
        if (slope < 1e-4f) break;
        s -= err / slope;
        if (s < 0 || s > 1) break;
    }
    float lo = 0, hi = 1;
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
