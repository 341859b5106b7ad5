/*
 * Keeps the store as the record of both switches and passes it on to the audio system. The setters
 * write first and then call Apply, which reads the choices back; applied before the write, the old
 * choice would stay in effect. Reading and applying cope with a world that lacks the service,
 * while storing requests the store outright.
 */
#include "game/shell/AudioSettings.h"

#include "engine/audio/AudioSwitches.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "game/shell/SaveKeys.h"

namespace game {
namespace {

// Without a store the switch reads as on; a stored 1 or 7 means on as well.
bool StoredOn(const eng::World& world, const char* key) {
    const auto* store = world.TryService<eng::KeyValueStore>();
    // Anything but an explicit 0 leaves the switch on: a damaged value must not mute the game.
    return store == nullptr || store->GetInt(key, SaveKeys::kSwitchOnDefault) != 0;
}

void Store(eng::World& world, const char* key, bool on) {
    world.Service<eng::KeyValueStore>().SetInt(key, on ? 1 : 0);
}

}  // namespace

bool AudioSettings::MusicOn(const eng::World& world) {
    return StoredOn(world, SaveKeys::kMusicOn);
}

bool AudioSettings::SoundOn(const eng::World& world) {
    return StoredOn(world, SaveKeys::kSoundOn);
}

void AudioSettings::SetMusicOn(eng::World& world, bool on) {
    Store(world, SaveKeys::kMusicOn, on);
    Apply(world);
}

void AudioSettings::SetSoundOn(eng::World& world, bool on) {
    Store(world, SaveKeys::kSoundOn, on);
    Apply(world);
}

void AudioSettings::ApplyAtStart(eng::World& world) {
    Apply(world);
    if (!MusicOn(world)) {
        world.log().Info("音乐已关闭");
    }
    if (!SoundOn(world)) {
        world.log().Info("音效已关闭");
    }
}

void AudioSettings::Apply(eng::World& world) {
    auto* switches = world.TryService<eng::AudioSwitches>();
    if (switches == nullptr) {
        return;
    }
    // Both switches are set whichever one changed, so Apply can be repeated with the same result.
    switches->SetMusicOn(MusicOn(world));
    switches->SetSoundOn(SoundOn(world));
}

}  // namespace game
