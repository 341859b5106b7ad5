#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/WebRequests.h"
#include "tools/devservices/TestCertificate.h"

namespace eng::test {

// A cpp-httplib server on 127.0.0.1 and a free port, running on its own thread for one test.
class LocalHttpServer {
  public:
    LocalHttpServer();                                                   // HTTP
    explicit LocalHttpServer(const devservices::CertificateFiles& tls);  // HTTPS
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Register the routes, then Start.
    httplib::Server& Routes() { return *server_; }
    void Start();

    std::string Url(std::string_view path) const;
    int Port() const { return port_; }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string scheme_;
    int port_ = 0;
};

// Holds server handlers until the test opens it. It opens by itself after a while, so a faulty
// client makes a test fail instead of hanging it.
class Gate {
  public:
    void Open();
    bool Wait();  // false when it opened by itself

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Polls, as frames would, until the condition holds; returns how many Polls that took. Gives up
// after a generous while so a broken client fails the test rather than hanging it.
int PollUntil(WebRequests& requests, const std::function<bool()>& done);

// Starts one request and polls until its completion ran.
HttpResponse Fetch(WebRequests& requests, HttpRequest request);

}  // namespace eng::test
