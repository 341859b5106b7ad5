#include "engine/backend/web/WebStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <limits>
#include <utility>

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
// Changes as JSON: [{"k": key, "v": value} or {"clear": true}, ...], applied in order.
EM_JS(void, sf_web_store_write, (const char* changes), {
    Module.sf.storeWrite(JSON.parse(UTF8ToString(changes)));
});
// clang-format on

// Text that is not UTF-8 is stored with replacement characters, as the page would read it.
void WriteToPage(const Json& changes) {
    sf_web_store_write(changes.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
}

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
    Write({{"k", key}, {"v", {{"i", value}}}});
}

void WebStore::SetString(const std::string& key, const std::string& value) {
    cache_.SetString(key, value);
    Write({{"k", key}, {"v", {{"s", value}}}});
}

void WebStore::DeleteAll() {
    cache_.DeleteAll();
    Write({{"clear", true}});
}

void WebStore::Write(Json change) {
    if (groupDepth_ > 0) {
        group_.push_back(std::move(change));
        return;
    }
    WriteToPage(Json::array({std::move(change)}));
}

void WebStore::WriteTogether(const std::function<void()>& writes) {
    if (groupDepth_ > 0) {
        writes();  // joins the outer group
        return;
    }
    MemoryStore before = cache_;
    ++groupDepth_;
    try {
        writes();
    } catch (...) {
        --groupDepth_;
        group_ = Json::array();
        cache_ = std::move(before);
        throw;
    }
    --groupDepth_;
    Json changes = std::exchange(group_, Json::array());
    if (!changes.empty()) {
        WriteToPage(changes);
    }
}

}  // namespace eng
