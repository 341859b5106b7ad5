#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

// What a share request sends: a card with a text, a picture, a title and links.
struct ShareContent {
    // Kinds in the share back end's numbering.
    static constexpr int kAuto = 0;
    static constexpr int kText = 1;
    static constexpr int kImage = 2;
    static constexpr int kWebPage = 4;
    static constexpr int kMusic = 5;
    static constexpr int kVideo = 6;
    static constexpr int kApp = 7;
    static constexpr int kFile = 8;
    static constexpr int kEmoji = 9;

    std::string text;
    std::string imageUrl;
    std::string title;
    std::string titleUrl;
    std::string url;
    int contentType = kAuto;
};

// Share targets in the share back end's numbering.
struct SharePlatform {
    static constexpr int kWeChat = 22;
    static constexpr int kWeChatMoments = 23;
    static constexpr int kCopyLink = 99;
};

// Result states in the share back end's numbering.
enum class ShareState { Begin = 0, Success = 1, Fail = 2, Cancel = 3, UploadBegin = 4 };

// A scene the app was reopened into from a shared link: its path and parameters, if any.
struct RestoredScene {
    std::string path;
    std::optional<Json> parameters;
};

using ShareResultHandler =
    std::function<void(int requestId, ShareState state, int platform, const Json& result)>;
using RestoreSceneListener = std::function<void(const RestoredScene& scene)>;

// Sharing to social platforms. One handler of each kind is held: setting one replaces the one
// before. Results are delivered on the main loop, never inside the call that asked for them.
class ShareService {
  public:
    virtual ~ShareService() = default;

    virtual void SetShareResultHandler(ShareResultHandler handler) = 0;
    virtual void SetAuthResultHandler(ShareResultHandler handler) = 0;
    virtual void SetRestoreSceneListener(RestoreSceneListener listener) = 0;
    // Whether the player accepted the privacy policy; no share is made before that.
    virtual void SubmitPolicyGrantResult(bool granted) = 0;
    // Shares straight to one platform; returns the request id.
    virtual int ShareTo(int platform, const ShareContent& content) = 0;
    // Shows the platform menu anchored at (x, y); an empty list means the default platforms.
    // Returns the request id the result will carry.
    virtual int ShowPlatformList(const std::vector<int>& platforms, const ShareContent& content,
                                 float x, float y) = 0;
};

}  // namespace eng
