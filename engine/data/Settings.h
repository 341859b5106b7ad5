#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

// What the build supplies: server hosts, the identity-check credential, the culture. Read from
// resources/settings.json, then a --settings file, then SNUGGLEFILL_<KEY> environment variables
// (upper case), each overriding the one before. Values are never logged: some are secrets.
class Settings {
  public:
    Settings() = default;

    // Reads a JSON object of text (or number) values; raises an EngineError naming the file.
    void LoadFile(const std::filesystem::path& file);
    // Overrides every known key from SNUGGLEFILL_<KEY> when that variable is set.
    void LoadEnvironment();

    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    bool Has(const std::string& key) const { return values_.contains(key); }
    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    const std::map<std::string, std::string>& values() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng
