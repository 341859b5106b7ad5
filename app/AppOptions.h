#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of the game executable.
struct AppOptions {
    enum class Command { Play, Prefs, Help };
    Command command = Command::Play;

    bool headless = false;
    std::string device = "iPhone12,1";
    std::optional<std::pair<int, int>> screen;  // pixels
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::string> clock;  // ISO-8601 local time at start
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> script;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::optional<int> level;
    bool autoplay = false;
    std::filesystem::path resources;

    // prefs: what to write before printing ("set-int KEY N", "set-text KEY TEXT").
    enum class PrefsWrite { None, Int, Text };
    PrefsWrite prefsWrite = PrefsWrite::None;
    std::string prefsKey;
    std::string prefsText;
    std::int32_t prefsInt = 0;

    // Raises std::invalid_argument with a message that names the option.
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace app
