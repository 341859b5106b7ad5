#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/WebRequests.h"

namespace eng {

// Web requests on libcurl's multi interface. HTTPS always verifies the server's certificate and
// host name; extraCaFile adds one more trusted authority (the dev servers' test CA) to the
// system's, it never turns the check off. https URLs may only ever use HTTPS, redirects included.
// libcurl is loaded with the first request: a missing library makes Start raise, naming it.
class CurlWebRequests final : public WebRequests {
  public:
    static constexpr const char* kLibraryFile = "libcurl.so.4";

    struct Options {
        std::filesystem::path extraCaFile;       // empty: the system's authorities only
        std::string userAgent = {};              // the product's name; empty sends none
        std::string libraryFile = kLibraryFile;  // the libcurl to load
    };

    CurlWebRequests();
    // Throws std::runtime_error when the CA file cannot be read.
    explicit CurlWebRequests(const Options& options);
    ~CurlWebRequests() override;

    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    // Throws std::invalid_argument for a timeout that is not positive, std::runtime_error when
    // libcurl cannot be loaded (naming its file) or refuses the transfer.
    RequestId Start(HttpRequest request, HttpCompletion onDone) override;
    float Progress(RequestId id) const override;
    void Cancel(RequestId id) override;
    void Poll() override;
    std::size_t InFlight() const override;

  private:
    class Impl;
    Options options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
