#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/sdl/MappedFile.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/Log.h"
#include "engine/ui/Renderer.h"

namespace eng {

// Text laid out in lines at one pixel size.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // pixels
    int width = 0;                // the widest line
    int height = 0;
    int lineAdvance = 0;  // from one line's top to the next one's

    bool Empty() const { return width == 0; }
};

// Lays out and draws text with one font file (a collection's first face) through SDL2_ttf.
// Fonts are opened per pixel size and weight and kept, all over one mapping of the file.
class TextRasterizer {
  public:
    TextRasterizer(std::filesystem::path fontFile, Log& log);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when the font could not be opened (reported once on the log): text draws nothing.
    bool available();
    // wrapWidth <= 0: lines break only at line feeds.
    TextBlock Layout(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                     float lineSpacing);
    // White glyphs whose alpha is their coverage, each line aligned within the block's width;
    // null when there is nothing to draw.
    SurfacePtr Render(const TextBlock& block, int pixelSize, bool bold, TextAlignH align);

  private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    TTF_Font* Font(int pixelSize, bool bold);
    int Measure(TTF_Font* font, std::string_view text) const;

    std::filesystem::path fontFile_;
    Log& log_;
    std::optional<MappedFile> fontBytes_;  // before fonts_: they read it until they close
    bool ttfStarted_ = false;
    bool failed_ = false;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
};

}  // namespace eng
