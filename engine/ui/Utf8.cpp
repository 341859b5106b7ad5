/*
 * Decodes and encodes UTF-8 and measures or cuts text by code point. Everything that reads text
 * walks forward from index 0 through DecodeAt, which returns how many bytes to step, so decoding,
 * counting and cutting agree on where a code point begins. The step is at least 1, also for
 * malformed bytes, so each walk ends.
 */
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

// Length of the sequence starting at text[i] and its code point; 1 and U+FFFD when malformed.
std::pair<std::size_t, char32_t> DecodeAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the length and its low bits start the code point. For E4 B8
    // AD the length is 3 and cp goes 0x4, 0x138, 0x4E2D.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return {1, 0xFFFD};
    }
    // Must precede the loop below, which would otherwise read past the end of a sequence cut
    // short.
    if (i + length > text.size()) {
        return {1, 0xFFFD};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is consumed, so the byte that broke the sequence is decoded afresh as
            // a lead of its own.
            return {1, 0xFFFD};
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return {length, cp};
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto [length, cp] = DecodeAt(text, i);
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        i += DecodeAt(text, i).first;
    }
    return count;
}

std::string DropLastCodePoint(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Ends as the start of the final sequence: for 61 E4 B8 AD it goes 0, then 1, leaving "a".
        // A malformed tail loses one byte per call.
        last = i;
        i += DecodeAt(text, i).first;
    }
    return std::string(text.substr(0, text.empty() ? 0 : last));
}

std::string TruncateCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        i += DecodeAt(text, i).first;
    }
    return std::string(text.substr(0, i));
}

}  // namespace eng
