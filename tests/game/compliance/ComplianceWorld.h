/*
 * Assembles an engine world with the game's resources and compliance components that a test drives
 * by hand. Settings, stored keys and scripted answers go in, frames are stepped, and log lines,
 * scene names and opened pages come out. The services handed to the world are declared before it,
 * so they are destroyed after it. Component types are registered during construction, before a
 * test builds the manager or the panel.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Settings.h"
#include "engine/net/FakeWebRequests.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/compliance/AntiAddictionMgr.h"
#include "game/compliance/CertifictionPanel.h"
#include "game/compliance/RegisterComplianceComponents.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/shell/RegisterShellComponents.h"

namespace game::test {

// A device that remembers the pages it was asked to open instead of starting a browser.
class RecordingDevice final : public eng::Device {
  public:
    std::string modelName() const override { return "iPhone12,1"; }
    int screenWidth() const override { return 1080; }
    int screenHeight() const override { return 1920; }
    std::filesystem::path persistentDataPath() const override { return "/tmp"; }
    // Reports success each time, so callers take the path where the page opened.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void Quit() override { quit = true; }

    // In call order, repeats included.
    std::vector<std::string> opened;
    bool quit = false;
};

// The game's own resources with the compliance layer, a memory store, a device clock in UTC+8
// and web requests that the test provides (scripted unless it says otherwise).
struct ComplianceWorld {
    static constexpr const char* kAppcode = "0123456789abcdef0123456789abcdef";
    static constexpr int kChinaOffset = 8 * 3600;

    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 10, 2, 10, 0, 0), kChinaOffset};
    eng::MemoryStore store;
    eng::Input input;
    RecordingDevice device;
    eng::Culture culture = eng::Culture::Named("zh-CN");
    // The resource path is a macro that has to be defined when the test is compiled.
    eng::Resources resources{SNUGGLEFILL_RESOURCES};
    eng::Settings settings;
    // Held through the base type, so a test can pass a real client in place of the scripted one.
    std::unique_ptr<eng::WebRequests> requests;
    eng::World world;
    std::vector<std::string> scenesLoaded;

    explicit ComplianceWorld(
        std::unique_ptr<eng::WebRequests> web = std::make_unique<eng::FakeWebRequests>())
        : requests(std::move(web)) {
        // The instance is static and outlives a single world, so a manager left from an earlier
        // test is cleared before this one starts.
        AntiAddictionMgr::instance.Reset();
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide(settings);
        // The explicit type files the store under its interface; deduction would file it under
        // MemoryStore. The device below is handled the same way.
        world.Provide<eng::KeyValueStore>(store);
        world.Provide(input);
        world.Provide<eng::Device>(device);
        world.Provide(culture);
        eng::InstallNet(world, *requests);
        // AddManager() names its component by a string, so the types must be registered before any
        // tree is built.
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterUiComponents(world.registry());
        RegisterShellComponents(world.registry());
        RegisterPlayComponents(world.registry());
        RegisterComplianceComponents(world.registry());
        // A scene load is only noted by name; no scene is built.
        world.SetSceneLoader(
            [this](eng::World&, const std::string& name) { scenesLoaded.push_back(name); });
        // Names under .test are reserved and don't resolve publicly, so a test with a real client
        // has to replace the hosts it uses.
        settings.Set("idcheck_host", "https://idcheck.test");
        settings.Set("appcode", kAppcode);
        settings.Set("time_host", "http://time.test");
        settings.Set("holiday_host", "https://holiday.test");
        settings.Set("policy_host", "https://policy.test");
    }
    // Runs before the members are destroyed, so the static reference is dropped while the world
    // still exists.
    ~ComplianceWorld() { AntiAddictionMgr::instance.Reset(); }

    // The cast is unchecked and valid only with FakeWebRequests, so TimeSite() and RequestsTo()
    // also need the scripted client.
    eng::FakeWebRequests& fake() { return static_cast<eng::FakeWebRequests&>(*requests); }

    // The time_host setting plus a slash; keep the two in step.
    static constexpr const char* kTimeUrl = "http://time.test/";
    // The time site answers with this Date header (HTTP form); no header at all when empty.
    void TimeSite(const std::string& date) {
        eng::HttpResponse response;
        response.outcome = eng::HttpOutcome::Success;
        response.status = 200;
        // An empty date still gives a successful 200 answer, which separates a missing header from
        // a failed request.
        if (!date.empty()) {
            response.headers.Add("Date", date);
        }
        response.body = "ok";
        fake().SetResponse(kTimeUrl, response);
    }
    std::size_t RequestsTo(const std::string& url) {
        std::size_t n = 0;
        for (const auto& r : fake().Requests()) {
            // The whole URL must match; the comparison adds 0 or 1.
            n += r.request.url == url;
        }
        return n;
    }

    // Here dt is game time in seconds; nothing waits for real time to pass.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            world.Step(dt);
        }
    }
    void Seconds(double seconds, double dt = 0.1) {
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, so
        // Seconds(1) would otherwise run an eleventh frame. A partial step is rounded up, so
        // Seconds(0.25) runs three frames.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            Frames(1, dt);
        }
    }

    // Gives a panel on its own, without a manager.
    eng::Ref<CertifictionPanel> CreatePanel() {
        return eng::Instantiate(world, "Prefabs/UI/CertifictionPanel")
            ->GetComponent<CertifictionPanel>();
    }
    // The start-up object with its compliance manager, built from data as the start-up scene
    // builds it (so its creation step sees the template reference) and kept across scene loads.
    eng::Ref<AntiAddictionMgr> AddManager() {
        const eng::Json tree = {
            {"name", "Game"},
            {"components",
             eng::Json::array({{{"type", "AntiAddictionMgr"},
                                {"cetifictionPrefeb", "Prefabs/UI/CertifictionPanel"}}})}};
        const auto object = eng::BuildTree(world, tree, "test scene", {}, "Game");
        world.DontDestroyOnLoad(*object);
        return object->GetComponent<AntiAddictionMgr>();
    }

    // Taps, in effect, the button at `path` under `parent`.
    static void Click(const eng::Ref<eng::GameObject>& parent, const std::string& path) {
        // The handlers run inside this call, with no input and no frame, and whether the button is
        // visible is not checked. A wrong path throws with both names, which fails the test.
        const auto button = parent->transform().Find(path);
        if (!button) {
            throw std::runtime_error("no button " + path + " under " + parent->name());
        }
        button->gameObject().GetComponent<eng::Button>()->onClick.Invoke();
    }

    static bool Active(const eng::Ref<eng::GameObject>& object) {
        // A null reference counts as inactive, so false doesn't tell a missing object from a
        // hidden one.
        return object && object->activeInHierarchy();
    }
    bool LogHasLine(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            // The whole line must be equal, spacing and capitals included; LogMentions() accepts a
            // fragment.
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }
    bool LogMentions(const std::string& text) const { return log.Contains(text); }
    std::size_t ErrorsContaining(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) {
            // Counts matching error lines, not occurrences: a line with the text twice adds 1.
            n += line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos;
        }
        return n;
    }
};

}  // namespace game::test
