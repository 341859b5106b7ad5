#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/net/HttpHeaders.h"

namespace eng {

enum class HttpMethod { Get, Post };

// One web request. Both timeouts are always applied, so no request can hang a caller forever.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;  // sent as is for POST
    double timeoutSeconds = 30.0;
    double connectTimeoutSeconds = 10.0;
    // A longer answer ends the request as BodyTooLarge, so no server can fill the memory.
    std::size_t maxBodyBytes = 1024 * 1024;
    // Off for requests whose content must not be re-sent to whoever the server names.
    bool followRedirects = true;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }

    static HttpRequest Post(std::string url, std::string body) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = std::move(url);
        request.body = std::move(body);
        return request;
    }
};

}  // namespace eng
