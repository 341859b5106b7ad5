#include "engine/backend/sdl/MixerLibrary.h"

#include <SDL.h>

#include <mutex>
#include <optional>

#include "engine/core/EngineError.h"

namespace eng {
namespace {

template <class Fn>
void Resolve(void* library, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (!slot) {
        throw EngineError(std::string("sound: ") + MixerLibrary::kFile + " has no " + name +
                          " (SDL2_mixer 2.6 or later is needed)");
    }
}

MixerLibrary Load() {
    // Kept loaded until the process ends: chunks and music may be freed late.
    void* library = SDL_LoadObject(MixerLibrary::kFile);
    if (!library) {
        throw EngineError(std::string("sound: SDL2_mixer could not be loaded (") +
                          MixerLibrary::kFile + ": " + SDL_GetError() +
                          "); install the libsdl2-mixer-2.0-0 package for sound");
    }
    MixerLibrary m;
    Resolve(library, m.OpenAudio, "Mix_OpenAudio");
    Resolve(library, m.CloseAudio, "Mix_CloseAudio");
    Resolve(library, m.QuerySpec, "Mix_QuerySpec");
    Resolve(library, m.AllocateChannels, "Mix_AllocateChannels");
    Resolve(library, m.LoadWAV_RW, "Mix_LoadWAV_RW");
    Resolve(library, m.FreeChunk, "Mix_FreeChunk");
    Resolve(library, m.PlayChannelTimed, "Mix_PlayChannelTimed");
    Resolve(library, m.HaltChannel, "Mix_HaltChannel");
    Resolve(library, m.Playing, "Mix_Playing");
    Resolve(library, m.Volume, "Mix_Volume");
    Resolve(library, m.LoadMUS_RW, "Mix_LoadMUS_RW");
    Resolve(library, m.FreeMusic, "Mix_FreeMusic");
    Resolve(library, m.PlayMusic, "Mix_PlayMusic");
    Resolve(library, m.HaltMusic, "Mix_HaltMusic");
    Resolve(library, m.PlayingMusic, "Mix_PlayingMusic");
    Resolve(library, m.VolumeMusic, "Mix_VolumeMusic");
    return m;
}

}  // namespace

const MixerLibrary& MixerLibrary::Get() {
    static std::mutex lock;
    static std::optional<MixerLibrary> loaded;
    static std::string failure;
    const std::lock_guard guard(lock);
    if (!loaded && failure.empty()) {
        try {
            loaded = Load();
        } catch (const EngineError& e) {
            failure = e.what();
        }
    }
    if (!loaded) {
        throw EngineError(failure);
    }
    return *loaded;
}

}  // namespace eng
