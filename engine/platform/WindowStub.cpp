// Stand-in until the desktop window exists: says so and fails.

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace engine {

int runWindowed(int, int, float, Application&, std::istream*, DriverHooks) {
    log("This build has no window yet; run with --headless");
    return 1;
}

}  // namespace engine
