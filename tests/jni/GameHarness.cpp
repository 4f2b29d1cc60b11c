// Native side of the isolated Java run (com.vevuvarede.harness.GameHarness):
// built into the test copy of the game library only.

#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "core/GlobalVar.h"
#include "engine/jni/JniCall.h"
#include "engine/store/Settings.h"
#include "host/VideoVar.h"
#include "tests/jni/LocalRefCounter.h"

namespace {
// Used both to play the video on the native thread and to ask in isUnlocked, so the two concern
// the same reward.
constexpr int kRewardId = 1;
// Counts on the Java thread that started it, across native calls.
std::unique_ptr<testing_support::LocalRefCounter> g_counting;
}  // namespace

extern "C" {

// The store is the one behind Settings::instance(), so closeStore and storeKeys below work on what
// was opened here.
JNIEXPORT jboolean JNICALL Java_com_vevuvarede_harness_GameHarness_openStore(JNIEnv* env, jclass,
                                                                             jstring dir) {
    return engine::Settings::instance().open(engine::jni::toUtf8(env, dir)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vevuvarede_harness_GameHarness_closeStore(JNIEnv*, jclass) {
    engine::Settings::instance().close();
}

JNIEXPORT jstring JNICALL Java_com_vevuvarede_harness_GameHarness_callHostFromNativeThread(
    JNIEnv* env, jclass, jstring eventName) {
    const std::string name = engine::jni::toUtf8(env, eventName);
    // Stays the answer when currentEnv() gives the worker no environment, since the lambda then
    // returns before writing to it.
    std::string left = "the native thread has no Java environment";
    // name and left are captured by reference, which holds because join() below comes before left
    // is read and before either goes out of scope.
    std::thread worker([&name, &left] {
        JNIEnv* attached = engine::jni::currentEnv();
        if (!attached) return;
        testing_support::LocalRefCounter refs(attached);
        GlobalVar::jniLogEvent(name.c_str());
        GlobalVar::jniShowRate();
        VideoVar::jniPlayVideo(VideoVar::GET_FREE_COIN, kRewardId);
        VideoVar::jniIsVideoAvailable();
        left = refs.leaks();
    });
    worker.join();
    // A JNIEnv belongs to one thread, so the answer is made with the caller's env and not with the
    // worker's.
    return engine::jni::newString(env, left);
}

JNIEXPORT jstring JNICALL Java_com_vevuvarede_harness_GameHarness_logEvents(JNIEnv* env, jclass,
                                                                            jstring name,
                                                                            jint times) {
    // Converted before the counter starts, so that any references the conversion makes stay out of
    // the count.
    const std::string text = engine::jni::toUtf8(env, name);
    std::string left;
    {
        // The block ends the counter before newString makes the answer, so that string is not
        // booked here. With times at 0 or below, nothing is logged and left is empty.
        testing_support::LocalRefCounter refs(env);
        for (jint i = 0; i < times; ++i) GlobalVar::jniLogEvent(text.c_str());
        left = refs.leaks();
    }
    return engine::jni::newString(env, left);
}

JNIEXPORT void JNICALL Java_com_vevuvarede_harness_GameHarness_startCountingLocalRefs(JNIEnv* env,
                                                                                      jclass) {
    // A second start keeps the running counter and its books. The counter outlives this call, so
    // env keeps the wrapped table until stopCountingLocalRefs.
    if (!g_counting) g_counting = std::make_unique<testing_support::LocalRefCounter>(env);
}

JNIEXPORT jstring JNICALL Java_com_vevuvarede_harness_GameHarness_stopCountingLocalRefs(JNIEnv* env,
                                                                                        jclass) {
    std::string left = "not counting";
    // leaks() has to come before reset(), which destroys the books and gives env its former table
    // back. This must run on the thread that started counting, because the destructor also
    // restores that thread's innermost counter.
    if (g_counting) {
        left = g_counting->leaks();
        g_counting.reset();
    }
    return engine::jni::newString(env, left);
}

JNIEXPORT void JNICALL Java_com_vevuvarede_harness_GameHarness_showRate(JNIEnv*, jclass) {
    GlobalVar::jniShowRate();
}

JNIEXPORT jboolean JNICALL Java_com_vevuvarede_harness_GameHarness_videoAvailable(JNIEnv*, jclass) {
    return VideoVar::jniIsVideoAvailable() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_vevuvarede_harness_GameHarness_isUnlocked(JNIEnv*, jclass) {
    return VideoVar::jniIsUnlocked(VideoVar::GET_FREE_COIN, kRewardId) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_vevuvarede_harness_GameHarness_storeKeys(JNIEnv* env, jclass) {
    std::string keys;
    // The comma goes before every key but the first: keys a and b give "a,b", and a store without
    // entries gives an empty string.
    for (const auto& entry : engine::Settings::instance().all())
        keys += (keys.empty() ? "" : ",") + entry.key;
    return engine::jni::newString(env, keys);
}

JNIEXPORT jboolean JNICALL Java_com_vevuvarede_harness_GameHarness_bannerLoaded(JNIEnv*, jclass) {
    return GlobalVar::bannerAdsLoaded ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_vevuvarede_harness_GameHarness_hasCachedClassLoader(JNIEnv*,
                                                                                        jclass) {
    return engine::jni::hasCachedClassLoader() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_vevuvarede_harness_GameHarness_echo(JNIEnv* env, jclass,
                                                                       jstring text) {
    return engine::jni::newString(env, engine::jni::toUtf8(env, text));
}

}  // extern "C"
