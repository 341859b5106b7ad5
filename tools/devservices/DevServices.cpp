/*
 * Runs an HTTP and an HTTPS server that offer the same content, identity check, holiday and time
 * services. The constructor does the whole start: it prepares the configuration, binds both ports,
 * starts a thread for each listener and writes ports.json. Each service handler is wrapped by
 * Guarded, which looks up the current fault at every request and answers, delays, spoils or drops
 * accordingly. The control routes change the shared clock and fault board while the servers run.
 * Stop reverses the start and is also what the destructor calls.
 */
#include "tools/devservices/DevServices.h"

#include <dirent.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace devservices {
namespace {

// Enough workers for tests that hold many slow requests at once.
constexpr std::size_t kWorkerThreads = 32;
// Response header by which Guarded tells LogRequest that the connection was cut.
constexpr const char* kDroppedMark = "X-Devservices-Dropped";

std::filesystem::path ShippedHolidayFile() {
    return SNUGGLEFILL_DEVSERVICES_HOLIDAYS;
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The configured code wins over the file in the data directory, and the built-in default serves
// only when that file is not found. A file that is there but yields no code is an error, not a
// reason to fall back.
std::string LoadAppcode(const DevServicesConfig& config) {
    if (config.appcode) {
        return *config.appcode;
    }
    const std::filesystem::path file = config.dataDir / "appcode";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return DevServices::kDefaultAppcode;
    }
    std::ifstream in(file);
    std::string code;
    // Only the first line counts. Trimming also removes the carriage return of a file with Windows
    // line ends.
    std::getline(in, code);
    code = Trim(code);
    if (!in && code.empty()) {
        throw std::runtime_error("cannot read the AppCode from " + file.string());
    }
    if (code.empty()) {
        throw std::runtime_error(file.string() + " is empty; it should hold the AppCode");
    }
    return code;
}

std::filesystem::path PrepareDataDir(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // An absolute path keeps the certificate path in ports.json usable from another working
    // directory.
    return std::filesystem::absolute(dir);
}

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // No real port is -1, so sockets of other families never match in FindSocket.
    return -1;
}

// The socket of this request, found by its two ports among the process's descriptors.
int FindSocket(const httplib::Request& request) {
    struct DirCloser {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    const std::unique_ptr<DIR, DirCloser> fds(opendir("/proc/self/fd"));
    if (!fds) {
        return -1;
    }
    while (const dirent* entry = readdir(fds.get())) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers.
        if (end == entry->d_name || *end != '\0') {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        const int descriptor = static_cast<int>(fd);
        // Files and pipes fail getsockname, and the listening socket, which has the same local
        // port, fails getpeername because it has no peer. If the client lives in this process, its
        // end shows the two ports swapped: 50000 and 18080 where the server's end has 18080 and
        // 50000, so it is not taken by mistake.
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
            PortOf(local) == request.local_port && PortOf(peer) == request.remote_port) {
            return descriptor;
        }
    }
    return -1;
}

// Ends the connection without an answer, as a service that went away would.
void DropConnection(const httplib::Request& request) {
    // The TLS object knows its descriptor; a plain request offers only its ports, so the socket
    // has to be searched for. The socket is shut down but not closed, because httplib still owns
    // the descriptor and closes it itself.
    const int socket = request.ssl != nullptr ? SSL_get_fd(request.ssl) : FindSocket(request);
    if (socket >= 0) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

std::string HostPort(const std::string& address, int port) {
    // A colon marks an IPv6 address, which needs brackets to set it apart from the port: "::1" and
    // 18080 give "[::1]:18080".
    const bool ipv6 = address.find(':') != std::string::npos;
    return (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

// The body is only filler. The time travels in the Date header, which the post-routing handler
// adds from the service clock.
void AnswerTimeSite(const DevServices&, const httplib::Request&, httplib::Response& response) {
    response.set_content("Snugglefill devservices time site\n", "text/plain; charset=utf-8");
}

void AnswerMalformedTimeSite(const DevServices&, const httplib::Request&,
                             httplib::Response& response) {
    // Set here, the header stays as it is, because the post-routing handler adds a date only where
    // none is present.
    response.set_header("Date", "not a date");
    response.set_content("Snugglefill devservices time site\n", "text/plain; charset=utf-8");
}

void AnswerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

}  // namespace

// The initializers read config_, clock_ and certificates_. Members are built in the order of their
// declaration, so these must stay declared ahead of the members that use them.
DevServices::DevServices(DevServicesConfig config)
    : config_([&config] {
          // The directory and the holiday file are settled before the move, so the initializers
          // that follow see final paths.
          config.dataDir = PrepareDataDir(config.dataDir);
          if (config.holidayFile.empty()) {
              config.holidayFile = ShippedHolidayFile();
          }
          return std::move(config);
      }()),
      certificates_(TestCertificate::Ensure(config_.dataDir, config_.address)),
      idcheck_(LoadAppcode(config_), clock_),
      holidays_(HolidayTable::Load(config_.holidayFile), clock_),
      https_(certificates_.serverCertificate.c_str(), certificates_.serverKey.c_str()) {
    cors_ = CorsPolicy(config_.allowedOrigins);
    if (!https_.is_valid()) {
        throw std::runtime_error("cannot set up HTTPS with " +
                                 certificates_.serverCertificate.string());
    }
    // Clock and faults are set before either port is bound, so even the first request meets the
    // configured state.
    if (config_.fixedTime) {
        clock_.Fix(*config_.fixedTime);
    }
    for (const std::string& fault : config_.faults) {
        faults_.Apply(fault);
    }
    Route(http_, "http");
    Route(https_, "https");
    Listen(http_, config_.httpPort, httpPort_, "HTTP");
    try {
        Listen(https_, config_.httpsPort, httpsPort_, "HTTPS");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the HTTP server,
        // already bound, is stopped by hand. No thread exists yet, which the joinable tests in
        // Stop allow for.
        Stop();
        throw;
    }
    // listen_after_bind blocks until the server is stopped, so each server needs a thread of its
    // own.
    httpThread_ = std::thread([this] { http_.listen_after_bind(); });
    httpsThread_ = std::thread([this] { https_.listen_after_bind(); });
    // A stop before a listener runs would be lost and leave it accepting for ever: ready means
    // both are running.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((!http_.is_running() || !https_.is_running()) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Comes after both binds because the file reports the ports really in use, which differ from
    // the configured ones when those are 0.
    WritePortsFile();
}

DevServices::~DevServices() {
    Stop();
}

void DevServices::Stop() {
    // Lets the destructor follow an explicit Stop without doing the work twice.
    if (stopped_) {
        return;
    }
    stopped_ = true;
    // Must come before the joins: an endless answer ends only once ShuttingDown is true, and a
    // listener's thread cannot finish while a worker is still sending one.
    faults_.Shutdown();
    http_.stop();
    https_.stop();
    if (httpThread_.joinable()) {
        httpThread_.join();
    }
    if (httpsThread_.joinable()) {
        httpsThread_.join();
    }
}

// Prints the bound ports, so a configured 0 shows up as the port that was picked.
std::string DevServices::ListeningLine() const {
    return "devservices listening http=" + HostPort(config_.address, httpPort_) +
           " https=" + HostPort(config_.address, httpsPort_);
}

// Stores the port in boundPort, which is the only way to learn the number when 0 was asked for.
// Either kind of failure ends as a value of 0 or less and throws, naming the port requested.
void DevServices::Listen(httplib::Server& server, int port, int& boundPort, const char* scheme) {
    if (port == 0) {
        boundPort = server.bind_to_any_port(config_.address);
    } else if (server.bind_to_port(config_.address, port)) {
        boundPort = port;
    } else {
        boundPort = -1;
    }
    if (boundPort <= 0) {
        throw std::runtime_error(std::string("cannot listen for ") + scheme + " on " +
                                 HostPort(config_.address, port));
    }
}

// Gives a server its complete set of routes; called once for each server, so both behave alike.
// httplib tries the patterns of a method in the order they were added, which is why the catch-all
// GET has to stay last.
void DevServices::Route(httplib::Server& server, const char* scheme) {
    // httplib takes ownership of the queue it is handed.
    server.new_task_queue = [] {
        return std::make_unique<httplib::ThreadPool>(kWorkerThreads).release();
    };
    server.Get(
        "/resource/.*",
        Guarded(
            Service::Content,
            [](const DevServices& self, const httplib::Request& request,
               httplib::Response& response) { self.content_.Answer(request, response); },
            [](const DevServices& self, const httplib::Request& request,
               httplib::Response& response) { self.content_.AnswerMalformed(request, response); }));
    server.Post(
        IdCheckService::kPath,
        Guarded(
            Service::IdCheck,
            [](const DevServices& self, const httplib::Request& request,
               httplib::Response& response) { self.idcheck_.Answer(request, response); },
            [](const DevServices& self, const httplib::Request& request,
               httplib::Response& response) { self.idcheck_.AnswerMalformed(request, response); }));
    // The optional group matches the bare path as well as anything below it.
    server.Get(std::string(HolidayService::kPath) + "(/.*)?",
               Guarded(
                   Service::Holiday,
                   [](const DevServices& self, const httplib::Request& request,
                      httplib::Response& response) { self.holidays_.Answer(request, response); },
                   [](const DevServices& self, const httplib::Request& request,
                      httplib::Response& response) {
                       self.holidays_.AnswerMalformed(request, response);
                   }));
    // The control routes are not wrapped in Guarded. A fault set for all services therefore cannot
    // block the request that lifts it.
    server.Post("/control/time",
                [this](const httplib::Request& request, httplib::Response& response) {
                    ControlTime(request, response);
                });
    server.Post("/control/fault",
                [this](const httplib::Request& request, httplib::Response& response) {
                    ControlFault(request, response);
                });
    server.Get("/control/state", [this](const httplib::Request&, httplib::Response& response) {
        ControlState(response);
    });
    // Browsers ask before a cross-origin POST with Authorization (the identity check).
    server.Options(".*", [this](const httplib::Request& request, httplib::Response& response) {
        cors_.AnswerPreflight(request, response);
    });
    // Whatever no other service claims belongs to the time site.
    server.Get(".*", Guarded(Service::Time, &AnswerTimeSite, &AnswerMalformedTimeSite));

    // Runs after the handler, so it can see whether a Date was already set. The date comes from
    // clock_, so a fixed time shows in the header of every service.
    server.set_post_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            cors_.Decorate(request, response);
            if (!response.has_header("Date")) {
                response.set_header("Date", ServiceClock::HttpDate(clock_.Now().unixSeconds));
            }
        });
    // Clients keep idle connections open; a short idle limit lets a stop finish in a second
    // instead of waiting out the default five.
    server.set_keep_alive_timeout(1);
    // The lambda keeps the bare scheme pointer, which holds because the constructor passes string
    // literals.
    server.set_logger(
        [this, scheme](const httplib::Request& request, const httplib::Response& response) {
            LogRequest(scheme, request, response);
        });
}

// 200 with a body that never ends, until the client hangs up or the program stops.
void DevServices::AnswerEndlessly(httplib::Response& response) {
    // The provider runs after this method has returned, so it shares ownership of the 64 KiB
    // block, which is sent again and again instead of being rebuilt.
    const auto piece = std::make_shared<const std::string>(64 * 1024, 'x');
    response.set_chunked_content_provider(
        "application/octet-stream", [this, piece](size_t, httplib::DataSink& sink) {
            // Returning false ends the transfer; that happens at shutdown or when a write to the
            // client fails.
            return !faults_.ShuttingDown() && sink.write(piece->data(), piece->size());
        });
}

// Wraps a service's proper and malformed handlers in one httplib handler that picks between them
// by the service's fault.
httplib::Server::Handler DevServices::Guarded(Service service, Answer answer, Answer malformed) {
    return [this, service, answer, malformed](const httplib::Request& request,
                                              httplib::Response& response) {
        // Looked up per request, so a change through /control/fault takes effect without new
        // routes. The copy keeps one request on one fault even if the board changes during a
        // delay.
        const Fault fault = faults_.Get(service);
        switch (fault.kind) {
            case FaultKind::None:
                answer(*this, request, response);
                return;
            case FaultKind::Refuse:
                DropConnection(request);
                response.set_header(kDroppedMark, "1");  // never sent: only for the log
                return;
            case FaultKind::Delay:
                // With a delay of 1500 the worker waits 1500 ms and then answers normally. A false
                // result means the wait was cut short by shutdown, so the client gets 503 instead.
                if (!faults_.Sleep(fault.delayMs)) {
                    AnswerText(response, 503, "shutting down");
                    return;
                }
                answer(*this, request, response);
                return;
            case FaultKind::Http500:
                AnswerText(response, 500, "Internal Server Error");
                return;
            case FaultKind::Malformed:
                malformed(*this, request, response);
                return;
            case FaultKind::Endless:
                AnswerEndlessly(response);
                return;
        }
    };
}

void DevServices::ControlTime(const httplib::Request& request, httplib::Response& response) {
    // Trimmed so that a body ending in a newline, as command-line clients often send, still
    // parses.
    const std::string text = Trim(request.body);
    if (text.empty() || text == "now") {
        clock_.Release();
        AnswerText(response, 200, "time follows the machine clock");
        return;
    }
    const auto time = ServiceClock::ParseIso8601(text);
    // The clock is touched only after a successful parse, so a bad time leaves the current setting
    // in force.
    if (!time) {
        AnswerText(response, 400,
                   "time \"" + text + "\" must read YYYY-MM-DDTHH:MM:SS with Z or +HH:MM, or now");
        return;
    }
    clock_.Fix(*time);
    AnswerText(response, 200, "time fixed at " + ServiceClock::Iso8601(*time));
}

void DevServices::ControlFault(const httplib::Request& request, httplib::Response& response) {
    try {
        faults_.Apply(Trim(request.body));
    } catch (const std::invalid_argument& error) {
        AnswerText(response, 400, error.what());
        return;
    }
    AnswerText(response, 200, faults_.Describe());
}

void DevServices::ControlState(httplib::Response& response) const {
    const nlohmann::ordered_json state = {
        {"time", ServiceClock::Iso8601(clock_.Now())},
        {"faults", faults_.Describe()},
    };
    response.set_content(state.dump(), "application/json; charset=utf-8");
}

// Tells other programs where the servers listen and which CA certificate to trust. The text goes
// to a temporary file that is then renamed, so a program waiting for ports.json does not find it
// half written.
void DevServices::WritePortsFile() const {
    const nlohmann::ordered_json ports = {
        {"address", config_.address},
        {"http_port", httpPort_},
        {"https_port", httpsPort_},
        {"ca_file", certificates_.caCertificate.string()},
    };
    const std::filesystem::path file = config_.dataDir / "ports.json";
    const std::filesystem::path temporary = config_.dataDir / "ports.json.tmp";
    {
        // The inner scope closes the stream before the rename, so the buffered text has been
        // handed over by the time the file gets its final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << ports.dump(2) << '\n';
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    // Both names lie in the same directory, so the rename replaces an older ports.json in one
    // step.
    std::filesystem::rename(temporary, file);
}

// Called from the workers of both servers; the mutex keeps the pieces of one line together.
void DevServices::LogRequest(const char* scheme, const httplib::Request& request,
                             const httplib::Response& response) {
    if (!config_.logRequests) {
        return;
    }
    // Only method, path and status: headers and bodies may carry the AppCode or a name.
    const std::lock_guard lock(logMutex_);
    std::cerr << "devservices: " << scheme << ' ' << request.method << ' ' << request.path << ' ';
    // A dropped request has no status that reached the client, so the mark left by Guarded is
    // reported in its place.
    if (response.has_header(kDroppedMark)) {
        std::cerr << "dropped" << std::endl;
    } else {
        std::cerr << response.status << std::endl;
    }
}

}  // namespace devservices
