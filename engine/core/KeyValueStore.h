#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

// A persistent map from a text key to a 32-bit integer or a text. The two value types are
// distinct: reading a text key as an integer (or the other way round) gives the default.
//
// Reads are served from memory; a value whose set returned survives a crash of the process.
class KeyValueStore {
  public:
    using Value = std::variant<std::int32_t, std::string>;

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteAll() = 0;

    // Every key with its value, in key order (the save inspector prints this).
    virtual std::map<std::string, Value> All() const = 0;

    // Housekeeping that may touch the disk (for instance folding the write-ahead log back into
    // the database); called by the frame loop between frames and at quit, never per read.
    virtual void Maintain() {}

    // Runs the sets and deletes inside `writes` as one change: after a refused write, an
    // exception or a killed process either all of them are saved or none is. Groups nest (an
    // inner group joins the outer one). A store that cannot group runs them one by one.
    virtual void WriteTogether(const std::function<void()>& writes) { writes(); }
};

}  // namespace eng
