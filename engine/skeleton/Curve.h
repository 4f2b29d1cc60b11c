#pragma once
// How a keyframe value moves towards the next key: straight (linear), held
// until the next key (stepped), or along a cubic Bézier from (0, 0) to
// (1, 1) with control points (cx1, cy1) and (cx2, cy2), x being the
// fraction of time between the keys and y the fraction of the value change.

namespace engine::skeleton {

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() { return {Kind::Stepped}; }
    static Curve bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, cx1, cy1, cx2, cy2};
    }

    // Fraction of the value change at fraction `t` (0..1) of the time between two keys.
    float apply(float t) const;
};

}  // namespace engine::skeleton
