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
using testing_support::OfferingLayer;

// The host's side of the callbacks: the test host classes' native methods,
// bound to the game's entry points as the VM binds them in a loaded library.
class JniEntryPointsTest : public testing_support::JvmTest {
  protected:
    void SetUp() override {
        JvmTest::SetUp();
        if (IsSkipped()) return;
        bind(
            kVideo,
            {{const_cast<char*>("onVideoFinished"), const_cast<char*>("(Ljava/lang/String;)V"),
              reinterpret_cast<void*>(&Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished)}});
        bind(kCreative,
             {{const_cast<char*>("onBannerAdsLoaded"), const_cast<char*>("()V"),
               reinterpret_cast<void*>(
                   &Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsLoaded)},
              {const_cast<char*>("onBannerAdsFailedToLoad"), const_cast<char*>("()V"),
               reinterpret_cast<void*>(
                   &Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsFailedToLoad)}});
    }
    void TearDown() override {
        if (env) jni::forgetClassLoader(env);
        GlobalVar::bannerAdsLoaded = true;
        JvmTest::TearDown();
    }
    void bind(const char* classPath, std::vector<JNINativeMethod> methods) {
        jclass cls = env->FindClass(classPath);
        ASSERT_NE(cls, nullptr);
        ASSERT_EQ(env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())), 0);
        env->DeleteLocalRef(cls);
    }
    // Calls a static native method of a host class from the VM's side.
    void callFromHost(const char* classPath, const char* method, const char* signature,
                      jstring argument = nullptr) {
        jclass cls = env->FindClass(classPath);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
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
    jstring javaString(const std::u16string& units) {
        return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                              static_cast<jsize>(units.size()));
    }
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        for (const auto& e : Settings::instance().all()) keys.push_back(e.key);
        return keys;
    }

    testing_support::TempStore store;
};

TEST_F(JniEntryPointsTest, AFinishedVideoWritesTheMarkAndShowsTheClaimOfTheMenu) {
    OfferingLayer* menu = OfferingLayer::addTo(scene, "SceneMenu");
    jstring token = javaString(u"1-1");
    videoFinished(token);
    env->DeleteLocalRef(token);
    EXPECT_TRUE(VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, 1));
    EXPECT_EQ(menu->panelShown, 1);
}

TEST_F(JniEntryPointsTest, AForgedTokenFromTheHostWritesNothing) {
    OfferingLayer* menu = OfferingLayer::addTo(scene, "SceneMenu");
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
    logLines.clear();
    videoFinished(nullptr);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(storedKeys().empty());
    EXPECT_EQ(menu->panelShown, 0);
}

TEST_F(JniEntryPointsTest, TheBannerCallbacksSetTheBannerState) {
    callFromHost(kCreative, "onBannerAdsFailedToLoad", "()V");
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded);
    callFromHost(kCreative, "onBannerAdsLoaded", "()V");
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
}

TEST_F(JniEntryPointsTest, TheLoadHookCachesTheLoaderAndSendsTheHostCallsThroughTheVm) {
    HostCalls::set(std::make_unique<NoHostCalls>());
    jni::forgetClassLoader(env);
    EXPECT_GE(JNI_OnLoad(testing_support::TestJvm::vm(), nullptr), JNI_VERSION_1_6);
    EXPECT_TRUE(jni::hasCachedClassLoader());
    EXPECT_NE(dynamic_cast<JniHostCalls*>(&HostCalls::get()), nullptr);
    GlobalVar::jniShowMore();
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showMore"});
}

#else

TEST(JniEntryPoints, NeedsTheJdk) {
    GTEST_SKIP() << "built without a JDK: the JVM tests are skipped";
}

#endif  // TOVRIKA_HAS_JNI
