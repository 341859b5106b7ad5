#include "engine/backend/web/WebConsole.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// clang-format off
EM_JS(void, sf_web_console_add, (const char* name, void* handler), {
    window[UTF8ToString(name)] = function () {
        const ptr = Module._sf_web_console_call(handler);
        const text = UTF8ToString(ptr);
        _free(ptr);
        console.log(text);
        return text;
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
    handlers_.emplace_back(name, std::make_unique<Handler>(std::move(handler)));
    sf_web_console_add(name.c_str(), handlers_.back().second.get());
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE char* sf_web_console_call(void* handler) {
    std::string text;
    try {
        text = (*static_cast<eng::WebConsole::Handler*>(handler))();
    } catch (const std::exception& e) {
        text = std::string("error: ") + e.what();
    }
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
