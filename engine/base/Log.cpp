/*
 * Formats a message, then under one lock writes it to stderr, if enabled, and hands it to the
 * installed sink, if there is one.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_toStderr = true;
// Recursive, so a sink that itself calls log() on the same thread does not deadlock.
std::recursive_mutex g_lines;  // workers log too (the store opened ahead)
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring the length uses up a va_list, so it runs on a copy and leaves args for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    std::lock_guard<std::recursive_mutex> lock(g_lines);
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink()) sink()(line);
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::recursive_mutex> lock(g_lines);
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogToStderr(bool enabled) {
    g_toStderr = enabled;
}

}  // namespace engine
