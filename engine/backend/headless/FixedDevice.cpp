#include <sys/wait.h>
#include <unistd.h>

#include "engine/backend/headless/FixedDevice.h"

namespace eng {

bool FixedDevice::OpenUrl(const std::string& url) {
    lastUrl_ = url;
    // Only web addresses go to the browser, and never through a shell.
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        return false;
    }
    // Fork twice so the browser launcher is not left as our zombie.
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

}  // namespace eng
