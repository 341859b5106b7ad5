#pragma once

#include <string>

namespace game {

// What a finished download tells its completion handlers: the loaded resource's name (for a text
// download, the text itself).
struct ResourceLoadCompletedEventArgs {
    explicit ResourceLoadCompletedEventArgs(std::string resourceName)
        : ResourceName(std::move(resourceName)) {}
    std::string ResourceName;
};

}  // namespace game
