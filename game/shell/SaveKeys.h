#pragma once

#include <cstdint>
#include <string>

namespace game {

// Every key the game keeps in the settings store, with its type and the value a reader takes
// when the key is missing. Nothing else in the game spells a key.
struct SaveKeys {
    // text: "YES" once the player accepted the user agreement and the privacy policy.
    static constexpr const char* kConsent = "ISPLAY";
    static constexpr const char* kConsentGiven = "YES";

    // int: current energy; may exceed the regeneration ceiling through rewards.
    static constexpr const char* kEnergy = "Energy";
    static constexpr std::int32_t kEnergyDefault = 30;
    // int: undo items owned.
    static constexpr const char* kRevoke = "Revoke";
    static constexpr std::int32_t kRevokeDefault = 5;
    // text: local date-time of the last orderly quit, in the culture's date-time form; missing
    // reads as "now".
    static constexpr const char* kEndGameTime = "endGameTime";
    // int: seconds that were left until the next energy point at the last orderly quit.
    static constexpr const char* kExitGameEnergyTime = "ExitGameEnergyTime";
    static constexpr std::int32_t kExitGameEnergyTimeDefault = 0;

    // int 0..7: the chapter page shown last on the stage selection.
    static constexpr const char* kStageSelectPage = "StageSelectUILevel";
    static constexpr std::int32_t kStageSelectPageDefault = 0;
    // int 0/1: the level screen's undo mode is on.
    static constexpr const char* kUndoMode = "Usedaoju";
    static constexpr std::int32_t kUndoModeDefault = 0;

    // int -1/0/1: certification state (not certified, minor, adult).
    static constexpr const char* kAdult = "Adult";
    static constexpr std::int32_t kAdultDefault = -1;
    // int: failed real-name checks on the day of verifyDate.
    static constexpr const char* kVerifyTime = "verifyTime";
    static constexpr std::int32_t kVerifyTimeDefault = 0;
    // text: local date-time of the last answered real-name check; missing reads as "now".
    static constexpr const char* kVerifyDate = "verifyDate";

    // int 0/1: the player's music and sound switches on the settings screen.
    static constexpr const char* kMusicOn = "MusicOn";
    static constexpr const char* kSoundOn = "SoundOn";
    static constexpr std::int32_t kSwitchOnDefault = 1;

    // text, the same decimal text: level `level` is unlocked ("12" for level 12).
    static std::string LevelUnlocked(int level) { return std::to_string(level); }
    // text, the level in decimal: level `level` has been won ("Win12").
    static std::string LevelWon(int level) { return "Win" + std::to_string(level); }
};

}  // namespace game
