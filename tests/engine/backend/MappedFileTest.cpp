/*
 * Checks eng::MappedFile against real files in a temporary folder: bytes held across a replacement
 * of the file, an empty file, and paths that cannot be read. The fixture creates the folder before
 * each test and removes it with its content afterwards, so tests write by bare name through Write
 * and compare through Text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/backend/sdl/MappedFile.h"
#include "engine/core/EngineError.h"

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("mapped-file-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

std::string Text(const eng::MappedFile& mapped) {
    const auto bytes = mapped.bytes();
    // The size is passed because the content may hold zero bytes, where a bare char pointer would
    // end the string.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST_F(MappedFileTest, HoldsTheFilesBytesEvenAfterTheFileIsReplaced) {
    std::string content(70000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i * 31 % 251);
    }
    const fs::path file = Write("font.ttc", content);
    const eng::MappedFile mapped(file);
    // An update installs a new file under the name; the open one keeps its bytes.
    fs::remove(file);
    Write("font.ttc", "other");
    EXPECT_EQ(Text(mapped), content);
}

TEST_F(MappedFileTest, AnEmptyFileHasNoBytes) {
    const eng::MappedFile mapped(Write("empty", ""));
    EXPECT_TRUE(mapped.bytes().empty());
}

TEST_F(MappedFileTest, WhatCannotBeReadIsNamedInTheError) {
    // The second path exists but is a directory, so existence alone must not count as readable.
    for (const fs::path& bad : {folder / "missing.ttc", folder}) {
        try {
            const eng::MappedFile mapped(bad);
            ADD_FAILURE() << bad << " opened";
        } catch (const eng::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
