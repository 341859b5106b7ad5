/*
 * Scripts web requests in memory, with no network: starting a request settles its final answer at
 * once, redirects and body cap included, and parks it in pending_ with a countdown. Polling only
 * counts down and hands over answers that are due. Since the script is read at the start, changing
 * or removing an answer later leaves requests already waiting untouched. A request leaves pending_
 * before its completion runs, and delivering_ stands in for it meanwhile, so its progress can
 * still be asked for.
 */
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

// An HTTP error still counts as 1, since its answer arrived whole; the two outcomes without a
// complete body report -1.
float FinalProgress(const HttpResponse& response) {
    return response.outcome == HttpOutcome::ConnectionError ||
                   response.outcome == HttpOutcome::BodyTooLarge
               ? -1.0f
               : 1.0f;
}

constexpr int kMaxRedirects = 10;

// A redirect status without a Location header has nowhere to go, so it counts as a final answer.
bool IsRedirect(const HttpResponse& response) {
    const long s = response.status;
    return response.outcome == HttpOutcome::Success &&
           (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) &&
           response.headers.Contains("Location");
}

// A body of exactly the cap passes: with a cap of 10, 10 bytes arrive and 11 become BodyTooLarge.
// Status and headers stay, and an HTTP error is capped too.
HttpResponse Capped(HttpResponse response, std::size_t maxBodyBytes) {
    if (response.outcome == HttpOutcome::ConnectionError || response.body.size() <= maxBodyBytes) {
        return response;
    }
    response.outcome = HttpOutcome::BodyTooLarge;
    response.body.clear();
    response.error = BodyTooLargeText(maxBodyBytes);
    return response;
}

}  // namespace

void FakeWebRequests::SetResponse(std::string url, HttpResponse response, int polls) {
    // Zero or negative polls become 1, which keeps delivery out of Start.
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
    Pending pending{id, {}, std::move(onDone), 1, -1.0f};
    const std::size_t maxBodyBytes = request.maxBodyBytes;
    const bool follow = request.followRedirects;
    requests_.push_back({id, std::move(request)});
    for (int hop = 0;; ++hop) {
        const std::string& url = requests_.back().request.url;
        const auto scripted = scripted_.find(url);
        if (scripted == scripted_.end()) {
            pending.response = Unreachable(url);
            break;
        }
        pending.response = scripted->second.response;
        // The slowest hop sets the wait, the hops are not added up: a redirect scripted for 3
        // polls leading to an answer scripted for 1 arrives on the 3rd.
        pending.pollsLeft = std::max(pending.pollsLeft, scripted->second.polls);
        // Ends redirect loops: after ten followed hops the next redirect is itself delivered as
        // the answer.
        if (!follow || !IsRedirect(pending.response) || hop == kMaxRedirects) {
            break;
        }
        // A followed redirect is a request of its own to the new place, recorded as such.
        HttpRequest next = requests_.back().request;
        next.url = *pending.response.headers.Find("Location");
        requests_.push_back({id, std::move(next)});
    }
    // Only the last answer is measured against the cap, not the bodies of redirects on the way.
    pending.response = Capped(std::move(pending.response), maxBodyBytes);
    pending_.push_back(std::move(pending));
    return id;
}

float FakeWebRequests::Progress(RequestId id) const {
    // During its completion the request is no longer in pending_, so its progress comes from here;
    // afterwards it is -1 again.
    if (delivering_ && delivering_->id == id) {
        return delivering_->progress;
    }
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [id](const Pending& p) { return p.id == id; });
    return found == pending_.end() ? -1.0f : found->progress;
}

// The completion is dropped without being called. For an id already delivered, or being delivered
// now, this does nothing.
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
    // Goes by id, not by iterator, because a completion may start or cancel requests and so
    // invalidate iterators into pending_.
    for (const RequestId id : due) {
        const auto found = FindPending(id);
        if (found == pending_.end()) {
            continue;  // cancelled by an earlier completion
        }
        Pending finished = std::move(*found);
        pending_.erase(found);
        delivering_ = Delivering{finished.id, FinalProgress(finished.response)};
        // Clears the slot even when the completion throws. The other due requests then stay in
        // pending_ with a count of 0 or less, so the next Poll delivers them.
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
