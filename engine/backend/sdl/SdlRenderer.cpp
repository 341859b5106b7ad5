/*
 * Draws a frame's commands into an off-screen texture, then copies that to the output. BeginFrame
 * readies the texture, Submit sends each command down the text or the triangle path, and EndFrame
 * closes the frame, ages the caches and presents if asked; commands outside that pair are dropped.
 * A sprite carries its uploaded texture itself, while text images and stretched copies sit in
 * caches keyed by what shaped them. With SDL's software renderer, commands made wholly of upright
 * quads become fills and copies where possible; the rest goes out as geometry.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/ScaledCopyCache.h"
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

// Clamping first keeps values outside 0..1 from wrapping in the 8-bit cast; 0.5 gives 127.5 and
// rounds to 128.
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
    // The vertices may come in any order, since the edges are found by minimum and maximum.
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
        // Exact comparison works here because the edges are copies of vertex coordinates; a
        // rotated quad has a vertex off them and is left alone.
        const bool corner = (v.position.x == left || v.position.x == right) &&
                            (v.position.y == top || v.position.y == bottom);
        const bool wholeTexture = (v.tex_coord.x == 0 || v.tex_coord.x == 1) &&
                                  (v.tex_coord.y == 0 || v.tex_coord.y == 1);
        if (!corner || !wholeTexture) {
            return;
        }
    }
    // A 64-pixel picture drawn 64.4 wide is snapped, one drawn 64.6 wide stays stretched.
    if (std::abs(right - left - static_cast<float>(textureWidth)) > 0.5f ||
        std::abs(bottom - top - static_cast<float>(textureHeight)) > 0.5f) {
        return;
    }
    // Only the top-left is rounded and the size added to it. Rounding both edges of a quad from
    // 10.4 to 74.7 would give 10 and 75, a pixel too wide for a 64-pixel picture.
    const float x0 = std::round(left);
    const float y0 = std::round(top);
    for (SDL_Vertex& v : quad) {
        v.position.x = v.position.x == left ? x0 : x0 + static_cast<float>(textureWidth);
        v.position.y = v.position.y == top ? y0 : y0 + static_cast<float>(textureHeight);
    }
}

// One quad of a command that SDL's software renderer copies (or fills) as a rectangle: triangles
// (a, b, c) and (a, c, d) over an upright rectangle, sharing its top-left to bottom-right
// diagonal, in one colour, with the picture upright on it.
struct RectQuad {
    // Points into the command's own index array, so a RectQuad must not outlive the command.
    const std::uint32_t* indices = nullptr;  // its six
    std::uint32_t topLeft = 0;
    std::uint32_t bottomRight = 0;
};

// Gives nullopt at the first test that fails. Indices 0, 1, 2, 0, 2, 3 can pass; 0, 1, 2, 2, 1, 3
// cover the same area but fail the first test, as the triangles share their corners in another
// order.
std::optional<RectQuad> AsRectQuad(const std::vector<SDL_Vertex>& v, const std::uint32_t* six,
                                   bool textured) {
    if (six[0] != six[3] || six[2] != six[4]) {
        return std::nullopt;
    }
    const std::array<std::uint32_t, 4> ids = {six[0], six[1], six[2], six[5]};
    for (const std::uint32_t id : ids) {
        // Checked before the vertices are read; a command with an index out of range is left to
        // SDL's geometry call.
        if (id >= v.size()) {
            return std::nullopt;
        }
    }
    float left = v[ids[0]].position.x, right = left, top = v[ids[0]].position.y, bottom = top;
    for (const std::uint32_t id : ids) {
        left = std::min(left, v[id].position.x);
        right = std::max(right, v[id].position.x);
        top = std::min(top, v[id].position.y);
        bottom = std::max(bottom, v[id].position.y);
    }
    // Turns down a quad without area. Written as a negation, it also catches a first corner that
    // is not a number.
    if (!(left < right) || !(top < bottom)) {
        return std::nullopt;
    }
    // corner[0..3]: top-left, top-right, bottom-right, bottom-left.
    std::array<int, 4> corner = {-1, -1, -1, -1};
    for (const std::uint32_t id : ids) {
        const SDL_FPoint p = v[id].position;
        const bool l = p.x == left, r = p.x == right, t = p.y == top, b = p.y == bottom;
        if (!(l || r) || !(t || b)) {
            return std::nullopt;
        }
        // A point on the top edge but not the left one goes to slot 1. Four points in four slots
        // with none taken twice means every slot is filled, so the casts below never see -1.
        int& slot = corner[t ? (l ? 0 : 1) : (r ? 2 : 3)];
        if (slot != -1) {
            return std::nullopt;
        }
        slot = static_cast<int>(id);
    }
    const auto tl = static_cast<std::uint32_t>(corner[0]);
    const auto tr = static_cast<std::uint32_t>(corner[1]);
    const auto br = static_cast<std::uint32_t>(corner[2]);
    const auto bl = static_cast<std::uint32_t>(corner[3]);
    // The shared corners must be the top-left and bottom-right, in either order; a quad split
    // along the other diagonal is refused.
    if (!((six[0] == tl && six[2] == br) || (six[0] == br && six[2] == tl))) {
        return std::nullopt;
    }
    // A fill or a tinted copy takes a single colour, so a gradient across the corners has to stay
    // with triangles.
    const auto sameColour = [&](std::uint32_t id) {
        const SDL_Color a = v[tl].color, b = v[id].color;
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!sameColour(tr) || !sameColour(br) || !sameColour(bl)) {
        return std::nullopt;
    }
    if (textured) {
        const SDL_FPoint a = v[tl].tex_coord, b = v[br].tex_coord;
        // The horizontal texture coordinate may change only along x and the vertical only along y.
        // The strict order of a and b below then refuses mirrored pictures, and the limits 0 and 1
        // refuse repeated ones.
        const bool upright = v[bl].tex_coord.x == a.x && v[tr].tex_coord.x == b.x &&
                             v[tr].tex_coord.y == a.y && v[bl].tex_coord.y == b.y;
        if (!upright || !(0 <= a.x && a.x < b.x && b.x <= 1) ||
            !(0 <= a.y && a.y < b.y && b.y <= 1)) {
            return std::nullopt;
        }
    }
    return RectQuad{six, tl, br};
}

bool Inside(const SDL_Rect& r, const PixelRect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.width &&
           r.y + r.h <= area.y + area.height;
}

// The 0.01 absorbs float error: 100.004 gives 100, while 100.3 gives 101. The result is at least 1
// because callers pass 0 as the wrap width for text that does not wrap.
int PixelsAtLeastOne(float v) {
    return std::max(1, static_cast<int>(std::ceil(v - 0.01f)));
}

}  // namespace

// The SDL renderer is borrowed: the destructor here does not destroy it, and it must still exist
// then, because textures made with it are released there.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, SdlRendererOptions options)
    : renderer_(renderer), log_(log), options_(std::move(options)) {
    if (!renderer_) {
        throw EngineError("SdlRenderer: no SDL renderer to draw with");
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        throw EngineError("SdlRenderer: the SDL renderer cannot draw into textures");
    }
    // Read from options_, since the parameter has been moved from.
    text_ = std::make_unique<TextRasterizer>(options_.fontFile, log_);
    textImages_ = std::make_unique<TextTextureCache>();
    scaledCopies_ = std::make_unique<ScaledCopyCache>();
    // A graphics card filters on its own and fills edges its own way: only SDL's software
    // renderer draws rectangles from copies and fills, where they are exactly what it would draw.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                std::string_view(info.name) == "software";
}

SdlRenderer::~SdlRenderer() {
    // Both caches are emptied by hand so that their textures go while the SDL renderer still
    // exists.
    textImages_->Clear();
    scaledCopies_->Clear();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
}

std::size_t SdlRenderer::cachedTextImages() const {
    return textImages_->size();
}

std::size_t SdlRenderer::scaledCopies() const {
    return scaledCopies_->size();
}

void SdlRenderer::ReportOnce(const std::string& message) {
    // The size is tested first, so once 64 messages are stored a stream of new ones neither grows
    // the set nor reaches the log.
    if (reported_.size() < kMaxReports && reported_.insert(message).second) {
        log_.Error(message);
    }
}

bool SdlRenderer::EnsureTarget(int width, int height) {
    // The texture is kept from frame to frame and replaced only when the size changes.
    if (target_ && width == targetWidth_ && height == targetHeight_) {
        return true;
    }
    if (target_) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    // The old picture is gone with its texture; left set, this flag would let CaptureFrame read a
    // texture nothing was drawn into.
    haveFrame_ = false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    // target_ stays null after a failure, so the next frame tries again whatever size is stored.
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
    // Cleared before the early return, so that Submit and EndFrame do nothing for a skipped frame.
    // A size of zero returns before EnsureTarget runs, which leaves the last finished frame
    // available to CaptureFrame.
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
    // Untextured triangles take their blending from this mode, so it must be BLEND whenever
    // commands are drawn; code that changes it during a frame sets it back.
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
    // The copy below has to land on the output, not on the texture it reads.
    SDL_SetRenderTarget(renderer_, nullptr);
    haveFrame_ = true;
    // Counts finished frames only. A skipped frame does not age the caches, and two drawn frames
    // with a skipped one between them still count as in a row for the stretched copies.
    ++frame_;
    textImages_->Evict(frame_);
    scaledCopies_->Evict(frame_);
    if (options_.present) {
        // Copied unblended, a frame of the window's size replaces every pixel: no clear first.
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        if (outputWidth != targetWidth_ || outputHeight != targetHeight_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
}

// Runs the same drawing once per clip rectangle, so `draw` must be repeatable and translucent
// shapes rely on the rectangles not overlapping. A clipped region without rectangles draws
// nothing. The clip is lifted at the end, so each command starts without one.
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

bool SdlRenderer::UploadAhead(const Sprite& sprite) {
    // Called for its side effect: the sprite is left with its texture stored, so its first drawing
    // need not wait for the upload.
    TextureFor(sprite);
    return true;
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
    if (sprite.rendererCache) {
        const auto cached = std::static_pointer_cast<SpriteTexture>(sprite.rendererCache);
        // A texture stored by another renderer does not belong to life_ and is replaced by a new
        // one below.
        if (cached->OwnedBy(life_)) {
            return cached->texture();
        }
    }
    SDL_Texture* texture = nullptr;
    std::string problem;
    // Getting the pixels can throw; caught here, a broken picture costs only its own drawing and
    // not the frame.
    try {
        const std::vector<std::uint8_t>& pixels = sprite.pixels();
        if (sprite.width() > 0 && sprite.height() > 0 && pixels.size() >= sprite.decodedBytes()) {
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        sprite.width(), sprite.height());
        }
        if (texture) {
            // The pitch is width * 4: rows follow each other without padding.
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
    // Stored even when null, so the failure is remembered with the sprite. This shared pointer is
    // also the owner the stretched copies are tied to: replacing it makes the copies of the
    // earlier texture stale.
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
        // Going on with a null texture would draw the picture's area as plain coloured triangles.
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
        // Done before the rectangle path, so a picture at its own size reaches it with whole-pixel
        // edges and counts as unstretched there.
        SnapUnscaledQuad(vertices, command.sprite->width(), command.sprite->height());
    }
    const ClipRegion region = ClipRegion::From(command.clips, targetWidth_, targetHeight_);
    // The call may round the vertices, but only once it is sure to draw them all; when it returns
    // false they are unchanged for the triangles below.
    if (DrawRectangles(command, texture, vertices, region)) {
        return;
    }
    DrawClipped(region, [&] {
        const SDL_Vertex& first = vertices.front();
        // Position, colour and texture coordinate are read from one interleaved array, each with a
        // stride of a whole SDL_Vertex. Without indices SDL takes the vertices three at a time in
        // order.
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

// Takes a command whole or not at all: 12 indices are two quads, and if the second does not
// qualify, nothing has been drawn yet and the caller draws both as triangles. Once every quad
// qualifies, each is filled, copied or drawn as triangles in its own turn, which keeps their order
// where they overlap.
bool SdlRenderer::DrawRectangles(const DrawCommand& command, SDL_Texture* texture,
                                 std::vector<SDL_Vertex>& vertices, const ClipRegion& region) {
    const std::vector<std::uint32_t>& indices = command.indices;
    if (!software_ || indices.empty() || indices.size() % 6 != 0) {
        return false;
    }
    std::vector<RectQuad> quads;
    quads.reserve(indices.size() / 6);
    for (std::size_t i = 0; i < indices.size(); i += 6) {
        const std::optional<RectQuad> quad = AsRectQuad(vertices, &indices[i], texture != nullptr);
        if (!quad) {
            return false;
        }
        quads.push_back(*quad);
    }
    // SDL cuts a rectangle's position and size to whole pixels each on its own, so two pieces
    // that meet at a fraction (a nine-sliced panel at a tablet's scale) leave a pixel between
    // them. Corners rounded to whole pixels meet exactly. From here on every quad is drawn here.
    for (SDL_Vertex& v : vertices) {
        v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
    const SDL_Vertex& first = vertices.front();
    // Passes the full vertex list with just this quad's six indices, as these count from the start
    // of the list. The positions are the rounded ones, so a quad drawn this way still meets its
    // copied neighbours.
    const auto drawAsTriangles = [&](const RectQuad& quad) {
        DrawClipped(region, [&] {
            if (SDL_RenderGeometryRaw(renderer_, texture, &first.position.x, sizeof(SDL_Vertex),
                                      &first.color, sizeof(SDL_Vertex), &first.tex_coord.x,
                                      sizeof(SDL_Vertex), static_cast<int>(vertices.size()),
                                      quad.indices, 6, sizeof(std::uint32_t)) != 0) {
                ReportOnce(std::string("drawing: triangles rejected: ") + SDL_GetError());
            }
        });
    };
    // Where the whole rectangle lands unclipped, a stretched copy draws exactly what SDL's own
    // stretch would: it too stretches the part into an image of the drawn size, then blends it.
    const PixelRect frame{0, 0, targetWidth_, targetHeight_};
    const bool oneClip = !region.clipped || region.rects.size() == 1;
    // With several clip rectangles this falls back to the frame, but oneClip then rules out copies
    // anyway.
    const PixelRect& bounds = region.clipped && oneClip ? region.rects.front() : frame;
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    }
    for (const RectQuad& quad : quads) {
        const SDL_Vertex& a = vertices[quad.topLeft];
        const SDL_Vertex& b = vertices[quad.bottomRight];
        const SDL_FRect to{a.position.x, a.position.y, b.position.x - a.position.x,
                           b.position.y - a.position.y};
        // Judged after rounding: an edge pair at 10.2 and 10.4 falls together on 10 and is
        // skipped, while 10.4 and 10.6 become 10 and 11 and cover one pixel.
        if (!(to.w > 0) || !(to.h > 0)) {
            continue;  // narrower than a pixel: it covers none
        }
        const SDL_Color c = a.color;
        if (!texture) {
            // A translucent colour has to blend with what is under it, which the triangles do.
            if (c.a != 255) {
                drawAsTriangles(quad);
                continue;
            }
            // Opaque colour replaces what is under it: no blending needed.
            DrawClipped(region, [&] {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &to);
            });
            // Put back for the untextured triangles that may follow.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            continue;
        }
        const auto texW = static_cast<float>(textureWidth);
        const auto texH = static_cast<float>(textureHeight);
        // The part's start is cut to a whole texel and its size measured from there. For 0.26 to
        // 0.75 of a 64-texel width, the start is 16.64, cut to 16, and the width is 48 - 16 = 32;
        // the bare difference of 31.36 would lose a column.
        const int partX = static_cast<int>(a.tex_coord.x * texW);
        const int partY = static_cast<int>(a.tex_coord.y * texH);
        const ScaledCopyKey key{texture,
                                partX,
                                partY,
                                static_cast<int>(b.tex_coord.x * texW - static_cast<float>(partX)),
                                static_cast<int>(b.tex_coord.y * texH - static_cast<float>(partY)),
                                static_cast<int>(to.w),
                                static_cast<int>(to.h)};
        const SDL_Rect lands{static_cast<int>(to.x), static_cast<int>(to.y), key.width, key.height};
        // At its own size a picture needs no filtering, so a copy would only cost memory.
        const bool stretched = key.width != key.sourceWidth || key.height != key.sourceHeight;
        SDL_Texture* copy = nullptr;
        if (stretched && oneClip && key.width > 0 && key.height > 0 && to.x >= 0 && to.y >= 0 &&
            Inside(lands, frame) && Inside(lands, bounds)) {
            // The sprite is set whenever there is a texture, and TextureFor has just filled or
            // confirmed its rendererCache.
            copy = scaledCopies_->Find(key, command.sprite->rendererCache, frame_,
                                       [&](const ScaledCopyKey& k) { return MakeScaledCopy(k); });
        }
        // No copy is normal for the first frame at a new size, when the budget is full or when
        // making one failed; the picture is then drawn directly.
        if (!copy) {
            drawAsTriangles(quad);
            continue;
        }
        // The picture's own colour is left as drawing it directly would leave it.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(copy, c.a);
        DrawClipped(region, [&] {
            // The rounded corners make the target exactly as large as the copy, so nothing is
            // scaled here.
            if (SDL_RenderCopyF(renderer_, copy, nullptr, &to) != 0) {
                ReportOnce(std::string("drawing: a picture copy was rejected: ") + SDL_GetError());
            }
        });
    }
    return true;
}

// Called by the cache in the middle of a frame, so it has to leave the render target, the draw
// blend mode and the source's settings as the following commands expect them.
TexturePtr SdlRenderer::MakeScaledCopy(const ScaledCopyKey& key) {
    // The key holds a const pointer because it only identifies the texture; the calls below change
    // its tint and blending for a moment.
    auto* source = const_cast<SDL_Texture*>(static_cast<const SDL_Texture*>(key.source));
    TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      key.width, key.height));
    if (!copy) {
        return nullptr;
    }
    // The tint is set aside and white used instead. A tint baked into the copy would be applied a
    // second time at each drawing, and one copy could not serve several colours.
    Uint8 r = 255, g = 255, b = 255, alpha = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &alpha);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Unblended, colour and alpha are carried over as they are; blending would mix them with the
    // new texture's undefined contents.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, copy.get());
    const SDL_Rect part{key.sourceX, key.sourceY, key.sourceWidth, key.sourceHeight};
    const int result = SDL_RenderCopy(renderer_, source, &part, nullptr);
    // Drawing returns to the frame whether or not the copy worked. Changing targets resets the
    // clip rectangle, which is why the copy is made before DrawClipped sets one.
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, alpha);
    // Tested only after everything is restored, so a failure leaves no trace in the state.
    if (result != 0) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

SDL_Texture* SdlRenderer::TextImageFor(const DrawCommand& command, int pixelSize, int wrapWidth,
                                       int& width, int& height) {
    // The key holds what shapes the image. The colour is left out, because it is applied through
    // the vertices and one image serves text of any colour. Line spacing is kept in thousandths,
    // 1.25 as 1250, so keys compare as integers.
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
    // The root of the determinant is the mean scale: doubling both axes gives 4 and so 2, and
    // stretching one axis by 4 gives 2 as well. Rotation does not change it, and the absolute
    // value covers mirrored transforms.
    const float scale = std::sqrt(std::abs(command.transform.Determinant()));
    const float pixels = style.size * scale;
    if (!(pixels >= 0.5f)) {
        return;  // too small to see, or a collapsed transform
    }
    // Size 20 at scale 1.53 is 30.6 pixels and is laid out at 31.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextPixelSize);
    // Taken from the rounded size, 31 / 20 = 1.55 in that case, so the image's pixels convert back
    // to local units by the ratio they were laid out with. For text above the size limit the same
    // ratio makes the quad larger than its image.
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
    // The corners are paired with the image's top-left, top-right, bottom-right and bottom-left,
    // and both triangles share the diagonal from corner 0 to corner 2.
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

// Lays the text out at its own size, without a transform, and converts the result back to local
// units. Size 12.4 is laid out at 12, so a block 120 pixels wide measures 124. Nothing is drawn or
// cached, so this also works outside a frame.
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
    // A picture can be read only between EndFrame and the next BeginFrame; during a frame it would
    // be half drawn.
    if (!haveFrame_ || inFrame_ || !target_) {
        return std::nullopt;
    }
    FrameImage image{targetWidth_, targetHeight_,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(targetWidth_) *
                                               static_cast<std::size_t>(targetHeight_) * 4)};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Read from the frame texture, because the window's own buffer is undefined once it has been
    // presented.
    SDL_SetRenderTarget(renderer_, target_);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.rgba.data(), targetWidth_ * 4);
    // Restored before the result is checked, so a failed read does not leave later drawing in the
    // wrong target.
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
        // Logged directly and not through ReportOnce, so every failed request leaves a message of
        // its own.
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
