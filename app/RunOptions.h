#pragma once
// Command-line options of the game, shared by the window and headless runs.

#include <string>

struct RunOptions {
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
    std::string startScene;  // development aid: start on this scene instead of the splash

    // Parses argv; on error returns false and sets `error`.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
