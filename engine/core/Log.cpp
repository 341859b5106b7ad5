/*
 * Sends each line to a bounded memory capture, and to standard error and a log file when those are
 * on. Searches look only at the capture, so dropped lines no longer count.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace eng {

void Log::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
    while (lines_.size() > captureLines_) {
        lines_.pop_front();
        ++dropped_;
    }
    const char* tag = level == LogLevel::Error ? "[error] " : "";
    if (echo_) {
        std::cerr << tag << text << '\n';
    }
    if (file_.is_open()) {
        file_ << tag << text << '\n';
        // Flushed per line so that the latest lines are not left in the stream's buffer if the
        // process dies.
        file_.flush();
    }
}

void Log::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code overload does not throw; a failure shows up when the file is opened.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    file_.open(file, std::ios::app);
    if (!file_.is_open()) {
        std::cerr << "[error] cannot write the log file " << file.string() << '\n';
    }
}

bool Log::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
std::size_t Log::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_) {
        if (line.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

}  // namespace eng
