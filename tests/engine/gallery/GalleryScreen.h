#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/backend/headless/FixedDevice.h"
#include "engine/backend/headless/HeadlessTextInput.h"
#include "engine/core/Clock.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Sprite.h"
#include "engine/platform/Input.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiSystem.h"

// A screen (by default the widget gallery) in a world of its own, drawn by whichever renderer it is
// given on a device of a given screen size. The clock and the frame lengths are fixed, so two
// renderers see the same frames.
struct GalleryScreen {
    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 12, 23, 10, 0, 0)};
    eng::Resources resources;
    eng::Input input;
    eng::HeadlessTextInput textInput;
    eng::World world;

    // `root` is the resources folder and `screen` the template to show (none when empty).
    GalleryScreen(eng::Device& device, eng::Renderer& renderer,
                  const std::string& root = std::string(SNUGGLEFILL_FIXTURES) + "/gallery",
                  const std::string& screen = "Prefabs/UI/Gallery")
        : resources(root) {
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide(input);
        world.Provide<eng::Device>(device);
        world.Provide<eng::TextInput>(textInput);
        world.Provide<eng::Renderer>(renderer);
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterUiComponents(world.registry());
        eng::RegisterAnimComponents(world.registry());
        eng::InstallUi(world);
        if (!screen.empty()) {
            eng::Instantiate(world, screen);
        }
        world.SetDrawing(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0 / 60);
            input.BeginFrame();
        }
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }
};

// A saved screenshot, decoded: RGBA rows from the top.
class Screenshot {
  public:
    explicit Screenshot(const std::filesystem::path& file);

    int width() const { return picture_->width(); }
    int height() const { return picture_->height(); }
    // One channel (0 red .. 2 blue) of a pixel counted from the top-left.
    int At(int x, int y, int channel) const {
        return picture_->pixels()[(static_cast<std::size_t>(y) * width() + x) * 4 + channel];
    }

  private:
    std::shared_ptr<const eng::Sprite> picture_;
};

// How far apart two screenshots of the same size are.
struct ShotDifference {
    double meanChannelDifference = 0;   // 0..255 over every channel of every pixel
    double shareOfDifferentPixels = 0;  // pixels with a channel more than `threshold` off
};
ShotDifference Compare(const Screenshot& a, const Screenshot& b, int threshold);

// The folder the gallery's screenshots are saved in.
std::filesystem::path ShotFolder();
