#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequests.h"

namespace eng {

// Web requests through the browser's fetch, with the same total timeout, the same body cap and
// the same outcomes as on the desktop. The page cannot see a connection being made, so the
// connect timeout is the browser's own; a server that takes the connection and stalls ends at
// the total timeout, as on the desktop. The browser's own rules apply on top: cross-origin
// servers must allow the page, and a redirect the request does not follow is no answer.
class FetchWebRequests final : public WebRequests {
  public:
    FetchWebRequests() = default;
    ~FetchWebRequests() override;
    FetchWebRequests(const FetchWebRequests&) = delete;
    FetchWebRequests& operator=(const FetchWebRequests&) = delete;

    // Throws std::invalid_argument for a timeout that is not positive (longer than a day counts
    // as a day).
    RequestId Start(HttpRequest request, HttpCompletion onDone) override;
    float Progress(RequestId id) const override;
    void Cancel(RequestId id) override;
    void Poll() override;
    std::size_t InFlight() const override { return running_.size() + finished_.size(); }

    // From the page when a fetch ends: 0 no answer, 1 success, 2 HTTP error, 3 too large.
    void OnDone(RequestId id, int kind, long status, const std::string& headers, std::string body,
                const std::string& error);

  private:
    struct Finished {
        RequestId id;
        HttpResponse response;
    };

    std::map<RequestId, HttpRequest> running_;
    std::map<RequestId, HttpCompletion> completions_;
    std::vector<Finished> finished_;
    RequestId nextId_ = 1;
    RequestId delivering_ = kNoRequest;
};

}  // namespace eng
