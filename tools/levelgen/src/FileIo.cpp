/*
 * Moves whole files between disk and memory in binary mode, so line ends stay as given. Both
 * writers go through WriteRaw, which replaces the content of an existing file.
 */
#include "tools/levelgen/src/FileIo.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelgen {
namespace {

void WriteRaw(const std::filesystem::path& file, const char* data, std::size_t size) {
    // A bare file name has an empty parent path, so there is no folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

void FileIo::WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    WriteRaw(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void FileIo::WriteText(const std::filesystem::path& file, std::string_view text) {
    WriteRaw(file, text.data(), text.size());
}

std::string FileIo::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream text;
    // For an empty file this sets the fail bit of text, but str() still gives an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace levelgen
