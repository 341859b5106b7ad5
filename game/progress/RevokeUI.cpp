/*
 * Runs the undo-item screen, where a successful share is paid in undo items. Start connects the
 * two buttons and registers the handlers with the share service. A click on the share button
 * builds one card from the settings and sends it out; the outcome comes back later through
 * OnShareResultHandler, which adds the reward and closes the screen. The undo count is kept by
 * Energy, so it does not depend on this screen staying open.
 */
#include "game/progress/RevokeUI.h"

#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/ui/Button.h"
#include "game/progress/Energy.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// Reads one entry for a log line and tolerates any shape of result: a value that is not an object,
// or lacks the key, gives empty text.
std::string EntryText(const eng::Json& result, const char* key) {
    if (!result.is_object() || !result.contains(key)) {
        return {};
    }
    const auto& value = result.at(key);
    // dump() would put quotes around a string, so strings are taken directly; a number such as 12
    // becomes "12".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string PlatformName(int platform) {
    switch (platform) {
        case eng::SharePlatform::kWeChat:
            return "Wechat";
        case eng::SharePlatform::kWeChatMoments:
            return "WechatMoments";
        case eng::SharePlatform::kCopyLink:
            return "CopyLink";
        default:
            // A platform without a name here is still logged, by its number.
            return std::to_string(platform);
    }
}

}  // namespace

void RevokeUI::Awake() {
    instance = SelfRef<RevokeUI>();
}

// Asks the world again at each use and raises when there is no service, so callers get a reference
// they need not test.
eng::ShareService& RevokeUI::share() const {
    auto* service = world().TryService<eng::ShareService>();
    if (service == nullptr) {
        throw eng::EngineError("RevokeUI: this build has no share service");
    }
    return *service;
}

void RevokeUI::Start() {
    const auto self = SelfRef<RevokeUI>();
    ADRevoke->onClick.AddListener([self] { self->ADRevokeOnClick(); });
    RevokeClose->onClick.AddListener([self] { self->RevokeCloseOnClick(); });
    auto& service = share();
    // Registered before any share can start from this screen, so the result of the first click
    // already has a receiver.
    service.SetShareResultHandler(
        [self](int reqID, eng::ShareState state, int platform, const eng::Json& result) {
            self->OnShareResultHandler(reqID, state, platform, result);
        });
    service.SetAuthResultHandler(
        [self](int reqID, eng::ShareState state, int platform, const eng::Json& result) {
            self->OnAuthResultHandler(reqID, state, platform, result);
        });
    service.SetRestoreSceneListener(
        [self](const eng::RestoredScene& scene) { self->OnRestoreScene(scene); });
    service.SubmitPolicyGrantResult(true);
}

void RevokeUI::ADRevokeOnClick() {
    world().log().Info("RevokeUI.ADRevokeOnClick");
    ShareMessage();
}

// Takes hosts and app id from the settings and the texts from the class constants; it touches no
// screen state, which is why it can be static.
eng::ShareContent RevokeUI::BuildShareContent(const eng::Settings& settings) {
    // With store_host "H" and store_app_id "7" the link is "H/app/7", so the host is expected
    // without a closing slash.
    const std::string storeLink =
        settings.Get("store_host") + "/app/" + settings.Get("store_app_id");
    eng::ShareContent content;
    content.text = kShareText;
    // kImagePath begins with a slash, so this host too is expected without one at its end.
    content.imageUrl = settings.Get("share_host") + kImagePath;
    content.title = kShareTitle;
    content.titleUrl = storeLink;
    content.url = storeLink;
    content.contentType = eng::ShareContent::kApp;
    return content;
}

void RevokeUI::ShareMessage() {
    world().log().Info("RevokeUI.ShareMessage");
    const auto content = BuildShareContent(world().Service<eng::Settings>());
    auto& service = share();
    // The same card goes to WeChat directly and then to the platform list, which gets the menu
    // position.
    service.ShareTo(eng::SharePlatform::kWeChat, content);
    service.ShowPlatformList({}, content, kMenuX, kMenuY);
}

// For a result holding only msg "denied" the line reads "fail! throwable stack = ; error msg =
// denied".
std::string RevokeUI::FailureLine(const eng::Json& result) {
    return "fail! throwable stack = " + EntryText(result, "stack") +
           "; error msg = " + EntryText(result, "msg");
}

// Only Success pays. Cancel and Fail log a line and leave the screen open so the player can try
// again, and other states are ignored.
void RevokeUI::OnShareResultHandler(int /*reqID*/, eng::ShareState state, int /*platform*/,
                                    const eng::Json& result) {
    auto& log = world().log();
    switch (state) {
        case eng::ShareState::Cancel:
            log.Info("cancel !");
            return;
        case eng::ShareState::Fail:
            log.Info(FailureLine(result));
            return;
        case eng::ShareState::Success: {
            log.Info("share successfully - share result :");
            log.Info(result.dump());
            auto& energy = *Energy::Instance;
            // Adds to the current count, so 2 undo items become a request for 5. The reward is
            // stored before the screen closes.
            energy.SetRevokeCount(energy.GetRevokeCount() + kShareReward);
            log.Info("分享微信好友，获得撤销道具3个");
            Singleton<UIManager>::Instance().Close(ScreenNames::kRevokeUI);
            return;
        }
        default:
            return;
    }
}

// Authorization only writes to the log: it gives no reward and closes nothing.
void RevokeUI::OnAuthResultHandler(int /*reqID*/, eng::ShareState state, int platform,
                                   const eng::Json& result) {
    auto& log = world().log();
    switch (state) {
        case eng::ShareState::Cancel:
            log.Info("cancel !");
            return;
        case eng::ShareState::Fail:
            log.Info(FailureLine(result));
            return;
        case eng::ShareState::Success:
            log.Info("authorize success !Platform :" + PlatformName(platform));
            return;
        default:
            return;
    }
}

void RevokeUI::RevokeCloseOnClick() {
    Singleton<UIManager>::Instance().Close(ScreenNames::kRevokeUI);
}

void RevokeUI::Callback(const std::string& msg) {
    if (msg == "0") {
        world().log().Error("====保存成功");
    } else if (msg == "2") {
        world().log().Info("======保存失败，文件或路径错误");
    }
}

void RevokeUI::OnRestoreScene(const eng::RestoredScene& scene) {
    // The parameters are optional, and "null" is logged in their place when there are none.
    world().log().Info(scene.path + (scene.parameters ? scene.parameters->dump() : "null"));
}

}  // namespace game
