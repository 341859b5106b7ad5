#include "engine/backend/web/WebStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <limits>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"

namespace eng {

namespace {

// Values are kept as {"i": n} or {"s": "text"}, so the two kinds stay apart as in the database.
// clang-format off
EM_JS(char*, sf_web_store_entries, (), {
    const text = Module.sf.storeEntries();
    const bytes = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(bytes);
    stringToUTF8(text, ptr, bytes);
    return ptr;
});
EM_JS(void, sf_web_store_put_int, (const char* key, int value), {
    Module.sf.storePut(UTF8ToString(key), {i: value});
});
EM_JS(void, sf_web_store_put_text, (const char* key, const char* value), {
    Module.sf.storePut(UTF8ToString(key), {s: UTF8ToString(value)});
});
EM_JS(void, sf_web_store_clear, (), { Module.sf.storeClear(); });
// clang-format on

}  // namespace

WebStore::WebStore() {
    char* raw = sf_web_store_entries();
    const std::string text = raw;
    std::free(raw);
    const Json entries = Json::parse(text, nullptr, false);
    if (!entries.is_object()) {
        throw EngineError("settings store: the browser's store could not be read");
    }
    for (const auto& [key, value] : entries.items()) {
        if (value.contains("i") && value["i"].is_number_integer()) {
            const auto n = value["i"].get<long long>();
            if (n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max()) {
                cache_.SetInt(key, static_cast<std::int32_t>(n));
            }
        } else if (value.contains("s") && value["s"].is_string()) {
            cache_.SetString(key, value["s"].get<std::string>());
        }
    }
}

void WebStore::SetInt(const std::string& key, std::int32_t value) {
    cache_.SetInt(key, value);
    sf_web_store_put_int(key.c_str(), value);
}

void WebStore::SetString(const std::string& key, const std::string& value) {
    cache_.SetString(key, value);
    sf_web_store_put_text(key.c_str(), value.c_str());
}

void WebStore::DeleteAll() {
    cache_.DeleteAll();
    sf_web_store_clear();
}

}  // namespace eng
