#pragma once
// The seed of a run's random generators: the one given with --seed, so a
// test run repeats itself, or else fresh from the system's entropy, so a real
// launch does not ask the grown-ups' gate the same questions every time.

#include <functional>

#include "app/RunOptions.h"

namespace game {

using EntropySource = std::function<unsigned()>;

// The system's entropy (std::random_device).
unsigned systemEntropy();
// options.seed with --seed, otherwise a value drawn from `entropy`.
unsigned launchSeed(const RunOptions& options, const EntropySource& entropy = systemEntropy);

}  // namespace game
