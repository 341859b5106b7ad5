// One frame of a busy screen, headless: pointer events, the frame's steps and drawing into the
// offscreen renderer. 500 images (the shared interface pictures, plain or 9-sliced) and 50 texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/FixedDevice.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/headless/HeadlessTextInput.h"
#include "engine/core/Clock.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// At 20 to a row, the images fill 25 rows. Each is 150 by 120 but they stand only 54 and 76 apart,
// so neighbours overlap heavily.
constexpr int kImages = 500;
constexpr int kTexts = 50;
// The order matters: in the sliced run the constructor gives a border to the first four names
// only.
constexpr const char* kPictures[] = {"Panel",    "ButtonPrimary", "ButtonSecondary", "Pill",
                                     "IconStar", "IconEnergy",    "IconLock",        "IconGift"};

// The world is declared after the services handed to it, so it is destroyed before them. The log
// likewise comes before the renderer, which takes it in its constructor.
struct BusyScreen {
    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 12, 23, 10, 0, 0)};
    eng::Resources resources{SNUGGLEFILL_RESOURCES};
    eng::Input input;
    eng::FixedDevice device{"Pixel 7", 1080, 1920, std::filesystem::temp_directory_path()};
    eng::HeadlessTextInput textInput;
    eng::HeadlessRenderer renderer{log};
    eng::World world;
    int frame = 0;

    // Services and component types are set up before the first object is made, since the objects
    // and their components rely on them.
    explicit BusyScreen(bool sliced) {
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide(input);
        // The template argument files the headless object under its interface type, which is the
        // type engine code asks for.
        world.Provide<eng::Device>(device);
        world.Provide<eng::TextInput>(textInput);
        world.Provide<eng::Renderer>(renderer);
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterUiComponents(world.registry());
        eng::InstallUi(world);
        world.SetDrawing(true);

        auto canvas = Rect("Canvas", {}, {0, 0, 1080, 1920});
        canvas->AddComponent<eng::CanvasScaler>();
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::GraphicRaycaster>();
        // Image 21 is in column 1 of row 1, so it lands at x = 54, y = 76.
        for (int i = 0; i < kImages; ++i) {
            const float x = static_cast<float>((i % 20) * 54);
            const float y = static_cast<float>((i / 20) * 76);
            auto image = Rect("Image" + std::to_string(i), canvas, {x, y, 150, 120})
                             ->AddComponent<eng::Image>();
            const char* name = kPictures[i % std::size(kPictures)];
            image->SetSprite(resources.RequireSprite(std::string("Texture/UI/") + name));
            // With eight pictures, remainders 0 to 3 are sliced: 62 full rounds give 248, and the
            // last four images make it 252 of 500.
            if (sliced && i % std::size(kPictures) < 4) {
                image->SetType(eng::Image::Type::Sliced);
                image->SetBorder({48, 56, 48, 48});
            }
        }
        // Five columns of 216 span the full 1080, and the tenth row starts at y = 1710.
        for (int i = 0; i < kTexts; ++i) {
            const float x = static_cast<float>((i % 5) * 216);
            const float y = static_cast<float>((i / 5) * 190);
            auto text = Rect("Text" + std::to_string(i), canvas, {x, y, 216, 60})
                            ->AddComponent<eng::Text>();
            // The number differs in each text, so no two texts share a string.
            text->SetText("第" + std::to_string(i + 1) + "关 能量 " + std::to_string(i * 3));
        }
    }

    // Makes an object whose rectangle is given in plain coordinates. Both anchors and the pivot
    // sit at the parent's (0, 0), so the anchored position is the corner itself and the size delta
    // is the full size.
    eng::Ref<eng::GameObject> Rect(const std::string& name, const eng::Ref<eng::GameObject>& under,
                                   eng::Rect at) {
        auto object = world.CreateObject(name, under);
        object->ReplaceTransform(std::make_shared<eng::RectTransform>());
        world.RefreshActivation(*object);
        // Fetched only after ReplaceTransform, since the earlier transform is no longer the
        // object's. The cast throws if the transform is not a RectTransform.
        auto& rt = dynamic_cast<eng::RectTransform&>(object->transform());
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({at.x, at.y});
        rt.SetSizeDelta({at.width, at.height});
        return object;
    }

    // A finger moving over the screen, pressing and releasing now and then.
    void Step() {
        const eng::Vec2 at{static_cast<float>((frame * 37) % 1080),
                           static_cast<float>((frame * 53) % 1920)};
        // A cycle lasts 30 frames: down on 0, up on 15 and moves on the rest, so frames 16 to 29
        // move with nothing pressed.
        if (frame % 30 == 0) {
            input.PointerDown(0, at);
        } else if (frame % 30 == 15) {
            input.PointerUp(0, at);
        } else {
            input.PointerMove(0, at);
        }
        // The event is queued before the step so that this frame handles it. BeginFrame then falls
        // between this event and the next one.
        world.Step(1.0 / 60);
        input.BeginFrame();
        ++frame;
    }
};

void BusyScreenFrame(benchmark::State& state) {
    BusyScreen screen(state.range(0) != 0);
    for (int i = 0; i < 5; ++i) {
        screen.Step();  // textures and text images made once
    }
    // Only this loop is timed. It carries on from frame 5, with the pointer already down since
    // frame 0.
    for (auto _ : state) {
        screen.Step();
    }
    state.SetLabel(state.range(0) != 0 ? "half the images 9-sliced" : "plain images");
}
BENCHMARK(BusyScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
