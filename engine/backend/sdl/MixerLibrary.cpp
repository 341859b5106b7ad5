/*
 * Loads SDL_mixer at run time and fills a table of function pointers from it. Get keeps one
 * outcome per file name, either a table or an error text; on the first request Load opens the
 * library and has Resolve look up each function. A missing function raises an error, so a table
 * that Get returns has no null entry.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include <SDL.h>

#include <map>
#include <mutex>
#include <optional>

#include "engine/core/EngineError.h"

namespace eng {
namespace {

// The pointer type comes from the slot, but nothing checks that `name` belongs to it: a mismatched
// pair would compile and call the wrong function.
template <class Fn>
void Resolve(void* library, const std::string& file, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (!slot) {
        throw EngineError("sound: " + file + " has no " + name +
                          " (SDL2_mixer 2.6 or later is needed)");
    }
}

MixerLibrary Load(const std::string& file) {
    // Kept loaded until the process ends: chunks and music may be freed late.
    void* library = SDL_LoadObject(file.c_str());
    if (!library) {
        throw EngineError("sound: SDL2_mixer could not be loaded from " + file + " (" +
                          SDL_GetError() + "); install the libsdl2-mixer-2.0-0 package for sound");
    }
    MixerLibrary m;
    Resolve(library, file, m.OpenAudio, "Mix_OpenAudio");
    Resolve(library, file, m.CloseAudio, "Mix_CloseAudio");
    Resolve(library, file, m.QuerySpec, "Mix_QuerySpec");
    Resolve(library, file, m.AllocateChannels, "Mix_AllocateChannels");
    Resolve(library, file, m.LoadWAV_RW, "Mix_LoadWAV_RW");
    Resolve(library, file, m.FreeChunk, "Mix_FreeChunk");
    Resolve(library, file, m.PlayChannelTimed, "Mix_PlayChannelTimed");
    Resolve(library, file, m.HaltChannel, "Mix_HaltChannel");
    Resolve(library, file, m.Playing, "Mix_Playing");
    Resolve(library, file, m.Volume, "Mix_Volume");
    Resolve(library, file, m.LoadMUS_RW, "Mix_LoadMUS_RW");
    Resolve(library, file, m.FreeMusic, "Mix_FreeMusic");
    Resolve(library, file, m.PlayMusic, "Mix_PlayMusic");
    Resolve(library, file, m.HaltMusic, "Mix_HaltMusic");
    Resolve(library, file, m.PlayingMusic, "Mix_PlayingMusic");
    Resolve(library, file, m.VolumeMusic, "Mix_VolumeMusic");
    return m;
}

}  // namespace

const MixerLibrary& MixerLibrary::Get(const std::string& file) {
    struct Outcome {
        std::optional<MixerLibrary> library;
        std::string failure;
    };
    static std::mutex lock;
    static std::map<std::string, Outcome> outcomes;
    // Held during the load too, so two threads asking for the same file cannot both load it.
    const std::lock_guard guard(lock);
    // Only a new name inserts an entry and sets `first`. Map entries do not move when others are
    // added, so references returned earlier stay valid.
    const auto [it, first] = outcomes.try_emplace(file);
    Outcome& outcome = it->second;
    if (first) {
        try {
            outcome.library = Load(file);
        } catch (const EngineError& e) {
            outcome.failure = e.what();
        }
    }
    if (!outcome.library) {
        throw EngineError(outcome.failure);
    }
    return *outcome.library;
}

}  // namespace eng
