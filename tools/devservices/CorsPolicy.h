#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

namespace devservices {

// Cross-origin access for the browser build: only the origins named (the page's own, e.g.
// "http://127.0.0.1:8080") may read the answers, and only with GET and POST and the headers the
// game sends. Every other origin gets no CORS header, so its browser keeps the answers from it.
class CorsPolicy {
  public:
    CorsPolicy() = default;
    // Throws std::invalid_argument for an origin that is not scheme://host[:port].
    explicit CorsPolicy(std::vector<std::string> origins);

    static bool IsOrigin(std::string_view text);
    bool Allows(std::string_view origin) const;
    // The headers that let an allowed origin read this answer (Date included: the time check).
    void Decorate(const httplib::Request& request, httplib::Response& response) const;
    // A preflight (OPTIONS): 204 with the methods and headers allowed, or 403.
    void AnswerPreflight(const httplib::Request& request, httplib::Response& response) const;

  private:
    std::vector<std::string> origins_;
};

}  // namespace devservices
