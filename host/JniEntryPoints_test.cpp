/*
 * Drives the native entry points from the Java side of a test VM. The fixture registers them as
 * native methods of the host classes, each wrapped so that local references are counted inside its
 * own frame, and the tests call them by class, name and signature. What a wrapper finds left over
 * goes into one file-wide list, which TearDown checks and empties, so a leak fails the test that
 * caused it. A build without JNI keeps a single skipped test in place of all this.
 */
#include "host/JniEntryPoints.h"

#include <gtest/gtest.h>

#if TOVRIKA_HAS_JNI

#include "core/GlobalVar.h"
#include "engine/jni/JniCall.h"
#include "engine/jni/JniHostCalls.h"
#include "host/HostTest.h"
#include "host/VideoVar.h"
#include "tests/jni/TestJvm.h"

using namespace engine;
using testing_support::RewardedLayer;

namespace {

// These names are arrays because a string literal cannot be a template argument, and countedEntry
// takes its name as one.
constexpr char kOnVideoFinished[] = "onVideoFinished";
constexpr char kOnBannerAdsLoaded[] = "onBannerAdsLoaded";
constexpr char kOnBannerAdsFailedToLoad[] = "onBannerAdsFailedToLoad";

// What the entry points left behind, one line per call that left something.
std::vector<std::string> g_entryPointLeaks;

// An entry point as the VM calls it, under a local reference counter of its
// own: what a native method leaves dies with its frame when it returns, so
// only a counter inside it sees that.
template <auto Entry, const char* Name, class... Args>
void JNICALL countedEntry(JNIEnv* env, jclass cls, Args... args) {
    // Declared outside the block so that the result outlives the counter, which is gone before the
    // list is touched.
    std::string left;
    {
        testing_support::LocalRefCounter refs(env);
        Entry(env, cls, args...);
        left = refs.leaks();
    }
    if (!left.empty()) g_entryPointLeaks.push_back(std::string(Name) + ": " + left);
}

template <auto Entry, const char* Name, class... Args>
JNINativeMethod counted(const char* signature) {
    // JNINativeMethod has plain char* fields, hence the casts. Entry and name are template
    // arguments, so every pairing is a function of its own and needs no state to know what it
    // wraps.
    return {const_cast<char*>(Name), const_cast<char*>(signature),
            reinterpret_cast<void*>(&countedEntry<Entry, Name, Args...>)};
}

// A stand-in for the video callback that forgets one delete.
void JNICALL leakingVideoFinished(JNIEnv* env, jclass cls, jstring token) {
    Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished(env, cls, token);
    // GetObjectClass returns a new local reference, and dropping it here is the one leak the
    // counter has to report.
    env->GetObjectClass(token);
}

}  // namespace

// The host's side of the callbacks: the test host classes' native methods,
// bound to the game's entry points as the VM binds them in a loaded library.
class JniEntryPointsTest : public testing_support::JvmTest {
  protected:
    void SetUp() override {
        JvmTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // binding below would run with no VM.
        if (IsSkipped()) return;
        // The argument types after the name cannot be deduced and must agree with the signature:
        // one jstring for one String.
        bind(kVideo, {counted<&Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished,
                              kOnVideoFinished, jstring>("(Ljava/lang/String;)V")});
        bind(kCreative,
             {counted<&Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsLoaded,
                      kOnBannerAdsLoaded>("()V"),
              counted<&Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsFailedToLoad,
                      kOnBannerAdsFailedToLoad>("()V")});
    }
    // Runs after a skipped SetUp too, so env may be null here. The leak list, the banner flag and
    // the video request outlive the fixture object and are put back by hand for the next test.
    void TearDown() override {
        std::string left;
        for (const std::string& l : g_entryPointLeaks) left += l + "\n";
        EXPECT_TRUE(g_entryPointLeaks.empty()) << left;
        g_entryPointLeaks.clear();
        if (env) jni::forgetClassLoader(env);
        GlobalVar::bannerAdsLoaded = true;
        VideoVar::forgetRequest();
        JvmTest::TearDown();
    }
    void bind(const char* classPath, std::vector<JNINativeMethod> methods) {
        jclass cls = env->FindClass(classPath);
        ASSERT_NE(cls, nullptr);
        // Registering a method a second time replaces its function, which lets a test swap in
        // another one after SetUp.
        ASSERT_EQ(env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())), 0);
        env->DeleteLocalRef(cls);
    }
    // Calls a static native method of a host class from the VM's side.
    void callFromHost(const char* classPath, const char* method, const char* signature,
                      jstring argument = nullptr) {
        jclass cls = env->FindClass(classPath);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
        // A null argument has two meanings, told apart by the signature. With "()V" nothing is
        // passed; with any other signature an explicit null string is, so videoFinished(nullptr)
        // does reach the entry point with a null token.
        if (argument)
            env->CallStaticVoidMethod(cls, id, argument);
        else if (std::string(signature) == "()V")
            env->CallStaticVoidMethod(cls, id);
        else
            env->CallStaticVoidMethod(cls, id, static_cast<jstring>(nullptr));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
    }
    void videoFinished(jstring token) {
        callFromHost(kVideo, "onVideoFinished", "(Ljava/lang/String;)V", token);
    }
    // The length is passed along, so a NUL inside the text survives. The result is a local
    // reference that the caller deletes.
    jstring javaString(const std::u16string& units) {
        return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                              static_cast<jsize>(units.size()));
    }
    // The stored keys besides those of the kept video request.
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (const auto& e : Settings::instance().all())
            if (e.key.rfind("_videoPending-", 0) != 0) keys.push_back(e.key);
        return keys;
    }

    testing_support::TempStore store;
};

// The request has to come first, since it is what makes "1-1" a token the game is waiting for.
TEST_F(JniEntryPointsTest, AFinishedVideoWritesTheMarkAndTellsTheScreenOnce) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    jstring token = javaString(u"1-1");
    videoFinished(token);
    videoFinished(token);  // reported twice: paid once
    env->DeleteLocalRef(token);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(screen->rewarded, 1);
}

TEST_F(JniEntryPointsTest, AForgedTokenFromTheHostWritesNothing) {
    RewardedLayer* screen = RewardedLayer::addTo(scene);
    VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, 1);
    // The fifth entry needs its count of 5. Built from the pointer alone, the string would end at
    // the NUL and become the genuine token "1-1".
    const std::u16string forged[] = {
        u"_jumlahKoin",
        u"EFFECT",
        u"1-2",
        u" 1-1",
        std::u16string(u"1-1\0x", 5),  // cut short in C it would read 1-1
        u"1-1\xD83D\xDC36",
        u""};
    for (const std::u16string& units : forged) {
        jstring token = javaString(units);
        videoFinished(token);
        env->DeleteLocalRef(token);
    }
    // Emptied so that the count below covers the null token alone, which is logged once and goes
    // no further.
    logLines.clear();
    videoFinished(nullptr);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(storedKeys().empty());
    EXPECT_EQ(VideoVar::keptRequest(), "1-1");  // still owed
    EXPECT_EQ(screen->rewarded, 0);
}

TEST_F(JniEntryPointsTest, TheBannerCallbacksSetTheBannerState) {
    // Failure comes first because TearDown leaves the flag true: a callback that did nothing would
    // show up at the first check.
    callFromHost(kCreative, "onBannerAdsFailedToLoad", "()V");
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded);
    callFromHost(kCreative, "onBannerAdsLoaded", "()V");
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
}

TEST_F(JniEntryPointsTest, TheLoadHookCachesTheLoaderAndSendsTheHostCallsThroughTheVm) {
    // Both things the load hook sets up are undone first, so the checks below cannot pass on what
    // the fixture left in place.
    HostCalls::set(std::make_unique<NoHostCalls>());
    jni::forgetClassLoader(env);
    {
        testing_support::LocalRefCounter refs(env);
        EXPECT_GE(JNI_OnLoad(testing_support::TestJvm::vm(), nullptr), JNI_VERSION_1_6);
        EXPECT_TRUE(jni::hasCachedClassLoader());
        EXPECT_NE(dynamic_cast<JniHostCalls*>(&HostCalls::get()), nullptr);
        // The class now comes through the cached loader.
        GlobalVar::jniShowMore();
        EXPECT_TRUE(testing_support::leftNoLocalRefs(refs));
        // Asking a class loader for a class is an object method call, which jni.h sends through
        // CallObjectMethodV. A count above zero shows that the loader was used and not just
        // FindClass.
        EXPECT_GT(refs.made("CallObjectMethodV"), 0);
    }
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showMore"});
}

TEST_F(JniEntryPointsTest, AnEntryPointThatLeavesAReferenceBehindIsCaught) {
    // Takes the place of the callback bound in SetUp but keeps its name, which is why the record
    // below begins with onVideoFinished.
    bind(kVideo,
         {counted<&leakingVideoFinished, kOnVideoFinished, jstring>("(Ljava/lang/String;)V")});
    jstring token = javaString(u"1-1");
    videoFinished(token);
    env->DeleteLocalRef(token);
    EXPECT_EQ(g_entryPointLeaks,
              std::vector<std::string>{"onVideoFinished: 1 local reference not deleted: "
                                       "1 from GetObjectClass"});
    // This leak was wanted. Left in the list, it would fail the test in TearDown.
    g_entryPointLeaks.clear();
}

#else

// Shows up in the results as skipped, so a build without a JDK does not look as if the entry
// points had been tested.
TEST(JniEntryPoints, NeedsTheJdk) {
    GTEST_SKIP() << "built without a JDK: the native entry points are not tested against a Java VM";
}

#endif  // TOVRIKA_HAS_JNI
