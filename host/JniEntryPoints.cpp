// The native entry points the host application calls: the library's load
// hook, which connects the game to the VM and its host classes, and the
// host's callbacks (banner state, finished rewarded video).

#include "host/JniEntryPoints.h"

#if TOVRIKA_HAS_JNI

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/host/HostCalls.h"
#include "engine/jni/JniCall.h"
#include "engine/jni/JniHostCalls.h"
#include "host/HostEvents.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static const char* const kHostClasses[] = {"com/vevuvarede/wrapper/CreativeWrapper",
                                               "com/vevuvarede/wrapper/VideoWrapper", nullptr};
    const jint version = engine::jni::onLoad(vm, kHostClasses);
    engine::HostCalls::set(std::make_unique<engine::JniHostCalls>());
    return version;
}

JNIEXPORT void JNICALL Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished(JNIEnv* env, jclass,
                                                                                jstring token) {
    if (!token) {
        engine::log("Ignored a finished video without a reward token");
        return;
    }
    const std::string text = engine::jni::toUtf8(env, token);
    // A NUL inside would cut the token short into one the game knows.
    if (text.find('\0') != std::string::npos) {
        engine::log("Ignored a finished video whose reward token holds a NUL");
        return;
    }
    host::videoFinished(text.c_str());
}

JNIEXPORT void JNICALL Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*,
                                                                                     jclass) {
    host::bannerChanged(true);
}

JNIEXPORT void JNICALL Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*,
                                                                                           jclass) {
    host::bannerChanged(false);
}

}  // extern "C"

#endif  // TOVRIKA_HAS_JNI
