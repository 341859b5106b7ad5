/*
 * Reads the device model, canvas size and link opening from the page. The constructor fetches the
 * model and makes the first canvas fit; later calls to FitCanvas tell whether the size has changed
 * since the previous one.
 */
#include "engine/backend/web/WebDevice.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdlib>

namespace eng {

namespace {

// clang-format off
EM_JS(char*, sf_web_model, (), {
    const text = Module.sf.model();
    const bytes = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(bytes);
    stringToUTF8(text, ptr, bytes);
    return ptr;
});
// HEAP32 is indexed in 4-byte integers, so address 1000 becomes index 250 and the height goes to
// 251.
EM_JS(void, sf_web_fit_canvas, (int* out), {
    const size = Module.sf.fitCanvas();
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
});
EM_JS(int, sf_web_open_url, (const char* url), {
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});
// clang-format on

}  // namespace

WebDevice::WebDevice(std::filesystem::path dataPath) : dataPath_(std::move(dataPath)) {
    char* model = sf_web_model();
    model_ = model;
    // The script allocated this text with _malloc, so it is freed here.
    std::free(model);
    FitCanvas();
}

bool WebDevice::FitCanvas() {
    std::array<int, 2> size{};
    sf_web_fit_canvas(size.data());
    const bool changed = size[0] != width_ || size[1] != height_;
    width_ = size[0];
    height_ = size[1];
    return changed;
}

bool WebDevice::OpenUrl(const std::string& url) {
    // The comparison is case-sensitive, and other schemes such as "file:" are refused.
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        return false;
    }
    // window.open with noopener answers null even when the tab opened.
    sf_web_open_url(url.c_str());
    return true;
}

}  // namespace eng
