#include "engine/backend/web/WebResourceFiles.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace eng {

namespace {

// clang-format off
EM_JS(std::uint8_t*, sf_web_read_resource, (const char* path, int* length), {
    const bytes = Module.sf.readResource(UTF8ToString(path));
    if (!bytes) {
        HEAP32[length >> 2] = -1;
        return 0;
    }
    const ptr = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, ptr);
    HEAP32[length >> 2] = bytes.length;
    return ptr;
});
// clang-format on

}  // namespace

std::optional<std::vector<std::uint8_t>> WebResourceFiles::Read(const std::string& relative) const {
    int length = -1;
    std::uint8_t* bytes = sf_web_read_resource(relative.c_str(), &length);
    if (length < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(bytes, bytes + length);
    std::free(bytes);
    return out;
}

}  // namespace eng
