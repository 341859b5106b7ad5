#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::test {

// A PNG picture of the given size, every pixel of one colour.
std::vector<std::uint8_t> MakePng(int width, int height, std::uint32_t rgba = 0xFF8040FF);

// A RIFF/WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate = 8000);

// An MP3 file of silent frames (MPEG-1 layer III, 128 kbit/s, 44100 Hz, mono), 1152 samples each.
std::vector<std::uint8_t> MakeMp3(int frames);

// Package bytes laid out by hand: the header, this index text and these entry bytes, so a test
// can make packages the writer would refuse to.
std::vector<std::uint8_t> RawPackage(const std::string& index, const std::string& data,
                                     const std::string& magic = "SFPKG001");

// A URL on 127.0.0.1 where nothing listens.
std::string UnreachableUrl(const std::string& path);

std::string AsText(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> AsBytes(const std::string& text);

}  // namespace game::test
