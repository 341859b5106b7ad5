/*
 * Answers questions about the model, screen size and data folder from values given at
 * construction; the model and screen can be replaced later. Quit and OpenUrl leave a record that
 * the owner reads back through quitRequested and lastOpenedUrl.
 */
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Device.h"

namespace eng {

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
    // Only raises a flag, which nothing here lowers again; ending the run is left to whoever reads
    // quitRequested.
    void Quit() override { quitRequested_ = true; }

    void SetModel(std::string model) { model_ = std::move(model); }
    void SetScreen(int width, int height) {
        width_ = width;
        height_ = height;
    }
    bool quitRequested() const { return quitRequested_; }
    // The latest address asked for, even one that OpenUrl refused.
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
