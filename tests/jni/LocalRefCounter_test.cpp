/*
 * Checks LocalRefCounter against a running Java VM by comparing the exact text of leaks() after
 * small pieces of JNI code. Most checks go through leftBy(), which runs a piece in a local frame
 * of its own under a fresh counter, so what it leaves behind is freed before the next one. A
 * native method bound at run time shows how counters behave on both sides of a call from Java.
 * Since the fixture has its own counter in localRefs, the counters made here are nested ones.
 * Without JNI there is just one skipped test.
 */
#include <gtest/gtest.h>

#include "engine/jni/JniConfig.h"

#if TOVRIKA_HAS_JNI

#include <functional>
#include <string>

#include "tests/jni/LocalRefCounter.h"
#include "tests/jni/TestJvm.h"

using testing_support::LocalRefCounter;

namespace {

constexpr const char* kNativeCall = "com/vevuvarede/check/NativeCall";

// What the native method bound to NativeCall.run does, and what a counter
// inside it saw left behind.
std::function<void(JNIEnv*)> g_nativeBody;
// Carries the inner counter's findings out, as the native method itself returns nothing to Java.
std::string g_leftInsideNative;

// leaks() is read before returning, while the references are still booked. The counter ends with
// the function, so env has its former table back when control returns to Java.
void JNICALL countedNative(JNIEnv* env, jclass) {
    LocalRefCounter refs(env);
    // Calling an empty std::function would throw, and a C++ exception must not pass into the VM.
    if (g_nativeBody) g_nativeBody(env);
    g_leftInsideNative = refs.leaks();
}

}  // namespace

class LocalRefCounterTest : public testing_support::JvmTest {
  protected:
    void TearDown() override {
        // The globals outlive a test, so they are emptied to keep one test's body and findings out
        // of the next.
        g_nativeBody = nullptr;
        g_leftInsideNative.clear();
        JvmTest::TearDown();
    }
    // What a counter saw `run` leave behind. It runs in a local frame of its
    // own, given back to the VM after with the `framesLeftOpen` it pushed.
    std::string leftBy(const std::function<void(JNIEnv*)>& run, int framesLeftOpen = 0) {
        // Pushed before the counter starts, so this frame is the counter's bottom frame and does
        // not count as one left open.
        if (env->PushLocalFrame(16) != JNI_OK) return "no local frame";
        std::string left;
        {
            LocalRefCounter refs(env);
            run(env);
            left = refs.leaks();
        }
        // Runs after refs has ended, or it would book these pops as its own. One pop is for the
        // frame pushed above: 0 left open gives one pop, 1 gives two, and -1 gives none because
        // run already popped that frame.
        for (int i = 0; i <= framesLeftOpen; ++i) env->PopLocalFrame(nullptr);
        return left;
    }
    // Makes a new local reference at each call, which the caller has to delete or leave to its
    // frame.
    jclass recorder() { return env->FindClass(kRecorder); }
};

TEST_F(LocalRefCounterTest, SaysWhatWasLeftBehindAndByWhichFunction) {
    struct Case {
        const char* what;
        std::function<void(JNIEnv*)> run;
        const char* left;
        int framesLeftOpen = 0;
    };
    const Case cases[] = {
        {"a deleted string", [](JNIEnv* e) { e->DeleteLocalRef(e->NewStringUTF("a")); }, ""},
        {"references freed with their frame",
         [](JNIEnv* e) {
             // Two references in a frame pushed for 4 stay within its capacity, and the pop frees
             // both, so neither is reported.
             e->PushLocalFrame(4);
             e->NewStringUTF("a");
             e->FindClass("java/lang/String");
             e->PopLocalFrame(nullptr);
         },
         ""},
        {"a kept string", [](JNIEnv* e) { e->NewStringUTF("a"); },
         "1 local reference not deleted: 1 from NewStringUTF"},
        {"references kept from several functions",
         [](JNIEnv* e) {
             jclass string = e->FindClass("java/lang/String");
             e->GetObjectClass(string);
             e->NewStringUTF("a");
             e->NewStringUTF("b");
         },
         "4 local references not deleted: 1 from FindClass, 1 from GetObjectClass, "
         "2 from NewStringUTF"},
        {"the result of a popped frame, kept",
         [](JNIEnv* e) {
             // The string's first reference dies with the frame. The one PopLocalFrame answers is
             // what stays, still under the name of NewStringUTF.
             e->PushLocalFrame(2);
             e->PopLocalFrame(e->NewStringUTF("a"));
         },
         "1 local reference not deleted: 1 from NewStringUTF"},
        {"the result of a popped frame, deleted",
         [](JNIEnv* e) {
             e->PushLocalFrame(2);
             e->DeleteLocalRef(e->PopLocalFrame(e->NewStringUTF("a")));
         },
         ""},
        {"a frame left open",
         [](JNIEnv* e) {
             e->PushLocalFrame(4);
             e->NewStringUTF("a");
         },
         "1 local reference not deleted: 1 from NewStringUTF; 1 local frame pushed and not popped",
         1},
        {"a pop without a push", [](JNIEnv* e) { e->PopLocalFrame(nullptr); },
         "1 PopLocalFrame without a PushLocalFrame", -1},
        {"a frame holding more than it was pushed for",
         [](JNIEnv* e) {
             // The third string makes 3 held against 2. The pop frees them all, so the capacity is
             // the sole complaint.
             e->PushLocalFrame(2);
             for (int i = 0; i < 3; ++i) e->NewStringUTF("a");
             e->PopLocalFrame(nullptr);
         },
         "a local frame pushed for 2 references held 3 (the first one over from NewStringUTF)"},
        {"a frame made room in",
         [](JNIEnv* e) {
             // The frame is empty when asked for 4 more, so its limit becomes max(2, 0 + 4) = 4
             // and three strings fit.
             e->PushLocalFrame(2);
             e->EnsureLocalCapacity(4);
             for (int i = 0; i < 3; ++i) e->NewStringUTF("a");
             e->PopLocalFrame(nullptr);
         },
         ""},
    };
    for (const Case& c : cases) EXPECT_EQ(leftBy(c.run, c.framesLeftOpen), c.left) << c.what;
}

TEST_F(LocalRefCounterTest, SeesTheCStyleVariadicCalls) {
    const std::string left = leftBy([this](JNIEnv* e) {
        jclass object = e->FindClass("java/lang/Object");
        // Called through functions because the C++ member env->NewObject would go to NewObjectV
        // and miss the variadic entry.
        e->functions->NewObject(e, object, e->GetMethodID(object, "<init>", "()V"));
        EXPECT_FALSE(e->ExceptionCheck());
        jclass rec = recorder();
        e->functions->CallStaticObjectMethod(
            e, rec, e->GetStaticMethodID(rec, "sampleText", "()Ljava/lang/String;"));
        EXPECT_FALSE(e->ExceptionCheck());
        e->functions->CallStaticVoidMethod(
            e, rec, e->GetStaticMethodID(rec, "setVideoAvailable", "(Z)V"), JNI_TRUE);
        EXPECT_FALSE(e->ExceptionCheck());
        // With both classes deleted, just the new object and the string from sampleText are left
        // to report.
        e->DeleteLocalRef(object);
        e->DeleteLocalRef(rec);
    });
    EXPECT_EQ(left,
              "2 local references not deleted: 1 from CallStaticObjectMethod, 1 from NewObject");
    // Reads back the value set through the variadic call, which shows that the argument survived
    // the trip through va_list. A call without an answer counts as false and fails.
    EXPECT_TRUE(engine::jni::callStaticBool(kVideo, "isVideoAvailable").value_or(false));
}

TEST_F(LocalRefCounterTest, ANativeMethodRunFromJavaIsCountedByACounterInsideIt) {
    jclass cls = env->FindClass(kNativeCall);
    ASSERT_NE(cls, nullptr);
    JNINativeMethod run{const_cast<char*>("run"), const_cast<char*>("()V"),
                        reinterpret_cast<void*>(&countedNative)};
    // Binds NativeCall.run to countedNative, so that a call from Java ends up under the counter
    // made there.
    ASSERT_EQ(env->RegisterNatives(cls, &run, 1), 0);
    jmethodID fromJava = env->GetStaticMethodID(cls, "fromJava", "()V");
    ASSERT_NE(fromJava, nullptr);
    g_nativeBody = [](JNIEnv* e) {
        e->NewStringUTF("a");
        e->FindClass("java/lang/String");
    };

    // The VM frees what the native method left when it returns: nothing is
    // left on the caller's side, but the counter inside saw it.
    LocalRefCounter refs(env);
    env->CallStaticVoidMethod(cls, fromJava);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(g_leftInsideNative,
              "2 local references not deleted: 1 from FindClass, 1 from NewStringUTF");
    // The outer counter was inside CallStaticVoidMethod all the while, and the inner one took the
    // two references into its own books.
    EXPECT_EQ(refs.leaks(), "");

    // A body that deletes what it makes must replace the earlier findings with an empty text.
    g_nativeBody = [](JNIEnv* e) { e->DeleteLocalRef(e->NewStringUTF("a")); };
    env->CallStaticVoidMethod(cls, fromJava);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(g_leftInsideNative, "");
    env->UnregisterNatives(cls);
    // cls was made before refs started, so refs has no entry for it and the delete reaches the
    // fixture's counter through outer_.
    env->DeleteLocalRef(cls);
}

TEST_F(LocalRefCounterTest, ANestedCounterHandsBackTheTableAndWhatItSawDeleted) {
    // This is already the table of the fixture's counter, so the nested one must put back that
    // table and not the VM's.
    const JNINativeInterface_* before = env->functions;
    // Made under the test's own counter, deleted under a nested one: the
    // test's counter (checked at its end) must hear of the delete.
    jstring early = env->NewStringUTF("early");
    {
        LocalRefCounter nested(env);
        EXPECT_NE(env->functions, before);
        env->DeleteLocalRef(early);
        // The nested counter never booked early, so deleting it leaves no trace here.
        EXPECT_EQ(nested.leaks(), "");
        EXPECT_EQ(nested.live(), 0);
    }
    EXPECT_EQ(env->functions, before);
    ASSERT_TRUE(localRefs.has_value());
    EXPECT_EQ(localRefs->live(), 0);
    // live() fell to 0 with the delete, while made() still counts the string.
    EXPECT_EQ(localRefs->made("NewStringUTF"), 1);
}

#else

// Keeps a visible, skipped test in builds without JNI, where the tests above are not compiled.
TEST(LocalRefCounter, NeedsTheJdk) {
    GTEST_SKIP() << "built without a JDK: there is no Java VM to count local references in";
}

#endif  // TOVRIKA_HAS_JNI
