#pragma once
// Fault injection for crash tests: the process kills itself with SIGKILL (no
// clean-up, no flush, as when the system ends it) right after the store's Nth
// commit that reached the file.

#include "engine/store/Settings.h"

namespace engine {

// `setting` is N as text (the value of an environment variable); nullptr or
// an empty text arms nothing. A value that is not a positive number is logged
// and ignored. Returns whether the kill was armed.
bool killAfterCommit(Settings& store, const char* setting);

}  // namespace engine
