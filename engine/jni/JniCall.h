#pragma once
// The engine's JNI call facility: the Java VM the game runs in, the calling
// thread's JNIEnv, class look-ups through the application's class loader, and
// calls of static host methods by class, name and signature.
//
// A class or method that cannot be found, or a Java exception thrown by the
// host, is cleared and the call is skipped with one log line. Every call
// frees its local references, so calling in a loop leaks nothing. Text
// crosses as UTF-16 (see Utf16.h), never as modified UTF-8.
//
// Class paths use slashes ("com/vevuvarede/wrapper/VideoWrapper").

#include "engine/jni/JniConfig.h"

#if TOVRIKA_HAS_JNI

#include <optional>
#include <string>
#include <string_view>

namespace engine::jni {

// The VM (from JNI_OnLoad on Android; from the embedding program on the
// desktop). Set it before any call; nullptr forgets it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNIEnv. A native thread the VM does not know yet is
// attached, and detached again when it ends. nullptr without a VM.
JNIEnv* currentEnv();

// Remembers the class loader of `appClass` (a class of the application), so
// that class look-ups from native threads, which would otherwise only see the
// system classes, find the application's classes. Returns false when the
// class has no loader of its own (a boot class) or the loader cannot be used.
bool cacheClassLoader(JNIEnv* env, jclass appClass);
// Drops the cached loader; look-ups fall back to FindClass.
void forgetClassLoader(JNIEnv* env);
bool hasCachedClassLoader();

// What JNI_OnLoad does: keeps the VM and caches the loader of the first of
// `anchorClasses` (slash paths, null-terminated list) that can be found.
// Returns the JNI version the library needs.
jint onLoad(JavaVM* vm, const char* const* anchorClasses);

// A local reference to the class, through the cached loader when there is
// one; nullptr (exception cleared, nothing logged) when it does not exist.
jclass findClass(JNIEnv* env, const char* classPath);

// Java strings from and to UTF-8. newString answers nullptr only when the VM
// is out of memory (exception cleared).
jstring newString(JNIEnv* env, std::string_view utf8);
std::string toUtf8(JNIEnv* env, jstring text);

// Static host calls. Each answers whether the method ran to its end
// (callStaticBool: its answer, or nothing).
bool callStaticVoid(const char* classPath, const char* method);
bool callStaticVoidWithString(const char* classPath, const char* method, std::string_view text);
std::optional<bool> callStaticBool(const char* classPath, const char* method);

}  // namespace engine::jni

#endif  // TOVRIKA_HAS_JNI
