/*
 * Shares one twister across the program, starting from a constant until seed is called.
 */
#include "engine/platform/Random.h"

#include <cstdlib>

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 e(5489u);
    return e;
}

void Random::seed(unsigned value) {
    engine().seed(value);
    srand48(static_cast<long>(value));
}

int Random::between(int first, int last) {
    // The distribution requires its lower bound first.
    if (last < first) std::swap(first, last);
    std::uniform_int_distribution<int> d(first, last);
    return d(engine());
}

}  // namespace engine
