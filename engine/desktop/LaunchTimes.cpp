/*
 * Turns a launch time from the environment into one line of step durations on stderr. Each mark
 * measures from the one before it, so the steps add up to the total; without a usable launch time,
 * marking does nothing.
 */
#include "engine/desktop/LaunchTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

LaunchTimes::LaunchTimes() {
    const char* at = std::getenv("TOVRIKA_LAUNCHED_AT");
    if (!at || !*at) return;
    char* end = nullptr;
    const double seconds = std::strtod(at, &end);
    // Text after the number, as in "12x", or a value of zero or less leaves measuring off.
    if (end == at || *end || seconds <= 0) return;
    launchedAt_ = last_ = seconds;
}

double LaunchTimes::now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void LaunchTimes::mark(const char* step) {
    if (!measuring()) return;
    const double t = now();
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %.1f", steps_.empty() ? "" : ", ", step,
                  (t - last_) * 1000);
    steps_ += part;
    last_ = t;
}

void LaunchTimes::firstFrameShown() {
    if (!measuring() || printed_) return;
    mark("frame and swap");
    printed_ = true;
    std::fprintf(stderr, "first frame: %.1f ms (%s)\n", (last_ - launchedAt_) * 1000,
                 steps_.c_str());
}

}  // namespace engine
