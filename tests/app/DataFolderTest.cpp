/*
 * Checks the default data directory by pointing XDG_DATA_HOME at an emptied temporary folder,
 * asking for the path, and putting the variable back before the expectations run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"

namespace {

TEST(GameAppDataFolder, WithoutADataFolderUsesTheUsersPreferenceFolderNamedAfterTheGame) {
    const auto home = std::filesystem::temp_directory_path() / "sf-app-xdg";
    std::filesystem::remove_all(home);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the storage that getenv's pointer refers to.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto path = app::GameApp::DefaultDataDir();
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(path.string().rfind(home.string(), 0), 0u) << path;
    EXPECT_NE(path.string().find("Snugglefill"), std::string::npos) << path;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
