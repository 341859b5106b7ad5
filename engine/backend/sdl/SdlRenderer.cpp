#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SpriteTexture.h"
#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/backend/sdl/TextTextureCache.h"
#include "engine/core/EngineError.h"
#include "engine/ui/TextPlacement.h"

namespace eng {

namespace {

// Larger text is drawn from an image of this size, scaled up.
constexpr int kMaxTextPixelSize = 512;
// Distinct drawing errors reported per renderer; after that they only skip the drawing.
constexpr std::size_t kMaxReports = 64;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Screen pixels are y up from the bottom; SDL's are y down from the top.
SDL_Vertex ToSdl(Vec2 position, Vec2 uv, SDL_Color color, int frameHeight) {
    return {{position.x, static_cast<float>(frameHeight) - position.y}, color, {uv.x, uv.y}};
}

// An upright quad showing a whole texture at (within half a pixel) its own size is moved onto
// whole pixels at exactly that size, so the software renderer copies it without scaling.
void SnapUnscaledQuad(std::vector<SDL_Vertex>& quad, int textureWidth, int textureHeight) {
    if (quad.size() != 4) {
        return;
    }
    float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
    for (const SDL_Vertex& v : quad) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    for (const SDL_Vertex& v : quad) {
        const bool corner = (v.position.x == left || v.position.x == right) &&
                            (v.position.y == top || v.position.y == bottom);
        const bool wholeTexture = (v.tex_coord.x == 0 || v.tex_coord.x == 1) &&
                                  (v.tex_coord.y == 0 || v.tex_coord.y == 1);
        if (!corner || !wholeTexture) {
            return;
        }
    }
    if (std::abs(right - left - static_cast<float>(textureWidth)) > 0.5f ||
        std::abs(bottom - top - static_cast<float>(textureHeight)) > 0.5f) {
        return;
    }
    const float x0 = std::round(left);
    const float y0 = std::round(top);
    for (SDL_Vertex& v : quad) {
        v.position.x = v.position.x == left ? x0 : x0 + static_cast<float>(textureWidth);
        v.position.y = v.position.y == top ? y0 : y0 + static_cast<float>(textureHeight);
    }
}

int PixelsAtLeastOne(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, SdlRendererOptions options)
    : renderer_(renderer), log_(log), options_(std::move(options)) {
    if (!renderer_) {
        throw EngineError("SdlRenderer: no SDL renderer to draw with");
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        throw EngineError("SdlRenderer: the SDL renderer cannot draw into textures");
    }
    text_ = std::make_unique<TextRasterizer>(options_.fontFile, log_);
    textImages_ = std::make_unique<TextTextureCache>();
}

SdlRenderer::~SdlRenderer() {
    textImages_->Clear();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
}

std::size_t SdlRenderer::cachedTextImages() const {
    return textImages_->size();
}

void SdlRenderer::ReportOnce(const std::string& message) {
    if (reported_.size() < kMaxReports && reported_.insert(message).second) {
        log_.Error(message);
    }
}

bool SdlRenderer::EnsureTarget(int width, int height) {
    if (target_ && width == targetWidth_ && height == targetHeight_) {
        return true;
    }
    if (target_) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    haveFrame_ = false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (!target_) {
        ReportOnce("drawing: no " + std::to_string(width) + "x" + std::to_string(height) +
                   " frame texture: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    targetWidth_ = width;
    targetHeight_ = height;
    return true;
}

void SdlRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
    inFrame_ = false;
    // A minimised window has no pixels: that frame is skipped.
    if (widthPixels <= 0 || heightPixels <= 0 || !EnsureTarget(widthPixels, heightPixels)) {
        return;
    }
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    inFrame_ = true;
}

void SdlRenderer::Submit(const DrawCommand& command) {
    if (!inFrame_) {
        return;
    }
    if (command.kind == DrawCommand::Kind::Text) {
        DrawText(command);
    } else {
        DrawTriangles(command);
    }
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) {
        return;
    }
    inFrame_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    haveFrame_ = true;
    ++frame_;
    textImages_->Evict(frame_);
    if (options_.present) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
}

template <class Draw>
void SdlRenderer::DrawClipped(const ClipRegion& region, Draw&& draw) {
    if (!region.clipped) {
        draw();
        return;
    }
    for (const PixelRect& r : region.rects) {
        const SDL_Rect clip{r.x, r.y, r.width, r.height};
        SDL_RenderSetClipRect(renderer_, &clip);
        draw();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
    if (sprite.rendererCache) {
        const auto cached = std::static_pointer_cast<SpriteTexture>(sprite.rendererCache);
        if (cached->OwnedBy(life_)) {
            return cached->texture();
        }
    }
    SDL_Texture* texture = nullptr;
    std::string problem;
    try {
        const std::vector<std::uint8_t>& pixels = sprite.pixels();
        if (sprite.width() > 0 && sprite.height() > 0 && pixels.size() >= sprite.decodedBytes()) {
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        sprite.width(), sprite.height());
        }
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), sprite.width() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        } else {
            problem = SDL_GetError();
        }
    } catch (const EngineError& e) {
        problem = e.what();
    }
    // The texture holds the picture now; a deferred one can decode again if ever needed.
    sprite.ReleasePixels();
    if (!texture) {
        log_.Error("drawing: the picture \"" + sprite.name() + "\" (" +
                   std::to_string(sprite.width()) + "x" + std::to_string(sprite.height()) +
                   ") could not become a texture: " + problem);
    }
    sprite.rendererCache = std::make_shared<SpriteTexture>(life_, texture);
    return texture;
}

void SdlRenderer::DrawTriangles(const DrawCommand& command) {
    if (command.vertices.empty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (command.sprite) {
        texture = TextureFor(*command.sprite);
        if (!texture) {
            return;
        }
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(command.vertices.size());
    for (const DrawVertex& v : command.vertices) {
        vertices.push_back(ToSdl(v.position, v.uv, ToSdl(v.color), targetHeight_));
    }
    if (command.sprite) {
        SnapUnscaledQuad(vertices, command.sprite->width(), command.sprite->height());
    }
    const ClipRegion region = ClipRegion::From(command.clips, targetWidth_, targetHeight_);
    DrawClipped(region, [&] {
        const SDL_Vertex& first = vertices.front();
        const int result =
            SDL_RenderGeometryRaw(renderer_, texture, &first.position.x, sizeof(SDL_Vertex),
                                  &first.color, sizeof(SDL_Vertex), &first.tex_coord.x,
                                  sizeof(SDL_Vertex), static_cast<int>(vertices.size()),
                                  command.indices.empty() ? nullptr : command.indices.data(),
                                  static_cast<int>(command.indices.size()), sizeof(std::uint32_t));
        if (result != 0) {
            ReportOnce(std::string("drawing: triangles rejected: ") + SDL_GetError());
        }
    });
}

SDL_Texture* SdlRenderer::TextImageFor(const DrawCommand& command, int pixelSize, int wrapWidth,
                                       int& width, int& height) {
    TextKey key{
        command.text,       pixelSize,
        command.style.bold, static_cast<int>(command.style.alignH),
        wrapWidth,          static_cast<int>(std::lround(command.style.lineSpacing * 1000))};
    if (const TextTexture* found = textImages_->Find(key, frame_)) {
        width = found->width;
        height = found->height;
        return found->texture.get();
    }
    const TextBlock block = text_->Layout(command.text, pixelSize, command.style.bold, wrapWidth,
                                          command.style.lineSpacing);
    const SurfacePtr surface =
        text_->Render(block, pixelSize, command.style.bold, command.style.alignH);
    TexturePtr texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        } else {
            ReportOnce("drawing: a text image of " + std::to_string(block.width) + "x" +
                       std::to_string(block.height) +
                       " pixels could not be made: " + SDL_GetError());
        }
    }
    // Kept even when empty, so blank or undrawable text is not laid out again every frame.
    TextTexture& entry =
        textImages_->Insert(std::move(key), std::move(texture), block.width, block.height, frame_);
    width = entry.width;
    height = entry.height;
    return entry.texture.get();
}

void SdlRenderer::DrawText(const DrawCommand& command) {
    const TextStyle& style = command.style;
    if (command.text.empty() || !(style.size > 0)) {
        return;
    }
    const float scale = std::sqrt(std::abs(command.transform.Determinant()));
    const float pixels = style.size * scale;
    if (!(pixels >= 0.5f)) {
        return;  // too small to see, or a collapsed transform
    }
    const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextPixelSize);
    const float unitsToPixels = static_cast<float>(pixelSize) / style.size;
    const int wrapWidth = style.wrap ? PixelsAtLeastOne(command.rect.width * unitsToPixels) : 0;
    int width = 0;
    int height = 0;
    SDL_Texture* image = TextImageFor(command, pixelSize, wrapWidth, width, height);
    if (!image) {
        return;
    }

    // The block in local units, placed inside the rectangle by the alignment.
    const float blockWidth = static_cast<float>(width) / unitsToPixels;
    const float blockHeight = static_cast<float>(height) / unitsToPixels;
    const std::array<Vec2, 4> corners = TextBlockCorners(command, blockWidth, blockHeight);
    const SDL_Color color = ToSdl(style.color);
    const std::array<SDL_Vertex, 4> vertices = {ToSdl(corners[0], {0, 0}, color, targetHeight_),
                                                ToSdl(corners[1], {1, 0}, color, targetHeight_),
                                                ToSdl(corners[2], {1, 1}, color, targetHeight_),
                                                ToSdl(corners[3], {0, 1}, color, targetHeight_)};
    constexpr std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    const ClipRegion region = ClipRegion::From(command.clips, targetWidth_, targetHeight_);
    DrawClipped(region, [&] {
        if (SDL_RenderGeometry(renderer_, image, vertices.data(), 4, indices.data(), 6) != 0) {
            ReportOnce(std::string("drawing: text rejected: ") + SDL_GetError());
        }
    });
}

Vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    if (text.empty() || !(style.size > 0)) {
        return {};
    }
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(style.size)), 1, kMaxTextPixelSize);
    const float unitsToPixels = static_cast<float>(pixelSize) / style.size;
    const int wrap = style.wrap ? PixelsAtLeastOne(wrapWidth * unitsToPixels) : 0;
    const TextBlock block = text_->Layout(text, pixelSize, style.bold, wrap, style.lineSpacing);
    return {static_cast<float>(block.width) / unitsToPixels,
            static_cast<float>(block.height) / unitsToPixels};
}

std::optional<FrameImage> SdlRenderer::CaptureFrame() {
    if (!haveFrame_ || inFrame_ || !target_) {
        return std::nullopt;
    }
    FrameImage image{targetWidth_, targetHeight_,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(targetWidth_) *
                                               static_cast<std::size_t>(targetHeight_) * 4)};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.rgba.data(), targetWidth_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (result != 0) {
        ReportOnce(std::string("screenshot: the frame could not be read: ") + SDL_GetError());
        return std::nullopt;
    }
    // The screen is opaque whatever the clear colour's alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    const std::optional<FrameImage> frame = CaptureFrame();
    if (!frame) {
        log_.Error("screenshot: no finished frame to write to " + file.string());
        return false;
    }
    if (!WritePng(file, frame->width, frame->height, frame->rgba)) {
        log_.Error("screenshot: could not write " + file.string());
        return false;
    }
    return true;
}

}  // namespace eng
