#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Renderer.h"

namespace eng {

class Graphic;
class InputField;
class World;

// The user interface's part of every frame:
// - step 1: root canvases sized to the screen, grid layouts applied, touches routed by the
//   event system, then the focused input field reads the typed text;
// - step 4 (late): cross-fades advance;
// - step 5 (when the World draws): the draw commands of every active canvas, in the common
//   drawing order, go to the Renderer service between BeginFrame and EndFrame.
// It needs the Input and Device services; Renderer and TextInput are used when provided.
class UiSystem final : public WorldSystem {
  public:
    explicit UiSystem(World& world);

    void OnPlatformEvents(World& world) override;
    void OnAfterRoutines(World& world, double deltaSeconds) override;
    void OnDraw(World& world) override;

    // Root canvases placed for the current screen, grid layouts applied.
    void UpdateCanvases();
    // Everything the canvases draw now, as the renderer would get it (no renderer needed; text
    // is measured by estimate without one).
    std::vector<DrawCommand> CollectDrawCommands();
    // Every graphic that takes a hit at a screen point, topmost first. `updateLayout` first
    // places canvases and layouts as a frame would.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint, bool updateLayout = true);

    EventSystem& eventSystem() { return events_; }
    Vec2 screenSize() const;
    void SetClearColor(Color color) { clearColor_ = color; }

    // Used by graphics and input fields.
    void TrackFade(Graphic& graphic);
    void Focus(InputField& field);
    void ClearFocus(const InputField& field);
    Ref<InputField> focusedField() const;

  private:
    std::vector<DrawCommand> BuildCommands(Renderer* renderer);
    void AdvanceFades(double seconds);

    World& world_;
    EventSystem events_;
    std::vector<std::weak_ptr<Component>> fades_;
    Ref<InputField> focused_;
    Color clearColor_{0, 0, 0, 1};
};

// Adds the user-interface system to the world and provides it as a service. The Input and
// Device services must be provided first; a missing one raises an EngineError naming it.
UiSystem& InstallUi(World& world);

}  // namespace eng
