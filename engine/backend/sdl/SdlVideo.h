#pragma once

#include <string>

namespace eng {

// Keeps SDL's video and event subsystems up for as long as it lives (SDL counts the users).
// `driver` picks the video driver: empty for the system's own, "offscreen" or "dummy" for runs
// without a display; those also keep SDL's software renderer off OpenGL, which would otherwise
// cost a large software-GL context. The IME hints are set for every driver.
class SdlVideo {
  public:
    explicit SdlVideo(const std::string& driver = {});
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    static bool IsDisplayless(const std::string& driver);
};

}  // namespace eng
