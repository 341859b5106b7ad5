/*
 * Keeps typed values in a map and reads them with a fallback to the caller's default. Typed
 * setters share one path that inserts or overwrites, which may also change the type held under a
 * key. Grouped writes act on the map at once and are undone from a copy if the group throws.
 */
#include "engine/store/MemoryStore.h"

#include <utility>

namespace eng {

bool MemoryStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    // A value of the other type counts as absent and yields the default.
    const auto* number = std::get_if<std::int32_t>(value);
    return number != nullptr ? *number : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    const auto* text = std::get_if<std::string>(value);
    return text != nullptr ? *text : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

std::map<std::string, KeyValueStore::Value> MemoryStore::All() const {
    return values_;
}

const KeyValueStore::Value* MemoryStore::Find(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

void MemoryStore::Set(const std::string& key, Value value) {
    values_.insert_or_assign(key, std::move(value));
}

void MemoryStore::WriteTogether(const std::function<void()>& writes) {
    // Only the outermost group keeps a copy, so an exception from an inner group undoes nothing
    // unless it also leaves the outer one.
    if (groupDepth_ > 0) {
        writes();
        return;
    }
    auto before = values_;
    ++groupDepth_;
    try {
        writes();
    } catch (...) {
        --groupDepth_;
        values_ = std::move(before);
        throw;
    }
    --groupDepth_;
}

}  // namespace eng
