#pragma once

#include <span>
#include <string>

#include "tools/devservices/DevServices.h"

namespace devservices {

struct CommandLine {
    DevServicesConfig config;
    bool help = false;
};

// Throws std::invalid_argument naming the option at fault.
CommandLine ParseCommandLine(std::span<const char* const> arguments);
std::string Usage();

}  // namespace devservices
