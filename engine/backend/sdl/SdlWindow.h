#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/sdl/ScreenGeometry.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/core/Log.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};

struct SdlWindowOptions {
    std::string title;  // the product's name, from the app
    std::string model;  // the device model: picks the window's shape
    int width = 0;      // window size; 0 for the model's default shape
    int height = 0;
    bool vsync = true;
    bool hidden = false;
    std::string videoDriver;  // empty for the system's; "offscreen" runs without a display
    std::filesystem::path fontFile = kDefaultFontFile;
};

// The game's window, shaped like the device (a portrait phone, or a tablet for "iPad" models),
// resizable, with its renderer. Drawing uses the renderer's output size in pixels, which on a
// high-density display is larger than the window's size.
//
// Setting up a windowed world (the window outlives the World, like every service):
//   SdlWindowOptions options;
//   options.model = model;                              // "--device"
//   SdlWindow window(log, options);
//   SdlDevice device(model, dataDir, window);          // empty dataDir: SDL's preference folder
//   SdlTextInput textInput(window);
//   auto mixer = MixerAudio::TryOpen(log);              // null without a sound device
//   world.Provide<Renderer>(window.renderer());
//   world.Provide<Device>(device);
//   world.Provide<TextInput>(textInput);
//   world.Provide<AudioBackend>(*mixer);                // or a SilentAudio
//   world.AddSystem(std::make_shared<SdlEventPump>(input, device, &window));  // first system
class SdlWindow {
  public:
    // Raises an EngineError when SDL cannot open a window.
    explicit SdlWindow(Log& log, SdlWindowOptions options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // 540x960 for a phone, 768x1024 when the model name begins with "ipa" (any case).
    static WindowSize DefaultSize(std::string_view model);

    SdlRenderer& renderer() { return *renderer_; }
    ScreenGeometry geometry() const;
    // Whether presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    SDL_Window* native() const;
    SDL_Renderer* nativeRenderer() const;

  private:
    struct Native;

    SdlVideo video_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
};

}  // namespace eng
