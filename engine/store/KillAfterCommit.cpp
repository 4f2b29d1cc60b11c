/*
 * Reads a commit number from text and gives the store a hook that raises SIGKILL when its commit
 * count reaches that number.
 */
#include "engine/store/KillAfterCommit.h"

#include <climits>
#include <csignal>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

bool killAfterCommit(Settings& store, const char* setting) {
    if (!setting || !*setting) return false;
    char* end = nullptr;
    const long n = std::strtol(setting, &end, 10);
    // Text left after the number, as in "2x", makes *end non-zero.
    if (*end || n < 1 || n > INT_MAX) {
        log("Kill after commit: \"%s\" is not a positive commit number; nothing is armed", setting);
        return false;
    }
    log("Kill after commit: the process ends right after store commit %ld", n);
    store.setCommitHook([n](int commitNumber) {
        if (commitNumber == n) std::raise(SIGKILL);
    });
    return true;
}

}  // namespace engine
