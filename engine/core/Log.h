#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log: ordinary and error lines, to standard error, optionally a file, and an
// in-memory capture that tests and scenario checks read. The capture keeps only the latest
// lines, so a game that logs for hours holds a bounded tail, not its whole history.
class Log {
  public:
    static constexpr std::size_t kDefaultCaptureLines = 10'000;

    Log() = default;
    explicit Log(std::size_t captureLines) : captureLines_(captureLines) {}

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetEcho(bool toStderr) { echo_ = toStderr; }
    // Appends to the file from now on; creates its folder. An unwritable file is reported once on
    // stderr and otherwise ignored: logging never ends the game.
    void OpenFile(const std::filesystem::path& file);

    const std::deque<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void ClearCapture() { lines_.clear(); }
    // Lines that fell off the front of the capture since it began.
    std::size_t DroppedLines() const { return dropped_; }

  private:
    bool echo_ = true;
    std::ofstream file_;
    std::size_t captureLines_ = kDefaultCaptureLines;
    std::size_t dropped_ = 0;
    std::deque<LogLine> lines_;
    std::mutex mutex_;
};

}  // namespace eng
