#pragma once

#include <cstddef>
#include <string>

#include "engine/net/HttpHeaders.h"

namespace eng {

enum class HttpOutcome {
    Success,          // an answer with a status below 400
    ConnectionError,  // no complete answer: refused, name lookup, TLS, timeout, cut off
    HttpError,        // an answer with a status of 400 or more; its headers and body are kept
    BodyTooLarge,     // the body passed the request's maxBodyBytes; nothing of it is kept
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long status = 0;  // 0 when no answer arrived
    HttpHeaders headers;
    std::string body;
    // libcurl's text for a connection error, "HTTP <status>" for an HTTP error, a text naming
    // the cap for a body too large, empty on success.
    std::string error;

    bool Succeeded() const { return outcome == HttpOutcome::Success; }
};

// The error text of a BodyTooLarge answer.
inline std::string BodyTooLargeText(std::size_t maxBodyBytes) {
    return "the answer is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

}  // namespace eng
