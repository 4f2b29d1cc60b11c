// The mix's limiter, fed known samples: quiet sound passes lowered only by
// the headroom, a sum of loud sounds never reaches full scale, and the gain
// comes back after a peak.

#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo frames of a sum of sines, each (frequency, amplitude), `seconds` long.
std::vector<float> sines(std::initializer_list<std::pair<double, double>> parts, double seconds) {
    const auto frames = static_cast<size_t>(kRate * seconds);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double s = 0;
        for (auto [f, a] : parts) s += a * std::sin(2 * kPi * f * static_cast<double>(i) / kRate);
        out[2 * i] = out[2 * i + 1] = static_cast<float>(s);
    }
    return out;
}

float peakOf(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

PeakLimiter mixLimiter() {
    return PeakLimiter(kRate, 0.7f, 0.89f, 0.25f);
}
}  // namespace

TEST(PeakLimiter, QuietSoundIsOnlyLoweredByTheHeadroom) {
    PeakLimiter limiter = mixLimiter();
    std::vector<float> in = sines({{440, 0.8}}, 0.5), out = in;
    limiter.process(out.data(), out.size() / 2, 2);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(out[i], in[i] * 0.7f, 1e-6f) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// Music and effects at their loudest together, in float as the device mixes
// them: none of them reaches full scale, or even the ceiling.
TEST(PeakLimiter, LoudSumsStayUnderTheCeiling) {
    struct Case {
        const char* what;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"music and one effect", sines({{220, 0.8}, {1568, 0.85}}, 1.0)},
        {"music and three effects",
         sines({{220, 0.8}, {660, 0.85}, {990, 0.85}, {1760, 0.85}}, 1.0)},
        {"a square wave far over full scale",
         [] {
             auto v = sines({{100, 1}}, 1.0);
             for (auto& s : v) s = s >= 0 ? 3.0f : -3.0f;
             return v;
         }()},
    };
    for (const Case& c : cases) {
        PeakLimiter limiter = mixLimiter();
        std::vector<float> out = c.samples;
        ASSERT_GT(peakOf(out) * limiter.headroom(), 0.999f) << c.what << ": would clip unlimited";
        limiter.process(out.data(), out.size() / 2, 2);
        EXPECT_LE(peakOf(out), 0.89f) << c.what;
        EXPECT_GT(peakOf(out), 0.85f) << c.what << ": held down far more than needed";
    }
}

// A full-scale square wave in 16 bits: lowered by the headroom alone when
// that is enough, held at the ceiling when it is not.
TEST(PeakLimiter, SixteenBitSamplesStayUnderTheCeiling) {
    struct Case {
        float headroom;
        int lowest, highest;
    };
    const Case cases[] = {{0.7f, 22930, 22940}, {1.0f, 29000, 29163}};
    for (const Case& c : cases) {
        PeakLimiter limiter(kRate, c.headroom, 0.89f, 0.25f);
        std::vector<int16_t> out(kRate * 2);
        for (size_t i = 0; i < out.size(); ++i) out[i] = (i / 2) % 100 < 50 ? 32767 : -32768;
        limiter.process(out.data(), out.size() / 2, 2);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GE(peak, c.lowest) << "headroom " << c.headroom;
        EXPECT_LE(peak, c.highest) << "headroom " << c.headroom;
    }
}

// A loud chord, then quiet music: the gain is back near 1 once the release
// has passed, and the quiet part is not held down any more.
TEST(PeakLimiter, GainComesBackAfterTheLoudPart) {
    PeakLimiter limiter = mixLimiter();
    std::vector<float> loud = sines({{220, 1.0}, {1568, 1.0}}, 0.3);
    limiter.process(loud.data(), loud.size() / 2, 2);
    EXPECT_LT(limiter.gain(), 0.7f);
    std::vector<float> quiet = sines({{220, 0.5}}, 0.5);
    limiter.process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    const size_t lastTenth = quiet.size() - quiet.size() / 5;
    EXPECT_NEAR(peakOf(quiet, lastTenth), 0.5f * 0.7f, 0.01f);
}

TEST(PeakLimiter, BothEarsGetTheSameGain) {
    PeakLimiter limiter = mixLimiter();
    std::vector<float> out(2 * 1000);
    for (size_t i = 0; i < 1000; ++i) {
        out[2 * i] = 2.0f;       // loud on the left
        out[2 * i + 1] = 0.25f;  // quiet on the right
    }
    limiter.process(out.data(), 1000, 2);
    for (size_t i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[2 * i + 1] / out[2 * i], 0.125f) << i;
}
