#pragma once
// The native entry points of the game library, as the Android host reaches
// them: the load hook, and the static native methods of its classes
// com.vevuvarede.wrapper.VideoWrapper (onVideoFinished(String)) and
// com.vevuvarede.wrapper.CreativeWrapper (onBannerAdsLoaded(),
// onBannerAdsFailedToLoad()). Declared for hosts that register them by hand.

#include "engine/jni/JniConfig.h"

#if TOVRIKA_HAS_JNI

extern "C" {
// Keeps the VM, caches the application's class loader and routes the
// game's host calls through JNI.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// A rewarded video was watched to the end; the token is the one the game sent.
JNIEXPORT void JNICALL Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished(JNIEnv* env,
                                                                                jclass cls,
                                                                                jstring token);
JNIEXPORT void JNICALL Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv* env,
                                                                                     jclass cls);
JNIEXPORT void JNICALL
Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv* env, jclass cls);
}

#endif  // TOVRIKA_HAS_JNI
