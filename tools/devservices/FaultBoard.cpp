#include "tools/devservices/FaultBoard.h"

#include <charconv>
#include <chrono>
#include <stdexcept>

namespace devservices {
namespace {

std::optional<Service> ParseService(std::string_view name) {
    for (const Service service : kAllServices) {
        if (ServiceName(service) == name) {
            return service;
        }
    }
    return std::nullopt;
}

Fault ParseFault(std::string_view mode) {
    if (mode == "none") {
        return {FaultKind::None, 0};
    }
    if (mode == "refuse") {
        return {FaultKind::Refuse, 0};
    }
    if (mode == "http500") {
        return {FaultKind::Http500, 0};
    }
    if (mode == "malformed") {
        return {FaultKind::Malformed, 0};
    }
    if (mode == "endless") {
        return {FaultKind::Endless, 0};
    }
    constexpr std::string_view kDelay = "delay=";
    if (mode.starts_with(kDelay)) {
        const std::string_view digits = mode.substr(kDelay.size());
        int ms = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
        if (error != std::errc() || end != digits.data() + digits.size() || ms < 0 ||
            ms > FaultBoard::kLongestDelayMs) {
            throw std::invalid_argument("fault delay \"" + std::string(digits) +
                                        "\" must be a whole number of milliseconds from 0 to " +
                                        std::to_string(FaultBoard::kLongestDelayMs));
        }
        return {FaultKind::Delay, ms};
    }
    throw std::invalid_argument("unknown fault mode \"" + std::string(mode) +
                                "\" (none, refuse, delay=<ms>, http500, malformed, endless)");
}

std::string DescribeFault(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::None:
            return "none";
        case FaultKind::Refuse:
            return "refuse";
        case FaultKind::Delay:
            return "delay=" + std::to_string(fault.delayMs);
        case FaultKind::Http500:
            return "http500";
        case FaultKind::Malformed:
            return "malformed";
        case FaultKind::Endless:
            return "endless";
    }
    return "none";
}

}  // namespace

std::string_view ServiceName(Service service) {
    switch (service) {
        case Service::Content:
            return "content";
        case Service::IdCheck:
            return "idcheck";
        case Service::Time:
            return "time";
        case Service::Holiday:
            return "holiday";
    }
    return "unknown";
}

void FaultBoard::Apply(std::string_view entry) {
    const auto equals = entry.find('=');
    if (equals == std::string_view::npos) {
        throw std::invalid_argument("fault \"" + std::string(entry) +
                                    "\" must read <service>=<mode>");
    }
    const std::string_view name = entry.substr(0, equals);
    const Fault fault = ParseFault(entry.substr(equals + 1));
    if (name == "all") {
        for (const Service service : kAllServices) {
            Set(service, fault);
        }
        return;
    }
    const auto service = ParseService(name);
    if (!service) {
        throw std::invalid_argument("unknown service \"" + std::string(name) +
                                    "\" (content, idcheck, time, holiday, all)");
    }
    Set(*service, fault);
}

void FaultBoard::Set(Service service, Fault fault) {
    const std::lock_guard lock(mutex_);
    faults_[static_cast<std::size_t>(service)] = fault;
}

Fault FaultBoard::Get(Service service) const {
    const std::lock_guard lock(mutex_);
    return faults_[static_cast<std::size_t>(service)];
}

std::string FaultBoard::Describe() const {
    std::string text;
    for (const Service service : kAllServices) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::string(ServiceName(service)) + "=" + DescribeFault(Get(service));
    }
    return text;
}

bool FaultBoard::Sleep(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [this] { return shuttingDown_; });
}

bool FaultBoard::ShuttingDown() const {
    const std::lock_guard lock(mutex_);
    return shuttingDown_;
}

void FaultBoard::Shutdown() {
    {
        const std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    wake_.notify_all();
}

}  // namespace devservices
