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

// A device described by the command line: used headless, in tests, and as the base of the window.
class FixedDevice : public Device {
  public:
    FixedDevice(std::string model, int width, int height, std::filesystem::path dataPath)
        : model_(std::move(model)),
          width_(width),
          height_(height),
          dataPath_(std::move(dataPath)) {}

    std::string modelName() const override { return model_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    std::filesystem::path persistentDataPath() const override { return dataPath_; }
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }

    void SetModel(std::string model) { model_ = std::move(model); }
    void SetScreen(int width, int height) {
        width_ = width;
        height_ = height;
    }
    bool quitRequested() const { return quitRequested_; }
    const std::string& lastOpenedUrl() const { return lastUrl_; }

  private:
    std::string model_;
    int width_;
    int height_;
    std::filesystem::path dataPath_;
    bool quitRequested_ = false;
    std::string lastUrl_;
};

}  // namespace eng
