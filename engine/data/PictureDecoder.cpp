/*
 * Reads PNG and JPEG bytes into a size or into RGBA pixels, choosing the format by the leading
 * bytes. PNG sizes are read by hand from the first chunk and the pixels through libpng's
 * simplified reader; both kinds of JPEG request share one libjpeg routine with a header-only
 * switch. CheckSize has to pass before the pixel buffer is allocated: Decode calls it for PNG,
 * ReadJpeg for JPEG, while ReadSize does not apply the limits. libjpeg failures jump back into
 * ReadJpeg, and its callers turn the false result into a PictureError.
 */
#include "engine/data/PictureDecoder.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

#include <csetjmp>
#include <cstring>
#include <new>

#include "engine/data/PictureCheck.h"

namespace eng {
namespace {

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more cannot reach a
// sign bit. The bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// The size straight from the first chunk, which a PNG must begin with; read by hand so the
// limits apply before libpng sees a byte.
PictureSize PngHeaderSize(std::span<const std::uint8_t> bytes) {
    // 8 bytes of signature, 8 of chunk length and type, 13 of IHDR data: 29 bytes must be present
    // before the fixed offsets below may be read.
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < kHeaderEnd || BigEndian32(bytes.data() + 8) != 13 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        throw PictureError("not a readable PNG (no header chunk)");
    }
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    // A width above the int range is capped rather than cast, which could turn it negative.
    // 0xFFFFFFFF becomes 2147483647, still far over the side limit, so CheckSize refuses it.
    constexpr std::uint32_t kLargest = 0x7FFFFFFF;
    return {static_cast<int>(width > kLargest ? kLargest : width),
            static_cast<int>(height > kLargest ? kLargest : height)};
}

// libpng's simplified reader keeps its state in the image; this frees it on every way out.
class PngReader {
  public:
    explicit PngReader(std::span<const std::uint8_t> bytes) {
        image_.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image_, bytes.data(), bytes.size()) == 0) {
            throw PictureError(std::string("not a readable PNG (") + image_.message + ")");
        }
    }
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    PictureSize Size() const {
        return {static_cast<int>(image_.width), static_cast<int>(image_.height)};
    }

    std::vector<std::uint8_t> ReadRgba() {
        // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
        // With four channels of one byte, 100 x 50 pixels need 20000 bytes.
        image_.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image_));
        if (png_image_finish_read(&image_, nullptr, rgba.data(), 0, nullptr) == 0) {
            throw PictureError(std::string("a broken PNG (") + image_.message + ")");
        }
        return rgba;
    }

  private:
    png_image image_{};
};

// Progressive JPEGs may carry thousands of tiny scans, each a pass over the whole picture.
constexpr int kMostJpegScans = 500;
constexpr long kJpegWorkingMemory = 256L * 1024 * 1024;

// `manager` must stay the first member: libjpeg only hands back a pointer to it, and OnJpegError
// casts that pointer to the whole struct. JpegProgress relies on the same layout.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return to it. The text is formatted first, while the
// error details are at hand, then control lands at the setjmp in ReadJpeg.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr /*info*/, int /*level*/) {
    // Warnings about damaged data stay out of the log; what decodes is used.
}

struct JpegProgress {
    jpeg_progress_mgr manager;
    JpegErrors* errors;
};

void OnJpegProgress(j_common_ptr info) {
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // The cast above only means something for a decompressor, so that flag is tested before the
    // scan number is read. Scan 500 still passes; scan 501 ends the decoding through the same jump
    // as a libjpeg error.
    if (info->is_decompressor && decompress->input_scan_number > kMostJpegScans) {
        std::snprintf(progress->errors->message, sizeof progress->errors->message,
                      "more than %d scans", kMostJpegScans);
        std::longjmp(progress->errors->jump, 1);
    }
}

// Plain C control flow between setjmp and longjmp: nothing here has a destructor that a jump
// could skip. The output lives in the caller's frame. Returns false with `message` filled.
bool ReadJpeg(std::span<const std::uint8_t> bytes, bool headerOnly, PictureSize* size,
              DecodedPicture* out, char* message, std::size_t messageSize) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    JpegProgress progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &OnJpegError;
    errors.manager.emit_message = &OnJpegMessage;
    // The jump target is set before jpeg_create_decompress because that call can already fail.
    // `info` starts zeroed, so destroying it is harmless even when the creation got nowhere.
    if (setjmp(errors.jump) != 0) {
        std::snprintf(message, messageSize, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The memory limit and the progress hook are set after the creation, which makes the memory
    // manager and clears the other fields. The error manager is the exception and has to be in
    // place beforehand.
    info.mem->max_memory_to_use = kJpegWorkingMemory;
    progress.manager.progress_monitor = &OnJpegProgress;
    progress.errors = &errors;
    info.progress = &progress.manager;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    size->width = static_cast<int>(info.image_width);
    size->height = static_cast<int>(info.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Exceptions from the size check or the allocation are caught here so that `info` is destroyed
    // before returning; the caller sees the same false and message as for a libjpeg error.
    try {
        PictureDecoder::CheckSize(*size);
        out->rgba.assign(
            static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) * 4, 0);
    } catch (const std::exception& e) {
        std::snprintf(message, messageSize, "%s", e.what());
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The buffer was sized for the header's width and height at 4 bytes a pixel. Rows of another
    // shape would not fit it, so decoding stops before the first one is written.
    if (static_cast<int>(info.output_width) != size->width ||
        static_cast<int>(info.output_height) != size->height || info.output_components != 4) {
        std::snprintf(message, messageSize, "an unexpected output shape");
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(size->width) * 4;
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline with each row it delivers, so it serves as both loop
        // counter and row index. At a width of 100 the stride is 400, and row 3 starts at byte
        // 1200.
        JSAMPROW row = out->rgba.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            std::snprintf(message, messageSize, "the data ends early");
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out->width = size->width;
    out->height = size->height;
    return true;
}

// Passing no output picture is allowed only because the header-only path returns before `out` is
// used.
PictureSize JpegSize(std::span<const std::uint8_t> bytes) {
    PictureSize size;
    char message[JMSG_LENGTH_MAX] = {};
    if (!ReadJpeg(bytes, true, &size, nullptr, message, sizeof message)) {
        throw PictureError(std::string("not a readable JPEG (") + message + ")");
    }
    return size;
}

}  // namespace

PictureSize PictureDecoder::ReadSize(std::span<const std::uint8_t> bytes) {
    if (LooksLikePng(bytes)) {
        return PngHeaderSize(bytes);
    }
    if (LooksLikeJpeg(bytes)) {
        return JpegSize(bytes);
    }
    throw PictureError("not a picture (neither PNG nor JPEG)");
}

DecodedPicture PictureDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (LooksLikePng(bytes)) {
        const PictureSize size = PngHeaderSize(bytes);
        CheckSize(size);
        PngReader reader(bytes);
        // The limits were applied to the size read by hand, while ReadRgba allocates from libpng's
        // own. Requiring both to agree makes the earlier check hold for the real allocation.
        if (reader.Size().width != size.width || reader.Size().height != size.height) {
            throw PictureError("a broken PNG (its size changes on the way)");
        }
        return {size.width, size.height, reader.ReadRgba()};
    }
    if (LooksLikeJpeg(bytes)) {
        PictureSize size;
        DecodedPicture picture;
        char message[JMSG_LENGTH_MAX] = {};
        if (!ReadJpeg(bytes, false, &size, &picture, message, sizeof message)) {
            throw PictureError(std::string("cannot decode the JPEG (") + message + ")");
        }
        return picture;
    }
    throw PictureError("not a picture (neither PNG nor JPEG)");
}

}  // namespace eng
