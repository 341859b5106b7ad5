#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Device.h"

namespace eng {

class SdlWindow;

// The device as seen through SDL: the model named on the command line, the window's drawable
// size (kept current by the event pump), the per-user data folder, the system browser, and an
// orderly quit (the same as closing the window).
class SdlDevice final : public Device {
  public:
    // dataPath is the app's data folder, chosen by the app (it knows the product's name).
    SdlDevice(std::string model, std::filesystem::path dataPath, int screenWidth, int screenHeight);
    // The screen size taken from the window's drawable pixels.
    SdlDevice(std::string model, std::filesystem::path dataPath, const SdlWindow& window);

    std::string modelName() const override { return model_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    std::filesystem::path persistentDataPath() const override { return dataPath_; }
    // Only http and https addresses are opened.
    bool OpenUrl(const std::string& url) override;
    // Posts a quit event: the event pump turns it into the World's orderly quit.
    void Quit() override;

    void SetScreenSize(int width, int height);
    bool quitRequested() const { return quitRequested_; }

  private:
    std::string model_;
    std::filesystem::path dataPath_;
    int width_;
    int height_;
    bool quitRequested_ = false;
};

}  // namespace eng
