#pragma once
// Command-line options of the game, shared by the window and headless runs.
// Every value is checked here: a bad one is refused with a line naming its
// flag, so a run never starts on something it would misread.

#include <string>

struct RunOptions {
    // Bounds of the values the options accept.
    static constexpr int kMinFrameSide = 64;
    static constexpr int kMaxFrameSide = 4096;  // a 4096x4096 frame is 64 MB of pixels
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4;
    static constexpr int kMaxWindowSide = 8192;  // frame side times zoom
    static constexpr int kMinYear = 1900;
    static constexpr int kMaxYear = 9999;

    bool headless = false;
    int frameWidth = 720;
    int frameHeight = 1280;
    std::string dataDir;   // settings store folder; empty = the user's data folder
    std::string assetDir;  // empty = found next to the executable
    bool hasSeed = false;
    unsigned seed = 0;
    bool hasDate = false;
    int year = 0, month = 0, day = 0;
    std::string script;  // file, "-" for standard input, empty for none
    float zoom = 0;      // window zoom; 0 = fit the desktop
    float screenshotAt = -1;
    std::string screenshotFile;
    bool quietLog = false;
    // Headless: builds every frame's draw list, not only those a dump or a
    // screenshot shows, so that a dump's draw_calls_peak covers every frame.
    bool buildEveryFrame = false;
    std::string startScene;  // development aid: start on this scene instead of the splash
    bool help = false;       // --help: print usage() and run nothing

    // Parses argv; on a refused option returns false and sets `error` to a
    // line naming the flag.
    bool parse(int argc, const char* const* argv, std::string& error);
    // Every flag with what it takes, as `--help` prints it.
    static std::string usage();
};
