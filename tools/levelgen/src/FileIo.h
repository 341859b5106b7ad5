#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// Whole-file reads and writes; writing creates the missing folders. Errors throw
// std::runtime_error naming the file.
class FileIo {
  public:
    static void WriteBytes(const std::filesystem::path& file,
                           const std::vector<std::uint8_t>& bytes);
    static void WriteText(const std::filesystem::path& file, std::string_view text);
    static std::string ReadText(const std::filesystem::path& file);
};

}  // namespace levelgen
