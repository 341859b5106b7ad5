#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devservices {

// An application/x-www-form-urlencoded body: '+' is a space, %XX a byte.
class FormBody {
  public:
    // nullopt when a %-escape is broken.
    static std::optional<FormBody> Decode(std::string_view body);

    std::optional<std::string> Find(const std::string& key) const;

  private:
    std::map<std::string, std::string> fields_;
};

}  // namespace devservices
