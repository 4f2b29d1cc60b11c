/*
 * Chooses a run's seed; a given seed wins, even 0, and the entropy source is then not called.
 */
#include "app/LaunchSeed.h"

#include <random>

namespace game {

unsigned systemEntropy() {
    std::random_device device;
    return static_cast<unsigned>(device());
}

unsigned launchSeed(const RunOptions& options, const EntropySource& entropy) {
    return options.hasSeed ? options.seed : entropy();
}

}  // namespace game
