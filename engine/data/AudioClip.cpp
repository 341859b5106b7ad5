/*
 * Turns WAVE and MP3 bytes into clips, checking headers up front so that a bad file raises an
 * EngineError when the clip is made rather than when it is played. For WAVE data ReadWavLayout
 * finds the samples and WavSamples converts them to signed 16 bits; DecodeWav does both at once,
 * while DeferredWav keeps the bytes and leaves the conversion to the first samples() call. MP3
 * data is only walked frame by frame for its format and length.
 */
#include "engine/data/AudioClip.h"

#include <array>
#include <cstring>
#include <optional>

#include "engine/core/EngineError.h"

namespace eng {
namespace {

// Little-endian read; the caller has checked that four bytes exist at `at`. The top byte is
// widened to unsigned before the shift so that it cannot land in an int's sign bit. Bytes 44 AC 00
// 00 give 44100.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw EngineError("cannot read the sound \"" + name + "\": " + why);
}

struct WavLayout {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t dataAt = 0;
    std::size_t dataBytes = 0;
};

// Walks the chunks after the 12-byte RIFF header until the data chunk. The format chunk must come
// before it: otherwise the layout is still zero and the data branch rejects it. A returned layout
// therefore has positive channels and rate, and 8 or 16 bits.
WavLayout ReadWavLayout(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Fail(name, "not a WAVE file");
    }
    WavLayout layout;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            Fail(name, "a chunk runs past the end of the file");
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (U16(bytes, body) != 1) {
                Fail(name, "only PCM sound is supported");
            }
            layout.channels = U16(bytes, body + 2);
            // A rate above the int range turns negative here and is refused by the check in the
            // data branch.
            layout.rate = static_cast<int>(U32(bytes, body + 4));
            layout.bits = U16(bytes, body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (layout.channels <= 0 || layout.rate <= 0 ||
                (layout.bits != 8 && layout.bits != 16)) {
                Fail(name, "missing or unsupported format (8- or 16-bit PCM)");
            }
            layout.dataAt = body;
            layout.dataBytes = size;
            return layout;
        }
        // Chunks are padded to an even length, but size leaves the pad byte out: a 5-byte body at
        // 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    Fail(name, "no sound data");
}

std::vector<std::int16_t> WavSamples(std::span<const std::uint8_t> bytes, const WavLayout& l) {
    std::vector<std::int16_t> samples;
    if (l.bits == 16) {
        samples.resize(l.dataBytes / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(U16(bytes, l.dataAt + i * 2));
        }
    } else {
        samples.resize(l.dataBytes);
        for (std::size_t i = 0; i < l.dataBytes; ++i) {
            // 8-bit PCM is unsigned with silence at 128, so it is centred and then scaled: 0
            // becomes -32768, 128 becomes 0 and 255 becomes 32512.
            samples[i] = static_cast<std::int16_t>((bytes[l.dataAt + i] - 128) << 8);
        }
    }
    return samples;
}

// One MPEG audio layer III frame header, or nothing where the bytes are not one.
struct Mp3Frame {
    int sampleRate = 0;
    int channels = 0;
    int samples = 0;
    std::size_t bytes = 0;
};

// Judges only the four header bytes; the frame body may still run past the end, which
// ReadMp3Format checks.
std::optional<Mp3Frame> ReadMp3Frame(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    // Refuses reserved version and rate codes, other layers, and bitrate indexes 0 (free format)
    // and 15 (invalid), which give no bitrate to size the frame with. This also keeps the table
    // lookups below in range.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr std::array<int, 15> kBitratesV1 = {0,   32,  40,  48,  56,  64,  80, 96,
                                                        112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> kBitratesV2 = {0,  8,  16, 24,  32,  40,  48, 56,
                                                        64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int divisor = version == 3 ? 1 : (version == 2 ? 2 : 4);
    Mp3Frame frame;
    frame.sampleRate = kRates[static_cast<std::size_t>(rateIndex)] / divisor;
    const int bitrate =
        (mpeg1 ? kBitratesV1 : kBitratesV2)[static_cast<std::size_t>(bitrateIndex)] * 1000;
    const int padding = (b[at + 2] >> 1) & 1;
    frame.samples = mpeg1 ? 1152 : 576;
    // Example: FF FB 90 00 is MPEG-1 with index 9, so 128 kbit/s at 44100 Hz: 1152 / 8 * 128000 /
    // 44100 truncates to 417 bytes, plus one when the padding bit is set. The size includes the
    // header, so adding it to the offset reaches the next frame.
    frame.bytes =
        static_cast<std::size_t>(frame.samples / 8 * bitrate / frame.sampleRate + padding);
    frame.channels = (b[at + 3] >> 6) == 3 ? 1 : 2;
    return frame;
}

struct Mp3Format {
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;
};

// The format and length of an MP3 file from its frame headers; nothing when it is not one.
std::optional<Mp3Format> ReadMp3Format(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    // An ID3v2 tag in front: ten bytes of header, then a size in 7-bit bytes.
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        const std::size_t size = (static_cast<std::size_t>(bytes[6] & 0x7F) << 21) |
                                 (static_cast<std::size_t>(bytes[7] & 0x7F) << 14) |
                                 (static_cast<std::size_t>(bytes[8] & 0x7F) << 7) |
                                 (bytes[9] & 0x7F);
        // The size leaves out the 10-byte header and the 10-byte footer that flag 0x10 announces.
        // Size bytes 00 00 02 01 mean 257, so without a footer the audio starts at 267.
        at = 10 + size + ((bytes[5] & 0x10) != 0 ? 10 : 0);
    }
    const auto first = ReadMp3Frame(bytes, at);
    if (!first) {
        return std::nullopt;
    }
    long long samples = 0;
    std::size_t frames = 0;
    while (const auto frame = ReadMp3Frame(bytes, at)) {
        // Stops at a change of rate or a cut-off frame, so the length counts whole frames only.
        if (frame->sampleRate != first->sampleRate || at + frame->bytes > bytes.size()) {
            break;
        }
        samples += frame->samples;
        at += frame->bytes;
        ++frames;
    }
    // A file of one frame and then noise is not music.
    if (frames < 2 && at < bytes.size()) {
        return std::nullopt;
    }
    // A frame's samples are counted per channel, so channels do not divide: 100 MPEG-1 frames at
    // 44100 Hz last 115200 / 44100, about 2.61 s.
    return Mp3Format{first->sampleRate, first->channels,
                     static_cast<double>(samples) / first->sampleRate};
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    if (sampleRate_ > 0 && channels_ > 0) {
        lengthSeconds_ = static_cast<double>(samples_.size()) / channels_ / sampleRate_;
    }
}

AudioClip::AudioClip(std::string name, Encoding encoding, int sampleRate, int channels,
                     double lengthSeconds, std::shared_ptr<const std::vector<std::uint8_t>> encoded)
    : name_(std::move(name)),
      encoding_(encoding),
      sampleRate_(sampleRate),
      channels_(channels),
      lengthSeconds_(lengthSeconds),
      encoded_(std::move(encoded)),
      decoded_(false) {}

// The layout is not stored, so the header is walked again over the bytes DeferredWav already
// accepted. Later calls return the same vector; an MP3 clip only sets the flag and leaves it
// empty.
const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!decoded_) {
        decoded_ = true;
        if (encoding_ == Encoding::Wav) {
            samples_ = WavSamples(*encoded_, ReadWavLayout(*encoded_, name_));
        }
    }
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string name) {
    const WavLayout layout = ReadWavLayout(bytes, name);
    return std::make_shared<const AudioClip>(std::move(name), layout.rate, layout.channels,
                                             WavSamples(bytes, layout));
}

std::shared_ptr<const AudioClip> AudioClip::DeferredWav(std::vector<std::uint8_t> bytes,
                                                        std::string name) {
    const WavLayout layout = ReadWavLayout(bytes, name);
    // 176400 bytes of 16-bit stereo are 44100 frames, 1 s at 44100 Hz, found without decoding.
    const double frames =
        static_cast<double>(layout.dataBytes) / (layout.bits / 8) / layout.channels;
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const AudioClip>(new AudioClip(
        std::move(name), Encoding::Wav, layout.rate, layout.channels, frames / layout.rate,
        std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))));
}

std::shared_ptr<const AudioClip> AudioClip::Mp3(std::vector<std::uint8_t> bytes, std::string name) {
    const std::optional<Mp3Format> format = ReadMp3Format(bytes);
    if (!format) {
        Fail(name, "not an MP3 file");
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(
        std::move(name), Encoding::Mp3, format->sampleRate, format->channels, format->lengthSeconds,
        std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))));
}

bool AudioClip::IsMp3(std::span<const std::uint8_t> bytes) {
    return ReadMp3Format(bytes).has_value();
}

}  // namespace eng
