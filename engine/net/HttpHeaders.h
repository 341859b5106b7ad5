#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct HttpHeader {
    std::string name;
    std::string value;
};

// Header fields in the order they were added. Names compare without regard to case, as HTTP
// defines; values are kept as given.
class HttpHeaders {
  public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<HttpHeader> headers);

    // Throws std::invalid_argument for a name that is not a header token or a value holding a
    // line break, so no caller can smuggle a second header line into a request.
    void Add(std::string name, std::string value);
    // Replaces every field of that name by one field.
    void Set(std::string name, std::string value);
    void Remove(std::string_view name);

    // The value of the first field of that name.
    std::optional<std::string> Find(std::string_view name) const;
    bool Contains(std::string_view name) const;

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<HttpHeader>& Entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<HttpHeader> entries_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace eng
