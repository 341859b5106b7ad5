#pragma once

#include <vector>

namespace levelgen {

// The game's sounds, synthesised: two gentle music loops that repeat without a seam and the
// short effects. Mono samples in -1 to 1 at kSampleRate.
class AudioSynth {
  public:
    static constexpr int kSampleRate = 32000;

    static std::vector<float> MenuMusic();
    static std::vector<float> LevelMusic();
    static std::vector<float> Win();
    static std::vector<float> Lose();
    static std::vector<float> Click();
    static std::vector<float> Snap();
};

}  // namespace levelgen
