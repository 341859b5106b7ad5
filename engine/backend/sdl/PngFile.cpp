/*
 * Checks the pixel count, makes the folder and streams the encoder's output through WriteChunk
 * into a truncated file, which is removed again when encoding or writing fails.
 */
#include "engine/backend/sdl/PngFile.h"

#include <stb_image_write.h>

#include <fstream>
#include <system_error>

namespace eng {

namespace {

void WriteChunk(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // Multiplied as size_t so a large picture cannot overflow int; 2x2 needs at least 16 bytes,
    // and a longer buffer passes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // The inner scope closes the stream before the removal, which Windows refuses for an open
    // file.
    bool written = false;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        written =
            stbi_write_png_to_func(WriteChunk, &out, width, height, 4, rgba.data(), width * 4) != 0;
        // Flushed before the check, so a full disk shows in the stream's state while it can still
        // be reported.
        out.flush();
        written = written && out.good();
    }
    if (!written) {
        std::filesystem::remove(file, error);
    }
    return written;
}

}  // namespace eng
