#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/data/AudioClip.h"
#include "engine/data/ResourcePackage.h"
#include "engine/data/Sprite.h"
#include "game/content/ResourceLoadCompletedEventArgs.h"

namespace game {

// Whatever one download delivered: nothing (std::monostate), a text, a picture, a sound clip or a
// resource package.
using DownloadedResource =
    std::variant<std::monostate, std::string, std::shared_ptr<const eng::Sprite>,
                 std::shared_ptr<const eng::AudioClip>,
                 std::shared_ptr<const eng::ResourcePackage>>;

// Told of every successful load: the loaded resource as the sender, and its name.
using OnResourceDownloadedEventHandler = std::function<void(
    const DownloadedResource& sender, const ResourceLoadCompletedEventArgs& args)>;

}  // namespace game
