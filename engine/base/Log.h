#pragma once
// printf-style debug log. Every line goes to stderr and to an optional sink
// (tests capture it; the asset check scans it for missing files).

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; pass nullptr to remove it. Returns the previous one.
LogSink setLogSink(LogSink sink);
// When false, lines are only given to the sink (quiet test runs).
void setLogToStderr(bool enabled);

}  // namespace engine
