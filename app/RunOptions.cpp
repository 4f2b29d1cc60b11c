/*
 * Turns the command line into checked RunOptions, or into one error line that names the flag at
 * fault. parse walks the arguments once, and each flag that takes a value passes it through a
 * strict reader before storing it. The limit on the window side needs both the frame and the zoom,
 * so it is tested after the walk. usage prints its bounds from the same constants that parse
 * tests, which keeps the help text in step with the checks.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/driver/PlainNumber.h"
#include "engine/driver/ScriptDriver.h"
#include "scenes/SceneRegistry.h"

namespace {
bool isLeapYear(int y) {
    // Century years are leap only when 400 divides them: 2000 is, 1900 is not, while 2024 passes
    // on the first half.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must already be 1 to 12, as it indexes the table.
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// A whole number of exactly `digits` digits.
bool fixedDigits(std::string_view s, size_t digits, int& out) {
    if (s.size() != digits) return false;
    // The length test above is what bounds the number: the longest field asked for has 4 digits,
    // so 99999 is never reached. It also makes leading zeros required, so "02" is a month and "2"
    // is not.
    const auto v = engine::parsePlainCount(s, 99999);
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

// "YYYY-MM-DD" naming a day that exists.
bool parseDate(std::string_view s, int& y, int& m, int& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // The outputs may be partly written when a later field fails, so callers should pass scratch
    // variables.
    if (!fixedDigits(s.substr(0, 4), 4, y) || !fixedDigits(s.substr(5, 2), 2, m) ||
        !fixedDigits(s.substr(8, 2), 2, d))
        return false;
    // The month is tested before daysInMonth is called, and && stops there for month 13, which
    // would read past the table.
    return y >= RunOptions::kMinYear && y <= RunOptions::kMaxYear && m >= 1 && m <= 12 && d >= 1 &&
           d <= daysInMonth(y, m);
}

// "WxH" with both sides within the frame bounds.
bool parseFrame(std::string_view s, int& w, int& h) {
    // The split is at the first 'x'. "720x1280x2" leaves "1280x2" as the height, which is no plain
    // number and is refused.
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = engine::parsePlainCount(s.substr(0, x), RunOptions::kMaxFrameSide);
    const auto height = engine::parsePlainCount(s.substr(x + 1), RunOptions::kMaxFrameSide);
    if (!width || !height || *width < RunOptions::kMinFrameSide ||
        *height < RunOptions::kMinFrameSide)
        return false;
    // Written only once both sides have passed, so a refused frame leaves the caller's size as it
    // was.
    w = static_cast<int>(*width);
    h = static_cast<int>(*height);
    return true;
}

// 0.1, 4, 7200: a bound as the messages show it.
std::string number(double v) {
    // The stream's default format drops trailing zeros and keeps six significant digits, enough
    // for the bounds shown here: 4.0 prints as 4 and 7200.0 as 7200.
    std::ostringstream out;
    out << v;
    return out.str();
}

// A folder the asset generator filled: it has at least one of the asset folders.
bool holdsAssets(const std::string& dir) {
    // With an error code the check answers false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    for (const char* sub : {"gfx", "sfx", "fonts", "spine", "atlas"})
        if (std::filesystem::is_directory(std::filesystem::path(dir) / sub, ec)) return true;
    return false;
}

bool endsWithPng(std::string_view path) {
    // The name needs something before the ending, so ".png" alone is refused, and the match is
    // case-sensitive: "a.PNG" is refused too.
    return path.size() > 4 && path.substr(path.size() - 4) == ".png";
}
}  // namespace

std::string RunOptions::usage() {
    // Changing this text means changing the README as well, because a test compares its option
    // list with this string.
    const std::string frameSides = number(kMinFrameSide) + " to " + number(kMaxFrameSide);
    return "usage: tovrika [OPTION]...\n"
           "  --headless              no window and no audio device; game time passes only\n"
           "                          by the script, in frames of exactly 1/60 s\n"
           "  --frame WxH             the screen in pixels, " +
           frameSides +
           " a side (default 720x1280)\n"
           "  --zoom Z                window pixels per screen pixel, " +
           number(kMinZoom) + " to " + number(kMaxZoom) +
           ", the window at\n"
           "                          most " +
           number(kMaxWindowSide) +
           " a side (default: fit the desktop)\n"
           "  --data DIR              folder of the settings store\n"
           "                          (default ~/.local/share/tovrika)\n"
           "  --assets DIR            the generated assets (default: found beside the program)\n"
           "  --seed N                seeds every random generator, 0 to 4294967295\n"
           "  --date YYYY-MM-DD       the local date the game sees, a real day of " +
           number(kMinYear) + " to " + number(kMaxYear) +
           "\n"
           "  --script FILE|-         follow a script from FILE or standard input\n"
           "  --screenshot-at SECONDS FILE.png\n"
           "                          write the screen once SECONDS of game time have\n"
           "                          passed, 0 to " +
           number(engine::ScriptDriver::kMaxWaitSeconds) +
           "\n"
           "  --start SCENE           open a scene class (e.g. SceneMenu) instead of the splash\n"
           "  --every-frame           headless: build every frame's draw list, so that a\n"
           "                          dump's draw_calls_peak covers every frame (slower)\n"
           "  --quiet                 no log lines on standard error\n"
           "  --help, -h              this list\n";
}

// Starts at index 1, since argv[0] is the program's name. When it returns false, options read
// before the refused one are already stored, so the object should not be used for a run.
bool RunOptions::parse(int argc, const char* const* argv, std::string& error) {
    std::string zoomText;
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A second value would silently win over the first.
        if (!given.insert(flag == "-h" ? "--help" : flag).second) {
            error = flag + " is given twice; each option is taken once";
            return false;
        }
        // The next argument as this flag's value; another flag is not one.
        auto value = [&](const char*& out, const char* what) {
            // Only two dashes mark another flag. A single dash gets through, so "--script -" works
            // and "--seed -1" reaches the number check, which gives the more exact message. An
            // empty argument counts as missing.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0 || !argv[i + 1][0]) {
                error = flag + " needs " + what;
                return false;
            }
            // Moving i past the value keeps the loop from reading it as a flag of its own.
            out = argv[++i];
            return true;
        };
        // Returns false in every case, so a caller can set the error and leave parse in one
        // statement.
        auto refuse = [&](const std::string& wants, const char* got) {
            error = flag + " wants " + wants + ", got '" + got + "'";
            return false;
        };
        const char* v = nullptr;
        if (flag == "--headless") {
            headless = true;
        } else if (flag == "--quiet") {
            quietLog = true;
        } else if (flag == "--every-frame") {
            buildEveryFrame = true;
        } else if (flag == "--help" || flag == "-h") {
            help = true;
            // Help ends the walk, so what follows is not checked: "--help --frame 1x1" succeeds. A
            // bad option before it is still refused.
            return true;
        } else if (flag == "--frame") {
            if (!value(v, "WxH")) return false;
            if (!parseFrame(v, frameWidth, frameHeight))
                return refuse("WxH with each side from " + number(kMinFrameSide) + " to " +
                                  number(kMaxFrameSide),
                              v);
        } else if (flag == "--data") {
            if (!value(v, "DIR")) return false;
            dataDir = v;
        } else if (flag == "--assets") {
            if (!value(v, "DIR")) return false;
            // Checked at once so that a mistyped folder is reported here and not later as missing
            // pictures or sounds.
            if (!holdsAssets(v)) {
                error = "--assets: '" + std::string(v) +
                        "' holds no assets (none of gfx/, sfx/, fonts/, spine/, atlas/)";
                return false;
            }
            assetDir = v;
        } else if (flag == "--seed") {
            if (!value(v, "N")) return false;
            // The bound is the largest 32-bit unsigned value, so the cast below loses nothing.
            const auto n = engine::parsePlainCount(v, 4294967295ULL);
            if (!n) return refuse("a whole number from 0 to 4294967295", v);
            hasSeed = true;
            seed = static_cast<unsigned>(*n);
        } else if (flag == "--date") {
            if (!value(v, "YYYY-MM-DD")) return false;
            // Read into locals because parseDate can fill some fields before it fails; the options
            // change only for a whole, real date.
            int y = 0, m = 0, d = 0;
            if (!parseDate(v, y, m, d))
                return refuse("a real date as YYYY-MM-DD, years " + number(kMinYear) + " to " +
                                  number(kMaxYear),
                              v);
            hasDate = true;
            year = y;
            month = m;
            day = d;
        } else if (flag == "--script") {
            if (!value(v, "FILE or -")) return false;
            script = v;
        } else if (flag == "--start") {
            if (!value(v, "SCENE")) return false;
            if (!scenes::exists(v)) {
                error = "--start: there is no scene named '" + std::string(v) +
                        "' (scene names are class names such as SceneMenu)";
                return false;
            }
            startScene = v;
        } else if (flag == "--zoom") {
            if (!value(v, "Z")) return false;
            const auto z = engine::parsePlainDecimal(v);
            if (!z || *z < kMinZoom || *z > kMaxZoom)
                return refuse("a number from " + number(kMinZoom) + " to " + number(kMaxZoom), v);
            zoom = static_cast<float>(*z);
            // The text is kept as typed for the message after the loop, where the float could
            // print differently.
            zoomText = v;
        } else if (flag == "--screenshot-at") {
            // This flag takes two arguments, so value is called twice and i moves on by two. The
            // seconds are checked before the file is read.
            const char* file = nullptr;
            if (!value(v, "SECONDS FILE.png")) return false;
            const auto s = engine::parsePlainDecimal(v);
            if (!s || *s < 0 || *s > engine::ScriptDriver::kMaxWaitSeconds)
                return refuse("SECONDS from 0 to " + number(engine::ScriptDriver::kMaxWaitSeconds),
                              v);
            if (!value(file, "SECONDS FILE.png")) return false;
            if (!endsWithPng(file)) return refuse("a FILE.png after the seconds", file);
            screenshotAt = static_cast<float>(*s);
            screenshotFile = file;
        } else {
            // A bare word that no flag took as its value ends up here too.
            error = "unknown option " + flag;
            return false;
        }
    }
    // The window is the frame times the zoom.
    if (zoom > 0 &&
        std::max(frameWidth, frameHeight) * static_cast<double>(zoom) > kMaxWindowSide) {
        // Tested after the loop because --frame and --zoom may come in either order. 4096 × 2 =
        // 8192 is just allowed and 4096 × 3 = 12288 is refused. A zoom of 0 means fit the desktop
        // and skips the test.
        error = "--zoom " + zoomText + " with --frame " + number(frameWidth) + "x" +
                number(frameHeight) + " makes a window over " + number(kMaxWindowSide) +
                " pixels a side";
        return false;
    }
    return true;
}
