#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log: ordinary and error lines, to standard error, optionally a file, and an
// in-memory capture that tests and scenario checks read.
class Log {
  public:
    Log() = default;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetEcho(bool toStderr) { echo_ = toStderr; }
    // Appends to the file from now on; creates its folder. An unwritable file is reported once on
    // stderr and otherwise ignored: logging never ends the game.
    void OpenFile(const std::filesystem::path& file);

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void ClearCapture() { lines_.clear(); }

  private:
    bool echo_ = true;
    std::ofstream file_;
    std::vector<LogLine> lines_;
    std::mutex mutex_;
};

}  // namespace eng
