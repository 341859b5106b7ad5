#pragma once

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/devservices/ContentService.h"
#include "tools/devservices/CorsPolicy.h"
#include "tools/devservices/FaultBoard.h"
#include "tools/devservices/HolidayService.h"
#include "tools/devservices/IdCheckService.h"
#include "tools/devservices/ServiceClock.h"
#include "tools/devservices/TestCertificate.h"

namespace devservices {

struct DevServicesConfig {
    std::string address = "127.0.0.1";
    int httpPort = 18080;  // 0: any free port
    int httpsPort = 18443;
    std::filesystem::path dataDir = "devservices-data";
    std::filesystem::path holidayFile;   // empty: the table shipped beside the tool
    std::optional<std::string> appcode;  // else the data folder's "appcode" file, else the default
    std::optional<ServiceTime> fixedTime;
    std::vector<std::string> faults;  // "<service>=<mode>"
    bool logRequests = true;
    std::vector<std::string> allowedOrigins;  // pages that may read the answers (CORS)
};

// Every outside service of the game on one HTTP and one HTTPS listener: the content server, the
// identity check, the time site and the holiday service, plus /control/ endpoints for tests.
class DevServices {
  public:
    static constexpr const char* kDefaultAppcode = "5f0e92b3c6a1d8f47b2e0c9a13d6f845";

    // Prepares the certificate, the picture and the tables and starts listening. Throws
    // std::runtime_error (or std::invalid_argument for a bad fault) naming what failed.
    explicit DevServices(DevServicesConfig config);
    ~DevServices();

    DevServices(const DevServices&) = delete;
    DevServices& operator=(const DevServices&) = delete;

    void Stop();

    int HttpPort() const { return httpPort_; }
    int HttpsPort() const { return httpsPort_; }
    const CertificateFiles& Certificates() const { return certificates_; }
    // "devservices listening http=127.0.0.1:18080 https=127.0.0.1:18443"
    std::string ListeningLine() const;

  private:
    using Answer = void (*)(const DevServices&, const httplib::Request&, httplib::Response&);

    void Route(httplib::Server& server, const char* scheme);
    httplib::Server::Handler Guarded(Service service, Answer answer, Answer malformed);
    void AnswerEndlessly(httplib::Response& response);
    void Listen(httplib::Server& server, int port, int& boundPort, const char* scheme);
    void ControlTime(const httplib::Request& request, httplib::Response& response);
    void ControlFault(const httplib::Request& request, httplib::Response& response);
    void ControlState(httplib::Response& response) const;
    void WritePortsFile() const;
    void LogRequest(const char* scheme, const httplib::Request& request,
                    const httplib::Response& response);

    DevServicesConfig config_;
    ServiceClock clock_;
    FaultBoard faults_;
    CorsPolicy cors_;
    CertificateFiles certificates_;
    ContentService content_;
    IdCheckService idcheck_;
    HolidayService holidays_;
    httplib::Server http_;
    httplib::SSLServer https_;
    int httpPort_ = 0;
    int httpsPort_ = 0;
    std::thread httpThread_;
    std::thread httpsThread_;
    std::mutex logMutex_;
    bool stopped_ = false;
};

}  // namespace devservices
