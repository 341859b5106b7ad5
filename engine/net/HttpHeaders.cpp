/*
 * Keeps header fields in a plain vector, searched from the front with names compared regardless of
 * ASCII case. Both ways of adding a field check it before entries_ changes, so a rejected field
 * leaves the list as it was.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsTokenChar(char c) {
    // A plain char may be signed, which would make bytes from 128 up negative; unsigned, they fall
    // under the upper bound with DEL, while control characters and space fall under the lower.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127) {
        return false;
    }
    return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

// The name must be a non-empty token, so "X Y" is refused; an empty value is allowed.
void CheckField(std::string_view name, std::string_view value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar)) {
        throw std::invalid_argument("HTTP header name \"" + std::string(name) +
                                    "\" is not a valid header token");
    }
    // The value is never echoed: it may be a credential.
    if (value.find_first_of("\r\n", 0) != std::string_view::npos ||
        value.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("HTTP header \"" + std::string(name) +
                                    "\" has a line break or NUL in its value");
    }
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

HttpHeaders::HttpHeaders(std::initializer_list<HttpHeader> headers) {
    for (const HttpHeader& header : headers) {
        Add(header.name, header.value);
    }
}

void HttpHeaders::Add(std::string name, std::string value) {
    CheckField(name, value);
    entries_.push_back({std::move(name), std::move(value)});
}

void HttpHeaders::Set(std::string name, std::string value) {
    // Checked before the removal, so a bad value does not cost the caller the old fields. The new
    // field goes to the end: setting A on A, B, A leaves B, A.
    CheckField(name, value);
    Remove(name);
    entries_.push_back({std::move(name), std::move(value)});
}

void HttpHeaders::Remove(std::string_view name) {
    std::erase_if(entries_, [name](const HttpHeader& header) {
        return EqualsIgnoringCase(header.name, name);
    });
}

// Returns a copy, which stays valid when the headers change. A field with an empty value gives an
// empty string, not nullopt.
std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [name](const HttpHeader& h) {
        return EqualsIgnoringCase(h.name, name);
    });
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->value;
}

bool HttpHeaders::Contains(std::string_view name) const {
    return Find(name).has_value();
}

}  // namespace eng
