#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/ScenarioHost.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/platform/Input.h"

namespace eng {
class AudioBackend;
class AudioSwitches;
class Clock;
class Device;
class KeyValueStore;
class Renderer;
class Resources;
class RetryingStore;
class SdlWindow;
class SqliteStore;
class TextInput;
class WebRequests;
class World;
}  // namespace eng

namespace app {

// The running game: every service, the world, the start-up scene, and the frame loop of a window,
// a headless run, or a scenario script.
class GameApp final : public ScenarioHost {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp() override;

    // Returns the process exit status.
    int Run();
    // Services, world and the start-up scene, without running frames (benchmarks and tests).
    void Prepare();

    // ScenarioHost
    eng::World& world() override { return *world_; }
    eng::Input& input() override { return input_; }
    eng::KeyValueStore& store() override;
    eng::Log& log() override { return log_; }
    double frameSeconds() const override { return options_.dt; }
    void StepFrame() override;
    bool Screenshot(const std::filesystem::path& file) override;
    void Dump(const std::filesystem::path& file) override;
    std::optional<eng::Rect> ScreenRectOf(const std::string& name) override;
    std::optional<std::string> TextOf(const std::string& name) override;
    void Quit() override;

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultResources();

  private:
    void SetUpServices();
    void OpenStore();
    void SetUpPlatform();
    // The world's game time, so a silent one-shot sound ends as a heard one would.
    std::function<double()> GameTime() const;
    void StartGame();
    int RunWindow();
    int RunHeadless();
    int RunScript();
    void OrderlyQuit();

    AppOptions options_;
    std::filesystem::path dataDir_;
    eng::Log log_;
    eng::Settings settings_;
    eng::Culture culture_ = eng::Culture::Named("zh-CN");
    eng::Input input_;
    std::unique_ptr<eng::Clock> clock_;
    std::unique_ptr<eng::SqliteStore> savedStore_;
    // Over the saved store, so a failed save during play never ends a step.
    std::unique_ptr<eng::RetryingStore> store_;
    std::unique_ptr<eng::Resources> resources_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::Device> device_;
    std::unique_ptr<eng::TextInput> textInput_;
    std::unique_ptr<eng::AudioBackend> audio_;
    std::unique_ptr<eng::AudioSwitches> audioSwitches_;  // the player's switches, before audio_
    std::unique_ptr<eng::Renderer> headlessRenderer_;
    eng::Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::WebRequests> net_;
    // Last, so it goes first: components may still use services while they are destroyed.
    std::unique_ptr<eng::World> world_;
    bool quitDone_ = false;
};

}  // namespace app
