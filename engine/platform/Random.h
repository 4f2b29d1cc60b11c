#pragma once
// The shared random generator (a seedable Mersenne twister) and the seed of
// the C library's 48-bit generator, so one seed makes a run repeatable.

#include <random>

namespace engine {

class Random {
  public:
    static std::mt19937& engine();
    // Seeds the twister and the lrand48 family.
    static void seed(unsigned value);
    // Uniform integer in first..last inclusive.
    static int between(int first, int last);
};

}  // namespace engine
