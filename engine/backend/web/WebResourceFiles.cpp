/*
 * Reads, lists and prefetches the game's resources through the page's script, and lends that
 * script the game's picture decoder. Results from the script come back as malloc'ed blocks, which
 * Read and List copy and free. Lists of names cross the border as one text with a name on each
 * line. WhenStartFilesReady hands the script a heap-allocated callback, which comes back through
 * sf_web_start_ready to be run and deleted.
 */
#include "engine/backend/web/WebResourceFiles.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "engine/data/PictureDecoder.h"

namespace eng {

namespace {

// clang-format off
EM_JS(std::uint8_t*, sf_web_read_resource, (const char* path, int* length), {
    const bytes = Module.sf.readResource(UTF8ToString(path));
    if (!bytes) {
        // A length of -1 marks a missing file; an empty one has length 0 and still gets a block of
        // one byte.
        HEAP32[length >> 2] = -1;
        return 0;
    }
    const ptr = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, ptr);
    HEAP32[length >> 2] = bytes.length;
    return ptr;
});
EM_JS(void, sf_web_fetch_ahead, (const char* paths), {
    Module.sf.fetchAheadLines(UTF8ToString(paths));
});
// The caller owns the returned text and must free it.
EM_JS(char*, sf_web_list_resources, (const char* folder), {
    const text = Module.sf.listResourceLines(UTF8ToString(folder));
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});
EM_JS(void, sf_web_when_start_ready, (void* then), {
    Module.sf.whenStartReady(() => Module._sf_web_start_ready(then));
});
// clang-format on

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WebResourceFiles::Read(const std::string& relative) const {
    int length = -1;
    std::uint8_t* bytes = sf_web_read_resource(relative.c_str(), &length);
    // Nothing was allocated in this case, so there is nothing to free.
    if (length < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(bytes, bytes + length);
    std::free(bytes);
    return out;
}

void WebResourceFiles::FetchAhead(const std::vector<std::string>& files) const {
    if (!files.empty()) {
        sf_web_fetch_ahead(Joined(files).c_str());
    }
}

std::vector<std::string> WebResourceFiles::List(const std::string& folder) const {
    const std::unique_ptr<char, decltype(&std::free)> text(sf_web_list_resources(folder.c_str()),
                                                           &std::free);
    std::vector<std::string> files;
    const std::string all = text ? text.get() : "";
    std::size_t at = 0;
    while (at < all.size()) {
        // A last line without a newline ends at the end of the text. For "a\n\nb" the loop takes
        // "a", skips the empty line and takes "b".
        const std::size_t end = std::min(all.find('\n', at), all.size());
        if (end > at) {
            files.push_back(all.substr(at, end - at));
        }
        at = end + 1;
    }
    return files;
}

void WebResourceFiles::WhenStartFilesReady(std::function<void()> then) {
    // The page calls sf_web_start_ready with this once the files are in; it owns it from there.
    auto pending = std::make_unique<std::function<void()>>(std::move(then));
    // Ownership leaves C++ here as a bare pointer, until sf_web_start_ready takes it back.
    sf_web_when_start_ready(pending.release());
}

}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void sf_web_start_ready(void* then) {
    // Deletes the callback after it has run, even if it throws. The same pointer must therefore
    // not come in twice.
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(then));
    (*owned)();
}

// The header's size check, made before the browser decodes a picture: 1 when it may be decoded.
EMSCRIPTEN_KEEPALIVE int sf_web_picture_fits(const std::uint8_t* bytes, int length) {
    // A PictureError becomes a plain 0, so the script that calls this needs no handling of C++
    // exceptions.
    try {
        eng::PictureDecoder::CheckSize(eng::PictureDecoder::ReadSize(
            std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length))));
        return 1;
    } catch (const eng::PictureError&) {
        return 0;
    }
}

// The game's own decoder on a picture's bytes, for comparing the browser's decoding with it:
// malloc'ed RGBA (the caller frees it) and its size in `size`, or null.
EMSCRIPTEN_KEEPALIVE std::uint8_t* sf_web_decode_here(const std::uint8_t* bytes, int length,
                                                      int* size) {
    try {
        const eng::DecodedPicture picture = eng::PictureDecoder::Decode(
            std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length)));
        // At least one byte is asked for, so that null can only mean failure.
        auto* out =
            static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(1, picture.rgba.size())));
        if (out == nullptr) {
            return nullptr;
        }
        std::memcpy(out, picture.rgba.data(), picture.rgba.size());
        // The size is written on success only; after a null result it holds whatever the caller
        // put there.
        size[0] = picture.width;
        size[1] = picture.height;
        return out;
    } catch (const eng::PictureError&) {
        return nullptr;
    }
}

}  // extern "C"
