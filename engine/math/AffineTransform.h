/*
 * Maps points and rectangles through six floats, by default the identity. Transforms are combined
 * with concat and undone with inverse; both return a new value and leave their operands alone.
 */
#pragma once
// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.

#include "engine/math/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this ∘ inner: apply `inner` first, then this.
    AffineTransform concat(const AffineTransform& inner) const {
        AffineTransform r;
        r.a = a * inner.a + c * inner.b;
        r.b = b * inner.a + d * inner.b;
        r.c = a * inner.c + c * inner.d;
        r.d = b * inner.c + d * inner.d;
        // The inner translation passes through this transform's linear part: scaling by 2 after
        // moving by 3 gives tx = 6, while the other order gives 3.
        r.tx = a * inner.tx + c * inner.ty + tx;
        r.ty = b * inner.tx + d * inner.ty + ty;
        return r;
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity is returned, so callers
        // get no error.
        if (det == 0) return {};
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // With a = 2, d = 4, tx = 10, ty = 8, det is 8 and the inverse moves by (-5, -2).
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }

    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // Under rotation any corner can become an extreme, so all four are mapped. A quarter turn
        // (b = 1, c = -1) takes the box 0, 0, 4, 2 to -2, 0, 2, 4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
        for (const Vec2& q : p) {
            minx = q.x < minx ? q.x : minx;
            maxx = q.x > maxx ? q.x : maxx;
            miny = q.y < miny ? q.y : miny;
            maxy = q.y > maxy ? q.y : maxy;
        }
        return {minx, miny, maxx - minx, maxy - miny};
    }
};

}  // namespace engine
