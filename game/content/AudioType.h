#pragma once

namespace game {

// The encodings a downloaded sound may come in.
enum class AudioType {
    WAV,
};

}  // namespace game
