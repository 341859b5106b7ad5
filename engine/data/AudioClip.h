#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Decoded sound: interleaved 16-bit samples. Sound back ends keep their own copy in
// `backendCache`.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file of 8- or 16-bit PCM; raises an EngineError naming `name`.
    static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    double lengthSeconds() const;

    mutable std::shared_ptr<void> backendCache;

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace eng
