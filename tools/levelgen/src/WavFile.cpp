/*
 * Turns float samples into a mono 16-bit PCM WAV in memory and saves it through FileIo. Encode
 * writes the 44-byte header field by field, then the samples, so the order of the Put calls is the
 * file layout.
 */
#include "tools/levelgen/src/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/levelgen/src/FileIo.h"

namespace levelgen {
namespace {

// WAV numbers are little-endian, so bytes go out low first whatever the host order: 44100 (0xAC44)
// becomes 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, tag and size field: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float sample : samples) {
        // Scaling by 32767 keeps both signs symmetric: -1 gives -32767, and -32768 is never
        // written.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

void WavFile::Write(const std::filesystem::path& file, const std::vector<float>& samples,
                    int sampleRate) {
    FileIo::WriteBytes(file, Encode(samples, sampleRate));
}

}  // namespace levelgen
