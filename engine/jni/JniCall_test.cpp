/*
 * Runs the call facility against a live Java VM and checks each call from both ends: the C++ side
 * through its return value, the pending exception and logLines, the Java side through hostCalls(),
 * the host's own record of what reached it. setVideoAvailable and setThrowFrom choose how the host
 * answers before a call is made. LocalRefCounter watches one JNIEnv and shows which local
 * references were made and which are still live. A build without a VM keeps a single test that
 * reports itself as skipped.
 */
#include "engine/jni/JniCall.h"

#include <gtest/gtest.h>

#if TOVRIKA_HAS_JNI

#include <gtest/gtest-spi.h>

#include <thread>

#include "engine/jni/JniHostCalls.h"
#include "tests/jni/TestJvm.h"

using namespace engine;
using testing_support::JvmTest;
using testing_support::leftNoLocalRefs;
using testing_support::LocalRefCounter;
using Calls = std::vector<std::string>;

class JniCallTest : public JvmTest {
  protected:
    // Counts matching lines, not matches: a line that holds `part` twice still adds one.
    int logLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos;
        return n;
    }
    // java.lang.Thread.activeCount() of the calling thread's group.
    int javaThreadCount() {
        jclass thread = env->FindClass("java/lang/Thread");
        jmethodID count = env->GetStaticMethodID(thread, "activeCount", "()I");
        const int n = env->CallStaticIntMethod(thread, count);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(thread);
        return n;
    }
};

TEST_F(JniCallTest, EachCallShapeReachesItsHostMethodWithItsArgument) {
    EXPECT_TRUE(jni::callStaticVoid(kCreative, "showRate"));
    EXPECT_TRUE(jni::callStaticVoidWithString(kVideo, "playVideo", "1-1"));
    // Both answers are tried because callStaticBool must keep a host's false apart from an empty
    // optional, which means the call did not run.
    setVideoAvailable(true);
    EXPECT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::optional<bool>(true));
    setVideoAvailable(false);
    EXPECT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::optional<bool>(false));
    // A string argument is recorded after the method name and a colon, and the order of the calls
    // counts too.
    EXPECT_EQ(hostCalls(),
              (Calls{"showRate", "playVideo:1-1", "isVideoAvailable", "isVideoAvailable"}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(JniCallTest, AMissingClassOrMethodIsSkippedWithOneLogLine) {
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    // The two signature cases name methods the host does have. JNI looks a method up by name and
    // signature together, so showRate asked for as ()Z is as missing as a name that does not
    // exist.
    const Case cases[] = {
        {"class",
         [] { return jni::callStaticVoid("com/vevuvarede/wrapper/NoWrapper", "showRate"); }},
        {"method", [] { return jni::callStaticVoid(kCreative, "showNothing"); }},
        {"bool method", [] { return jni::callStaticBool(kVideo, "isAdReady").has_value(); }},
        {"signature ()Z of a ()V method",
         [] { return jni::callStaticBool(kCreative, "showRate").has_value(); }},
        {"signature ()V of a String method",
         [] { return jni::callStaticVoid(kCreative, "logEvent"); }},
        {"string method", [] { return jni::callStaticVoidWithString(kVideo, "playAd", "1-1"); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this call alone.
        logLines.clear();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(logLines.size(), 1u) << c.what;
        EXPECT_EQ(logLinesWith("skipped"), 1) << c.what;
        // A lookup that fails leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        EXPECT_FALSE(env->ExceptionCheck()) << c.what;
    }
    EXPECT_TRUE(hostCalls().empty());
    // After six skipped calls a good one still goes through, so the failures left nothing behind
    // that blocks the facility.
    EXPECT_TRUE(jni::callStaticVoid(kCreative, "showMore"));
    EXPECT_EQ(hostCalls(), Calls{"showMore"});
}

TEST_F(JniCallTest, AThrowingHostMethodIsClearedAndTheNextCallWorks) {
    setThrowFrom("showRate");
    EXPECT_FALSE(jni::callStaticVoid(kCreative, "showRate"));
    EXPECT_FALSE(env->ExceptionCheck());
    // An ASSERT, because the next check indexes logLines[0].
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("java.lang.IllegalStateException: test host failure in showRate"),
              std::string::npos)
        << logLines[0];

    setThrowFrom("isVideoAvailable");
    setVideoAvailable(true);
    // A throw gives an empty optional, while JniHostCalls turns the same failure into a plain
    // false.
    EXPECT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::nullopt);
    EXPECT_FALSE(JniHostCalls().callBool(kVideo, "isVideoAvailable"));

    setThrowFrom("");
    EXPECT_TRUE(jni::callStaticVoid(kCreative, "showRate"));
    EXPECT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::optional<bool>(true));
    // The host records a call before it throws, so failed calls are listed as well: showRate, then
    // isVideoAvailable once directly and once through JniHostCalls, then the two that succeed.
    EXPECT_EQ(hostCalls(), (Calls{"showRate", "isVideoAvailable", "isVideoAvailable", "showRate",
                                  "isVideoAvailable"}));
}

TEST_F(JniCallTest, TextOutsideTheBasicPlaneCrossesBothWaysUnchanged) {
    // U+1F436 dog, U+00EF, U+1FA99 coin, U+732B: what the host classes build
    // from code points arrives as this UTF-8...
    const std::string sample = "Dipty \xF0\x9F\x90\xB6 na\xC3\xAFve \xF0\x9F\xAA\x99 \xE7\x8C\xAB";
    EXPECT_EQ(sampleText(), sample);
    // ...and this UTF-8 arrives there as the same code points.
    EXPECT_TRUE(jni::callStaticVoidWithString(kCreative, "logEvent", sample));
    EXPECT_EQ(codePoints(0),
              "6C 6F 67 45 76 65 6E 74 3A "  // "logEvent:"
              "44 69 70 74 79 20 1F436 20 6E 61 EF 76 65 20 1FA99 20 732B");

    // A NUL inside the text and malformed bytes survive as Java characters.
    jstring withNul = jni::newString(env, std::string("a\0b\xFF", 4));
    // The length of 4 was passed explicitly because a std::string built from the bare literal
    // would end at the NUL.
    ASSERT_NE(withNul, nullptr);
    // Four UTF-16 units: a, NUL, b and the U+FFFD that stands for the bad byte FF.
    EXPECT_EQ(env->GetStringLength(withNul), 4);
    // Six bytes come back from four, since U+FFFD takes three bytes in UTF-8.
    EXPECT_EQ(jni::toUtf8(env, withNul), std::string("a\0b\xEF\xBF\xBD", 6));
    env->DeleteLocalRef(withNul);
    EXPECT_EQ(jni::toUtf8(env, nullptr), "");
}

TEST_F(JniCallTest, CallsInALoopLeaveNoLocalReferencesBehind) {
    constexpr int kRounds = 200;
    setVideoAvailable(true);
    setThrowFrom("showRate");
    // Created after the host has been set up, so the references counted are those of the loop.
    LocalRefCounter refs(env);
    // Each round makes five calls. Four find their class and NoWrapper does not, which gives 4 ×
    // 200 = 800 class references. Only logEvent passes text and only showRate throws, so the
    // string and exception counts are 200 each.
    for (int i = 0; i < kRounds; ++i) {
        ASSERT_TRUE(jni::callStaticVoidWithString(kCreative, "logEvent", "SceneMenu"));
        ASSERT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::optional<bool>(true));
        ASSERT_FALSE(jni::callStaticVoid(kCreative, "showNothing"));
        ASSERT_FALSE(jni::callStaticVoid("com/vevuvarede/wrapper/NoWrapper", "showRate"));
        ASSERT_FALSE(jni::callStaticVoid(kCreative, "showRate"));  // throws
    }
    EXPECT_TRUE(leftNoLocalRefs(refs));
    // The counter saw the references the calls made: the classes, the
    // argument and the exception with its class and text.
    EXPECT_EQ(refs.made("FindClass"), 4 * kRounds);
    EXPECT_EQ(refs.made("NewString"), kRounds);
    EXPECT_EQ(refs.made("ExceptionOccurred"), kRounds);
    EXPECT_EQ(refs.made("GetObjectClass"), kRounds);
    EXPECT_EQ(refs.made("CallObjectMethodV"), kRounds);
    EXPECT_EQ(refs.live(), 0);
    // Three calls a round reach the host, 600 in all: logEvent, isVideoAvailable and showRate,
    // which is recorded although it throws.
    EXPECT_EQ(static_cast<int>(hostCalls().size()), 3 * kRounds);
}

TEST_F(JniCallTest, TheLeakCheckNamesWhatACallLeftBehind) {
    // A call like the facility's that forgets its deletes, in a frame of its
    // own so that the VM gets the references back after the check.
    ASSERT_EQ(env->PushLocalFrame(8), JNI_OK);
    {
        LocalRefCounter refs(env);
        jclass cls = jni::findClass(env, kCreative);
        jmethodID id = env->GetStaticMethodID(cls, "logEvent", "(Ljava/lang/String;)V");
        // Two undeleted strings plus the class above make the three references the expected
        // message lists.
        for (const char* name : {"SceneMenu", "SceneMakan"}) {
            env->CallStaticVoidMethod(cls, id, jni::newString(env, name));
            ASSERT_FALSE(env->ExceptionCheck());
        }
        // Passes only if the statement raises exactly one non-fatal failure containing this text,
        // so the leak report is tested without failing this test.
        EXPECT_NONFATAL_FAILURE(
            EXPECT_TRUE(leftNoLocalRefs(refs)),
            "left behind: 3 local references not deleted: 1 from FindClass, 2 from NewString");
    }
    // Frees the class and both strings at once. The counter's scope has closed by then, so the
    // leaks were still live when it looked.
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(hostCalls(), (Calls{"logEvent:SceneMenu", "logEvent:SceneMakan"}));
}

TEST_F(JniCallTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    const int before = javaThreadCount();
    bool reached = false;
    // Starts as a text that cannot pass the check below, so a worker that returns early is not
    // mistaken for one without leaks.
    std::string left = "not counted";
    std::thread worker([&] {
        // A JNIEnv is valid only on its own thread, so the worker asks for one instead of using
        // the fixture's env.
        JNIEnv* attached = jni::currentEnv();
        if (!attached) return;
        LocalRefCounter refs(attached);
        reached = jni::callStaticVoid(kCreative, "showMail");
        left = refs.leaks();
    });
    // The results are plain variables written by the worker, so they may be read only after the
    // join. The thread has also ended by then, which is when it is detached.
    worker.join();
    EXPECT_TRUE(reached);
    EXPECT_EQ(left, "");
    EXPECT_EQ(hostCalls(), Calls{"showMail"});
    // A thread still attached would remain active in Java and raise this count.
    EXPECT_EQ(javaThreadCount(), before);
}

TEST_F(JniCallTest, WithoutAVmEveryCallIsSkipped) {
    jni::setJavaVM(nullptr);
    EXPECT_EQ(jni::currentEnv(), nullptr);
    EXPECT_FALSE(jni::callStaticVoid(kCreative, "showRate"));
    EXPECT_FALSE(jni::callStaticVoidWithString(kCreative, "logEvent", "SceneMenu"));
    EXPECT_EQ(jni::callStaticBool(kVideo, "isVideoAvailable"), std::nullopt);
    EXPECT_FALSE(JniHostCalls().callBool(kVideo, "isVideoAvailable"));
    // One line for each of the four calls above; currentEnv answers nullptr without adding one.
    EXPECT_EQ(logLinesWith("no Java VM"), 4);
    // The VM pointer is shared by the whole facility, so it is put back once the calls without it
    // are done.
    jni::setJavaVM(testing_support::TestJvm::vm());
    EXPECT_TRUE(hostCalls().empty());
}

#else

TEST(JniCall, NeedsTheJdk) {
    GTEST_SKIP() << "built without a JDK: the JNI call facility is not tested";
}

#endif  // TOVRIKA_HAS_JNI
