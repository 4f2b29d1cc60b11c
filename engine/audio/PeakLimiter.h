#pragma once
// The last stage of the mix: every sample is first lowered by a fixed
// headroom, then a peak limiter holds the sum of music and effects under a
// ceiling, so that several loud sounds at once never clip. The limiter
// reacts at once to a peak that would pass the ceiling (the same gain for
// both ears) and lets its gain back up to 1 over the release time.

#include <cstddef>
#include <cstdint>

namespace engine {

class PeakLimiter {
  public:
    // headroom: the fixed gain before limiting (0..1); ceiling: the highest
    // level let through, of full scale; release: seconds for the gain to
    // recover most of the way (about 95 %) after a peak.
    PeakLimiter(int rate, float headroom, float ceiling, float release);

    // Interleaved samples of `channels` per frame, limited in place.
    void process(float* samples, size_t frames, int channels);
    void process(int16_t* samples, size_t frames, int channels);

    float headroom() const { return headroom_; }
    float ceiling() const { return ceiling_; }
    // The limiter's own gain now (1 when it is not holding anything down).
    float gain() const { return gain_; }

  private:
    float frameGain(float peak);

    float headroom_, ceiling_;
    float recovery_;  // per frame: the part of the way back to 1 gained
    float gain_ = 1.0f;
};

}  // namespace engine
