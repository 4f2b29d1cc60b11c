#pragma once
// One Java VM for the whole test process, created on first use with
// -Xcheck:jni and the compiled test host classes on its class path, and the
// fixture of the tests that call into it. Each test counts the local
// references made on its thread (LocalRefCounter) and fails when any is left
// behind; it also fails on a warning the VM prints. Only in builds with the
// JDK: test files that use it report themselves skipped otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostCalls.h"
#include "engine/jni/JniConfig.h"
#include "tests/EngineTest.h"

#if TOVRIKA_HAS_JNI

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>

#include "engine/jni/JniCall.h"
#include "engine/jni/JniHostCalls.h"
#include "tests/jni/LocalRefCounter.h"

namespace testing_support {

class TestJvm {
  public:
    // The VM, or nullptr when it cannot be created (said once on stderr).
    static JavaVM* vm() {
        static JavaVM* created = create();
        return created;
    }
    // What the VM printed since the last take.
    static std::string takeOutput() {
        std::lock_guard<std::mutex> lock(outputLock());
        std::string out;
        out.swap(output());
        return out;
    }

  private:
    static std::string& output() {
        static std::string text;
        return text;
    }
    static std::mutex& outputLock() {
        static std::mutex m;
        return m;
    }
    static jint JNICALL print(FILE* stream, const char* format, va_list args) {
        va_list copy;
        va_copy(copy, args);
        char buffer[2048];
        const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
        va_end(copy);
        {
            std::lock_guard<std::mutex> lock(outputLock());
            output() += buffer;
        }
        std::fputs(buffer, stream ? stream : stderr);
        return n;
    }
    static JavaVM* create() {
        static std::string classPath = std::string("-Djava.class.path=") + TOVRIKA_JAVA_CLASS_PATH;
        static char checkJni[] = "-Xcheck:jni", reduceSignals[] = "-Xrs", heap[] = "-Xmx64m",
                    gc[] = "-XX:+UseSerialGC", printHook[] = "vfprintf";
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {checkJni, nullptr},
                                  {reduceSignals, nullptr},
                                  {heap, nullptr},
                                  {gc, nullptr},
                                  {printHook, reinterpret_cast<void*>(&print)}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
            std::fprintf(stderr, "Could not create the test Java VM\n");
            return nullptr;
        }
        return vm;
    }
};

// Passes when `refs` saw nothing left behind; the failure says what was.
inline ::testing::AssertionResult leftNoLocalRefs(const LocalRefCounter& refs) {
    const std::string left = refs.leaks();
    if (left.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "left behind: " << left;
}

// A test that talks to the test host classes through the VM: the game's host
// calls go through JniHostCalls; HostRecorder (Java) keeps what arrived.
class JvmTest : public EngineTest {
  protected:
    static constexpr const char* kCreative = "com/vevuvarede/wrapper/CreativeWrapper";
    static constexpr const char* kVideo = "com/vevuvarede/wrapper/VideoWrapper";
    static constexpr const char* kRecorder = "com/vevuvarede/wrapper/HostRecorder";

    void SetUp() override {
        EngineTest::SetUp();
        JavaVM* vm = TestJvm::vm();
        if (!vm) GTEST_SKIP() << "no Java VM in this process";
        engine::jni::setJavaVM(vm);
        env = engine::jni::currentEnv();
        ASSERT_NE(env, nullptr);
        engine::HostCalls::set(std::make_unique<engine::JniHostCalls>());
        resetHost();
        TestJvm::takeOutput();
        localRefs.emplace(env);
    }
    void TearDown() override {
        if (localRefs) {
            EXPECT_TRUE(leftNoLocalRefs(*localRefs)) << "on the test's thread";
            localRefs.reset();
        }
        engine::HostCalls::set(std::make_unique<engine::NoHostCalls>());
        if (env) {
            const std::string printed = TestJvm::takeOutput();
            EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
            EXPECT_EQ(printed.find("Warning"), std::string::npos) << printed;
        }
        EngineTest::TearDown();
    }

    // The calls the host classes received, as "method" or "method:argument".
    std::vector<std::string> hostCalls() {
        std::vector<std::string> out;
        const int n = recorderInt("count");
        for (int i = 0; i < n; ++i) out.push_back(recorderString("call", i));
        return out;
    }
    // Forgets the recorded calls; no video, nothing throws.
    void resetHost() { recorderVoid("reset", "()V"); }
    // The code points of recorded call i, as the VM sees them ("6C 3A 1F436").
    std::string codePoints(int i) { return recorderString("codePoints", i); }
    void setVideoAvailable(bool yes) {
        withRecorder("setVideoAvailable", "(Z)V", [&](jclass c, jmethodID m) {
            env->CallStaticVoidMethod(c, m, yes ? JNI_TRUE : JNI_FALSE);
        });
    }
    void setThrowFrom(const char* method) {
        withRecorder("setThrowFrom", "(Ljava/lang/String;)V", [&](jclass c, jmethodID m) {
            env->CallStaticVoidMethod(c, m, engine::jni::newString(env, method));
        });
    }
    // A Java string made by the host classes from code points (emoji).
    std::string sampleText() {
        std::string out;
        withRecorder("sampleText", "()Ljava/lang/String;", [&](jclass c, jmethodID m) {
            auto text = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
            if (!env->ExceptionCheck()) out = engine::jni::toUtf8(env, text);
        });
        return out;
    }

    JNIEnv* env = nullptr;
    // Everything made through `env` from SetUp to TearDown.
    std::optional<LocalRefCounter> localRefs;

  private:
    template <class Fn>
    void withRecorder(const char* method, const char* signature, Fn&& fn) {
        ASSERT_EQ(env->PushLocalFrame(8), JNI_OK);
        jclass c = env->FindClass(kRecorder);
        ASSERT_NE(c, nullptr) << "test host classes not on the class path";
        jmethodID m = env->GetStaticMethodID(c, method, signature);
        ASSERT_NE(m, nullptr) << method;
        fn(c, m);
        const bool threw = env->ExceptionCheck();
        if (threw) env->ExceptionDescribe();
        env->PopLocalFrame(nullptr);
        ASSERT_FALSE(threw) << method;
    }
    void recorderVoid(const char* method, const char* signature) {
        withRecorder(method, signature,
                     [&](jclass c, jmethodID m) { env->CallStaticVoidMethod(c, m); });
    }
    int recorderInt(const char* method) {
        int out = -1;
        withRecorder(method, "()I",
                     [&](jclass c, jmethodID m) { out = env->CallStaticIntMethod(c, m); });
        return out;
    }
    std::string recorderString(const char* method, int index) {
        std::string out;
        withRecorder(method, "(I)Ljava/lang/String;", [&](jclass c, jmethodID m) {
            auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m, index));
            if (!env->ExceptionCheck()) out = engine::jni::toUtf8(env, s);
        });
        return out;
    }
};

}  // namespace testing_support

#endif  // TOVRIKA_HAS_JNI
