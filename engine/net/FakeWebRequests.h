#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebRequests.h"

namespace eng {

// Scripted web requests for tests: answers are looked up by exact URL and delivered by a later
// Poll, never inside Start; every request is recorded. A URL without a scripted answer gets a
// connection error, as an unreachable server would. A scripted redirect is followed when the
// request allows it (each hop recorded under the same id), and a body over the request's cap
// arrives as BodyTooLarge, as from the real transfers.
class FakeWebRequests final : public WebRequests {
  public:
    struct Recorded {
        RequestId id;
        HttpRequest request;
    };

    // Requests of this URL started from now on get this answer on the polls-th Poll after their
    // start (at least the next one).
    void SetResponse(std::string url, HttpResponse response, int polls = 1);
    void RemoveResponse(std::string_view url);

    // What Progress reports for a request that is still waiting (-1 until set).
    void SetProgress(RequestId id, float progress);

    const std::vector<Recorded>& Requests() const { return requests_; }

    RequestId Start(HttpRequest request, HttpCompletion onDone) override;
    float Progress(RequestId id) const override;
    void Cancel(RequestId id) override;
    void Poll() override;
    std::size_t InFlight() const override { return pending_.size(); }

  private:
    struct Scripted {
        HttpResponse response;
        int polls = 1;
    };
    struct Pending {
        RequestId id;
        HttpResponse response;
        HttpCompletion onDone;
        int pollsLeft;
        float progress;
    };
    struct Delivering {
        RequestId id;
        float progress;
    };

    std::deque<Pending>::iterator FindPending(RequestId id);

    std::map<std::string, Scripted, std::less<>> scripted_;
    std::deque<Pending> pending_;
    std::vector<Recorded> requests_;
    std::optional<Delivering> delivering_;
    RequestId nextId_ = 1;
};

}  // namespace eng
