#pragma once
// The desktop window: opens it, runs frames at 60 per second, turns mouse and
// keys into touches and the back key, and follows an optional script in real
// time. Returns the process exit code.

#include <iosfwd>

#include "engine/driver/ScriptDriver.h"

namespace engine {

class Application;

int runWindowed(int frameWidth, int frameHeight, float zoom, Application& app,
                std::istream* script, DriverHooks hooks);

}  // namespace engine
