/*
 * Fills the shared function table through SDL and answers extension queries against the current
 * context.
 */
#include "engine/gl/GLApi.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine::gl {

Api api;

bool loadApi() {
    Api loaded;
#define TOVRIKA_GL_LOAD(type, name)                                           \
    loaded.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));  \
    if (!loaded.name) {                                                       \
        log("OpenGL ES function gl%s is missing: %s", #name, SDL_GetError()); \
        return false;                                                         \
    }
    TOVRIKA_GL_FUNCTIONS(TOVRIKA_GL_LOAD)
#undef TOVRIKA_GL_LOAD
    loaded.loaded = true;
    // Assigned only once complete, so a failed load leaves the earlier table untouched.
    api = loaded;
    return true;
}

bool hasExtension(const char* name) {
    if (!api.loaded) return false;
    const char* all = reinterpret_cast<const char*>(api.GetString(GL_EXTENSIONS));
    if (!all) return false;
    const size_t n = std::strlen(name);
    // Only whole words count: a search for GL_OES_depth must not succeed on GL_OES_depth_texture,
    // so both neighbours of a match are checked.
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace engine::gl
