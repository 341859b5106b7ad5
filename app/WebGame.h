#pragma once

#include <memory>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/platform/Input.h"

namespace eng {
class Clock;
class FetchWebRequests;
class KeyValueStore;
class Resources;
class WebAudio;
class WebConsole;
class WebDevice;
class WebRenderer;
class WebResourceFiles;
class WebTextInput;
class World;
}  // namespace eng

namespace app {

// The game in a browser: the same services, world and start-up scene as the desktop build, on
// the web back end. The page's requestAnimationFrame drives Frame.
class WebGame {
  public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Game time advances by the time since the last frame, at most 0.1 s (a hidden tab).
    void Frame(double nowMilliseconds);

  private:
    // A hidden page may be closed or discarded without another word, so it takes the steps of
    // an orderly quit; shown again, it plays on.
    void PageHidden();
    void PageShown();
    std::string TryRequest(const std::string& requestJson);

    eng::Log log_;
    eng::Settings settings_;
    eng::Culture culture_ = eng::Culture::Named("zh-CN");
    eng::Input input_;
    std::unique_ptr<eng::WebResourceFiles> files_;
    std::unique_ptr<eng::Clock> clock_;
    std::unique_ptr<eng::KeyValueStore> store_;
    std::unique_ptr<eng::Resources> resources_;
    std::unique_ptr<eng::WebDevice> device_;
    std::unique_ptr<eng::WebTextInput> textInput_;
    std::unique_ptr<eng::WebAudio> audio_;
    std::unique_ptr<eng::WebRenderer> renderer_;
    std::unique_ptr<eng::FetchWebRequests> net_;
    std::unique_ptr<eng::WebConsole> console_;
    // Last, so it goes first: components may still use services while they are destroyed.
    std::unique_ptr<eng::World> world_;
    double lastFrame_ = -1;
    int quitStepsRun_ = 0;
    eng::Json tried_ = eng::Json::array();
};

}  // namespace app
