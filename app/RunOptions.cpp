#include "app/RunOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool parseInt(const char* s, long lo, long hi, long& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

const char* RunOptions::usage() {
    return "usage: tovrika [--headless] [--frame WxH] [--data DIR] [--assets DIR] [--seed N]\n"
           "               [--date YYYY-MM-DD] [--script FILE|-] [--zoom Z]\n"
           "               [--screenshot-at SECONDS FILE.png] [--quiet]\n";
}

bool RunOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (!std::strcmp(a, "--headless")) {
            headless = true;
        } else if (!std::strcmp(a, "--quiet")) {
            quietLog = true;
        } else if (!std::strcmp(a, "--frame")) {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
                h > 16384) {
                error = std::string("--frame wants WxH, got ") + v;
                return false;
            }
            frameWidth = w;
            frameHeight = h;
        } else if (!std::strcmp(a, "--data")) {
            if (!value(v)) return false;
            dataDir = v;
        } else if (!std::strcmp(a, "--assets")) {
            if (!value(v)) return false;
            assetDir = v;
        } else if (!std::strcmp(a, "--seed")) {
            if (!value(v)) return false;
            long n;
            if (!parseInt(v, 0, 4294967295L, n)) {
                error = std::string("--seed wants a number, got ") + v;
                return false;
            }
            hasSeed = true;
            seed = static_cast<unsigned>(n);
        } else if (!std::strcmp(a, "--date")) {
            if (!value(v)) return false;
            int y, m, d;
            char tail = 0;
            if (std::sscanf(v, "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || y < 1900 || m < 1 ||
                m > 12 || d < 1 || d > 31) {
                error = std::string("--date wants YYYY-MM-DD, got ") + v;
                return false;
            }
            hasDate = true;
            year = y;
            month = m;
            day = d;
        } else if (!std::strcmp(a, "--script")) {
            if (!value(v)) return false;
            script = v;
        } else if (!std::strcmp(a, "--start")) {
            if (!value(v)) return false;
            startScene = v;
        } else if (!std::strcmp(a, "--zoom")) {
            if (!value(v)) return false;
            zoom = static_cast<float>(std::atof(v));
            if (zoom <= 0) {
                error = std::string("--zoom wants a positive number, got ") + v;
                return false;
            }
        } else if (!std::strcmp(a, "--screenshot-at")) {
            const char* file = nullptr;
            if (!value(v) || !value(file)) return false;
            screenshotAt = static_cast<float>(std::atof(v));
            screenshotFile = file;
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            error = "";
            return false;
        } else {
            error = std::string("unknown option ") + a;
            return false;
        }
    }
    return true;
}
