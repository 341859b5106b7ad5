/*
 * Runs HTTP requests through one libcurl multi handle, without a thread of its own. Start sets up
 * a Transfer and files it under running_; Poll lets libcurl advance them all, during which the
 * callbacks collect headers and body, then moves the finished ones to ready_ and calls their
 * completions. Requests therefore advance only as long as somebody keeps calling Poll. libcurl is
 * loaded and set up by the first Start, and until then the other calls have no Impl to ask.
 */
#include "engine/net/CurlWebRequests.h"

#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {
namespace {

// The deleters carry the function table because libcurl's functions are known only at run time.
// unique_ptr does not call a deleter for a null handle.
struct EasyDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* handle) const { curl->easy_cleanup(handle); }
};
struct ListDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(curl_slist* list) const { curl->slist_free_all(list); }
};
struct MultiDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURLM* multi) const { curl->multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

constexpr long kMaxRedirects = 10;
// One day is 86,400,000 ms, which fits a long even where that has 32 bits.
constexpr double kLongestTimeoutSeconds = 24.0 * 3600.0;

// libcurl's process-wide set-up, counted by libcurl itself.
class CurlGlobal {
  public:
    // When this throws the destructor does not run, so global_cleanup is called only after a
    // global_init that worked.
    explicit CurlGlobal(const CurlLibrary& curl) : curl_(curl) {
        const CURLcode code = curl_.global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            throw std::runtime_error(std::string("libcurl could not start: ") +
                                     curl_.easy_strerror(code));
        }
    }
    ~CurlGlobal() { curl_.global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

  private:
    const CurlLibrary& curl_;
};

// One request with its answer as it arrives. libcurl keeps pointers to this object, its error
// buffer and its request body, so it must stay at one address while the transfer runs; that is why
// it is held by unique_ptr and only the pointer moves.
struct Transfer {
    explicit Transfer(const CurlLibrary& library)
        : curl(library), easy(nullptr, {&library}), headerList(nullptr, {&library}) {}

    const CurlLibrary& curl;
    RequestId id = kNoRequest;
    HttpRequest request;
    HttpCompletion onDone;
    EasyHandle easy;
    HeaderList headerList;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    HttpHeaders responseHeaders;
    std::string body;
    CURLcode result = CURLE_OK;
    bool bodyTooLarge = false;
};

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() >= kScheme.size() &&
           EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme);
}

long ToMilliseconds(double seconds, const char* what) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(seconds > 0.0)) {
        throw std::invalid_argument(std::string("HttpRequest: the ") + what +
                                    " must be a positive number of seconds");
    }
    // Rounded up: 0.0004 s becomes 1 ms rather than 0, which libcurl would read as its default
    // instead of a very short limit.
    return static_cast<long>(std::ceil(std::min(seconds, kLongestTimeoutSeconds) * 1000.0));
}

// easy_setopt is variadic and converts nothing, so callers must pass the exact type the option
// expects: 1L for a long, not 1.
template <typename Value>
void SetOption(const CurlLibrary& curl, CURL* easy, CURLoption option, Value value,
               const char* name) {
    const CURLcode code = curl.easy_setopt(easy, option, value);
    if (code != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl refused the option ") + name + ": " +
                                 curl.easy_strerror(code));
    }
}

// The result is a view into `text` and lives no longer than it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Refuses an answer that announces a body over the cap before any of it arrives. The body of a
// redirect that is followed is never read, so its length does not count.
bool AnnouncesTooLargeBody(Transfer& transfer) {
    long status = 0;
    transfer.curl.easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (transfer.request.followRedirects && IsRedirectStatus(status)) {
        return false;
    }
    const std::optional<std::string> length = transfer.responseHeaders.Find("Content-Length");
    // A missing or non-numeric length proves nothing here; OnBodyData still counts the bytes that
    // arrive.
    if (!length || length->empty() ||
        length->find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // More digits than the cap has is more bytes than the cap, whatever the number.
    const std::string cap = std::to_string(transfer.request.maxBodyBytes);
    // Leading zeros are dropped, so "00120" counts as "120", and a length of only zeros becomes
    // empty and passes.
    const std::string_view digits =
        std::string_view(*length).substr(std::min(length->find_first_not_of('0'), length->size()));
    // With equally many digits, text order is number order. For a cap of 1000, "999" passes for
    // being shorter and "1001" is refused by the comparison.
    return digits.size() > cap.size() || (digits.size() == cap.size() && digits > cap);
}

// libcurl calls this with one header line at a time. Returning anything but the full length makes
// it end the transfer.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    const std::string_view line = Trim(std::string_view(data, length));
    // The blank line closes a header block, so the status and all its fields are known at this
    // point.
    if (line.empty()) {
        if (AnnouncesTooLargeBody(transfer)) {
            transfer.bodyTooLarge = true;
            return 0;  // libcurl ends the transfer before the body
        }
        return length;
    }
    // Every status line starts a new answer (an interim 100 or a redirect before the last one).
    if (line.starts_with("HTTP/")) {
        transfer.responseHeaders = HttpHeaders();
        return length;
    }
    // Only the first colon separates, so a value with colons of its own, such as a time, stays
    // whole.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        return length;
    }
    try {
        transfer.responseHeaders.Add(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
    } catch (const std::exception&) {
        // A field whose name is no valid token is left out rather than failing the transfer.
    }
    return length;
}

size_t OnBodyData(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Subtracting cannot wrap, because this check keeps the body from ever passing the cap,
    // whereas adding `length` to the size could. With a cap of 100 and 60 bytes held, 40 more are
    // taken and 41 are refused.
    if (length > transfer.request.maxBodyBytes - transfer.body.size()) {
        transfer.bodyTooLarge = true;
        return 0;
    }
    // An exception must not travel through libcurl's C code, so running out of memory is turned
    // into a short count.
    try {
        transfer.body.append(data, length);
    } catch (const std::exception&) {
        return 0;  // libcurl ends the transfer with a write error
    }
    return length;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    // Opening a folder as a stream can succeed and fail only on reading, so it is told apart
    // first. An error from this test counts as "no folder" and is left for the open below to
    // report.
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("cannot read the CA file " + path.string() +
                                 ": it is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the CA file " + path.string());
    }
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read the CA file " + path.string() + ": " + e.what());
    }
}

// The system's authorities followed by the extra one, so trusting the dev CA takes no trust away.
std::string MakeCaBundle(const CurlLibrary& curl, const std::filesystem::path& extraCaFile) {
    std::string bundle;
    // A handle made only to ask libcurl which CA file it uses by default; no transfer runs on it.
    const EasyHandle probe(curl.easy_init(), {&curl});
    char* defaultBundle = nullptr;
    if (probe && curl.easy_getinfo(probe.get(), CURLINFO_CAINFO, &defaultBundle) == CURLE_OK &&
        defaultBundle != nullptr) {
        std::error_code error;
        if (std::filesystem::is_regular_file(defaultBundle, error)) {
            bundle = ReadWholeFile(defaultBundle);
            // Keeps the last line of the first file from running into the first line of the next
            // when it lacks a final newline.
            bundle.push_back('\n');
        }
    }
    bundle += ReadWholeFile(extraCaFile);
    return bundle;
}

}  // namespace

// Owns everything that needs libcurl. A request's Transfer is in running_ until libcurl is done
// with it, then in ready_ until its completion is due.
class CurlWebRequests::Impl {
  public:
    Impl(const Options& options, const CurlLibrary& curl)
        : curl_(curl),
          global_(curl),
          multi_(curl.multi_init(), {&curl}),
          userAgent_(options.userAgent) {
        if (!multi_) {
            throw std::runtime_error("libcurl could not create its multi handle");
        }
        if (!options.extraCaFile.empty()) {
            caBundle_ = MakeCaBundle(curl_, options.extraCaFile);
        }
    }

    // An easy handle must leave the multi handle before it is cleaned up. Those in ready_ have
    // left it already, in CollectFinished. Completions still outstanding are not called.
    ~Impl() {
        for (auto& [id, transfer] : running_) {
            curl_.multi_remove_handle(multi_.get(), transfer->easy.get());
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Checks the timeouts before anything is created. Should a step up to adding the handle throw,
    // the local Transfer frees its handle and headers, no id is used up and onDone is not called.
    RequestId Start(HttpRequest request, HttpCompletion onDone) {
        const long timeoutMs = ToMilliseconds(request.timeoutSeconds, "total timeout");
        const long connectMs = ToMilliseconds(request.connectTimeoutSeconds, "connect timeout");
        auto transfer = std::make_unique<Transfer>(curl_);
        transfer->request = std::move(request);
        transfer->onDone = std::move(onDone);
        transfer->easy.reset(curl_.easy_init());
        if (!transfer->easy) {
            throw std::runtime_error("libcurl could not create a transfer");
        }
        Configure(*transfer, timeoutMs, connectMs);
        const CURLMcode added = curl_.multi_add_handle(multi_.get(), transfer->easy.get());
        if (added != CURLM_OK) {
            throw std::runtime_error(std::string("libcurl could not start the transfer: ") +
                                     curl_.multi_strerror(added));
        }
        transfer->id = nextId_++;
        const RequestId id = transfer->id;
        running_.emplace(id, std::move(transfer));
        return id;
    }

    // Looks in the places a request passes through. The answer is 1 for a finished success and -1
    // for a failure, an unknown id or a running download of unknown length.
    float Progress(RequestId id) const {
        if (delivering_ && delivering_->id == id) {
            return delivering_->progress;
        }
        if (const auto found = running_.find(id); found != running_.end()) {
            return RunningProgress(found->second->easy.get());
        }
        const auto ready = FindReady(id);
        if (ready != ready_.end()) {
            return (*ready)->result == CURLE_OK ? 1.0f : -1.0f;
        }
        return -1.0f;
    }

    // Drops the request without calling its completion. One whose completion is running now is in
    // neither container, so cancelling it from there does nothing.
    void Cancel(RequestId id) {
        if (const auto found = running_.find(id); found != running_.end()) {
            curl_.multi_remove_handle(multi_.get(), found->second->easy.get());
            running_.erase(found);
            return;
        }
        const auto ready = FindReady(id);
        if (ready != ready_.end()) {
            ready_.erase(ready);
        }
    }

    void Poll() {
        if (polling_) {
            return;  // a completion that polls again must not run the queue twice
        }
        polling_ = true;
        // Clears the flag even when libcurl fails or a completion throws; otherwise every later
        // Poll would return at once.
        const ScopeExit endPoll([this] { polling_ = false; });
        int stillRunning = 0;
        // Does what can be done now without waiting for the network, so Poll may be called once a
        // frame.
        const CURLMcode performed = curl_.multi_perform(multi_.get(), &stillRunning);
        if (performed != CURLM_OK) {
            throw std::runtime_error(std::string("libcurl could not advance the transfers: ") +
                                     curl_.multi_strerror(performed));
        }
        CollectFinished();
        DeliverReady();
    }

    // Counts finished requests still waiting for their completion, but not the one being
    // delivered.
    std::size_t InFlight() const { return running_.size() + ready_.size(); }

  private:
    // What Progress answers while a completion runs, when the Transfer itself is already gone.
    struct Delivering {
        RequestId id;
        float progress;
    };

    // Runs an action when its scope is left, by an exception too.
    template <typename Action>
    class ScopeExit {
      public:
        explicit ScopeExit(Action action) : action_(std::move(action)) {}
        ~ScopeExit() { action_(); }
        ScopeExit(const ScopeExit&) = delete;
        ScopeExit& operator=(const ScopeExit&) = delete;

      private:
        Action action_;
    };

    void Configure(Transfer& transfer, long timeoutMs, long connectMs) {
        CURL* easy = transfer.easy.get();
        const HttpRequest& request = transfer.request;
        SetOption(curl_, easy, CURLOPT_URL, request.url.c_str(), "URL");
        // Lets CollectFinished get from libcurl's handle back to this Transfer.
        SetOption(curl_, easy, CURLOPT_PRIVATE, static_cast<void*>(&transfer), "PRIVATE");
        // Keeps libcurl from using signals for its timeouts, which do not go well with threads.
        SetOption(curl_, easy, CURLOPT_NOSIGNAL, 1L, "NOSIGNAL");
        SetOption(curl_, easy, CURLOPT_VERBOSE, 0L, "VERBOSE");
        SetOption(curl_, easy, CURLOPT_ERRORBUFFER, transfer.errorText.data(), "ERRORBUFFER");
        SetOption(curl_, easy, CURLOPT_TIMEOUT_MS, timeoutMs, "TIMEOUT_MS");
        SetOption(curl_, easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs, "CONNECTTIMEOUT_MS");
        SetOption(curl_, easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L,
                  "FOLLOWLOCATION");
        SetOption(curl_, easy, CURLOPT_MAXREDIRS, kMaxRedirects, "MAXREDIRS");
        // A request that starts on https may not be redirected to plain http, while one that
        // starts on http may move to https.
        const char* protocols = IsHttpsUrl(request.url) ? "https" : "http,https";
        SetOption(curl_, easy, CURLOPT_PROTOCOLS_STR, protocols, "PROTOCOLS_STR");
        SetOption(curl_, easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols, "REDIR_PROTOCOLS_STR");
        SetOption(curl_, easy, CURLOPT_SSL_VERIFYPEER, 1L, "SSL_VERIFYPEER");
        // 2 makes libcurl require that the certificate names the host asked for.
        SetOption(curl_, easy, CURLOPT_SSL_VERIFYHOST, 2L, "SSL_VERIFYHOST");
        if (!caBundle_.empty()) {
            // With NOCOPY libcurl reads caBundle_ in place, so the text must stay unchanged for as
            // long as transfers use it. The small blob struct itself may go.
            curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
            SetOption(curl_, easy, CURLOPT_CAINFO_BLOB, &blob, "CAINFO_BLOB");
        }
        if (!userAgent_.empty()) {
            SetOption(curl_, easy, CURLOPT_USERAGENT, userAgent_.c_str(), "USERAGENT");
        }
        SetOption(curl_, easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine, "HEADERFUNCTION");
        SetOption(curl_, easy, CURLOPT_HEADERDATA, static_cast<void*>(&transfer), "HEADERDATA");
        SetOption(curl_, easy, CURLOPT_WRITEFUNCTION, &OnBodyData, "WRITEFUNCTION");
        SetOption(curl_, easy, CURLOPT_WRITEDATA, static_cast<void*>(&transfer), "WRITEDATA");
        if (request.method == HttpMethod::Post) {
            SetOption(curl_, easy, CURLOPT_POST, 1L, "POST");
            // With the size given, a body may hold zero bytes; without it libcurl would measure
            // the text up to the first one.
            SetOption(curl_, easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(request.body.size()), "POSTFIELDSIZE_LARGE");
            // libcurl does not copy this body but sends it from the Transfer's own request. The
            // URL, by contrast, is copied when set.
            SetOption(curl_, easy, CURLOPT_POSTFIELDS, request.body.data(), "POSTFIELDS");
        } else {
            SetOption(curl_, easy, CURLOPT_HTTPGET, 1L, "HTTPGET");
        }
        for (const HttpHeader& header : request.headers) {
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line =
                header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            // Appending to a null list starts a new one. On failure the old list is still owned by
            // headerList and is freed with it.
            curl_slist* extended = curl_.slist_append(transfer.headerList.get(), line.c_str());
            if (extended == nullptr) {
                throw std::runtime_error("libcurl could not store the request header " +
                                         header.name);
            }
            // Appending returns the same head for a list that has entries, so the old pointer is
            // let go first; reset alone would free the very list it is given.
            static_cast<void>(transfer.headerList.release());
            transfer.headerList.reset(extended);
        }
        // The list is not copied either, so it lives in the Transfer. Without extra headers it is
        // null, which leaves libcurl's own.
        SetOption(curl_, easy, CURLOPT_HTTPHEADER, transfer.headerList.get(), "HTTPHEADER");
    }

    // 300 bytes of 1200 give 0.25. An unknown total is reported as -1, which the test for a
    // positive total turns away along with an empty body.
    float RunningProgress(CURL* easy) const {
        curl_off_t total = -1;
        curl_off_t received = 0;
        if (curl_.easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK ||
            curl_.easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received) != CURLE_OK ||
            total <= 0) {
            return -1.0f;
        }
        return std::clamp(
            static_cast<float>(static_cast<double>(received) / static_cast<double>(total)), 0.0f,
            1.0f);
    }

    std::deque<std::unique_ptr<Transfer>>::const_iterator FindReady(RequestId id) const {
        return std::find_if(ready_.begin(), ready_.end(),
                            [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_.multi_info_read(multi_.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            // Copied now, because the message cannot be read once the handle has been removed.
            const CURLcode result = message->data.result;
            char* owner = nullptr;
            curl_.easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            curl_.multi_remove_handle(multi_.get(), easy);  // invalidates message
            const RequestId id = reinterpret_cast<Transfer*>(owner)->id;
            // Takes the entry out of the map without destroying the Transfer, which goes on to
            // ready_.
            auto node = running_.extract(id);
            if (node.empty()) {
                continue;
            }
            node.mapped()->result = result;
            ready_.push_back(std::move(node.mapped()));
        }
    }

    // Looks at ready_ afresh each round, since a completion may cancel others that wait. If one
    // throws, its own request is already off the queue and the rest stay for the next Poll.
    // Requests started by a completion go to running_ and are first advanced by a later Poll.
    void DeliverReady() {
        while (!ready_.empty()) {
            std::unique_ptr<Transfer> transfer = std::move(ready_.front());
            ready_.pop_front();
            HttpResponse response = MakeResponse(*transfer);
            HttpCompletion onDone = std::move(transfer->onDone);
            delivering_ = Delivering{transfer->id, transfer->result == CURLE_OK ? 1.0f : -1.0f};
            const ScopeExit endDelivery([this] { delivering_.reset(); });
            // The handle and buffers are freed before the completion runs; it needs only the
            // response and the function, both moved out above.
            transfer.reset();
            if (onDone) {
                onDone(std::move(response));
            }
        }
    }

    HttpResponse MakeResponse(Transfer& transfer) const {
        HttpResponse response;
        long status = 0;
        curl_.easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.headers = std::move(transfer.responseHeaders);
        // Checked first, because stopping the transfer from a callback also leaves a libcurl error
        // in `result`, which would read as a lost connection.
        if (transfer.bodyTooLarge) {
            response.outcome = HttpOutcome::BodyTooLarge;
            response.error = BodyTooLargeText(transfer.request.maxBodyBytes);
            return response;
        }
        if (transfer.result != CURLE_OK) {
            response.outcome = HttpOutcome::ConnectionError;
            // The buffer holds libcurl's detailed message when it wrote one; otherwise the general
            // text for the code serves.
            response.error = transfer.errorText[0] != '\0' ? transfer.errorText.data()
                                                           : curl_.easy_strerror(transfer.result);
            return response;  // a cut-off body is no answer
        }
        response.body = std::move(transfer.body);
        // An error answer keeps its body, so a 404 gives "HTTP 404" together with the page sent.
        // Anything lower is a success, including a 302 that was not followed.
        if (status >= 400) {
            response.outcome = HttpOutcome::HttpError;
            response.error = "HTTP " + std::to_string(status);
            return response;
        }
        response.outcome = HttpOutcome::Success;
        return response;
    }

    const CurlLibrary& curl_;
    // Members are destroyed in reverse order, and this one relies on that: the transfers go first,
    // while caBundle_ and multi_ still exist, then the multi handle, and libcurl's global clean-up
    // comes last.
    CurlGlobal global_;
    MultiHandle multi_;
    std::string caBundle_;
    std::string userAgent_;
    std::map<RequestId, std::unique_ptr<Transfer>> running_;
    std::deque<std::unique_ptr<Transfer>> ready_;
    std::optional<Delivering> delivering_;
    // Ids count up from 1 and are not used again, so an old id cannot reach a newer request.
    RequestId nextId_ = 1;
    bool polling_ = false;
};

CurlWebRequests::CurlWebRequests() : CurlWebRequests(Options{}) {}

CurlWebRequests::CurlWebRequests(const Options& options) : options_(options) {
    // A wrong CA file is a set-up error, told at once rather than at the first request.
    if (!options_.extraCaFile.empty()) {
        // The text is thrown away here; Impl reads the file again when the first request starts.
        ReadWholeFile(options_.extraCaFile);
    }
}

// Defined here, where Impl is a complete type and can be destroyed.
CurlWebRequests::~CurlWebRequests() = default;

RequestId CurlWebRequests::Start(HttpRequest request, HttpCompletion onDone) {
    if (!impl_) {
        // If loading or set-up throws, impl_ stays unset and the next Start comes here again,
        // though CurlLibrary::Get repeats a failed load's error without another try.
        impl_ = std::make_unique<Impl>(options_, CurlLibrary::Get(options_.libraryFile));
    }
    return impl_->Start(std::move(request), std::move(onDone));
}

float CurlWebRequests::Progress(RequestId id) const {
    return impl_ ? impl_->Progress(id) : 0.0f;
}

void CurlWebRequests::Cancel(RequestId id) {
    if (impl_) {
        impl_->Cancel(id);
    }
}

// Does not create the Impl, so a program that polls every frame but starts no request never loads
// libcurl.
void CurlWebRequests::Poll() {
    if (impl_) {
        impl_->Poll();
    }
}

std::size_t CurlWebRequests::InFlight() const {
    return impl_ ? impl_->InFlight() : 0;
}

}  // namespace eng
