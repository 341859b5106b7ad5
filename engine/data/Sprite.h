#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A picture: RGBA pixels (8 bits a channel, rows from the top) and its pixel size. Renderers keep
// their own copy of it (a texture) in `rendererCache`.
//
// A picture made from a file keeps the file's bytes and decodes them on first use of its pixels;
// a renderer that has made a texture of it lets the pixels go again (ReleasePixels), so a drawn
// picture is held once, as its texture, plus its compressed file. A decoder thread may decode
// such a picture ahead of use (pixels() is safe to call from it); everything else is for the
// thread that draws.
class Sprite {
  public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // From a file's bytes whose size has been read; pixels are decoded when first asked for.
    Sprite(std::string name, int width, int height,
           std::shared_ptr<const std::vector<std::uint8_t>> encoded);

    // Decodes PNG or JPEG bytes now, within the limits of PictureCheck.h; raises an EngineError
    // naming `name`.
    static std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes,
                                                std::string name);
    // Reads only the picture's size now (raising like Decode for what is not a picture or is too
    // large) and decodes its pixels when they are first needed.
    // `source` is the resource file it came from (relative, with extension), for a back end
    // that decoded that file itself.
    static std::shared_ptr<const Sprite> Deferred(std::vector<std::uint8_t> bytes, std::string name,
                                                  std::string source = {});
    // A plain white picture of the given size (used for untextured images).
    static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    // The resources folder's file it was read from; empty for any other picture.
    const std::string& source() const { return source_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes a deferred picture on first use; raises an EngineError when its file turns out
    // broken past the header.
    const std::vector<std::uint8_t>& pixels() const;
    // Alpha (0..255) at a pixel, (0, 0) the top-left one; 0 outside.
    std::uint8_t AlphaAt(int x, int y) const;

    // Whether the decoded pixels are in memory now.
    bool pixelsHeld() const;
    // Frees the decoded pixels of a picture that can decode them again; others keep theirs.
    void ReleasePixels() const;
    // Bytes the picture takes once decoded (and as a texture).
    std::size_t decodedBytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    }

    mutable std::shared_ptr<void> rendererCache;

  private:
    std::string name_;
    std::string source_;
    int width_;
    int height_;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    mutable std::mutex pixelsLock_;
    mutable std::vector<std::uint8_t> rgba_;
};

}  // namespace eng
