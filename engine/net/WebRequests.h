#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace eng {

using RequestId = std::uint64_t;
constexpr RequestId kNoRequest = 0;

using HttpCompletion = std::function<void(HttpResponse)>;

// Asynchronous web requests driven by the frame loop. Nothing here blocks: Start only queues,
// Poll advances the transfers and runs the completions of finished ones on the calling thread.
class WebRequests {
  public:
    virtual ~WebRequests() = default;

    // Never returns kNoRequest. The completion runs from a later Poll, exactly once, unless the
    // request is cancelled first.
    virtual RequestId Start(HttpRequest request, HttpCompletion onDone) = 0;

    // Download progress from 0 to 1 while the size of the answer is known; 1 while the
    // completion of a successful request runs; -1 when unknown or not running.
    virtual float Progress(RequestId id) const = 0;

    // Drops the request; its completion never runs. Unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;

    // Called once per frame.
    virtual void Poll() = 0;

    // Requests started whose completion has not run yet.
    virtual std::size_t InFlight() const = 0;

  protected:
    WebRequests() = default;
    WebRequests(const WebRequests&) = default;
    WebRequests& operator=(const WebRequests&) = default;
};

}  // namespace eng
