#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Device.h"

namespace eng {

// The device as the browser describes it: a model name from the user agent (tablets get a
// tablet model, the game's layouts go by it; "?device=" in the address overrides it), the
// canvas's size in device pixels (kept current by the event pump), a data folder in memory.
class WebDevice final : public Device {
  public:
    explicit WebDevice(std::filesystem::path dataPath);

    std::string modelName() const override { return model_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    std::filesystem::path persistentDataPath() const override { return dataPath_; }
    // Opens http and https addresses in a new tab.
    bool OpenUrl(const std::string& url) override;
    // A page cannot close itself: the game's quit steps run and the frames stop.
    void Quit() override { quitRequested_ = true; }

    // Fits the canvas's drawing buffer to its size on the page; true when the size changed.
    bool FitCanvas();
    bool quitRequested() const { return quitRequested_; }

  private:
    std::string model_;
    std::filesystem::path dataPath_;
    int width_ = 0;
    int height_ = 0;
    bool quitRequested_ = false;
};

}  // namespace eng
