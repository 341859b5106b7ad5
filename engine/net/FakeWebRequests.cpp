#include "engine/net/FakeWebRequests.h"

#include <algorithm>

namespace eng {
namespace {

HttpResponse Unreachable(const std::string& url) {
    HttpResponse response;
    response.outcome = HttpOutcome::ConnectionError;
    response.error = "Could not connect to server: no answer scripted for " + url;
    return response;
}

float FinalProgress(const HttpResponse& response) {
    return response.outcome == HttpOutcome::ConnectionError ? -1.0f : 1.0f;
}

}  // namespace

void FakeWebRequests::SetResponse(std::string url, HttpResponse response, int polls) {
    scripted_.insert_or_assign(std::move(url), Scripted{std::move(response), std::max(polls, 1)});
}

void FakeWebRequests::RemoveResponse(std::string_view url) {
    if (const auto found = scripted_.find(url); found != scripted_.end()) {
        scripted_.erase(found);
    }
}

void FakeWebRequests::SetProgress(RequestId id, float progress) {
    if (const auto found = FindPending(id); found != pending_.end()) {
        found->progress = progress;
    }
}

RequestId FakeWebRequests::Start(HttpRequest request, HttpCompletion onDone) {
    const RequestId id = nextId_++;
    const auto scripted = scripted_.find(request.url);
    Pending pending{id, {}, std::move(onDone), 1, -1.0f};
    if (scripted == scripted_.end()) {
        pending.response = Unreachable(request.url);
    } else {
        pending.response = scripted->second.response;
        pending.pollsLeft = scripted->second.polls;
    }
    requests_.push_back({id, std::move(request)});
    pending_.push_back(std::move(pending));
    return id;
}

float FakeWebRequests::Progress(RequestId id) const {
    if (delivering_ && delivering_->id == id) {
        return delivering_->progress;
    }
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [id](const Pending& p) { return p.id == id; });
    return found == pending_.end() ? -1.0f : found->progress;
}

void FakeWebRequests::Cancel(RequestId id) {
    if (const auto found = FindPending(id); found != pending_.end()) {
        pending_.erase(found);
    }
}

void FakeWebRequests::Poll() {
    // Only requests that were waiting when this Poll began count down; those started by a
    // completion below wait for the next Poll, as real transfers would.
    std::vector<RequestId> due;
    for (Pending& pending : pending_) {
        if (--pending.pollsLeft <= 0) {
            due.push_back(pending.id);
        }
    }
    for (const RequestId id : due) {
        const auto found = FindPending(id);
        if (found == pending_.end()) {
            continue;  // cancelled by an earlier completion
        }
        Pending finished = std::move(*found);
        pending_.erase(found);
        delivering_ = Delivering{finished.id, FinalProgress(finished.response)};
        struct EndDelivery {
            std::optional<Delivering>& slot;
            ~EndDelivery() { slot.reset(); }
        } endDelivery{delivering_};
        if (finished.onDone) {
            finished.onDone(std::move(finished.response));
        }
    }
}

std::deque<FakeWebRequests::Pending>::iterator FakeWebRequests::FindPending(RequestId id) {
    return std::find_if(pending_.begin(), pending_.end(),
                        [id](const Pending& p) { return p.id == id; });
}

}  // namespace eng
