/*
 * Keeps the one process-wide HostCalls object behind get() and set(), and implements the recorder
 * for headless runs, which stores calls by method name and argument and drops the class path.
 */
#include "engine/host/HostCalls.h"

namespace engine {
namespace {
std::unique_ptr<HostCalls>& current() {
    static std::unique_ptr<HostCalls> h = std::make_unique<NoHostCalls>();
    return h;
}
}  // namespace

HostCalls& HostCalls::get() {
    return *current();
}
// A null host is ignored, so get() still has an object to return; replacing the host destroys the
// previous one.
void HostCalls::set(std::unique_ptr<HostCalls> host) {
    if (host) current() = std::move(host);
}

void RecordingHostCalls::callVoid(const char*, const char* method) {
    calls_.push_back({method, ""});
}

void RecordingHostCalls::callVoidWithString(const char*, const char* method,
                                            const std::string& text) {
    calls_.push_back({method, text});
}

// The call is recorded even when no answer was set.
bool RecordingHostCalls::callBool(const char*, const char* method) {
    calls_.push_back({method, ""});
    for (const auto& [name, value] : answers_)
        if (name == method) return value;
    return false;
}

void RecordingHostCalls::setAnswer(const std::string& method, bool value) {
    for (auto& a : answers_)
        if (a.first == method) {
            a.second = value;
            return;
        }
    answers_.push_back({method, value});
}

std::vector<RecordingHostCalls::Call> RecordingHostCalls::take() {
    std::vector<Call> out;
    out.swap(calls_);
    return out;
}

}  // namespace engine
