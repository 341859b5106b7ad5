/*
 * Draws each submitted command straight away with one shader program and one vertex buffer.
 * BeginFrame sets the size and clears, Submit sends pictures to DrawTriangles and text to
 * DrawText, and both end in DrawQuads, which applies the clips; EndFrame drops stale text images
 * and tells the page. The constructor leaves the program, buffer and attribute layout bound, and
 * the draw calls rely on that. Picture textures are cached on the sprites and text images in a map
 * here, while life_ tells a sprite's texture whether its renderer still exists.
 */
#include "engine/backend/web/WebRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/core/EngineError.h"
#include "engine/ui/TextPlacement.h"

namespace eng {

namespace {

// clang-format off
EM_JS(void, sf_web_text_image, (const char* text, int px, int bold, int align, int wrap,
                                float spacing, unsigned texture, int* out), {
    const size = Module.sf.textImage(UTF8ToString(text), px, bold, align, wrap, spacing, texture);
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
});
// Lays text out without filling a texture. The out pointer is a byte address and HEAP32 counts in
// 4-byte integers, hence the shift: address 1000 is HEAP32[250]. Width goes first, then height.
EM_JS(void, sf_web_measure_text, (const char* text, int px, int bold, int wrap, float spacing,
                                  int* out), {
    const size = Module.sf.measureText(UTF8ToString(text), px, bold, wrap, spacing);
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
});
EM_JS(void, sf_web_frame_end, (), { Module.sf.frameEnd(); });
// Gives 1 when the page filled the texture from its own decoding and 0 when the caller has to
// supply the pixels.
EM_JS(int, sf_web_upload_picture, (const char* file, unsigned texture, int width, int height), {
    return Module.sf.uploadPicture(UTF8ToString(file), texture, width, height) ? 1 : 0;
});
EM_JS(void, sf_web_decoded_here, (const char* file), {
    Module.sf.decodedHere(UTF8ToString(file));
});
// clang-format on

constexpr int kMaxTextPixelSize = 512;
constexpr std::uint64_t kTextImageFrames = 120;  // unused this long, a text image goes

// Maps frame pixels, with y up from the bottom, to clip space from -1 to 1: in a frame 800 wide, x
// = 200 gives 200 / 800 * 2 - 1 = -0.5. Colours outside 0 to 1 are clamped before they are
// interpolated.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = clamp(aColor, 0.0, 1.0);
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
})";

// Multiplies the texture by the vertex colour, so a white texel shows the plain colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
})";

// A sprite's texture, tied to the renderer that made it.
struct WebTexture {
    // Sprites hold this through their cache and can outlive the renderer. Once life_ is gone the
    // pointer has expired and the destructor leaves GL alone, because the context that owned the
    // id went with it.
    std::weak_ptr<int> owner;
    unsigned id = 0;
    ~WebTexture() {
        if (id != 0 && !owner.expired()) {
            glDeleteTextures(1, &id);
        }
    }
};

// Returns the shader's id or raises an EngineError with the start of the compiler's log, at most
// 511 characters and the closing zero.
unsigned Compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 512> info{};
        glGetShaderInfoLog(shader, info.size(), nullptr, info.data());
        throw EngineError(std::string("drawing: a shader did not compile: ") + info.data());
    }
    return shader;
}

// Leaves the new texture bound, and callers upload into it directly. Clamped edges and a filter
// without mipmaps are what WebGL 1 requires of textures whose sides are not powers of two.
unsigned NewTexture() {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Appends one vertex of 8 floats; the order must match the attribute pointers set in the
// constructor.
void Push(std::vector<float>& out, Vec2 p, Vec2 uv, const Color& c) {
    out.insert(out.end(), {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

int PixelsAtLeastOne(float value) {
    return std::max(1, static_cast<int>(std::lround(value)));
}

}  // namespace

WebRenderer::WebRenderer(Log& log) : log_(log) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas, so the page behind it never shows through whatever alpha the drawing
    // leaves.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = true;  // the page's screenshots read the last frame
    context_ = emscripten_webgl_create_context("#canvas", &attributes);
    if (context_ <= 0) {
        throw EngineError("drawing: the page's canvas gives no WebGL context");
    }
    emscripten_webgl_make_context_current(context_);

    program_ = glCreateProgram();
    glAttachShader(program_, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations take effect at linking, so they are bound before it; the attribute pointers below
    // use the same 0, 1 and 2.
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aUv");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        throw EngineError("drawing: the shader program did not link");
    }
    glUseProgram(program_);
    sizeUniform_ = glGetUniformLocation(program_, "uSize");
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A vertex takes 32 bytes: position at byte 0, texture coordinates at 8, colour at 16.
    constexpr int stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    // One white pixel stands in as the texture of commands without a sprite, so they can use the
    // same shader.
    white_ = NewTexture();
    constexpr std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque frame keeps it opaque: a source
    // alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5
    // = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

WebRenderer::~WebRenderer() {
    for (auto& [key, image] : textImages_) {
        glDeleteTextures(1, &image.texture);
    }
    // Must come before the context is destroyed: from here on, textures still held by sprites no
    // longer try to delete themselves.
    life_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebRenderer::ReportOnce(const std::string& message) {
    if (!reported_) {
        reported_ = true;
        log_.Error(message);
    }
}

void WebRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
    // With an empty canvas the frame is off: Submit and EndFrame return at once, and the frame
    // count does not advance.
    inFrame_ = widthPixels > 0 && heightPixels > 0;
    if (!inFrame_) {
        return;
    }
    width_ = widthPixels;
    height_ = heightPixels;
    glViewport(0, 0, width_, height_);
    // A scissor left on would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(std::clamp(clear.r, 0.0f, 1.0f), std::clamp(clear.g, 0.0f, 1.0f),
                 std::clamp(clear.b, 0.0f, 1.0f), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
}

void WebRenderer::Submit(const DrawCommand& command) {
    if (!inFrame_) {
        return;
    }
    if (tracing_) {
        // Commands without vertices are traced at the point where their transform puts the local
        // origin, with the style's alpha.
        const Vec2 at = command.vertices.empty() ? command.transform.Apply({0, 0, 0}).xy()
                                                 : command.vertices.front().position;
        const float alpha =
            command.vertices.empty() ? command.style.color.a : command.vertices.front().color.a;
        trace_ += (command.kind == DrawCommand::Kind::Text
                       ? "text " + command.text
                       : "picture " + (command.sprite ? command.sprite->name() : "(plain)")) +
                  " at " + std::to_string(at.x) + "," + std::to_string(at.y) + " alpha " +
                  std::to_string(alpha) + " clips " + std::to_string(command.clips.size()) + "\n";
    }
    if (command.kind == DrawCommand::Kind::Text) {
        DrawText(command);
    } else {
        DrawTriangles(command);
    }
}

void WebRenderer::EndFrame() {
    if (!inFrame_) {
        return;
    }
    inFrame_ = false;
    glDisable(GL_SCISSOR_TEST);
    // Counts drawn frames only; the age of the text images is measured with it.
    ++frame_;
    EvictTextImages();
    sf_web_frame_end();
    if (tracing_) {
        // A trace lasts until the first EndFrame after the request. The exchange also empties
        // trace_ for the next one.
        tracing_ = false;
        lastTrace_ = std::exchange(trace_, {});
    }
}

void WebRenderer::EvictTextImages() {
    for (auto it = textImages_.begin(); it != textImages_.end();) {
        // An image last used in frame 10 goes when the count reaches 131, after 120 frames without
        // use. The count is raised before this runs, so an image used in the frame just ended has
        // an age of 1.
        if (frame_ - it->second.lastFrame > kTextImageFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = textImages_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uploads the vertices once and draws them as triangles, once for each clip rectangle. A clipped
// region without rectangles draws nothing.
void WebRenderer::DrawQuads(unsigned texture, const float* vertices, int vertexCount,
                            const std::vector<ScreenClip>& clips) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * 8 * sizeof(float)),
                 vertices, GL_STREAM_DRAW);
    const ClipRegion region = ClipRegion::From(clips, width_, height_);
    if (!region.clipped) {
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        return;
    }
    // Clip rectangles are y down from the top; GL's scissor is y up from the bottom.
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : region.rects) {
        // In a frame 600 high, a rectangle at y = 100 and 50 high starts at 600 - 100 - 50 = 450
        // from the bottom.
        glScissor(r.x, height_ - r.y - r.height, r.width, r.height);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Returns the sprite's texture, making it on first use. It tries the cache, then the page's
// decoded picture, then the sprite's own pixels, and stores the result on the sprite.
unsigned WebRenderer::TextureFor(const Sprite& sprite) {
    if (sprite.rendererCache) {
        const auto cached = std::static_pointer_cast<WebTexture>(sprite.rendererCache);
        // A texture made by another renderer fails this test, as does one whose renderer is gone,
        // since its lock gives null; a new one then replaces it.
        if (cached->owner.lock() == life_) {
            return cached->id;
        }
    }
    auto texture = std::make_shared<WebTexture>();
    texture->owner = life_;
    // Four bytes a pixel, so 64x32 needs 8192. Negative sides count as 0 and cannot wrap round to
    // a huge size.
    const auto expected = static_cast<std::size_t>(std::max(0, sprite.width())) *
                          static_cast<std::size_t>(std::max(0, sprite.height())) * 4;
    // The browser's decoding of the file when it has one; the game's own decoder otherwise.
    if (!sprite.source().empty() && !sprite.pixelsHeld() && sprite.width() > 0 &&
        sprite.height() > 0) {
        // The page fills a texture by its id, so the id has to exist first. If the upload fails,
        // the same id is used again for the pixels below.
        texture->id = NewTexture();
        if (sf_web_upload_picture(sprite.source().c_str(), texture->id, sprite.width(),
                                  sprite.height()) != 0) {
            sprite.rendererCache = texture;
            return texture->id;
        }
        sf_web_decoded_here(sprite.source().c_str());
    }
    // Fewer bytes than expected would make glTexImage2D read past the end of the pixels.
    if (sprite.width() > 0 && sprite.height() > 0 && sprite.pixels().size() >= expected) {
        if (texture->id == 0) {
            texture->id = NewTexture();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width(), sprite.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, sprite.pixels().data());
        // The texture holds it now; a picture read from a file can decode again if ever asked.
        sprite.ReleasePixels();
    } else {
        log_.Error("drawing: the picture \"" + sprite.name() + "\" (" +
                   std::to_string(sprite.width()) + "x" + std::to_string(sprite.height()) +
                   ") could not become a texture");
    }
    // A failure is cached as well, so the error is not logged again on each frame that draws the
    // sprite.
    sprite.rendererCache = texture;
    return texture->id;
}

// Writes indexed vertices out one by one, since DrawQuads takes no indices. Positions are used as
// they come, in frame pixels, and the command's transform is not applied.
void WebRenderer::DrawTriangles(const DrawCommand& command) {
    if (command.vertices.empty()) {
        return;
    }
    unsigned texture = white_;
    if (command.sprite) {
        texture = TextureFor(*command.sprite);
        if (texture == 0) {
            return;
        }
    }
    std::vector<float> vertices;
    const auto put = [&](std::uint32_t i) {
        // An index past the end of the vertices is skipped, not read.
        if (i < command.vertices.size()) {
            const DrawVertex& v = command.vertices[i];
            Push(vertices, v.position, v.uv, v.color);
        }
    };
    if (command.indices.empty()) {
        vertices.reserve(command.vertices.size() * 8);
        for (std::uint32_t i = 0; i < command.vertices.size(); ++i) {
            put(i);
        }
    } else {
        vertices.reserve(command.indices.size() * 8);
        for (const std::uint32_t i : command.indices) {
            put(i);
        }
    }
    // Only whole triangles are drawn: 8 vertices give 8 / 3 * 3 = 6.
    const int count = static_cast<int>(vertices.size() / 8) / 3 * 3;
    if (count > 0) {
        DrawQuads(texture, vertices.data(), count, command.clips);
    }
}

// Finds or makes the image for a text and its layout. Colour is not in the key because the
// vertices tint the image, so one image serves a text in several colours. The reference points
// into the map and holds until EvictTextImages removes the entry at the end of a frame.
const WebRenderer::TextImage& WebRenderer::TextImageFor(const DrawCommand& command, int pixelSize,
                                                        int wrapWidth) {
    // Line spacing is kept in thousandths, so 1.25 becomes 1250 and tiny float differences share
    // an image. Anything new that changes the layout has to join the key, or texts would get each
    // other's images.
    TextKey key{
        command.text,       pixelSize,
        command.style.bold, static_cast<int>(command.style.alignH),
        wrapWidth,          static_cast<int>(std::lround(command.style.lineSpacing * 1000))};
    if (const auto found = textImages_.find(key); found != textImages_.end()) {
        // Marks the image as used in this frame, which keeps it from being evicted.
        found->second.lastFrame = frame_;
        return found->second;
    }
    TextImage image;
    image.texture = NewTexture();
    image.lastFrame = frame_;
    std::array<int, 2> size{};
    sf_web_text_image(command.text.c_str(), pixelSize, command.style.bold ? 1 : 0,
                      static_cast<int>(command.style.alignH), wrapWidth, command.style.lineSpacing,
                      image.texture, size.data());
    image.width = size[0];
    image.height = size[1];
    return textImages_.emplace(std::move(key), image).first->second;
}

// Rasterises at the size the text has on screen, then places the image in local units. With size
// 20 and a determinant of 4, the scale is 2, the pixel size 40 and unitsToPixels 2; an image 120
// pixels wide is then a block of 60 units.
void WebRenderer::DrawText(const DrawCommand& command) {
    const TextStyle& style = command.style;
    // Written as a negation so that a size that is not a number is turned away too.
    if (command.text.empty() || !(style.size > 0)) {
        return;
    }
    const float scale = std::sqrt(std::abs(command.transform.Determinant()));
    const float pixels = style.size * scale;
    if (!(pixels >= 0.5f)) {
        return;
    }
    // Above the limit the image stays at 512 and is stretched: unitsToPixels comes from the
    // clamped size, so the block keeps its size in local units.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextPixelSize);
    const float unitsToPixels = static_cast<float>(pixelSize) / style.size;
    const int wrapWidth = style.wrap ? PixelsAtLeastOne(command.rect.width * unitsToPixels) : 0;
    const TextImage& image = TextImageFor(command, pixelSize, wrapWidth);
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    // The block in local units, placed inside the rectangle by the alignment.
    const float blockWidth = static_cast<float>(image.width) / unitsToPixels;
    const float blockHeight = static_cast<float>(image.height) / unitsToPixels;
    const std::array<Vec2, 4> corners = TextBlockCorners(command, blockWidth, blockHeight);
    std::vector<float> vertices;
    vertices.reserve(6 * 8);
    const std::array<Vec2, 4> uvs = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        Push(vertices, corners[i], uvs[i], style.color);
    }
    DrawQuads(image.texture, vertices.data(), 6, command.clips);
}

// Measures at the style's own size, with no transform, and returns the style's units. Size 10.4 is
// measured at 10 pixels, so a width of 50 pixels comes back as 50 / (10 / 10.4) = 52.
Vec2 WebRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    if (text.empty() || !(style.size > 0)) {
        return {};
    }
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(style.size)), 1, kMaxTextPixelSize);
    const float unitsToPixels = static_cast<float>(pixelSize) / style.size;
    const int wrap = style.wrap ? PixelsAtLeastOne(wrapWidth * unitsToPixels) : 0;
    // A string_view need not end in a zero, which the script's UTF8ToString looks for.
    const std::string copy(text);
    std::array<int, 2> size{};
    sf_web_measure_text(copy.c_str(), pixelSize, style.bold ? 1 : 0, wrap, style.lineSpacing,
                        size.data());
    return {static_cast<float>(size[0]) / unitsToPixels,
            static_cast<float>(size[1]) / unitsToPixels};
}

// Returns the trace already finished and asks for a new one, so the first call gives an empty
// string; call again after a frame has ended.
std::string WebRenderer::TraceFrame() {
    tracing_ = true;
    return lastTrace_;
}

bool WebRenderer::SaveScreenshot(const std::filesystem::path& file) {
    log_.Error("screenshot: the browser build takes them from the page, not into " + file.string());
    return false;
}

}  // namespace eng
