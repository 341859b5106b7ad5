/*
 * Publishes C++ handlers as global functions on the browser's window. A call from the console
 * copies its argument into the program's memory, reaches the handler through sf_web_console_call,
 * then prints and returns the text. The functions hold raw handler pointers, so the destructor
 * removes them from the window before the handlers are freed.
 */
#include "engine/backend/web/WebConsole.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace eng {

namespace {

// clang-format off
EM_JS(void, sf_web_console_add, (const char* name, void* handler), {
    window[UTF8ToString(name)] = function (arg) {
        const text = arg === undefined ? "" : typeof arg === "string" ? arg : JSON.stringify(arg);
        // lengthBytesUTF8 leaves out the closing zero byte, hence the 1.
        const bytes = lengthBytesUTF8(text) + 1;
        const argPtr = _malloc(bytes);
        stringToUTF8(text, argPtr, bytes);
        const ptr = Module._sf_web_console_call(handler, argPtr);
        _free(argPtr);
        const out = UTF8ToString(ptr);
        // The result was allocated with malloc in sf_web_console_call and belongs to this side
        // once returned.
        _free(ptr);
        console.log(out);
        return out;
    };
});
EM_JS(void, sf_web_console_remove, (const char* name), { delete window[UTF8ToString(name)]; });
// clang-format on

}  // namespace

WebConsole::~WebConsole() {
    for (const auto& [name, handler] : handlers_) {
        sf_web_console_remove(name.c_str());
    }
}

void WebConsole::Add(const std::string& name, Handler handler) {
    AddWithText(name, [handler = std::move(handler)](const std::string&) { return handler(); });
}

void WebConsole::AddWithText(const std::string& name, TextHandler handler) {
    // Each handler has its own allocation, so its address holds when the vector grows.
    handlers_.emplace_back(name, std::make_unique<TextHandler>(std::move(handler)));
    sf_web_console_add(name.c_str(), handlers_.back().second.get());
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE char* sf_web_console_call(void* handler, const char* argument) {
    std::string text;
    try {
        text = (*static_cast<eng::WebConsole::TextHandler*>(handler))(argument);
    } catch (const std::exception& e) {
        text = std::string("error: ") + e.what();
    }
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
