#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/ShareService.h"

namespace eng {

class World;

// Sharing for builds without a share back end: the platform menu is the game's own popup (the
// template at `menuTemplate`, with the buttons "Sheet/WeChat", "Sheet/Moments",
// "Sheet/CopyLink", "Sheet/Close" and the dim background "Dim"). Picking a platform copies the
// link and reports success; closing the menu reports a cancel. Results wait in a queue and are
// handed out in the frame's routine step, on the main loop.
class LocalShareService final : public ShareService, public WorldSystem {
  public:
    static constexpr const char* kDefaultMenu = "Prefabs/UI/ShareMenu";

    explicit LocalShareService(World& world, std::string menuTemplate = kDefaultMenu);

    void SetShareResultHandler(ShareResultHandler handler) override;
    void SetAuthResultHandler(ShareResultHandler handler) override;
    void SetRestoreSceneListener(RestoreSceneListener listener) override;
    void SubmitPolicyGrantResult(bool granted) override;
    int ShareTo(int platform, const ShareContent& content) override;
    int ShowPlatformList(const std::vector<int>& platforms, const ShareContent& content, float x,
                         float y) override;

    // The system clipboard, when there is one; the last copied text is kept either way.
    void SetSystemClipboard(std::function<void(const std::string&)> writer) {
        systemClipboard_ = std::move(writer);
    }
    const std::string& copiedText() const { return copiedText_; }
    bool menuOpen() const { return menu_.IsSet(); }

    // Picks a platform or closes the menu as the menu's buttons do.
    void Pick(int platform);
    void CloseMenu();

    void OnBeforeRoutines(World& world) override;

  private:
    struct Delivery {
        int requestId;
        ShareState state;
        int platform;
        Json result;
    };

    void Queue(ShareState state, int platform, Json result);
    void DestroyMenu();
    void WireMenuButton(const std::string& path, std::function<void()> action);
    static std::string PlatformName(int platform);

    World& world_;
    std::string menuTemplate_;
    ShareResultHandler shareHandler_;
    ShareResultHandler authHandler_;
    RestoreSceneListener restoreListener_;
    std::function<void(const std::string&)> systemClipboard_;
    std::string copiedText_;
    bool policyGranted_ = false;
    int nextRequestId_ = 1;
    int menuRequestId_ = 0;
    ShareContent menuContent_;
    Ref<GameObject> menu_;
    std::vector<Delivery> pending_;
};

}  // namespace eng
