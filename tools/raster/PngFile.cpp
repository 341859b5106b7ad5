/*
 * Converts between Image and PNG through the stb libraries, whose implementations are compiled
 * into this source file and so must not be defined in another one. Encoding goes to memory first
 * and the bytes are then saved with a stream; reading lets stb open the file directly.
 */
#include "tools/raster/PngFile.h"

#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace raster {
namespace {

// stb may hand over the data in pieces, so each call adds to the end of the vector passed as
// context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& image) {
    // This is a global of stb, so it also holds for later PNG writes in the program.
    stbi_write_png_compression_level = 9;
    const std::vector<std::uint8_t> pixels = image.ToRgba8();
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(Append, &png, image.Width(), image.Height(), 4, pixels.data(),
                               image.Width() * 4) == 0) {
        throw std::runtime_error("cannot encode a picture as PNG");
    }
    return png;
}

void PngFile::Write(const std::filesystem::path& file, const Image& image) {
    // Encoding comes before the file is opened, so a failed encode doesn't truncate an existing
    // picture.
    const std::vector<std::uint8_t> png = Encode(image);
    // A bare file name has an empty parent, for which there is no directory to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::optional<PixelSize> PngFile::ReadSize(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(file.string().c_str(), &width, &height, &channels) == 0) {
        return std::nullopt;
    }
    return PixelSize{width, height};
}

Image PngFile::Read(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is the layout FromRgba8 reads.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        throw std::runtime_error("cannot read the picture " + file.string());
    }
    Image image = Image::FromRgba8(width, height, pixels);
    stbi_image_free(pixels);
    return image;
}

}  // namespace raster
