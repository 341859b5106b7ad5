#pragma once

namespace eng {
class World;
}

namespace game {

// The player's music and sound switches: kept in the settings store (on unless switched off)
// and put into effect on the world's audio switches, when the world has them.
class AudioSettings {
  public:
    static bool MusicOn(const eng::World& world);
    static bool SoundOn(const eng::World& world);
    // Stores the choice and applies it at once.
    static void SetMusicOn(eng::World& world, bool on);
    static void SetSoundOn(eng::World& world, bool on);
    // Puts the stored choices into effect.
    static void Apply(eng::World& world);
    // The same at start-up, saying in the log what is switched off.
    static void ApplyAtStart(eng::World& world);
};

}  // namespace game
