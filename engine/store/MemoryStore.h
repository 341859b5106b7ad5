#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace eng {

// The settings store kept in memory only: the same semantics as the one on disk, gone when it
// is destroyed. Tests of other parts use it, and the database store keeps its cache in one.
class MemoryStore final : public KeyValueStore {
  public:
    bool HasKey(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    std::map<std::string, Value> All() const override;
    // An exception out of `writes` puts every value back as it was before the group.
    void WriteTogether(const std::function<void()>& writes) override;

    // The value under the key, or null when there is none; valid until the next change.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);

  private:
    std::map<std::string, Value> values_;
    int groupDepth_ = 0;
};

}  // namespace eng
