#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A sound: interleaved 16-bit samples, or a sound file whose header has been read and whose
// samples are decoded only when asked for, so a back end that plays nothing decodes nothing.
// MP3 files (music) are never decoded here: a back end streams them from `encoded()`. Sound back
// ends keep their own copy in `backendCache`.
class AudioClip {
  public:
    enum class Encoding { Samples, Wav, Mp3 };

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file of 8- or 16-bit PCM now; raises an EngineError naming `name`.
    static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string name);
    // Checks the WAVE header now (raising like DecodeWav) and decodes the samples on first use.
    static std::shared_ptr<const AudioClip> DeferredWav(std::vector<std::uint8_t> bytes,
                                                        std::string name);
    // Reads the MPEG audio layer III frame headers (format and length); raises an EngineError
    // naming `name` when the bytes are not such a file.
    static std::shared_ptr<const AudioClip> Mp3(std::vector<std::uint8_t> bytes, std::string name);
    // Whether the bytes are such a file, as Mp3 reads one.
    static bool IsMp3(std::span<const std::uint8_t> bytes);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Decodes a deferred WAVE file on first use; empty for MP3.
    const std::vector<std::int16_t>& samples() const;
    double lengthSeconds() const { return lengthSeconds_; }

    Encoding encoding() const { return encoding_; }
    // The file's bytes; null for a clip made of samples.
    const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return encoded_; }
    // Music files are played as a stream, not as a decoded sound.
    bool streamed() const { return encoding_ == Encoding::Mp3; }

    mutable std::shared_ptr<void> backendCache;

  private:
    AudioClip(std::string name, Encoding encoding, int sampleRate, int channels,
              double lengthSeconds, std::shared_ptr<const std::vector<std::uint8_t>> encoded);

    std::string name_;
    Encoding encoding_ = Encoding::Samples;
    int sampleRate_;
    int channels_;
    double lengthSeconds_ = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    mutable std::vector<std::int16_t> samples_;
    mutable bool decoded_ = true;
};

}  // namespace eng
