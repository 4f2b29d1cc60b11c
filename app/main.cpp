// Tovrika on the desktop: a window with real sound, or a headless run driven
// by a script.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/Game.h"
#include "app/RunOptions.h"
#include "engine/desktop/Window.h"
#include "engine/gl/HeadlessGL.h"
#include "engine/store/KillAfterCommit.h"
#include "scenes/SceneRegistry.h"

int main(int argc, char** argv) {
    // std::cin keeps its own buffer, so the window can tell a script line
    // that arrived with the one before it from one still to come.
    std::ios::sync_with_stdio(false);
    RunOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::cerr << "tovrika: " << error << "\n(tovrika --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << RunOptions::usage();
        return 0;
    }
    game::setUp(options);
    // Crash tests: end the process right after the store's Nth commit.
    engine::killAfterCommit(engine::Settings::instance(), std::getenv("TOVRIKA_KILL_AFTER_COMMIT"));
    AppDelegate::SceneFactory first;
    if (!options.startScene.empty())
        first = [name = options.startScene] { return scenes::create(name); };
    AppDelegate app(first);

    std::ifstream file;
    std::istream* script = nullptr;
    if (options.script == "-") {
        script = &std::cin;
    } else if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "tovrika: cannot read script " << options.script << "\n";
            return 2;
        }
        script = &file;
    }

    int code;
    if (options.headless) {
        std::istringstream none;
        code = game::runHeadless(options, app, script ? *script : none, std::cout);
    } else {
        engine::WindowOptions window;
        window.frameWidth = options.frameWidth;
        window.frameHeight = options.frameHeight;
        window.zoom = options.zoom;
        window.screenshotAt = options.screenshotAt;
        window.screenshotFile = options.screenshotFile;
        code = engine::runWindowed(window, app, script, game::driverHooks(app));
    }
    game::tearDown();
    engine::gl::shutdownHeadless();
    return code;
}
