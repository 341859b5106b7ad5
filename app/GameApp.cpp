/*
 * Builds the services, the world and the start-up scene, then drives frames until the run ends.
 * Frames come from a scenario script, a fixed count of headless steps, or a window loop that
 * follows real time; opening a level and autoplay may come before them. Services are made first
 * because the world is handed them, and component types are registered before the first scene
 * loads. Window and headless runs share the same world and differ mainly in the clock, device,
 * text input, audio, renderer and source of events. The quit work runs once, whichever path asks
 * for it first.
 */
#include "app/GameApp.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <limits>

#include "app/GameComponents.h"
#include "app/ScenarioRunner.h"
#include "app/SceneDump.h"
#include "engine/audio/AudioSwitches.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/headless/FixedDevice.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/headless/HeadlessTextInput.h"
#include "engine/backend/local/LocalAdBridge.h"
#include "engine/backend/local/LocalShareService.h"
#include "engine/backend/sdl/MixerAudio.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlTextInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineError.h"
#include "engine/core/IntegerText.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/TextInput.h"
#include "engine/store/RetryingStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreOpening.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/dev/AutoPlayer.h"
#include "game/dev/LevelLauncher.h"

namespace app {
namespace {

// Given to mallopt in Prepare: requests of 262144 bytes and up are then normally mapped on their
// own. Setting a threshold also stops glibc from raising it by itself as large blocks are freed.
constexpr int kLargeBlockBytes = 256 * 1024;

// The product as the operating system and the servers see it: window title, data folder, agent.
constexpr const char* kProductName = "Snugglefill";

// Headless frames: the input of a frame is whatever the script queued for it.
class HeadlessPump final : public eng::WorldSystem {
  public:
    explicit HeadlessPump(eng::Input& input) : input_(input) {}
    // Fills the place SdlEventPump has in a window run: the world calls it during a step, so
    // events queued before that step belong to it.
    void OnPlatformEvents(eng::World&) override { input_.BeginFrame(); }

  private:
    eng::Input& input_;
};

// Housekeeping of the store between frames, off the per-read path.
class StoreMaintenance final : public eng::WorldSystem {
  public:
    explicit StoreMaintenance(eng::KeyValueStore& store) : store_(store) {}
    void OnEndFrame(eng::World&) override { store_.Maintain(); }

  private:
    eng::KeyValueStore& store_;
};

// Pictures queued for decoding (the next level's, while a win shows or its button is held), a
// little each frame where there is no decoder thread to do it; the decoded ones are made into
// textures in what is left of each frame, so the level's first frame does not make them all.
class PictureDecoding final : public eng::WorldSystem {
  public:
    PictureDecoding(eng::Resources& resources, eng::Renderer& renderer)
        : resources_(resources), renderer_(renderer) {}
    void OnEndFrame(eng::World& world) override {
        // Without a decoder thread the work happens here, with 2 ms allowed per frame. It comes
        // before the time is measured, so it counts against the budget for uploads.
        if (!resources_.decodesInBackground()) {
            resources_.DecodeQueued(std::chrono::microseconds(2000));
        }
        using Micros = std::chrono::duration<double, std::micro>;
        const Micros spent = std::chrono::steady_clock::now() - world.stepStartedAt();
        // A frame may run a little past the usual ones (a busy machine's usual is longer).
        const Micros budget = std::max(kFrameBudget, typicalFrame_ * 1.5);
        // With a typical frame of 7000 microseconds the budget is 10500 and anything up to 8750 is
        // quiet: 8000 spent leaves 2500 for uploads, 11000 leaves nothing. With a typical frame of
        // 3000 the budget stays at its floor of 7000.
        const bool quiet = spent <= typicalFrame_ * 1.25;
        // A running average in which the newest frame weighs a tenth: 7000 followed by a frame of
        // 12000 gives 7500. It is updated after the budget and the quiet test, so a slow frame is
        // judged by those before it and not by itself.
        typicalFrame_ = 0.9 * typicalFrame_ + 0.1 * spent;
        // One too large for any frame goes in a quiet frame, not in its level's first.
        const bool evenOneTooLong = waitingFrames_ >= kPatienceFrames && quiet;
        const Micros left = std::max(Micros::zero(), budget - spent);
        // Returning here leaves waitingFrames_ as it was, so pictures that already waited do not
        // lose their turn to a busy frame.
        if (left == Micros::zero() && !evenOneTooLong) {
            return;  // a busy frame (a click that opened a screen) makes none
        }
        const bool waiting = resources_.UploadPrefetched(
            [this](const eng::Sprite& sprite) { return renderer_.UploadAhead(sprite); },
            std::chrono::duration_cast<std::chrono::microseconds>(left), evenOneTooLong);
        // Counts the upload passes in a row that left something waiting. After two of them the
        // next quiet frame may take a picture too large for the time left; a pass that leaves
        // nothing waiting starts the count again.
        waitingFrames_ = waiting ? waitingFrames_ + 1 : 0;
    }

  private:
    // A frame with uploads stays inside a 120 Hz frame: the screen on show keeps its pace while
    // the next level gets ready.
    static constexpr std::chrono::duration<double, std::micro> kFrameBudget{7000};
    static constexpr int kPatienceFrames = 2;
    // Starts at the budget, so the first frame already has a measure to be judged by.
    std::chrono::duration<double, std::micro> typicalFrame_{kFrameBudget};
    int waitingFrames_ = 0;
    eng::Resources& resources_;
    eng::Renderer& renderer_;
};

// "--clock 2026-10-02T20:15:00+08:00": the local time and, when given ("Z" or +HH:MM), the
// device's offset from UTC; without one the machine's own time zone applies.
struct ClockStart {
    eng::DateTime local;
    int utcOffsetSeconds = 0;
};

// Gives nothing when either the zone or the time cannot be read; SetUpServices turns that into the
// error for --clock.
std::optional<ClockStart> ParseClockStart(const std::string& text) {
    std::string_view local = text;
    int offset = eng::SystemClock::CurrentUtcOffsetSeconds();
    if (local.ends_with('Z')) {
        local.remove_suffix(1);
        offset = 0;
    } else if (local.size() > 6 &&
               (local[local.size() - 6] == '+' || local[local.size() - 6] == '-') &&
               local[local.size() - 3] == ':') {
        // The zone is the last six characters, as in "+08:00": sign at 0, hours at 1, minutes at
        // 4. The colon test above matters for a bare date, since "2026-10-02" also has a '-' sixth
        // from the end.
        const std::string_view zone = local.substr(local.size() - 6);
        std::size_t hourAt = 1;
        std::size_t minuteAt = 4;
        const auto hours = eng::ReadDigits(zone, hourAt, 2);
        const auto minutes = eng::ReadDigits(zone, minuteAt, 2);
        // No time zone in use lies beyond +14:00, so larger hours are taken as a mistake.
        if (!hours || !minutes || *hours > 14 || *minutes > 59) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600
        // seconds.
        offset = (zone[0] == '-' ? -1 : 1) * (*hours * 3600 + *minutes * 60);
        local.remove_suffix(6);
    }
    const auto start = eng::DateTime::ParseIso(local);
    if (!start) {
        return std::nullopt;
    }
    return ClockStart{*start, offset};
}

// Takes the window's default size for the model, so a headless run without --screen is laid out
// for that same size.
std::pair<int, int> HeadlessScreen(const std::string& model) {
    const auto size = eng::SdlWindow::DefaultSize(model);
    return {size.width, size.height};
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // reset() clears the pointer before it deletes the world. A call to GameTime while components
    // are going down therefore finds null and answers infinity, and does not reach into a
    // half-destroyed world.
    world_.reset();
}

std::filesystem::path GameApp::DefaultDataDir() {
    // SDL hands over a string that the caller must free, so it is copied into the path first. When
    // SDL has no folder to offer, the path is built under HOME, or under the working directory
    // when HOME is unset.
    if (char* pref = SDL_GetPrefPath(kProductName, kProductName)) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local/share" / kProductName /
           kProductName;
}

std::filesystem::path GameApp::DefaultResources() {
    // The environment variable goes before the folder fixed at build time; SetUpServices asks for
    // either only when --resources is absent.
    if (const char* dir = std::getenv("SNUGGLEFILL_RESOURCES_DIR")) {
        return dir;
    }
    return SNUGGLEFILL_RESOURCES;
}

// The order matters: the data folder must exist before the log and the store are opened in it, and
// the settings must be complete before the culture and the CA file are read from them.
void GameApp::SetUpServices() {
    dataDir_ = options_.dataDir.value_or(DefaultDataDir());
    std::filesystem::create_directories(dataDir_);
    log_.OpenFile(dataDir_ / "snugglefill.log");
    if (options_.logFile) {
        log_.OpenFile(*options_.logFile);
    }
    const auto resourcesRoot = options_.resources.empty() ? DefaultResources() : options_.resources;
    resources_ = std::make_unique<eng::Resources>(resourcesRoot);
    const auto builtIn = resourcesRoot / "settings.json";
    // The built-in file may be missing. It is loaded before the --settings file so that the latter
    // can override it; the other way round the built-in values would win.
    if (std::filesystem::exists(builtIn)) {
        settings_.LoadFile(builtIn);
    }
    if (options_.settingsFile) {
        settings_.LoadFile(*options_.settingsFile);
    }
    settings_.LoadEnvironment();
    culture_ = eng::Culture::Named(settings_.Get("culture", "zh-CN"));

    if (options_.clock) {
        const auto start = ParseClockStart(*options_.clock);
        if (!start) {
            throw std::invalid_argument(
                "--clock: \"" + *options_.clock +
                "\" is not a local time like 2026-12-23T20:15:00 (optionally +08:00 or Z)");
        }
        clock_ = std::make_unique<eng::VirtualClock>(start->local, start->utcOffsetSeconds);
    } else if (options_.headless) {
        // Headless frames are not tied to real time, so the run gets a virtual clock that merely
        // starts at the machine's present time and offset.
        clock_ = std::make_unique<eng::VirtualClock>(eng::SystemClock().Now(),
                                                     eng::SystemClock::CurrentUtcOffsetSeconds());
    } else {
        clock_ = std::make_unique<eng::SystemClock>();
    }
    OpenStore();

    eng::CurlWebRequests::Options netOptions;
    netOptions.userAgent = kProductName;
    if (const auto ca = settings_.Get("ca_file"); !ca.empty()) {
        netOptions.extraCaFile = ca;
    }
    net_ = std::make_unique<eng::CurlWebRequests>(netOptions);
}

void GameApp::OpenStore() {
    savedStore_ = eng::OpenStoreOrSetAside(dataDir_ / "prefs.db", log_);
    // The retrying store works on top of savedStore_, so it is made second and, being declared
    // after it, destroyed first.
    store_ = std::make_unique<eng::RetryingStore>(*savedStore_, log_);
}

std::function<double()> GameApp::GameTime() const {
    // While the world goes, every one-shot counts as ended.
    return [this] {
        return world_ ? world_->time() : std::numeric_limits<double>::infinity();
    };
}

// Needs SetUpServices to have run, since it hands on the clock, resources and store made there.
// Systems that take the renderer or the store are added after the branch that chooses them a
// backend.
void GameApp::SetUpPlatform() {
    world_ = std::make_unique<eng::World>();
    world_->SetLog(log_);
    world_->SetClock(*clock_);
    world_->Provide(*resources_);
    world_->Provide(settings_);
    world_->Provide(culture_);
    world_->Provide<eng::KeyValueStore>(*store_);
    world_->Provide(input_);

    if (options_.headless) {
        // An explicit --screen wins over the model's default size.
        const auto [w, h] = options_.screen.value_or(HeadlessScreen(options_.device));
        device_ = std::make_unique<eng::FixedDevice>(options_.device, w, h, dataDir_);
        textInput_ = std::make_unique<eng::HeadlessTextInput>();
        audio_ = std::make_unique<eng::SilentAudio>(GameTime());
        headlessRenderer_ = std::make_unique<eng::HeadlessRenderer>(log_);
        // renderer_ owns nothing: it points at headlessRenderer_ here and at the window's own
        // renderer in the other branch.
        renderer_ = headlessRenderer_.get();
        world_->AddSystem(std::make_shared<HeadlessPump>(input_));
    } else {
        eng::SdlWindowOptions windowOptions;
        windowOptions.title = kProductName;
        windowOptions.model = options_.device;
        if (options_.screen) {
            windowOptions.width = options_.screen->first;
            windowOptions.height = options_.screen->second;
        }
        window_ = std::make_unique<eng::SdlWindow>(log_, windowOptions);
        auto device = std::make_unique<eng::SdlDevice>(options_.device, dataDir_, *window_);
        // The pump needs the concrete SdlDevice, so it is connected before the pointer moves into
        // device_, which knows only the base type. Moving a unique_ptr leaves the object where it
        // is, so the reference stays good.
        world_->AddSystem(std::make_shared<eng::SdlEventPump>(input_, *device, window_.get()));
        device_ = std::move(device);
        textInput_ = std::make_unique<eng::SdlTextInput>(*window_);
        audio_ = eng::MixerAudio::TryOpen(log_);
        // A machine where no sound can be opened still plays the game, silently.
        if (!audio_) {
            audio_ = std::make_unique<eng::SilentAudio>(GameTime());
        }
        renderer_ = &window_->renderer();
        // Only a window draws every frame; a headless world draws just for the frame Screenshot
        // asks for.
        world_->SetDrawing(true);
    }
    world_->Provide<eng::Device>(*device_);
    world_->Provide<eng::TextInput>(*textInput_);
    // The world is given the switches as its AudioBackend and not audio_ itself, so sounds played
    // through that service pass the player's switches. They are provided a second time under their
    // own type for code that changes them.
    audioSwitches_ = std::make_unique<eng::AudioSwitches>(*audio_);
    world_->Provide<eng::AudioBackend>(*audioSwitches_);
    world_->Provide(*audioSwitches_);
    world_->Provide<eng::Renderer>(*renderer_);
    eng::InstallNet(*world_, *net_);
    eng::InstallUi(*world_);
    eng::InstallTweens(*world_);
    auto share = std::make_shared<eng::LocalShareService>(*world_);
    // Headless runs get no clipboard hook, so SDL's clipboard is left out of them.
    if (!options_.headless) {
        share->SetSystemClipboard(
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    }
    world_->AddSystem(share);
    world_->Provide<eng::ShareService>(*share);
    auto ads = std::make_shared<eng::LocalAdBridge>(*world_);
    world_->AddSystem(ads);
    world_->Provide<eng::AdBridge>(*ads);
    world_->AddSystem(std::make_shared<StoreMaintenance>(*store_));
    world_->AddSystem(std::make_shared<PictureDecoding>(*resources_, *renderer_));
    world_->SetSceneLoader(eng::LoadSceneFromResources);
}

void GameApp::StartGame() {
    eng::LoadSceneFromResources(*world_, "Startup");
}

void GameApp::Prepare() {
    // Writing to a connection the other side has closed raises SIGPIPE, which would end the
    // process by default. Ignored, the write fails with an ordinary error.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
    // Pictures and textures are large blocks that come and go with every level: kept out of the
    // heap, each goes back to the system when freed, so hours of play do not fragment it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
    // The world must exist before its registry can be filled, and the registry must be filled
    // before the start-up scene is built from it.
    SetUpServices();
    SetUpPlatform();
    RegisterGameComponents(world_->registry());
    StartGame();
}

int GameApp::Run() {
    Prepare();
    int status = 0;
    if (options_.level) {
        StepFrame();  // the start-up scene's first frame
        game::LevelLauncher::OpenLevel(*world_, *options_.level);
    }
    if (options_.autoplay) {
        // The player steps frames through the callback, so autoplay uses the same fixed frame
        // length as a script.
        game::AutoPlayer player(*world_, input_, [this] { StepFrame(); });
        const bool won = player.PlayLevel();
        std::cerr << (won ? "autoplay: level won\n" : "autoplay: " + player.failure() + "\n");
        // A headless autoplay ends here with its result as the exit status, and --script or
        // --frames has no further effect. With a window the run goes on below.
        if (options_.headless) {
            OrderlyQuit();
            return won ? 0 : 1;
        }
    }
    // A script takes precedence over both loops, so it can also drive a game that has a window.
    if (options_.script) {
        status = RunScript();
    } else if (options_.headless) {
        status = RunHeadless();
    } else {
        status = RunWindow();
    }
    OrderlyQuit();
    return status;
}

// Steps by the fixed --dt, whatever the real time was; RunWindow measures its own steps.
void GameApp::StepFrame() {
    world_->Step(options_.dt);
}

int GameApp::RunHeadless() {
    // The default of 300 frames is 5 seconds of game time at 1/60 s.
    const long frames = options_.frames.value_or(300);
    for (long i = 0; i < frames && !world_->quitRequested(); ++i) {
        StepFrame();
    }
    return 0;
}

int GameApp::RunScript() {
    // Failed expectations come back as a count and give status 1; a script that cannot be read or
    // understood leaves as an exception.
    ScenarioRunner runner(*this, *options_.script);
    const int failures = runner.Run();
    if (failures > 0) {
        std::cerr << options_.script->string() << ": " << failures << " expectation(s) failed\n";
        return 1;
    }
    return 0;
}

int GameApp::RunWindow() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!world_->quitRequested()) {
        const auto now = Clock::now();
        // A long stall (a dragged window) counts as one short frame, not a jump in game time.
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        world_->Step(dt);
        // With no vsync to pace it, the loop would spin; the 16 ms pause holds it to about 60
        // frames a second.
        if (!window_->vsync()) {
            SDL_Delay(16);
        }
    }
    return 0;
}

void GameApp::OrderlyQuit() {
    if (quitDone_ || !world_) {
        return;
    }
    // Set before the quit work, so a call made from within it returns at once. A script's quit
    // comes through here too, and the call at the end of Run then does nothing.
    quitDone_ = true;
    world_->RunQuit();
    // No frame follows to do the store's upkeep, so it is done here, after the quit work has had
    // its chance to write.
    store_->Maintain();
}

eng::KeyValueStore& GameApp::store() {
    return *store_;
}

// Asks the frame loops to stop and also does the quit work now, without waiting for Run to end.
void GameApp::Quit() {
    world_->RequestQuit();
    OrderlyQuit();
}

bool GameApp::Screenshot(const std::filesystem::path& file) {
    // A bare file name has no parent, and there is no folder to create for it.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    const bool wasDrawing = world_->drawing();
    // Drawing may be off, so it is turned on for one extra frame and then put back. Each
    // screenshot therefore moves the game on by one frame.
    world_->SetDrawing(true);
    StepFrame();
    world_->SetDrawing(wasDrawing);
    return renderer_->SaveScreenshot(file);
}

// Writes the scene as it stands, without stepping a frame as Screenshot does.
void GameApp::Dump(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file);
    out << DumpScene(*world_).dump(2) << '\n';
}

std::optional<eng::Rect> GameApp::ScreenRectOf(const std::string& name) {
    const auto object = world_->Find(name);
    if (!object) {
        return std::nullopt;
    }
    if (const auto rect = object->GetComponent<eng::RectTransform>()) {
        return rect->WorldRect();
    }
    const auto p = object->transform().position();
    // An object without a RectTransform gives an empty rectangle at its position, so asking for
    // the centre still yields a point.
    return eng::Rect{p.x, p.y, 0, 0};
}

std::optional<std::string> GameApp::TextOf(const std::string& name) {
    const auto object = world_->Find(name);
    if (!object) {
        return std::nullopt;
    }
    // A label on the object itself goes before one on its children; no object and no label give
    // the same empty result.
    if (const auto text = object->GetComponent<eng::Text>()) {
        return text->text();
    }
    if (const auto text = object->GetComponentInChildren<eng::Text>()) {
        return text->text();
    }
    return std::nullopt;
}

}  // namespace app
