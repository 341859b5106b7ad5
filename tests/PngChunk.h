#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Test pictures with a doctored header still need the header's checksum right, or a careful
// decoder refuses them for the checksum before it looks at the size.
namespace pngtest {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// Rewrites the checksum of the chunk whose length field starts at `chunk`.
inline void FixChunkCrc(std::vector<std::uint8_t>& png, std::size_t chunk) {
    const std::size_t length = (std::size_t{png[chunk]} << 24) |
                               (std::size_t{png[chunk + 1]} << 16) |
                               (std::size_t{png[chunk + 2]} << 8) | png[chunk + 3];
    const std::uint32_t crc = Crc32(png.data() + chunk + 4, length + 4);
    const std::size_t at = chunk + 8 + length;
    png[at] = static_cast<std::uint8_t>(crc >> 24);
    png[at + 1] = static_cast<std::uint8_t>(crc >> 16);
    png[at + 2] = static_cast<std::uint8_t>(crc >> 8);
    png[at + 3] = static_cast<std::uint8_t>(crc);
}

// A PNG's header claiming width x height, with no pixel data behind it.
inline std::vector<std::uint8_t> HeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    FixChunkCrc(png, 8);
    return png;
}

}  // namespace pngtest
