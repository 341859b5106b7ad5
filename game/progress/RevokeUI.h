#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/ShareService.h"
#include "engine/ui/Button.h"
#include "game/shell/UIBase.h"

namespace eng {
class Settings;
}  // namespace eng

namespace game {

// The undo-item screen: sharing the game adds 3 undo items and closes it. The share handlers
// stay registered after a close until a later screen replaces them, so a late success still
// pays.
class RevokeUI : public UIBase {
  public:
    static constexpr int kShareReward = 3;
    static constexpr const char* kShareText =
        "传统拼图玩法和消除玩法相结合，三十多种可爱动物元素的搭配，以及温暖治愈的小故事，相信总有"
        "能让你心动的一面！";
    static constexpr const char* kShareTitle = "萌宠装箱";
    static constexpr const char* kImagePath = "/resource/Snugglefill/1.jpg";
    static constexpr float kMenuX = 228;
    static constexpr float kMenuY = 228;

    static inline eng::Ref<RevokeUI> instance;  // the one created last

    std::string_view TypeName() const override { return "RevokeUI"; }

    void Awake() override;
    void Start() override;

    void ADRevokeOnClick();
    void ShareMessage();
    void OnShareResultHandler(int reqID, eng::ShareState state, int platform,
                              const eng::Json& result);
    void OnAuthResultHandler(int reqID, eng::ShareState state, int platform,
                             const eng::Json& result);
    void RevokeCloseOnClick();
    void Callback(const std::string& msg);
    void OnRestoreScene(const eng::RestoredScene& scene);

    // The card sent to the share service, from the build's hosts.
    static eng::ShareContent BuildShareContent(const eng::Settings& settings);
    // "fail! throwable stack = <stack>; error msg = <msg>"; a missing entry adds nothing.
    static std::string FailureLine(const eng::Json& result);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("ADRevoke", &RevokeUI::ADRevoke)
            .Field("RevokeClose", &RevokeUI::RevokeClose)
            .Operation("ADRevokeOnClick", &RevokeUI::ADRevokeOnClick)
            .Operation("ShareMessage", &RevokeUI::ShareMessage)
            .Operation("RevokeCloseOnClick", &RevokeUI::RevokeCloseOnClick);
    }

    eng::Ref<eng::Button> ADRevoke;
    eng::Ref<eng::Button> RevokeClose;

  private:
    eng::ShareService& share() const;
};

}  // namespace game
