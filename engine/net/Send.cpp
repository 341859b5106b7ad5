/*
 * Turns completion callbacks into something a routine can wait for, with both overloads sharing
 * one path.
 */
#include "engine/net/Send.h"

#include <utility>

namespace eng {

Pending<HttpResponse> Send(WebRequests& requests, HttpRequest request) {
    RequestId ignored = kNoRequest;
    return Send(requests, std::move(request), ignored);
}

Pending<HttpResponse> Send(WebRequests& requests, HttpRequest request, RequestId& started) {
    Pending<HttpResponse> answer;
    // The lambda holds its own copy of answer, since it runs after this function has returned.
    started = requests.Start(std::move(request), [answer](HttpResponse response) mutable {
        answer.Resolve(std::move(response));
    });
    return answer;
}

}  // namespace eng
