/*
 * Calls static methods of Java host classes by path, name and signature, turning failures into log
 * lines and a false or empty result. onLoad() stores the VM and tries to cache the class loader of
 * an anchor class; findClass() then uses that loader, or plain FindClass when none is cached. The
 * callStatic functions for each signature share one template, which gets the thread's environment,
 * opens a local frame, looks up class and method, runs the call and clears what it threw. The
 * globals have no lock, so they must be set before other threads call in.
 */
#include "engine/jni/JniCall.h"

#if TOVRIKA_HAS_JNI

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/jni/Utf16.h"

namespace engine::jni {
namespace {

// Set at load time, before the game calls anything; read by every thread.
JavaVM* g_vm = nullptr;
// Set and cleared together with g_loadClass; findClass() tests only this one.
jobject g_loader = nullptr;  // global reference
jmethodID g_loadClass = nullptr;

// Local references one call can hold at most (class, name, argument,
// exception, its class and its text), with room to spare.
constexpr jint kCallFrame = 16;
// Longest exception text that goes into the log.
constexpr size_t kLoggedTextLimit = 200;

// Detaches a thread that the facility attached, when the thread ends.
struct ThreadAttachment {
    // Set only when currentEnv() did the attaching, so a thread that belongs to Java or was
    // attached elsewhere is not detached here.
    bool attached = false;
    ~ThreadAttachment() {
        if (attached && g_vm) g_vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Clears the pending exception and describes it ("java.lang.X: message").
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because most JNI functions, including the lookups below, must
    // not be called with an exception pending.
    env->ExceptionClear();
    std::string what = "an exception";
    if (!thrown) return what;
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
    } else {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() is Java code and may throw too; the general text set above is then kept.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            what = toUtf8(env, text);
            env->DeleteLocalRef(text);
        }
    }
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    if (what.size() > kLoggedTextLimit) what = what.substr(0, kLoggedTextLimit) + "...";
    return what;
}

// Looks the static method up and runs `invoke(env, cls, id)` inside a local
// frame; `invoke` answers false when it could not make the call.
template <class Invoke>
bool callStatic(const char* classPath, const char* method, const char* signature, Invoke&& invoke) {
    if (!classPath || !method) return false;
    JNIEnv* env = currentEnv();
    if (!env) {
        log("JNI: no Java VM; %s.%s skipped", classPath, method);
        return false;
    }
    // The frame collects the local references made below. A native thread that stays attached has
    // no return to Java that would free them, so they would pile up over many calls.
    if (env->PushLocalFrame(kCallFrame) != JNI_OK) {
        env->ExceptionClear();
        log("JNI: out of local references; %s.%s skipped", classPath, method);
        return false;
    }
    bool ran = false;
    if (jclass cls = findClass(env, classPath); !cls) {
        log("JNI: class %s not found; %s skipped", classPath, method);
    } else if (jmethodID id = env->GetStaticMethodID(cls, method, signature); !id) {
        env->ExceptionClear();
        log("JNI: %s has no static method %s%s; call skipped", classPath, method, signature);
    } else if (!invoke(env, cls, id)) {
        // Here newString() has already cleared its own exception, so there is nothing to take.
        log("JNI: could not pass the arguments of %s.%s; call skipped", classPath, method);
    } else if (env->ExceptionCheck()) {
        const std::string what = takeException(env);
        log("JNI: %s.%s threw %s; cleared", classPath, method, what.c_str());
    } else {
        ran = true;
    }
    // Frees the class, the argument and anything else made since the push; each path after a
    // successful push has to reach this line.
    env->PopLocalFrame(nullptr);
    return ran;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    g_vm = vm;
}
JavaVM* javaVM() {
    return g_vm;
}

// Returns the environment of the calling thread, attaching the thread if needed. The result is
// valid on that thread only and must not be stored for another.
JNIEnv* currentEnv() {
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
    if (rc != JNI_EDETACHED) {
        log("JNI: this thread has no Java environment (error %d)", static_cast<int>(rc));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK as void**, hence the
    // two forms.
    rc = vm->AttachCurrentThread(&attached, nullptr);
#else
    rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK || !attached) {
        log("JNI: could not attach this thread to the Java VM (error %d)", static_cast<int>(rc));
        return nullptr;
    }
    // Makes the thread-local destructor detach the thread when it ends; a thread must not exit
    // while still attached.
    t_attachment.attached = true;
    return attached;
}

bool cacheClassLoader(JNIEnv* env, jclass appClass) {
    if (!env || !appClass) return false;
    if (env->PushLocalFrame(kCallFrame) != JNI_OK) {
        env->ExceptionClear();
        return false;
    }
    bool cached = false;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;")
                   : nullptr;
    if (getClassLoader) loader = env->CallObjectMethod(appClass, getClassLoader);
    // The loader is null for classes of the boot loader; nothing is cached then. A failed lookup
    // above leaves an exception pending, which also skips this block.
    if (!env->ExceptionCheck() && loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass)
            loadClass =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (loader && loadClass) {
        // The global reference outlives the frame popped below. It is made before the old loader
        // is forgotten, so if this fails the earlier cache stays in use.
        if (jobject global = env->NewGlobalRef(loader)) {
            forgetClassLoader(env);
            g_loader = global;
            g_loadClass = loadClass;
            cached = true;
        }
    }
    env->PopLocalFrame(nullptr);
    return cached;
}

void forgetClassLoader(JNIEnv* env) {
    if (g_loader && env) env->DeleteGlobalRef(g_loader);
    g_loader = nullptr;
    g_loadClass = nullptr;
}

bool hasCachedClassLoader() {
    return g_loader != nullptr;
}

// anchorClasses is a list ended by a null pointer and may itself be null. The first class that
// yields a loader ends the search. The version is returned even when caching fails, since any
// unsupported value would make the library fail to load.
jint onLoad(JavaVM* vm, const char* const* anchorClasses) {
    setJavaVM(vm);
    JNIEnv* env = currentEnv();
    if (!env) return JNI_VERSION_1_6;
    bool cached = false;
    for (const char* const* name = anchorClasses; name && *name && !cached; ++name) {
        // While the library loads, FindClass sees the classes of the loader
        // that loads it: the application's.
        jclass cls = env->FindClass(*name);
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (!cls) continue;
        cached = cacheClassLoader(env, cls);
        env->DeleteLocalRef(cls);
    }
    if (!cached)
        log("JNI: no host class found while loading; host classes are looked up without the "
            "application's class loader");
    return JNI_VERSION_1_6;
}

// Takes a path with slashes and returns a local reference, or null with no exception pending.
jclass findClass(JNIEnv* env, const char* classPath) {
    if (!env || !classPath) return nullptr;
    // FindClass on a thread attached from native code uses the system loader, which does not see
    // the application's classes, so the cached loader goes first. loadClass() wants dots:
    // "java/lang/String" becomes "java.lang.String".
    if (g_loader) {
        std::string dotted(classPath);
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        jstring name = newString(env, dotted);
        if (!name) return nullptr;
        jobject cls = env->CallObjectMethod(g_loader, g_loadClass, name);
        env->DeleteLocalRef(name);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return nullptr;
        }
        return static_cast<jclass>(cls);
    }
    jclass cls = env->FindClass(classPath);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cls;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters beyond
// U+FFFF differently. Returns a local reference, or null with the exception cleared.
jstring newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    const auto length = static_cast<jsize>(
        std::min<size_t>(units.size(), static_cast<size_t>(std::numeric_limits<jsize>::max())));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), length);
    if (!s || env->ExceptionCheck()) {
        env->ExceptionClear();
        log("JNI: could not make a Java string of %zu bytes", utf8.size());
        return nullptr;
    }
    return s;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    // The length counts UTF-16 units and is passed on explicitly, since GetStringChars does not
    // promise a terminating zero.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
    env->ReleaseStringChars(text, chars);
    return out;
}

bool callStaticVoid(const char* classPath, const char* method) {
    return callStatic(classPath, method, "()V", [](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
        return true;
    });
}

bool callStaticVoidWithString(const char* classPath, const char* method, std::string_view text) {
    return callStatic(classPath, method, "(Ljava/lang/String;)V",
                      [text](JNIEnv* env, jclass cls, jmethodID id) {
                          jstring arg = newString(env, text);
                          // Returning false makes callStatic() log the failed argument instead of
                          // calling with null.
                          if (!arg) return false;
                          env->CallStaticVoidMethod(cls, id, arg);
                          return true;
                      });
}

// An empty result means the call did not complete, which keeps a failure apart from a real false.
// If the method throws, the value stored in answer is discarded.
std::optional<bool> callStaticBool(const char* classPath, const char* method) {
    jboolean answer = JNI_FALSE;
    if (!callStatic(classPath, method, "()Z", [&answer](JNIEnv* env, jclass cls, jmethodID id) {
            answer = env->CallStaticBooleanMethod(cls, id);
            return true;
        }))
        return std::nullopt;
    return answer == JNI_TRUE;
}

}  // namespace engine::jni

#endif  // TOVRIKA_HAS_JNI
