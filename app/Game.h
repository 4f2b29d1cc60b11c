#pragma once
// Starting and running the game: set-up shared by the window and headless
// runs, the script driver's view of the game, and the headless frame loop.

#include <functional>
#include <iosfwd>
#include <string>

#include "app/AppDelegate.h"
#include "app/RunOptions.h"
#include "engine/driver/ScriptDriver.h"

namespace game {

// Asset folder, data folder, seed, date, screen size, audio and host
// backends for headless runs. Returns false when the options are unusable.
bool setUp(const RunOptions& options);
// The script driver's game hooks for this application object.
engine::DriverHooks driverHooks(AppDelegate& app);
// Runs a headless game: launches `app`, then follows the script. Returns the
// process exit code.
int runHeadless(const RunOptions& options, AppDelegate& app, std::istream& script,
                std::ostream& answers);
// Writes the current frame as a PNG; installed by the renderer.
using ScreenshotFn = std::function<bool(const std::string& path)>;
void setScreenshotFunction(ScreenshotFn fn);
ScreenshotFn screenshotHook();
// Frees scenes, textures and the store between runs (tests).
void tearDown();

}  // namespace game
