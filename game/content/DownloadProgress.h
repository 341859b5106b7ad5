#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/ResourcePackage.h"
#include "engine/ui/Image.h"
#include "game/content/AsyncResourceLoader.h"
#include "game/content/DownloadedResource.h"
#include "game/content/ResourceLoadCompletedEventArgs.h"

namespace game {

// Downloads resource packages and shows the progress of the one in flight: a fill image and a
// log line every frame.
class DownloadProgress : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "DownloadProgress"; }

    eng::Task<std::shared_ptr<const eng::ResourcePackage>> StartAsyncResources(
        std::string _targetUrl);
    void OnDownloadCompleted(const DownloadedResource& sender,
                             const ResourceLoadCompletedEventArgs& args);

    void Update() override;
    void OnDisable() override;

    const std::shared_ptr<AsyncResourceLoader>& loader() const { return loader_; }

    eng::Ref<eng::Image> progressFill;  // its fill amount shows the progress

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("progressFill", &DownloadProgress::progressFill);
    }

  private:
    std::shared_ptr<AsyncResourceLoader> loader_;
    std::optional<AsyncResourceLoader::HandlerId> subscription_;
};

// The percentage a progress shows: hundredths of a percent cut off, then written in the shortest
// form of a float (0.5 gives "50", 0.12345 gives "12.34").
std::string DownloadPercentText(float progress);

}  // namespace game
