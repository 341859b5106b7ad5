/*
 * Builds small pictures, sounds and packages in memory, so that tests need no binary fixtures, and
 * finds a local address for connection tests. The WAVE, MP3 and package builders append fields to
 * a growing byte vector, so the order of the calls is the file layout. Numbers go through
 * AppendLittleEndian, while the PNG is encoded by stb.
 */
#include "tests/game/download/TestAssets.h"

#include <netinet/in.h>
#include <stb/stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace game::test {
namespace {

// Writes the lowest byte first: the value 44 in 4 bytes becomes 2C 00 00 00. At most 4 bytes may
// be asked for, since shifting a 32-bit value by 32 or more is undefined. Higher bytes that do not
// fit are dropped.
void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Red is in the highest byte, so the default 0xFF8040FF is stored as FF 80 40 FF: red,
        // green, blue, alpha.
        for (int shift = 24; shift >= 0; shift -= 8) {
            pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
        }
    }
    std::vector<std::uint8_t> png;
    // stb takes a plain C function pointer, so the lambda may capture nothing, and the output
    // vector travels through the context argument. It appends, so it works however many pieces stb
    // delivers.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0) {
        throw std::runtime_error("cannot write the test picture");
    }
    return png;
}

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    AppendText(wav, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Three samples give 42, in a file of 50 bytes.
    AppendLittleEndian(wav, 36 + dataBytes, 4);
    AppendText(wav, "WAVEfmt ");
    AppendLittleEndian(wav, 16, 4);  // format chunk size
    AppendLittleEndian(wav, 1, 2);   // PCM
    AppendLittleEndian(wav, 1, 2);   // mono
    AppendLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: each mono sample takes two bytes.
    AppendLittleEndian(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    AppendLittleEndian(wav, 2, 2);   // block size
    AppendLittleEndian(wav, 16, 2);  // bits per sample
    AppendText(wav, "data");
    AppendLittleEndian(wav, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern of negative samples: -1000 becomes 0xFC18 and is written
        // as 18 FC.
        AppendLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

std::vector<std::uint8_t> MakeMp3(int frames) {
    // Whole-number division cuts 417.96 down to 417, the length of a frame without padding. It has
    // to agree with the header bytes below, or a reader would look for the next frame in the wrong
    // place.
    constexpr std::size_t kFrameBytes = 144 * 128000 / 44100;
    std::vector<std::uint8_t> mp3;
    for (int i = 0; i < frames; ++i) {
        const std::size_t at = mp3.size();
        // New bytes are zero, so everything after the four header bytes stays zero.
        mp3.resize(at + kFrameBytes);
        mp3[at] = 0xFF;
        mp3[at + 1] = 0xFB;  // MPEG-1 layer III, no checksum
        mp3[at + 2] = 0x90;  // 128 kbit/s, 44100 Hz, no padding
        mp3[at + 3] = 0xC0;  // mono
    }
    return mp3;
}

// The layout is the magic, the index length in 4 bytes, the index and then the data. Nothing is
// checked, and the length is always the true one, so a test that needs a false length must change
// the bytes afterwards.
std::vector<std::uint8_t> RawPackage(const std::string& index, const std::string& data,
                                     const std::string& magic) {
    std::vector<std::uint8_t> out;
    AppendText(out, magic);
    AppendLittleEndian(out, static_cast<std::uint32_t>(index.size()), 4);
    AppendText(out, index);
    AppendText(out, data);
    return out;
}

std::string UnreachableUrl(const std::string& path) {
    // A port the system just handed out and took back: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose a free one, and getsockname then reads which one
    // it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot find a free port");
    }
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> AsBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace game::test
