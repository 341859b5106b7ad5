/*
 * Runs a real HTTP or HTTPS server on the loopback address and drives a WebRequests client against
 * it. Start binds on the caller's thread and then serves on another, so route handlers run beside
 * the test, which meanwhile polls the client. Gate lets the test hold those handlers back.
 */
#include "tests/engine/net/LocalHttpServer.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace eng::test {
namespace {

// Shorter than the poll limit, so a held handler can let go and answer while PollUntil is still
// polling.
constexpr auto kGateLimit = std::chrono::seconds(20);
constexpr auto kPollLimit = std::chrono::seconds(30);

void IgnoreBrokenPipes() {
    // libcurl runs with NOSIGNAL: a write to a closed socket must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {
    IgnoreBrokenPipes();
}

LocalHttpServer::LocalHttpServer(const devservices::CertificateFiles& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.serverCertificate.c_str(),
                                                   tls.serverKey.c_str())),
      scheme_("https") {
    IgnoreBrokenPipes();
    // httplib reports a bad certificate or key through is_valid, not by throwing from the
    // constructor.
    if (!server_->is_valid()) {
        throw std::runtime_error("test HTTPS server could not load its certificate");
    }
}

LocalHttpServer::~LocalHttpServer() {
    server_->stop();
    // The thread uses server_, so it has to end before the members are destroyed. It is not
    // joinable if Start never ran or failed to bind.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LocalHttpServer::Start() {
    // httplib takes ownership of the queue; enough workers for tests that hold many requests.
    server_->new_task_queue = [] {
        return std::make_unique<httplib::ThreadPool>(32).release();
    };
    // Binding before the thread starts means port_ is set once Start returns, so Url can be used
    // straight away.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("test server could not bind a port on 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void Gate::Open() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the wake-up between its
        // check and its sleep. The gate never closes again, so later Waits return at once.
        const std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

bool Gate::Wait() {
    std::unique_lock lock(mutex_);
    return opened_.wait_for(lock, kGateLimit, [this] { return open_; });
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "snugglefill-net-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, which is why the pattern is a writable string
    // and is read back afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int PollUntil(WebRequests& requests, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + kPollLimit;
    int polls = 0;
    // The condition is tested before the first Poll, so one that already holds returns 0. The
    // count does not tell whether time ran out; callers check that themselves.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        requests.Poll();
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

HttpResponse Fetch(WebRequests& requests, HttpRequest request) {
    std::optional<HttpResponse> response;
    const RequestId id = requests.Start(std::move(request),
                                        [&response](HttpResponse r) { response = std::move(r); });
    PollUntil(requests, [&response] { return response.has_value(); });
    if (!response) {
        // The completion refers to the local response, so it must be cancelled before the throw
        // ends that local's life.
        requests.Cancel(id);
        throw std::runtime_error("the request never completed");
    }
    return *response;
}

}  // namespace eng::test
