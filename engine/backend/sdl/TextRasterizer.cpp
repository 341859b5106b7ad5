/*
 * Lays out and draws text in two steps over a cache of opened fonts. Layout breaks the text into
 * lines, measures each one and records the block's size; Render takes that block and draws its
 * lines into one ARGB surface. Both get their font through Font, so Render needs the same pixel
 * size and weight that Layout had, or the recorded widths no longer fit the glyphs. The first
 * failure to start SDL2_ttf, read the file or open a font sets a flag that makes later calls
 * return empty results without trying again.
 */
#include "engine/backend/sdl/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/sdl/TextLayout.h"
#include "engine/core/EngineError.h"

namespace eng {

namespace {

// Opening many sizes (a growing tween) would keep every face in memory.
constexpr std::size_t kMaxOpenFonts = 32;

// Gives the left edge of a line inside its block. For a block of 100 and a line of 60, Center
// gives 20 and Right gives 40.
int AlignedX(TextAlignH align, int blockWidth, int lineWidth) {
    switch (align) {
        case TextAlignH::Left:
            return 0;
        case TextAlignH::Center:
            return (blockWidth - lineWidth) / 2;
        case TextAlignH::Right:
            return blockWidth - lineWidth;
    }
    return 0;
}

// Lines may overlap with tight spacing, so coverage is combined by maximum rather than blended.
void CopyCoverage(const SDL_Surface& line, SDL_Surface& block, int atX, int atY) {
    for (int y = 0; y < line.h; ++y) {
        const int by = atY + y;
        // Rows and columns outside the block are skipped, because a rendered line can be larger
        // than its measured size and would otherwise write past the pixels.
        if (by < 0 || by >= block.h) {
            continue;
        }
        // The pitch counts bytes and may include padding, so the row is found with a byte pointer
        // before the cast to 32-bit pixels.
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * line.pitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(block.pixels) +
                                                     static_cast<std::ptrdiff_t>(by) * block.pitch);
        for (int x = 0; x < line.w; ++x) {
            const int bx = atX + x;
            if (bx < 0 || bx >= block.w) {
                continue;
            }
            // In ARGB8888 the alpha is the top byte. Alpha 0x80 over an existing 0x40 leaves
            // 0x80FFFFFF.
            const std::uint32_t alpha = src[x] >> 24;
            const std::uint32_t have = dst[bx] >> 24;
            dst[bx] = (std::max(alpha, have) << 24) | 0x00FFFFFFu;
        }
    }
}

}  // namespace

TextRasterizer::TextRasterizer(std::filesystem::path fontFile, Log& log)
    : fontFile_(std::move(fontFile)), log_(log) {
    if (TTF_Init() != 0) {
        log_.Error(std::string("text: SDL2_ttf could not start: ") + TTF_GetError());
        failed_ = true;
        return;
    }
    ttfStarted_ = true;
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to close while SDL2_ttf is still running, so they go before TTF_Quit.
    fonts_.clear();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

bool TextRasterizer::available() {
    return Font(16, false) != nullptr;
}

// The cache owns the returned font. Don't keep the pointer across another call: a new size or
// weight may empty the cache and close it.
TTF_Font* TextRasterizer::Font(int pixelSize, bool bold) {
    if (failed_) {
        return nullptr;
    }
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        fonts_.clear();
    }
    // Every size opens the one mapped copy: a new size and its first glyphs read no file.
    if (!fontBytes_) {
        try {
            fontBytes_.emplace(fontFile_);
        } catch (const EngineError& e) {
            log_.Error(std::string("text: the font could not be read: ") + e.what());
            failed_ = true;
            return nullptr;
        }
    }
    // SDL reads these bytes in place, so the mapping must outlive the font. The 1 lets SDL2_ttf
    // close the stream object with the font, and the last 0 picks the first face.
    const std::span<const std::uint8_t> bytes = fontBytes_->bytes();
    FontPtr font(TTF_OpenFontIndexRW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize, 0));
    if (!font) {
        log_.Error("text: the font \"" + fontFile_.string() +
                   "\" could not be opened: " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontStyle(font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

int TextRasterizer::Measure(TTF_Font* font, std::string_view text) const {
    if (text.empty()) {
        return 0;
    }
    int width = 0;
    int height = 0;
    // A string_view need not end in a zero byte, which SDL2_ttf requires, hence the copy.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

TextBlock TextRasterizer::Layout(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                 float lineSpacing) {
    TextBlock block;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) {
        return block;
    }
    block.lines = BreakLines(text, wrapWidth, [&](std::string_view s) { return Measure(font, s); });
    for (const std::string& line : block.lines) {
        block.lineWidths.push_back(Measure(font, line));
        block.width = std::max(block.width, block.lineWidths.back());
    }
    // A line skip of 20 with spacing 1.5 advances 30 pixels. Zero or negative spacing still
    // advances 1.
    block.lineAdvance = std::max(
        1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(0.0f, lineSpacing))));
    // The last line counts with its full font height instead of an advance: three lines advancing
    // 30 with a height of 24 make 84.
    block.height =
        static_cast<int>(block.lines.size() - 1) * block.lineAdvance + TTF_FontHeight(font);
    return block;
}

SurfacePtr TextRasterizer::Render(const TextBlock& block, int pixelSize, bool bold,
                                  TextAlignH align) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || block.Empty() || block.height <= 0) {
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        log_.Error(std::string("text: no room for a text image: ") + SDL_GetError());
        return nullptr;
    }
    // Transparent white rather than black, so that colour is the same in all pixels and only alpha
    // varies.
    SDL_FillRect(surface.get(), nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        // A blank line draws nothing but keeps its space, as each line's top comes from its index.
        if (block.lines[i].empty()) {
            continue;
        }
        SurfacePtr line(TTF_RenderUTF8_Blended(font, block.lines[i].c_str(), white));
        if (!line) {
            continue;
        }
        SurfacePtr argb(SDL_ConvertSurfaceFormat(line.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) {
            continue;
        }
        SDL_LockSurface(argb.get());
        CopyCoverage(*argb, *surface, AlignedX(align, block.width, block.lineWidths[i]),
                     static_cast<int>(i) * block.lineAdvance);
        SDL_UnlockSurface(argb.get());
    }
    return surface;
}

}  // namespace eng
