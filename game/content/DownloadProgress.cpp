/*
 * Starts package downloads through one lazily created loader and mirrors its progress into the log
 * and the fill image. Update polls the loader, while the completion handler sets the image to
 * full. The handler reaches the component through a weak pointer.
 */
#include "game/content/DownloadProgress.h"

#include <charconv>

#include "engine/core/World.h"

namespace game {

eng::Task<std::shared_ptr<const eng::ResourcePackage>> DownloadProgress::StartAsyncResources(
    std::string _targetUrl) {
    world().log().Info("download   --------- ");
    if (!loader_) {
        loader_ = std::make_shared<AsyncResourceLoader>(world());
        // The loader may still be delivering after this component is gone.
        std::weak_ptr<Component> weak = weak_from_this();
        subscription_ = loader_->AddResourceLoadingCompleted(
            [weak](const DownloadedResource& sender, const ResourceLoadCompletedEventArgs& args) {
                // Casting an expired pointer gives null, so a completion that arrives too late is
                // dropped.
                if (auto self = std::static_pointer_cast<DownloadProgress>(weak.lock())) {
                    self->OnDownloadCompleted(sender, args);
                }
            });
    }
    return loader_->LoadBundle(std::move(_targetUrl));
}

void DownloadProgress::Update() {
    if (!loader_) {
        return;
    }
    const float progress = loader_->DownloadProgress();
    // A negative progress shows nothing and leaves the image as it was.
    if (progress < 0) {
        return;
    }
    world().log().Info("Downloading......" + DownloadPercentText(progress) + "%");
    if (progressFill) {
        progressFill->SetFillAmount(progress);
    }
}

void DownloadProgress::OnDisable() {
    if (loader_ && subscription_) {
        loader_->RemoveResourceLoadingCompleted(*subscription_);
        // Clearing the id makes a second OnDisable do nothing.
        subscription_.reset();
    }
}

void DownloadProgress::OnDownloadCompleted(const DownloadedResource& /*sender*/,
                                           const ResourceLoadCompletedEventArgs& args) {
    world().log().Info("Download completed." + args.ResourceName);
    if (progressFill) {
        progressFill->SetFillAmount(1);
    }
}

// Cuts rather than rounds, so an unfinished download does not read as 100: 0.99999 becomes 9999
// hundredths and shows "99.99".
std::string DownloadPercentText(float progress) {
    const int hundredths = static_cast<int>(progress * 10000.0f);
    const float percent = static_cast<float>(hundredths) / 100.0f;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, percent);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, written.ptr);
}

}  // namespace game
