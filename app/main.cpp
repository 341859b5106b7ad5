// The game executable: play in a window or headless, or print the saved progress.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/store/SqliteStore.h"

namespace {

// Writes the one preference asked for, if any, and then prints the whole store as a JSON object,
// so the output already shows the new value.
int PrintPrefs(const app::AppOptions& options) {
    const auto dir = options.dataDir.value_or(app::GameApp::DefaultDataDir());
    const auto file = dir / "prefs.db";
    if (options.prefsWrite != app::AppOptions::PrefsWrite::None) {
        std::filesystem::create_directories(dir);
        // This store is closed at the end of the block, before the file is opened again for
        // reading below.
        eng::SqliteStore store(file);
        if (options.prefsWrite == app::AppOptions::PrefsWrite::Int) {
            store.SetInt(options.prefsKey, options.prefsInt);
        } else {
            store.SetString(options.prefsKey, options.prefsText);
        }
        store.Maintain();
    }
    eng::Json out = eng::Json::object();
    // A read without a database file prints {} and does not open a store at all.
    if (std::filesystem::exists(file)) {
        const eng::SqliteStore store(file);
        for (const auto& [key, value] : store.All()) {
            // A value is either a 32-bit integer or a string, and it keeps that type in the JSON.
            if (std::holds_alternative<std::int32_t>(value)) {
                out[key] = std::get<std::int32_t>(value);
            } else {
                out[key] = std::get<std::string>(value);
            }
        }
    }
    std::cout << out.dump() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // argv + 1 leaves out the program's name.
        const auto options =
            app::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        switch (options.command) {
            case app::AppOptions::Command::Help:
                std::cout << app::AppOptions::Usage();
                return 0;
            case app::AppOptions::Command::Prefs:
                return PrintPrefs(options);
            case app::AppOptions::Command::Play:
                break;
        }
        app::GameApp game(options);
        return game.Run();
    } catch (const std::invalid_argument& e) {
        std::cerr << "snugglefill: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "snugglefill: " << e.what() << '\n';
        return 1;
    }
}
