#pragma once

#include <filesystem>
#include <string>

#include "engine/core/EngineError.h"

namespace eng {

// Why a settings store failed. Only damage justifies setting the file aside and starting afresh;
// anything else (busy, locked, full, read-only, an I/O error) may pass, and the file must stay.
enum class StoreFault { Unavailable, Damaged };

// A settings database that cannot be opened, is damaged or refuses a write. It carries the file
// and the kind of fault so the caller can decide what to do with it.
class StoreError : public EngineError {
  public:
    StoreError(const std::filesystem::path& file, const std::string& problem,
               StoreFault fault = StoreFault::Unavailable)
        : EngineError("settings store '" + file.string() + "': " + problem),
          file_(file),
          problem_(problem),
          fault_(fault) {}

    const std::filesystem::path& File() const { return file_; }
    // What went wrong, without the file.
    const std::string& Problem() const { return problem_; }
    StoreFault Fault() const { return fault_; }
    bool IsDamage() const { return fault_ == StoreFault::Damaged; }

  private:
    std::filesystem::path file_;
    std::string problem_;
    StoreFault fault_;
};

}  // namespace eng
