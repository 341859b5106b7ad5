/*
 * Makes folder names unique by joining the purpose, the process id and a counter shared within the
 * process.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

// A fresh folder under the system's temporary folder, removed again with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& purpose) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("levelgen-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        // A process id can come round again, so a folder left by a dead run is cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};
