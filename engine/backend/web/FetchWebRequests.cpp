/*
 * Passes web requests to the page's script and hands the answers back on the engine's own
 * schedule. Start gives a request an id and records it with its completion; when the fetch ends,
 * the page calls sf_web_fetch_done, and OnDone turns the result into a response that waits in a
 * queue. Completions run only from Poll, not from the page's call. Ids cross to JavaScript as
 * doubles, which hold whole numbers exactly up to 2^53.
 */
#include "engine/backend/web/FetchWebRequests.h"

#include <emscripten/emscripten.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Json.h"

namespace eng {

namespace {

// clang-format off
EM_JS(void, sf_web_fetch_start, (void* owner, double id, const char* method, const char* url,
                                 const char* headers, const char* body, double timeout,
                                 double connectTimeout, double maxBytes, int follow), {
    Module.sf.fetchStart(owner, id, UTF8ToString(method), UTF8ToString(url),
                         UTF8ToString(headers), UTF8ToString(body), timeout, connectTimeout,
                         maxBytes, follow);
});
EM_JS(float, sf_web_fetch_progress, (double id), { return Module.sf.fetchProgress(id); });
EM_JS(void, sf_web_fetch_cancel, (double id), { Module.sf.fetchCancel(id); });
// clang-format on

void CheckTimeout(double seconds, const char* what) {
    // Written as a negation so that NaN, which compares false with everything, is refused as well.
    if (!(seconds > 0)) {
        throw std::invalid_argument(std::string("web request: the ") + what +
                                    " must be a positive number of seconds");
    }
}

// Splits text such as "A: 1\r\nB: 2" into fields. A line without ": " is skipped, and the last
// line needs no line end.
HttpHeaders ParseHeaders(std::string_view text) {
    HttpHeaders headers;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 2);
        const auto colon = line.find(": ");
        if (colon != std::string_view::npos) {
            try {
                headers.Add(std::string(line.substr(0, colon)),
                            std::string(line.substr(colon + 2)));
            } catch (const std::invalid_argument&) {
                // A field the browser let through but we would not send: left out.
            }
        }
    }
    return headers;
}

}  // namespace

// The page was given this object's address, so requests still running are cancelled before it goes
// away.
FetchWebRequests::~FetchWebRequests() {
    for (const auto& [id, request] : running_) {
        sf_web_fetch_cancel(static_cast<double>(id));
    }
}

RequestId FetchWebRequests::Start(HttpRequest request, HttpCompletion onDone) {
    // Both checks come before an id is taken or the page is called, so a throw leaves nothing
    // started.
    CheckTimeout(request.timeoutSeconds, "total timeout");
    CheckTimeout(request.connectTimeoutSeconds, "connect timeout");
    Json headers = Json::object();
    for (const HttpHeader& h : request.headers) {
        headers[h.name] = h.value;
    }
    const RequestId id = nextId_++;
    const char* method = request.method == HttpMethod::Post ? "POST" : "GET";
    // The pointers, including the one into the temporary header dump, need to live only for this
    // call: the script copies the texts with UTF8ToString before passing them on.
    sf_web_fetch_start(this, static_cast<double>(id), method, request.url.c_str(),
                       headers.dump().c_str(), request.body.c_str(), request.timeoutSeconds,
                       request.connectTimeoutSeconds, static_cast<double>(request.maxBodyBytes),
                       request.followRedirects ? 1 : 0);
    completions_.emplace(id, std::move(onDone));
    running_.emplace(id, std::move(request));
    return id;
}

void FetchWebRequests::OnDone(RequestId id, int kind, long status, const std::string& headers,
                              std::string body, const std::string& error) {
    // Cancel removes the id from running_, so an answer that still arrives for it is dropped here.
    const auto found = running_.find(id);
    if (found == running_.end()) {
        return;
    }
    HttpResponse response;
    response.status = status;
    // An HTTP error keeps its headers and body for the caller, with an error text such as "HTTP
    // 404". A body over the limit is not passed on. Any other kind counts as no answer and reports
    // status 0.
    switch (kind) {
        case 1:
            response.outcome = HttpOutcome::Success;
            response.headers = ParseHeaders(headers);
            response.body = std::move(body);
            break;
        case 2:
            response.outcome = HttpOutcome::HttpError;
            response.headers = ParseHeaders(headers);
            response.body = std::move(body);
            response.error = "HTTP " + std::to_string(status);
            break;
        case 3:
            response.outcome = HttpOutcome::BodyTooLarge;
            response.headers = ParseHeaders(headers);
            response.error = BodyTooLargeText(found->second.maxBodyBytes);
            break;
        default:
            response.outcome = HttpOutcome::ConnectionError;
            response.status = 0;
            response.error = error.empty() ? "no answer" : error;
            break;
    }
    // Must come after the switch, which still reads the request's body limit through this
    // iterator. The request then counts as in flight through finished_ until Poll takes it.
    running_.erase(found);
    finished_.push_back({id, std::move(response)});
}

float FetchWebRequests::Progress(RequestId id) const {
    // While its completion runs, a request is in neither running_ nor finished_ and would look
    // unknown. The second test keeps kNoRequest from matching when nothing is being delivered.
    if (delivering_ == id && id != kNoRequest) {
        return 1.0f;
    }
    if (running_.contains(id)) {
        return sf_web_fetch_progress(static_cast<double>(id));
    }
    // An answer waiting for Poll reports 1 for success and -1 for failure; an unknown id also
    // gives -1.
    for (const Finished& f : finished_) {
        if (f.id == id) {
            return f.response.Succeeded() ? 1.0f : -1.0f;
        }
    }
    return -1.0f;
}

// Works at each stage before delivery: the page is told only if the fetch is still running, and a
// waiting answer is removed with its completion. Once the completion has begun, there is nothing
// left to cancel.
void FetchWebRequests::Cancel(RequestId id) {
    if (running_.erase(id) > 0) {
        sf_web_fetch_cancel(static_cast<double>(id));
    }
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
    completions_.erase(id);
}

void FetchWebRequests::Poll() {
    // One at a time, so a completion that throws leaves the others for the next poll.
    while (!finished_.empty()) {
        // The answer and its completion leave the containers before the call, because the
        // completion may itself start or cancel requests and change them.
        Finished f = std::move(finished_.front());
        finished_.erase(finished_.begin());
        const auto completion = completions_.find(f.id);
        if (completion == completions_.end()) {
            continue;  // cancelled meanwhile
        }
        HttpCompletion onDone = std::move(completion->second);
        completions_.erase(completion);
        delivering_ = f.id;
        try {
            onDone(std::move(f.response));
        } catch (...) {
            // Without this reset, Progress would keep reporting 1 for this id after the exception.
            delivering_ = kNoRequest;
            throw;
        }
        delivering_ = kNoRequest;
    }
}

}  // namespace eng

// Entry point for the page's script; owner is the pointer given to sf_web_fetch_start. The body
// comes with a length because it may contain zero bytes, and may be null. Headers and error become
// std::string directly, so they must not be null.
extern "C" EMSCRIPTEN_KEEPALIVE void sf_web_fetch_done(void* owner, double id, int kind,
                                                       double status, const char* headers,
                                                       const char* body, int bodyLength,
                                                       const char* error) {
    static_cast<eng::FetchWebRequests*>(owner)->OnDone(
        static_cast<eng::RequestId>(id), kind, static_cast<long>(status), headers,
        body ? std::string(body, static_cast<std::size_t>(bodyLength)) : std::string(), error);
}
