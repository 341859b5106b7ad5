#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace levelgen {

// 16-bit PCM WAV, mono.
class WavFile {
  public:
    // Samples in -1 to 1; values beyond are clipped.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples,
                      int sampleRate);
};

}  // namespace levelgen
