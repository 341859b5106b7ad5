#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace eng {

// The settings store in the browser: IndexedDB. The page reads the whole store before the game
// starts; reads are served from memory, and every set is written through in its own
// transaction (a group in one), which the browser has on disk once it completes (the page
// counts those).
class WebStore final : public KeyValueStore {
  public:
    // Takes what the page read at start; raises an EngineError when that is not readable.
    WebStore();

    bool HasKey(const std::string& key) const override { return cache_.HasKey(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override {
        return cache_.GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = {}) const override {
        return cache_.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    std::map<std::string, Value> All() const override { return cache_.All(); }
    // One transaction for the whole group; a group that throws writes nothing and leaves the
    // values as they were.
    void WriteTogether(const std::function<void()>& writes) override;

  private:
    void Write(Json change);

    MemoryStore cache_;
    int groupDepth_ = 0;
    Json group_ = Json::array();
};

}  // namespace eng
