#pragma once
// The desktop window: opens it, runs frames at 60 per second, turns mouse and
// keys into touches and the back key, and follows an optional script in real
// time. Returns the process exit code (non-zero when no window can be opened).

#include <iosfwd>
#include <string>

#include "engine/driver/ScriptDriver.h"

namespace engine {

class Application;

struct WindowOptions {
    int frameWidth = 720, frameHeight = 1280;  // the game's screen in pixels
    float zoom = 0;                            // window pixels per frame pixel; 0 = fit the desktop
    double screenshotAt = -1;                  // seconds of game time; < 0 = none
    std::string screenshotFile;
};

int runWindowed(const WindowOptions& options, Application& app, std::istream* script,
                DriverHooks hooks);

}  // namespace engine
