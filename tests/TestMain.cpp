// Test entry point: quiet engine log, deterministic audio and video drivers.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace {
// What the engine keeps for a whole run (scenes, textures, fonts) is let go
// when the tests end, as the game lets it go when it ends, so that the leak
// checker of the sanitizer build reports only what was truly lost.
class EngineRunEnd : public ::testing::Environment {
  public:
    void TearDown() override {
        engine::Director::instance().reset();
        engine::TextureCache::removeAll();
        engine::Fonts::closeAll();
    }
};
}  // namespace

// Allocations the Java VM of the JNI tests keeps until the process ends, and
// the few that Mesa's software driver now and then loses track of itself (a
// direct leak is memory nothing points at any more: a GL object the game
// forgot would still be held by the driver's own tables, so it would not be
// one). Nothing of the game's own is set aside.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:swrast_dri.so\n";
}

int main(int argc, char** argv) {
    // The GL driver stays loaded until the end, where the leak checker can
    // still name it: SDL unloads it with its video, and what the driver kept
    // would be reported from a module no longer known.
    for (const char* gl :
         {"libEGL.so.1", "libGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
          "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(gl, RTLD_NOW | RTLD_NODELETE);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::setLogToStderr(std::getenv("TOVRIKA_TEST_LOG") != nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineRunEnd);
    return RUN_ALL_TESTS();
}
