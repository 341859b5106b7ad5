#include "engine/data/AudioClip.h"

#include <cstring>

#include "engine/core/EngineError.h"

namespace eng {
namespace {

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

double AudioClip::lengthSeconds() const {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        return 0;
    }
    return static_cast<double>(samples_.size()) / channels_ / sampleRate_;
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string name) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        throw EngineError("cannot read the sound \"" + name + "\": " + why);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAVE file");
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            return fail("a chunk runs past the end of the file");
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (U16(bytes, body) != 1) {
                return fail("only PCM sound is supported");
            }
            channels = U16(bytes, body + 2);
            rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (channels <= 0 || rate <= 0 || (bits != 8 && bits != 16)) {
                return fail("missing or unsupported format (8- or 16-bit PCM)");
            }
            std::vector<std::int16_t> samples;
            if (bits == 16) {
                samples.resize(size / 2);
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    samples[i] = static_cast<std::int16_t>(U16(bytes, body + i * 2));
                }
            } else {
                samples.resize(size);
                for (std::size_t i = 0; i < size; ++i) {
                    samples[i] = static_cast<std::int16_t>((bytes[body + i] - 128) << 8);
                }
            }
            return std::make_shared<const AudioClip>(std::move(name), rate, channels,
                                                     std::move(samples));
        }
        at = body + size + (size & 1);
    }
    return fail("no sound data");
}

}  // namespace eng
