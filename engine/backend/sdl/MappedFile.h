#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace eng {

// A file's bytes, read-only, for as long as the object lives: mapped into memory where the
// system can, so nothing is read before a page is touched; read whole where it cannot.
class MappedFile {
  public:
    // Throws EngineError naming the file when it cannot be opened or read.
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::vector<std::uint8_t> read_;
    std::span<const std::uint8_t> bytes_;
};

}  // namespace eng
