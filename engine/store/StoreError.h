#pragma once

#include <filesystem>
#include <string>

#include "engine/core/EngineError.h"

namespace eng {

// A settings database that cannot be opened, is damaged or refuses a write. It carries the file
// so the caller can decide what to do with it (move it aside and start afresh, or stop).
class StoreError : public EngineError {
  public:
    StoreError(const std::filesystem::path& file, const std::string& problem)
        : EngineError("settings store '" + file.string() + "': " + problem), file_(file) {}

    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace eng
