/*
 * Builds the browser game out of web services, feeds it frames and maps the page being hidden or
 * shown onto quitting and resuming. The constructor creates the services, hands them to the world,
 * installs the systems, registers the components and console commands and loads the start scene
 * last. After that Frame turns page timestamps into bounded world steps, while the event pump
 * calls PageHidden and PageShown. Those share the audio, the last frame's time and the quit flags
 * with Frame. Console commands look into the same world from the page, and TryRequest sends
 * through the network service made here.
 */
#include "app/WebGame.h"

#include "app/GameComponents.h"
#include "app/SceneDump.h"
#include "game/dev/LevelLauncher.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/backend/local/LocalAdBridge.h"
#include "engine/backend/local/LocalShareService.h"
#include "engine/backend/web/FetchWebRequests.h"
#include "engine/backend/web/WebAudio.h"
#include "engine/backend/web/WebConsole.h"
#include "engine/backend/web/WebDevice.h"
#include "engine/backend/web/WebEventPump.h"
#include "engine/backend/web/WebRenderer.h"
#include "engine/backend/web/WebResourceFiles.h"
#include "engine/backend/web/WebStore.h"
#include "engine/backend/web/WebTextInput.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// The page's memory file system: the log and the game's record files. The settings store is
// IndexedDB; what else the game writes lasts as long as the tab.
const std::filesystem::path kDataDir = "/data";

}  // namespace

WebGame::WebGame() {
    std::filesystem::create_directories(kDataDir);
    log_.OpenFile(kDataDir / "snugglefill.log");
    files_ = std::make_unique<eng::WebResourceFiles>();
    resources_ = std::make_unique<eng::Resources>("res");
    // These hooks hold a raw pointer to files_, so files_ has to outlive resources_. The member
    // order sees to that: files_ is declared earlier and is therefore destroyed later.
    resources_->SetFileReader(
        [files = files_.get()](const std::string& relative) { return files->Read(relative); });
    resources_->SetFileLister(
        [files = files_.get()](const std::string& folder) { return files->List(folder); });
    resources_->SetPrefetchHook([files = files_.get()](const std::vector<std::string>& paths) {
        files->FetchAhead(paths);
    });
    // The page's server hands out the build's settings with the hosts of the services it serves.
    if (const auto settings = files_->Read("settings.json")) {
        const auto file = kDataDir / "settings.json";
        // LoadFile takes a path, so the bytes go through the memory file system first. The stream
        // is a temporary that closes at the end of this statement, which means the file is
        // complete before it is loaded.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(settings->data()),
                   static_cast<std::streamsize>(settings->size()));
        settings_.LoadFile(file);
    }
    // Has to follow the settings load, or the culture from settings.json would be missed; "zh-CN"
    // applies when the settings name none.
    culture_ = eng::Culture::Named(settings_.Get("culture", "zh-CN"));
    clock_ = std::make_unique<eng::SystemClock>();
    store_ = std::make_unique<eng::WebStore>();
    net_ = std::make_unique<eng::FetchWebRequests>();

    world_ = std::make_unique<eng::World>();
    world_->SetLog(log_);
    world_->SetClock(*clock_);
    world_->Provide(*resources_);
    world_->Provide(settings_);
    world_->Provide(culture_);
    world_->Provide<eng::KeyValueStore>(*store_);
    world_->Provide(input_);

    device_ = std::make_unique<eng::WebDevice>(kDataDir);
    // The pump is built on input_ and the device, so the device has to be created before it.
    auto pump = std::make_shared<eng::WebEventPump>(input_, *device_);
    pump->SetPageHandlers([this] { PageHidden(); }, [this] { PageShown(); });
    world_->AddSystem(pump);
    textInput_ = std::make_unique<eng::WebTextInput>(input_);
    audio_ = std::make_unique<eng::WebAudio>();
    renderer_ = std::make_unique<eng::WebRenderer>(log_);
    world_->SetDrawing(true);
    // The explicit template argument offers the web object under the engine's interface type
    // instead of its own class, which is the type to ask the world for.
    world_->Provide<eng::Device>(*device_);
    world_->Provide<eng::TextInput>(*textInput_);
    world_->Provide<eng::AudioBackend>(*audio_);
    world_->Provide<eng::Renderer>(*renderer_);
    eng::InstallNet(*world_, *net_);
    eng::InstallUi(*world_);
    eng::InstallTweens(*world_);
    // One object serves in two roles, as a system of the world and as the service that others ask
    // for; the ad bridge below is set up the same way.
    auto share = std::make_shared<eng::LocalShareService>(*world_);
    world_->AddSystem(share);
    world_->Provide<eng::ShareService>(*share);
    auto ads = std::make_shared<eng::LocalAdBridge>(*world_);
    world_->AddSystem(ads);
    world_->Provide<eng::AdBridge>(*ads);
    world_->SetSceneLoader(eng::LoadSceneFromResources);

    RegisterGameComponents(world_->registry());
    // snugglefillDump() in the console: the object tree, as a scenario's dump writes it.
    console_ = std::make_unique<eng::WebConsole>();
    console_->Add("snugglefillDump", [this] { return DumpScene(*world_).dump(); });
    // snugglefillScales(): every active object's local scale, for layouts that look wrong.
    console_->Add("snugglefillScales", [this] {
        std::string out;
        // A named std::function, because the lambda has to call itself for the children. Capturing
        // it by reference is enough, as the walk ends before this command returns.
        const std::function<void(const eng::GameObject&, const std::string&)> walk =
            [&](const eng::GameObject& object, const std::string& path) {
                // Returning here drops the whole subtree. Testing the object's own flag is
                // therefore sufficient, since its ancestors were found active on the way down.
                if (!object.activeSelf()) {
                    return;
                }
                const auto s = object.transform().localScale();
                const std::string here = path + "/" + object.name();
                // One line per object with its path and the x and y scale; a root named UIRoot at
                // scale 1 gives "/UIRoot 1.000000 1.000000".
                out += here + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
                for (const auto& child : object.children()) {
                    walk(*child, here);
                }
            };
        for (const auto& root : world_->Roots()) {
            walk(*root, "");
        }
        return out;
    });
    // snugglefillLog(): the game's log of this page.
    console_->Add("snugglefillLog", [] {
        // The file is opened anew and read whole on each call; if it cannot be opened the result
        // is an empty string.
        std::ifstream in(kDataDir / "snugglefill.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    // snugglefillTrace(): what the last traced frame drew; each call traces the next frame.
    console_->Add("snugglefillTrace", [this] { return renderer_->TraceFrame(); });
    // snugglefillRequest({url, timeoutSeconds, maxBodyBytes, ...}): one request sent as the game
    // sends its own, for trying a server from the page; snugglefillRequest() lists the answers.
    console_->AddWithText("snugglefillRequest",
                          [this](const std::string& asked) { return TryRequest(asked); });
    // snugglefillOpenLevel(n): development, opens level n as the desktop's --level does.
    console_->AddWithText("snugglefillOpenLevel", [this](const std::string& level) {
        game::LevelLauncher::OpenLevel(*world_, std::stoi(level));
        return "level " + level;
    });
    // snugglefillQuitSteps(): how often the page ran the quit steps (each time it was hidden).
    console_->Add("snugglefillQuitSteps", [this] { return std::to_string(quitStepsRun_); });
    // Comes last, so the services, systems and component types are in place when the scene's
    // objects are made.
    eng::LoadSceneFromResources(*world_, "Startup");
}

// The console goes first because its commands reach into the world through this object. The world
// goes next, while the services are still there. Left to the member order, console_ would outlive
// world_, and tried_, declared after world_, would be gone before it.
WebGame::~WebGame() {
    console_.reset();
    world_.reset();
}

namespace {

// The switch has no default, so a compiler can warn when an outcome is added without a name; "?"
// covers a value outside the enumeration.
const char* OutcomeName(eng::HttpOutcome outcome) {
    switch (outcome) {
        case eng::HttpOutcome::Success:
            return "Success";
        case eng::HttpOutcome::ConnectionError:
            return "ConnectionError";
        case eng::HttpOutcome::HttpError:
            return "HttpError";
        case eng::HttpOutcome::BodyTooLarge:
            return "BodyTooLarge";
    }
    return "?";
}

}  // namespace

// Empty text returns the answers collected so far. Other text is parsed as JSON, starts a request
// and returns its id at once; the answer is appended to tried_ when it arrives. The entries carry
// no id and stand in the order of arrival, which need not be the order of asking.
std::string WebGame::TryRequest(const std::string& requestJson) {
    if (requestJson.empty()) {
        return tried_.dump();
    }
    const eng::Json asked = eng::Json::parse(requestJson);
    eng::HttpRequest request = eng::HttpRequest::Get(asked.at("url").get<std::string>());
    // Just the exact text "POST" changes the method; with another value the request stays a GET
    // and "body" is ignored.
    if (asked.value("method", "GET") == "POST") {
        request.method = eng::HttpMethod::Post;
        request.body = asked.value("body", "");
    }
    // The request's own values serve as fallbacks here and below, so a field left out keeps the
    // engine's default.
    request.timeoutSeconds = asked.value("timeoutSeconds", request.timeoutSeconds);
    request.connectTimeoutSeconds =
        asked.value("connectTimeoutSeconds", request.connectTimeoutSeconds);
    request.maxBodyBytes = asked.value("maxBodyBytes", request.maxBodyBytes);
    request.followRedirects = asked.value("followRedirects", request.followRedirects);
    const auto started = std::chrono::steady_clock::now();
    // The start time is captured by value because the callback can run after this function has
    // returned; "seconds" thus covers the whole span from just before Start to the answer.
    const eng::RequestId id = net_->Start(std::move(request), [this, started](
                                                                  eng::HttpResponse response) {
        tried_.push_back(
            {{"outcome", OutcomeName(response.outcome)},
             {"status", response.status},
             {"error", response.error},
             {"bodyBytes", response.body.size()},
             {"seconds",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()}});
    });
    return eng::Json{{"id", id}}.dump();
}

// Sound is held in every case, even after the game has quit. The quit steps run on each hiding, so
// over one session they can run several times on the same world and must bear repeating.
void WebGame::PageHidden() {
    audio_->Hold(true);
    if (world_->quitRequested() || device_->quitRequested()) {
        return;  // the quit steps ran when the game quit
    }
    world_->RunQuit();
    ++quitStepsRun_;
}

void WebGame::PageShown() {
    audio_->Hold(false);
    // The negative value sends the next Frame down its first-frame branch, which steps 1/60 s
    // however long the page was away.
    lastFrame_ = -1;  // the time away is no frame's time
}

void WebGame::Frame(double nowMilliseconds) {
    if (world_->quitRequested() || device_->quitRequested()) {
        return;
    }
    // Milliseconds become seconds, kept within 0 to 0.1: timestamps 1000 and 1016 give 0.016, a
    // gap of 5000 ms gives 0.1, and a timestamp that runs backwards gives 0.
    const double dt =
        lastFrame_ < 0 ? 1.0 / 60.0 : std::clamp((nowMilliseconds - lastFrame_) / 1000.0, 0.0, 0.1);
    lastFrame_ = nowMilliseconds;
    world_->Step(dt);
    // A quit asked for during this step gets its quit steps right away, and once only, because
    // later calls return at the top.
    if (world_->quitRequested() || device_->quitRequested()) {
        world_->RunQuit();
    }
}

}  // namespace app
