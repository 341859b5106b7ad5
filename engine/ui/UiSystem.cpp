/*
 * Drives the interface through a frame: layout, pointer events and text input first, fades after
 * the routines, and drawing last. Drawing and hit tests both use the list from
 * CanvasTraversal::Collect, so what is drawn on top is also hit first. Layout is refreshed before
 * each of these uses, unless a caller of RaycastAll declines it. The system also keeps the one
 * focused input field and the graphics that are fading.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"

namespace eng {
namespace {

// Depth first, parents before children: root canvases are placed before the rects below them
// are read, and an outer grid places its cells before an inner grid lays out inside one.
void UpdateTree(GameObject& object, Vec2 screen, bool insideCanvas) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeSelf()) {
        return;
    }
    for (const auto& c : object.components()) {
        // Skips only this component; the object's children are still visited.
        if (!c->IsLive()) {
            continue;
        }
        // Only the outermost live canvas on a path is fitted to the screen. The flag is passed by
        // value, so it reaches the objects below but not a sibling tree.
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas != nullptr && !insideCanvas) {
            canvas->PlaceOnScreen(screen);
            insideCanvas = true;
        } else if (auto* grid = dynamic_cast<GridLayoutGroup*>(c.get())) {
            grid->ApplyLayout();
        }
    }
    for (const auto& child : object.children()) {
        UpdateTree(*child, screen, insideCanvas);
    }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), events_(world, *this) {}

Vec2 UiSystem::screenSize() const {
    const Device& device = world_.Service<Device>();
    return {static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight())};
}

void UiSystem::UpdateCanvases() {
    const Vec2 screen = screenSize();
    for (const auto& root : world_.Roots()) {
        UpdateTree(*root, screen, false);
    }
}

void UiSystem::OnPlatformEvents(World& /*world*/) {
    // Placed before events are processed, so that hits are tested against current rects.
    UpdateCanvases();
    const Input& input = world_.Service<Input>();
    events_.Process(input);
    // Read after the pointer events, so a field focused by a press gets this frame's text at once.
    // The local Ref keeps the field alive even if its input handling gives up the focus.
    if (const Ref<InputField> field = focused_) {
        world_.Guard(field.Raw(), "text input", [&] { field->ProcessInput(input); });
    }
}

void UiSystem::OnAfterRoutines(World& /*world*/, double deltaSeconds) {
    AdvanceFades(deltaSeconds);
}

void UiSystem::OnDraw(World& /*world*/) {
    Renderer* renderer = world_.TryService<Renderer>();
    // A world without a renderer still runs; it just draws nothing.
    if (renderer == nullptr) {
        return;
    }
    // Objects may have changed since the events were handled, so layout is done again.
    UpdateCanvases();
    // The whole list is ready before the frame is opened.
    const std::vector<DrawCommand> commands = BuildCommands(renderer);
    const Vec2 screen = screenSize();
    renderer->BeginFrame(static_cast<int>(screen.x), static_cast<int>(screen.y), clearColor_);
    for (const DrawCommand& command : commands) {
        renderer->Submit(command);
    }
    renderer->EndFrame();
}

std::vector<DrawCommand> UiSystem::CollectDrawCommands() {
    UpdateCanvases();
    return BuildCommands(world_.TryService<Renderer>());
}

std::vector<DrawCommand> UiSystem::BuildCommands(Renderer* renderer) {
    std::vector<DrawCommand> out;
    for (const UiDrawItem& item : CanvasTraversal::Collect(world_)) {
        if (!item.visible) {
            continue;
        }
        world_.Guard(item.component.Raw(), "draw", [&] {
            // Each item gets its own context with its transform, alpha and clips, but all add to
            // the same list, which keeps the commands in drawing order.
            DrawContext context(out, item.toScreen, item.groupAlpha, item.Clips(),
                                item.pixelPerfect, renderer);
            if (item.afterChildren) {
                item.drawable->PopulateDrawAfterChildren(context);
            } else {
                item.drawable->PopulateDraw(context);
            }
        });
    }
    return out;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint, bool updateLayout) {
    // Without the update, hits are tested against the rects as last laid out.
    if (updateLayout) {
        UpdateCanvases();
    }
    const std::vector<UiDrawItem> items = CanvasTraversal::Collect(world_);
    std::vector<RaycastResult> hits;
    // Runs backwards so the topmost hit comes first. The index is unsigned and is tested before it
    // is lowered: three items visit 2, 1, 0, and an empty list visits none.
    for (std::size_t i = items.size(); i-- > 0;) {
        const UiDrawItem& item = items[i];
        if (!item.Hits(screenPoint)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = item.object->SelfRef();
        hit.graphic = item.component.As<Graphic>();
        hit.screenPosition = screenPoint;
        // The place in drawing order: a larger depth was drawn later, so lies above.
        hit.depth = static_cast<int>(i);
        hits.push_back(std::move(hit));
    }
    return hits;
}

void UiSystem::TrackFade(Graphic& graphic) {
    const auto self = graphic.weak_from_this();
    const bool tracked = std::any_of(fades_.begin(), fades_.end(), [&](const auto& weak) {
        // Neither owner coming before the other means both share one owner. This finds the graphic
        // without locking; a second entry would advance its fade twice a frame.
        return !weak.owner_before(self) && !self.owner_before(weak);
    });
    if (!tracked) {
        fades_.push_back(self);
    }
}

void UiSystem::AdvanceFades(double seconds) {
    // A copy, so a fade step that starts tracking another graphic does not disturb the loop; that
    // one first advances on the next call.
    const auto fading = fades_;
    for (const auto& weak : fading) {
        if (const auto c = weak.lock(); c && !c->IsDestroyed()) {
            // The cast relies on TrackFade, which adds only graphics.
            static_cast<Graphic&>(*c).AdvanceFade(seconds);
        }
    }
    // Removal waits until all have advanced, so a fade that ended in this step is dropped now,
    // along with graphics that are gone or destroyed.
    std::erase_if(fades_, [](const auto& weak) {
        const auto c = weak.lock();
        return !c || c->IsDestroyed() || !static_cast<const Graphic&>(*c).fading();
    });
}

void UiSystem::Focus(InputField& field) {
    if (focused_.Raw() == &field) {
        return;
    }
    // The focus is emptied before the old field is deactivated, so a ClearFocus call from that
    // field finds nothing to clear. The new field is set last.
    if (const Ref<InputField> previous = std::exchange(focused_, {})) {
        previous->DeactivateInputField();
    }
    focused_ = field.SelfRef<InputField>();
}

void UiSystem::ClearFocus(const InputField& field) {
    // Only the field that holds the focus can clear it; a late call from an earlier field leaves
    // the current one alone.
    if (focused_.Raw() == &field) {
        focused_.Reset();
    }
}

Ref<InputField> UiSystem::focusedField() const {
    return focused_ ? focused_ : Ref<InputField>{};
}

UiSystem& InstallUi(World& world) {
    // Input and Device are used every frame, so their absence fails here, at setup. A renderer is
    // optional and is looked up at each draw.
    if (world.TryService<Input>() == nullptr) {
        throw EngineError("InstallUi: the world has no Input service");
    }
    if (world.TryService<Device>() == nullptr) {
        throw EngineError("InstallUi: the world has no Device service");
    }
    auto system = std::make_shared<UiSystem>(world);
    world.AddSystem(system);
    world.Provide<UiSystem>(*system);
    return *system;
}

}  // namespace eng
