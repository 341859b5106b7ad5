/*
 * Puts a layer of pending changes in front of another store, so that a failed write loses nothing
 * while the game runs. Changes go into a map of unsaved values plus a flag saying that everything
 * saved before is to be deleted, and reads consult these before the store behind. Outside a group
 * each change attempts a save at once; inside one, the save waits for the outermost group to
 * finish. Pending changes are dropped only after a save succeeds, so the next save carries them
 * again.
 */
#include "engine/store/RetryingStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreError.h"

namespace eng {

RetryingStore::RetryingStore(KeyValueStore& saved, Log& log) : saved_(saved), log_(log) {}

RetryingStore::~RetryingStore() {
    try {
        Save();
    } catch (...) {
        // Nothing more can be done at the end: the failure was logged when it first happened.
    }
}

const KeyValueStore::Value* RetryingStore::FindUnsaved(const std::string& key) const {
    const auto it = unsaved_.find(key);
    return it != unsaved_.end() ? &it->second : nullptr;
}

// Once a deletion is pending, values still in the store behind are hidden, as they are already
// gone for the reader.
bool RetryingStore::HasKey(const std::string& key) const {
    return FindUnsaved(key) != nullptr || (!cleared_ && saved_.HasKey(key));
}

std::int32_t RetryingStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    // A pending value of the other type gives the default and does not fall through to the saved
    // one, which it is due to replace.
    if (const Value* value = FindUnsaved(key)) {
        const auto* number = std::get_if<std::int32_t>(value);
        return number != nullptr ? *number : defaultValue;
    }
    return cleared_ ? defaultValue : saved_.GetInt(key, defaultValue);
}

std::string RetryingStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    if (const Value* value = FindUnsaved(key)) {
        const auto* text = std::get_if<std::string>(value);
        return text != nullptr ? *text : defaultValue;
    }
    return cleared_ ? defaultValue : saved_.GetString(key, defaultValue);
}

void RetryingStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void RetryingStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void RetryingStore::Set(const std::string& key, Value value) {
    unsaved_[key] = std::move(value);
    if (groupDepth_ == 0) {
        Save();
    }
}

void RetryingStore::DeleteAll() {
    // Earlier pending writes are void too, so the map holds only what is written after the
    // deletion. If saving fails, setting a, deleting all and setting b leaves just b and the flag.
    unsaved_.clear();
    cleared_ = true;
    if (groupDepth_ == 0) {
        Save();
    }
}

std::map<std::string, KeyValueStore::Value> RetryingStore::All() const {
    auto all = cleared_ ? std::map<std::string, Value>{} : saved_.All();
    for (const auto& [key, value] : unsaved_) {
        all[key] = value;
    }
    return all;
}

void RetryingStore::Maintain() {
    try {
        saved_.Maintain();
    } catch (const StoreError& e) {
        ReportFailure(e.what());
    }
}

void RetryingStore::WriteTogether(const std::function<void()>& writes) {
    // Every level takes its own copy, so an inner group that throws undoes only its own changes
    // when the outer one catches the exception.
    auto unsavedBefore = unsaved_;
    const bool clearedBefore = cleared_;
    ++groupDepth_;
    try {
        writes();
    } catch (...) {
        --groupDepth_;
        // A group that did not finish leaves nothing behind, in memory or on disk.
        unsaved_ = std::move(unsavedBefore);
        cleared_ = clearedBefore;
        throw;
    }
    --groupDepth_;
    if (groupDepth_ == 0) {
        Save();
    }
}

void RetryingStore::Save() {
    if (!HasUnsaved()) {
        return;
    }
    try {
        // The pending changes go out as one group, with the deletion first because it would
        // otherwise wipe the new values.
        saved_.WriteTogether([this] {
            if (cleared_) {
                saved_.DeleteAll();
            }
            for (const auto& [key, value] : unsaved_) {
                if (const auto* number = std::get_if<std::int32_t>(&value)) {
                    saved_.SetInt(key, *number);
                } else {
                    saved_.SetString(key, std::get<std::string>(value));
                }
            }
        });
    } catch (const StoreError& e) {
        ReportFailure(e.what());
        return;
    }
    unsaved_.clear();
    cleared_ = false;
    if (failing_) {
        failing_ = false;
        log_.Info("progress is saved again");
    }
}

// Logs the first failure of a run and stays silent until a save with pending changes succeeds, so
// repeated attempts do not flood the log.
void RetryingStore::ReportFailure(const std::string& what) {
    if (failing_) {
        return;
    }
    failing_ = true;
    log_.Error(what + "; the game goes on and tries again at the next save");
}

}  // namespace eng
