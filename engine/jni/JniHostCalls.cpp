/*
 * Forwards the HostCalls interface to the static call functions of engine::jni; the void calls
 * drop the success flag, as their signatures cannot report it.
 */
#include "engine/jni/JniHostCalls.h"

#if TOVRIKA_HAS_JNI

#include "engine/jni/JniCall.h"

namespace engine {

void JniHostCalls::callVoid(const char* classPath, const char* method) {
    jni::callStaticVoid(classPath, method);
}

void JniHostCalls::callVoidWithString(const char* classPath, const char* method,
                                      const std::string& text) {
    jni::callStaticVoidWithString(classPath, method, text);
}

bool JniHostCalls::callBool(const char* classPath, const char* method) {
    // The caller cannot tell a host's false from a call that was skipped.
    return jni::callStaticBool(classPath, method).value_or(false);
}

}  // namespace engine

#endif  // TOVRIKA_HAS_JNI
