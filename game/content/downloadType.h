#pragma once

namespace game {

// The kinds of resource the downloader fetches; the values are part of the interface.
enum class downloadType {
    assetsBundle = 0,  // a resource package
    texture2D = 1,     // a picture
    handle = 2,        // a text
    audio = 3,         // a sound clip
};

}  // namespace game
