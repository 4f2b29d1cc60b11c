#include "engine/skeleton/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::skeleton::Curve;

TEST(CurveTest, GivesTheFractionOfTheChangeForEachKind) {
    // (0, 1, 0, 1): x = s³ and y = 1 − (1 − s)³, so y = 1 − (1 − ∛t)³.
    auto steep = [](float t) { return 1.0f - std::pow(1.0f - std::cbrt(t), 3.0f); };
    struct Case {
        Curve curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Curve::linear(), 0.25f, 0.25f},
        {Curve::linear(), 1.0f, 1.0f},
        {Curve::stepped(), 0.0f, 0.0f},
        {Curve::stepped(), 0.999f, 0.0f},
        {Curve::stepped(), 1.0f, 1.0f},
        // Control points on the diagonal at thirds: a straight line.
        {Curve::bezier(1 / 3.f, 1 / 3.f, 2 / 3.f, 2 / 3.f), 0.3f, 0.3f},
        // A symmetric ease-in-out passes the middle at the middle.
        {Curve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        {Curve::bezier(0, 1, 0, 1), 0.125f, 0.875f},
        {Curve::bezier(0, 1, 0, 1), 0.5f, steep(0.5f)},
        {Curve::bezier(0, 1, 0, 1), 0.9f, steep(0.9f)},
        {Curve::bezier(0.25f, 0, 0.75f, 1), 0.0f, 0.0f},
        {Curve::bezier(0.25f, 0, 0.75f, 1), 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.apply(c.t), c.expected, 1e-5f)
            << "kind " << static_cast<int>(c.curve.kind) << " at " << c.t;
}

TEST(CurveTest, AnEaseInStaysBelowTheLineAndRisesSteadily) {
    const Curve easeIn = Curve::bezier(0.42f, 0, 1, 1);
    float last = 0;
    for (int i = 1; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        const float y = easeIn.apply(t);
        EXPECT_LT(y, t);
        EXPECT_GT(y, last);
        last = y;
    }
}

TEST(CurveTest, MatchesADenselySampledCurve) {
    const Curve curves[] = {Curve::bezier(0.25f, 0, 0.75f, 1), Curve::bezier(0, 1, 0, 1),
                            Curve::bezier(0.9f, 0.1f, 0.1f, 0.9f),
                            Curve::bezier(0.5f, -0.5f, 0.5f, 1.5f), Curve::bezier(1, 0, 1, 0)};
    for (const Curve& c : curves) {
        // Walk the curve in small parameter steps; at each sampled x the
        // curve's y must come out. Near a vertical tangent (at the very ends
        // of some of these) y is too sensitive to x for a fixed tolerance.
        for (int i = 40; i < 1960; i += 37) {
            const double s = i / 2000.0;
            const double r = 1 - s;
            const double x = 3 * r * r * s * c.cx1 + 3 * r * s * s * c.cx2 + s * s * s;
            const double y = 3 * r * r * s * c.cy1 + 3 * r * s * s * c.cy2 + s * s * s;
            EXPECT_NEAR(c.apply(static_cast<float>(x)), y, 1e-3)
                << c.cx1 << " " << c.cy1 << " " << c.cx2 << " " << c.cy2 << " at s " << s;
        }
    }
}
