#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace eng {

class Log;

// The store the game plays on. A save the store below refuses (disk full, file locked, gone
// read-only) must not end the step that made it: the value is kept in memory, the failure is
// logged once, and the next write tries again with everything not yet saved, as one group. The
// log gets one line when saving fails and one when it works again, never one per frame.
class RetryingStore final : public KeyValueStore {
  public:
    RetryingStore(KeyValueStore& saved, Log& log);
    // A last try to save what is still only in memory.
    ~RetryingStore() override;

    RetryingStore(const RetryingStore&) = delete;
    RetryingStore& operator=(const RetryingStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    std::map<std::string, Value> All() const override;
    void Maintain() override;
    void WriteTogether(const std::function<void()>& writes) override;

    // Something written is not on disk yet.
    bool HasUnsaved() const { return cleared_ || !unsaved_.empty(); }

  private:
    const Value* FindUnsaved(const std::string& key) const;
    void Set(const std::string& key, Value value);
    void Save();
    void ReportFailure(const std::string& what);

    KeyValueStore& saved_;
    Log& log_;
    // Written but not saved yet; `cleared_` is a delete-all not saved yet, below them.
    std::map<std::string, Value> unsaved_;
    bool cleared_ = false;
    int groupDepth_ = 0;
    bool failing_ = false;
};

}  // namespace eng
