/*
 * Scales each frame by one gain shared by its channels: process() finds the frame's peak, and
 * frameGain() turns it into the headroom times the limiter's gain. That gain carries over between
 * calls, so the blocks of a stream have to be passed in order.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int rate, float headroom, float ceiling, float release)
    : headroom_(std::clamp(headroom, 0.0f, 1.0f)), ceiling_(std::clamp(ceiling, 0.01f, 1.0f)) {
    // Three time constants in `release` seconds bring the gain 95 % of the way back.
    const float frames = std::max(1.0f, release * static_cast<float>(std::max(rate, 1)));
    // A release of 0.25 s at 44100 Hz is 11025 frames, which gives about 0.00027 per frame.
    recovery_ = 1.0f - std::exp(-3.0f / frames);
}

float PeakLimiter::frameGain(float peak) {
    gain_ += (1.0f - gain_) * recovery_;
    const float level = peak * headroom_ * gain_;
    // A peak of 2.0 with headroom 0.7 and gain 1 gives a level of 1.4, so a ceiling of 0.89 drops
    // the gain to about 0.636. The divisor cannot be zero here, because the level is above a
    // positive ceiling.
    if (level > ceiling_) gain_ = ceiling_ / (peak * headroom_);
    return headroom_ * gain_;
}

void PeakLimiter::process(float* samples, size_t frames, int channels) {
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const float g = frameGain(peak);
        for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * g, -ceiling_, ceiling_);
    }
}

void PeakLimiter::process(int16_t* samples, size_t frames, int channels) {
    constexpr float kFull = 32768.0f;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) / kFull));
        const float g = frameGain(peak);
        for (int c = 0; c < channels; ++c) {
            const float s =
                std::clamp(static_cast<float>(frame[c]) / kFull * g, -ceiling_, ceiling_);
            frame[c] = static_cast<int16_t>(std::lround(s * 32767.0f));
        }
    }
}

}  // namespace engine
