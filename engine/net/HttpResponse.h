#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"

namespace eng {

enum class HttpOutcome {
    Success,          // an answer with a status below 400
    ConnectionError,  // no complete answer: refused, name lookup, TLS, timeout, cut off
    HttpError,        // an answer with a status of 400 or more; its headers and body are kept
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long status = 0;  // 0 when no answer arrived
    HttpHeaders headers;
    std::string body;
    // libcurl's text for a connection error, "HTTP <status>" for an HTTP error, empty on success.
    std::string error;

    bool Succeeded() const { return outcome == HttpOutcome::Success; }
};

}  // namespace eng
