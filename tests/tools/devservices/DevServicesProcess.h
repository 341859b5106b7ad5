#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace devservices::test {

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

// The real snugglefill-devservices program as a child process on free ports. Construction
// returns once it has printed its listening line.
class DevServicesProcess {
  public:
    DevServicesProcess(const std::filesystem::path& dataDir,
                       const std::vector<std::string>& options);
    ~DevServicesProcess();
    DevServicesProcess(const DevServicesProcess&) = delete;
    DevServicesProcess& operator=(const DevServicesProcess&) = delete;

    // Sends the signal and waits: the exit status, or 128 + the signal that ended it.
    int Stop(int signal);

    const std::string& ListeningLine() const { return line_; }
    int HttpPort() const { return httpPort_; }
    int HttpsPort() const { return httpsPort_; }
    std::string HttpUrl(const std::string& path) const;
    std::string HttpsUrl(const std::string& path) const;
    std::filesystem::path CaFile() const { return dataDir_ / "ca.pem"; }
    std::string ErrorOutput() const;

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path errorFile_;
    pid_t pid_ = -1;
    std::string line_;
    int httpPort_ = 0;
    int httpsPort_ = 0;
};

struct ExitedRun {
    int status;
    std::string errorOutput;
};

// Runs the program to its end, for command lines it must refuse.
ExitedRun RunDevServicesToExit(const std::filesystem::path& scratch,
                               const std::vector<std::string>& arguments);

}  // namespace devservices::test
