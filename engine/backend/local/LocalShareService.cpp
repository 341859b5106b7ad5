/*
 * Answers share requests inside the game by opening a popup menu and turning its button presses
 * into queued results. ShowPlatformList takes a request id, remembers the content and builds the
 * menu; Pick and CloseMenu then queue one result for that id and take the menu away.
 * OnBeforeRoutines later hands the queue to the share handler, so a result does not arrive from
 * inside the call that caused it.
 */
#include "engine/backend/local/LocalShareService.h"

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"

namespace eng {

LocalShareService::LocalShareService(World& world, std::string menuTemplate)
    : world_(world), menuTemplate_(std::move(menuTemplate)) {}

void LocalShareService::SetShareResultHandler(ShareResultHandler handler) {
    shareHandler_ = std::move(handler);
}

void LocalShareService::SetAuthResultHandler(ShareResultHandler handler) {
    authHandler_ = std::move(handler);
}

void LocalShareService::SetRestoreSceneListener(RestoreSceneListener listener) {
    restoreListener_ = std::move(listener);
}

void LocalShareService::SubmitPolicyGrantResult(bool granted) {
    policyGranted_ = granted;
}

// Takes an id from the counter that ShowPlatformList also uses, but queues nothing, so the handler
// hears nothing about this id.
int LocalShareService::ShareTo(int platform, const ShareContent& /*content*/) {
    // Without a share back end there is no app to hand the card to: the menu does the work.
    world_.log().Info("share: no share back end for platform " + PlatformName(platform) +
                      " in this build; the platform menu offers it");
    return nextRequestId_++;
}

int LocalShareService::ShowPlatformList(const std::vector<int>& /*platforms*/,
                                        const ShareContent& content, float /*x*/, float /*y*/) {
    // Queue stamps results with the current menuRequestId_, so the old menu's cancel has to go in
    // before the id changes. With menu 1 open, a second call queues a cancel for 1 and then opens
    // menu 2.
    if (menu_) {
        Queue(ShareState::Cancel, 0, Json::object());
        DestroyMenu();
    }
    menuRequestId_ = nextRequestId_++;
    menuContent_ = content;
    // The flag starts false, so SubmitPolicyGrantResult(true) must come before the first menu. A
    // refusal still uses up an id, and its failure arrives through the queue like other results.
    if (!policyGranted_) {
        Queue(ShareState::Fail, 0,
              Json{{"stack", "LocalShareService::ShowPlatformList"},
                   {"msg", "the privacy policy has not been accepted"}});
        return menuRequestId_;
    }
    menu_ = Instantiate(world_, menuTemplate_);
    try {
        WireMenuButton("Sheet/WeChat", [this] { Pick(SharePlatform::kWeChat); });
        WireMenuButton("Sheet/Moments", [this] { Pick(SharePlatform::kWeChatMoments); });
        WireMenuButton("Sheet/CopyLink", [this] { Pick(SharePlatform::kCopyLink); });
        WireMenuButton("Sheet/Close", [this] { CloseMenu(); });
        WireMenuButton("Dim", [this] { CloseMenu(); });
    } catch (...) {
        // A half-wired menu could never be closed: take it away again.
        DestroyMenu();
        throw;
    }
    return menuRequestId_;
}

void LocalShareService::WireMenuButton(const std::string& path, std::function<void()> action) {
    const auto object = menu_->FindChild(path);
    if (!object) {
        throw EngineError(menuTemplate_ + ": the share menu has no object \"" + path + "\"");
    }
    auto button = object->GetComponent<Button>();
    // An object without a Button gets one here, so a plain graphic in the template can take
    // presses too.
    if (!button) {
        button = object->AddComponent<Button>();
    }
    button->onClick.AddListener(std::move(action));
}

// Every platform takes the same route: the link is copied, and the platform number only labels the
// result. With no menu open nothing happens, so a second press cannot queue a second result.
void LocalShareService::Pick(int platform) {
    if (!menu_) {
        return;
    }
    const std::string link = menuContent_.url;
    copiedText_ = link;
    if (systemClipboard_) {
        systemClipboard_(link);
    }
    Queue(ShareState::Success, platform,
          Json{{"platform", PlatformName(platform)},
               {"title", menuContent_.title},
               {"url", link},
               {"copied", true}});
    DestroyMenu();
}

void LocalShareService::CloseMenu() {
    if (!menu_) {
        return;
    }
    Queue(ShareState::Cancel, 0, Json::object());
    DestroyMenu();
}

void LocalShareService::DestroyMenu() {
    world_.Destroy(menu_);
    // The empty reference is what makes menuOpen() false and turns later Pick and CloseMenu calls
    // into no-ops.
    menu_.Reset();
}

void LocalShareService::Queue(ShareState state, int platform, Json result) {
    pending_.push_back({menuRequestId_, state, platform, std::move(result)});
}

void LocalShareService::OnBeforeRoutines(World& world) {
    // The queue is moved out first because a handler may open or close a menu and so append to
    // pending_ during the loop. Those new results wait for the next call.
    auto due = std::move(pending_);
    pending_.clear();
    for (const auto& delivery : due) {
        // Results that find no handler are dropped, not kept for one set later.
        if (!shareHandler_) {
            continue;
        }
        world.Guard(nullptr, "share result", [&] {
            shareHandler_(delivery.requestId, delivery.state, delivery.platform, delivery.result);
        });
    }
}

std::string LocalShareService::PlatformName(int platform) {
    switch (platform) {
        case SharePlatform::kWeChat:
            return "Wechat";
        case SharePlatform::kWeChatMoments:
            return "WechatMoments";
        case SharePlatform::kCopyLink:
            return "CopyLink";
        default:
            return "Unknown";
    }
}

}  // namespace eng
