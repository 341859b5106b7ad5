/*
 * Decides which web origins may read the answers and writes the matching CORS headers. The
 * constructor checks the configured origins; after that Allows compares a request's Origin header
 * with them as exact text. Ordinary requests pass through Decorate once their answer exists, while
 * OPTIONS requests are answered completely by AnswerPreflight.
 */
#include "tools/devservices/CorsPolicy.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace devservices {

namespace {

// Must be lower case, because requested names are lowered before the comparison. The preflight
// answer spells out the same two names and has to change with this list.
constexpr const char* kAllowedHeaders[] = {"authorization", "content-type"};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Every header the preflight asks for must be one the game sends.
bool HeadersAllowed(std::string_view requested) {
    while (!requested.empty()) {
        const auto comma = requested.find(',');
        // With "Authorization, X-Foo" the first round accepts "authorization" and leaves " X-Foo",
        // which is trimmed, lowered and refused. Without a comma the count is npos and substr
        // takes all that is left.
        const std::string name = Lower(Trim(requested.substr(0, comma)));
        requested =
            comma == std::string_view::npos ? std::string_view{} : requested.substr(comma + 1);
        // Empty names are skipped, so a missing header list or a stray comma refuses nothing.
        if (!name.empty() && std::none_of(std::begin(kAllowedHeaders), std::end(kAllowedHeaders),
                                          [&](const char* allowed) { return name == allowed; })) {
            return false;
        }
    }
    return true;
}

}  // namespace

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {
    // Reads the member, since the parameter has already been moved from.
    for (const auto& origin : origins_) {
        if (!IsOrigin(origin)) {
            throw std::invalid_argument("--allow-origin: \"" + origin +
                                        "\" must read http://host[:port] or https://host[:port]");
        }
    }
}

bool CorsPolicy::IsOrigin(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else {
        return false;
    }
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

bool CorsPolicy::Allows(std::string_view origin) const {
    return std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

void CorsPolicy::Decorate(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    // A preflight carries its own answer, a refusal included.
    if (request.method == "OPTIONS" || origin.empty() || !Allows(origin)) {
        return;
    }
    // Names the one origin that asked, not a wildcard; Vary tells caches that the answer depends
    // on it.
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Access-Control-Expose-Headers", "Date");
    response.set_header("Vary", "Origin");
}

void CorsPolicy::AnswerPreflight(const httplib::Request& request,
                                 httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    const std::string method = request.get_header_value("Access-Control-Request-Method");
    // Missing headers read as empty strings, so a preflight without an origin or a method is
    // refused too. The 403 carries no CORS header.
    if (origin.empty() || !Allows(origin) || (method != "GET" && method != "POST") ||
        !HeadersAllowed(request.get_header_value("Access-Control-Request-Headers"))) {
        response.status = 403;
        return;
    }
    response.status = 204;
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Access-Control-Allow-Methods", "GET, POST");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    // Browsers may reuse this answer for 600 seconds, ten minutes, before they ask again.
    response.set_header("Access-Control-Max-Age", "600");
    response.set_header("Vary", "Origin");
}

}  // namespace devservices
