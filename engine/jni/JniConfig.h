#pragma once
// Whether this build talks to a Java VM: always on Android, and on the
// desktop where TOVRIKA_WITH_JNI is defined (the builds that test the host
// bridge against a real JVM). Without one, the sources under engine/jni/ that
// need a VM compile to nothing and the game's host calls are skipped
// (engine::NoHostCalls).

#if defined(__ANDROID__) || defined(TOVRIKA_WITH_JNI)
#define TOVRIKA_HAS_JNI 1
#include <jni.h>
#else
#define TOVRIKA_HAS_JNI 0
#endif
