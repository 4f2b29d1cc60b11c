#pragma once
// Host calls through the JNI call facility: the game's host on Android, and
// the test host classes of the desktop JVM tests. Every call the host cannot
// take (no VM, missing class or method, a Java exception) is skipped, and a
// bool call then answers false.

#include "engine/host/HostCalls.h"
#include "engine/jni/JniConfig.h"

#if TOVRIKA_HAS_JNI

namespace engine {

class JniHostCalls : public HostCalls {
  public:
    void callVoid(const char* classPath, const char* method) override;
    void callVoidWithString(const char* classPath, const char* method,
                            const std::string& text) override;
    bool callBool(const char* classPath, const char* method) override;
};

}  // namespace engine

#endif  // TOVRIKA_HAS_JNI
