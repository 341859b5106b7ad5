/*
 * Runs the dev services program as a child process for tests, either kept running behind an object
 * or run once to its end. Startup passes port 0 for both listeners, waits for the line the program
 * prints when it is ready, and takes the real ports from it. Standard error goes to a file so that
 * it can be quoted when startup fails. The child has to be both signalled and waited for, which
 * Stop does and the destructor falls back on.
 */
#include "tests/tools/devservices/DevServicesProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace devservices::test {
namespace {

constexpr int kStartLimitMs = 30000;

// A file that can't be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Follows the shell convention for signals: a child ended by SIGKILL, number 9, gives 137.
int ExitStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}

// Starts the program with stdout to outFd (or /dev/null) and stderr to errorFile.
pid_t Spawn(const std::vector<std::string>& arguments, int outFd,
            const std::filesystem::path& errorFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    // The argument list borrows pointers from the strings, which stay alive until the spawn call
    // has returned. The casts only meet the C signature.
    argv.push_back(const_cast<char*>(SNUGGLEFILL_DEVSERVICES_PROGRAM));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number directly, so the result is tested instead of errno.
    const int error =
        posix_spawn(&pid, SNUGGLEFILL_DEVSERVICES_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error(std::string("cannot start ") + SNUGGLEFILL_DEVSERVICES_PROGRAM);
    }
    return pid;
}

// One line from the pipe, or empty when the child closed it or took too long.
std::string ReadLine(int fd) {
    std::string line;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (std::chrono::steady_clock::now() < giveUp) {
        pollfd wait{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the overall limit is checked again even if the child
        // prints nothing.
        if (::poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // Anything but one byte means a closed pipe or an error. A partial line is then dropped
        // and the caller gets empty text.
        if (::read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
    return {};
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the six X characters in this buffer, so afterwards it holds the real path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "snugglefill-devservices-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code is used so that a failed removal can't throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

DevServicesProcess::DevServicesProcess(const std::filesystem::path& dataDir,
                                       const std::vector<std::string>& options)
    : dataDir_(dataDir), errorFile_(dataDir.string() + ".stderr") {
    std::vector<std::string> arguments = {"--address",  "127.0.0.1",     "--http-port",
                                          "0",          "--https-port",  "0",
                                          "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    int pipeFds[2];
    // Close-on-exec keeps the child from holding the pipe's own descriptors; the copy made as its
    // stdout doesn't inherit that flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    pid_ = Spawn(arguments, pipeFds[1], errorFile_);
    ::close(pipeFds[1]);
    // The parent's write end must be closed by now. Otherwise a child that died early would never
    // cause an end of file, and this would wait for the full limit.
    line_ = ReadLine(pipeFds[0]);
    ::close(pipeFds[0]);
    static const std::regex kLine(
        R"(devservices listening http=127\.0\.0\.1:(\d+) https=127\.0\.0\.1:(\d+))");
    std::smatch match;
    if (!std::regex_match(line_, match, kLine)) {
        const std::string errors = ErrorOutput();
        // The destructor doesn't run when a constructor throws, so the child has to be ended and
        // reaped here.
        Stop(SIGKILL);
        throw std::runtime_error("devservices did not start: \"" + line_ + "\"; stderr: " + errors);
    }
    httpPort_ = std::stoi(match[1]);
    httpsPort_ = std::stoi(match[2]);
}

DevServicesProcess::~DevServicesProcess() {
    if (pid_ > 0) {
        Stop(SIGKILL);
    }
    std::error_code ignored;
    std::filesystem::remove(errorFile_, ignored);
}

// Blocks until the child has ended, so the signal must be one that ends it. Clearing the id makes
// a second call return -1 and keeps a number the system may have reused from being signalled.
int DevServicesProcess::Stop(int signal) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return ExitStatus(status);
}

std::string DevServicesProcess::HttpUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(httpPort_) + path;
}

std::string DevServicesProcess::HttpsUrl(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(httpsPort_) + path;
}

std::string DevServicesProcess::ErrorOutput() const {
    return ReadFile(errorFile_);
}

// For runs expected to end by themselves: there is no time limit, and stdout is discarded. The
// error file is read only after the exit, when it is complete. The scratch folder must already
// exist.
ExitedRun RunDevServicesToExit(const std::filesystem::path& scratch,
                               const std::vector<std::string>& arguments) {
    const std::filesystem::path errorFile = scratch / "run.stderr";
    const pid_t pid = Spawn(arguments, -1, errorFile);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {ExitStatus(status), ReadFile(errorFile)};
}

}  // namespace devservices::test
