/*
 * Sets up a world with the UI system installed and gives tests short calls to build rectangles,
 * feed touches and look at the outcome. A test usually makes a canvas, adds boxes or JSON
 * templates under it, then calls the gesture helpers, which feed the input and step the world.
 * Results are read from the log, from raycasts, from collected draw commands, or from the two
 * recorder components, which note the pointer and drag events their object receives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/FixedDevice.h"
#include "engine/backend/headless/HeadlessTextInput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiSystem.h"

// A headless world with the user-interface system on a 1080 × 1920 screen, a quiet log, touches
// fed through Input as a back end would, and no renderer (draw commands are collected instead).
struct UiTestWorld {
    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 12, 23, 10, 0, 0)};
    eng::Resources resources;
    eng::Input input;
    eng::FixedDevice device{"Pixel 7", 1080, 1920, "/tmp"};
    eng::HeadlessTextInput textInput;
    // Declared after the services it is given, so it is destroyed before them and they outlive it.
    eng::World world;
    eng::UiSystem* ui = nullptr;

    explicit UiTestWorld(std::string resourceRoot = std::string(SNUGGLEFILL_FIXTURES) + "/gallery")
        : resources(std::move(resourceRoot)) {
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide(input);
        // The explicit type provides the device under its interface; deduction would give
        // eng::FixedDevice instead. The text input below is provided in the same way.
        world.Provide<eng::Device>(device);
        world.Provide<eng::TextInput>(textInput);
        // Registration lets templates name components by text, such as "Image", so it has to come
        // before InstantiateJson is used.
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterUiComponents(world.registry());
        ui = &eng::InstallUi(world);
    }

    void Frame(double dt = 1.0 / 60) {
        // The step comes first so that it sees the input fed just before this call. Calling
        // BeginFrame earlier would put it between a touch and the step meant to read it.
        world.Step(dt);
        input.BeginFrame();
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    // Each touch helper runs one frame after its event, so a press and its release reach the world
    // in separate steps. All of them use pointer 0, so gestures cannot overlap.
    void Press(eng::Vec2 p) {
        input.PointerDown(0, p);
        Frame();
    }
    void MoveTo(eng::Vec2 p) {
        input.PointerMove(0, p);
        Frame();
    }
    void Release(eng::Vec2 p) {
        input.PointerUp(0, p);
        Frame();
    }
    void Tap(eng::Vec2 p) {
        Press(p);
        Release(p);
    }
    // Press, move in `steps` frames to `to`, release there.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(from + (to - from) * t);
        }
        Release(to);
    }

    // Matches any part of an error line; warnings and lower levels do not count, even when they
    // hold the text.
    bool LoggedError(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // An object with a rectangle; `under` empty makes a scene root.
    eng::Ref<eng::GameObject> RectObject(const std::string& name,
                                         const eng::Ref<eng::GameObject>& under = {}) {
        auto object = world.CreateObject(name, under);
        // The new object's transform is swapped for a RectTransform here, which is what makes Rect
        // work on it.
        object->ReplaceTransform(std::make_shared<eng::RectTransform>());
        world.RefreshActivation(*object);
        return object;
    }
    // Casts by reference, so an object without a RectTransform throws std::bad_cast instead of
    // giving a null.
    static eng::RectTransform& Rect(const eng::Ref<eng::GameObject>& object) {
        return dynamic_cast<eng::RectTransform&>(object->transform());
    }

    // A root canvas that takes hits, scaled from a reference resolution.
    eng::Ref<eng::GameObject> MakeCanvas(const std::string& name = "Canvas",
                                         eng::Vec2 reference = {1080, 1920}) {
        auto canvas = RectObject(name);
        canvas->AddComponent<eng::CanvasScaler>()->SetReferenceResolution(reference);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::GraphicRaycaster>();
        // Updates the canvases at once, so a test can place boxes and collect draw commands
        // without running a frame first.
        ui->UpdateCanvases();
        return canvas;
    }

    // A rectangle placed by its lower-left corner in the parent's rect (anchors and pivot at the
    // lower-left), with a plain image when `image` is set.
    eng::Ref<eng::GameObject> Box(const std::string& name, const eng::Ref<eng::GameObject>& parent,
                                  eng::Rect at, bool image = true) {
        auto object = RectObject(name, parent);
        auto& rt = Rect(object);
        // With both anchors on the same point, the size delta is the whole size, and with the
        // pivot there too, the anchored position is the lower-left corner. A rect of {100, 200,
        // 400, 300} therefore spans x 100 to 500 and y 200 to 500.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({at.x, at.y});
        rt.SetSizeDelta({at.width, at.height});
        if (image) {
            object->AddComponent<eng::Image>();
        }
        return object;
    }

    // The first hit counts as the top one; an empty reference means that nothing was hit.
    eng::Ref<eng::GameObject> TopHit(eng::Vec2 p) {
        const auto hits = ui->RaycastAll(p);
        return hits.empty() ? eng::Ref<eng::GameObject>{} : hits.front().gameObject;
    }

    // A template from JSON text, as if it were the file "Test/<name>.json".
    eng::Ref<eng::GameObject> InstantiateJson(const std::string& name, const std::string& json,
                                              const eng::Ref<eng::GameObject>& parent = {}) {
        // The "Test/" path goes into the template and shows up in the errors for bad fields, while
        // the JSON parser is given the bare name.
        eng::Template source{"Test/" + name, name, eng::ParseJson(json, name)};
        return eng::Instantiate(world, source, parent);
    }
};

// Records the pointer events it hears as "<object>.<event>" into a shared journal.
class TapRecorder : public eng::Behaviour,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler,
                    public eng::PointerClickHandler,
                    public eng::PointerEnterHandler,
                    public eng::PointerExitHandler {
  public:
    std::string_view TypeName() const override { return "TapRecorder"; }
    // Each recorder starts with a journal of its own. Pointing several at the same one records the
    // order of events across objects.
    std::shared_ptr<std::vector<std::string>> journal =
        std::make_shared<std::vector<std::string>>();

    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(eng::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(eng::PointerEventData&) override { Note("exit"); }
    void Note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
};

// Journals the start and end of a drag but just counts the moves between, so the journal stays the
// same however many frames the drag takes.
class DragRecorder : public eng::Behaviour,
                     public eng::BeginDragHandler,
                     public eng::DragHandler,
                     public eng::EndDragHandler {
  public:
    std::string_view TypeName() const override { return "DragRecorder"; }
    std::shared_ptr<std::vector<std::string>> journal =
        std::make_shared<std::vector<std::string>>();
    eng::Ref<eng::GameObject> endedOver;
    eng::Vec2 endedAt;
    int drags = 0;

    void OnBeginDrag(eng::PointerEventData&) override { Note("begin"); }
    void OnDrag(eng::PointerEventData&) override { ++drags; }
    void OnEndDrag(eng::PointerEventData& e) override {
        Note("end");
        // The object under the pointer and the position are copied out here because the event data
        // is only passed in for the call.
        endedOver = e.pointerCurrentRaycast.gameObject;
        endedAt = e.position;
    }
    void Note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
};
