// Local stand-ins for the game's outside services; see README.md beside this file.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/devservices/CommandLine.h"
#include "tools/devservices/DevServices.h"

namespace {

// Blocked in every thread, so only the main thread's sigwait sees them.
sigset_t ShutdownSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a connection the client has closed would otherwise end the process; ignored, the
    // write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t signals = ShutdownSignals();
    // New threads inherit the signal mask, so this has to come before DevServices can start any.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devservices::CommandLine line;
    try {
        line = devservices::ParseCommandLine({argv, static_cast<std::size_t>(argc)});
    } catch (const std::exception& error) {
        std::cerr << "snugglefill-devservices: " << error.what() << "\n" << devservices::Usage();
        // Exit code 2 marks a bad command line, 1 a failure while starting or running.
        return 2;
    }
    if (line.help) {
        std::cout << devservices::Usage();
        return 0;
    }
    try {
        devservices::DevServices services(std::move(line.config));
        std::cout << services.ListeningLine() << std::endl;
        std::fflush(stdout);
        int received = 0;
        // Sleeps until SIGINT or SIGTERM. One that arrived during start-up stays pending while
        // blocked and is returned here at once.
        sigwait(&signals, &received);
        std::cerr << "snugglefill-devservices: stopping" << std::endl;
        services.Stop();
    } catch (const std::exception& error) {
        std::cerr << "snugglefill-devservices: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
