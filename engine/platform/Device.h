#pragma once

#include <filesystem>
#include <string>

namespace eng {

// What the game may ask of the device and the operating system.
class Device {
  public:
    virtual ~Device() = default;
    // "iPhone12,1", "iPad8,1", "Pixel 7"...
    virtual std::string modelName() const = 0;
    // Screen (window drawable) size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The app's persistent data folder (settings store, logs, record files).
    virtual std::filesystem::path persistentDataPath() const = 0;
    // Opens a web page in the system browser; false when it could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
};

}  // namespace eng
