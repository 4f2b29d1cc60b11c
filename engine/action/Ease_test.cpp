/*
 * Checks the bare curves without nodes or frames, through a fine scan for the peak and a table of
 * known points.
 */
#include "engine/action/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ease, BackOutPeaksAboveOneNearPointFiveEight) {
    double best = 0, bestT = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        if (ease::backOut(t) > best) {
            best = ease::backOut(t);
            bestT = t;
        }
    }
    EXPECT_NEAR(best, 1.1, 0.001);
    // The slope is zero where t - 1 = -2s / (3(s + 1)), about -0.42, which puts the peak at 0.58
    // with a height of 1.1.
    EXPECT_NEAR(bestT, 0.58, 0.01);
}

TEST(Ease, KnownValues) {
    struct Case {
        double (*fn)(double);
        double t, expected;
    } cases[] = {
        {ease::backOut, 0.0, 0.0},    {ease::backOut, 0.5, 1.0877}, {ease::backOut, 1.0, 1.0},
        {ease::backIn, 0.0, 0.0},     {ease::backIn, 0.5, -0.0877}, {ease::backIn, 1.0, 1.0},
        {ease::sineOut, 0.5, 0.7071}, {ease::sineOut, 1.0, 1.0},    {ease::sineOut, 0.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.t), c.expected, 1e-4) << "t=" << c.t;
}
