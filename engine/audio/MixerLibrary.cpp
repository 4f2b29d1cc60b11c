/*
 * Loads SDL_mixer at run time on the first get() and fills one static table of function pointers,
 * which later calls hand out without another attempt. The table is given out only when the library
 * opened and each lookup succeeded; otherwise the result stays null for the rest of the process.
 * The library is never closed, so the pointers stay valid.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Fn is deduced from the table's member, so the cast gives the symbol that member's type. The name
// and the member have to match, as the compiler cannot check the pair.
template <typename Fn>
bool find(void* library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    static bool tried = false;
    static MixerLibrary mixer;
    static bool loaded = false;
    if (tried) return loaded ? &mixer : nullptr;
    // Set before the attempt, so a failure is remembered too and its message is logged once.
    tried = true;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log("SDL_mixer cannot be loaded: %s", dlerror());
        return nullptr;
    }
    loaded = true;
    // &= does not short-circuit: the lookups go on after a failure, but one miss keeps loaded
    // false.
    loaded &= find(library, "Mix_AllocateChannels", mixer.AllocateChannels);
    loaded &= find(library, "Mix_CloseAudio", mixer.CloseAudio);
    loaded &= find(library, "Mix_FreeChunk", mixer.FreeChunk);
    loaded &= find(library, "Mix_FreeMusic", mixer.FreeMusic);
    loaded &= find(library, "Mix_HaltChannel", mixer.HaltChannel);
    loaded &= find(library, "Mix_HaltMusic", mixer.HaltMusic);
    loaded &= find(library, "Mix_Init", mixer.Init);
    loaded &= find(library, "Mix_LoadMUS", mixer.LoadMUS);
    loaded &= find(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW);
    loaded &= find(library, "Mix_OpenAudio", mixer.OpenAudio);
    loaded &= find(library, "Mix_Pause", mixer.Pause);
    loaded &= find(library, "Mix_PauseMusic", mixer.PauseMusic);
    loaded &= find(library, "Mix_PlayChannel", mixer.PlayChannel);
    loaded &= find(library, "Mix_PlayMusic", mixer.PlayMusic);
    loaded &= find(library, "Mix_Playing", mixer.Playing);
    loaded &= find(library, "Mix_PlayingMusic", mixer.PlayingMusic);
    loaded &= find(library, "Mix_QuerySpec", mixer.QuerySpec);
    loaded &= find(library, "Mix_Quit", mixer.Quit);
    loaded &= find(library, "Mix_Resume", mixer.Resume);
    loaded &= find(library, "Mix_ResumeMusic", mixer.ResumeMusic);
    loaded &= find(library, "Mix_SetPanning", mixer.SetPanning);
    loaded &= find(library, "Mix_SetPostMix", mixer.SetPostMix);
    loaded &= find(library, "Mix_Volume", mixer.Volume);
    loaded &= find(library, "Mix_VolumeMusic", mixer.VolumeMusic);
    if (!loaded) log("SDL_mixer lacks a function the game uses");
    return loaded ? &mixer : nullptr;
}

}  // namespace engine
