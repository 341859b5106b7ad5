#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devservices {

enum class Service { Content, IdCheck, Time, Holiday };
constexpr std::array<Service, 4> kAllServices = {Service::Content, Service::IdCheck, Service::Time,
                                                 Service::Holiday};

std::string_view ServiceName(Service service);

enum class FaultKind { None, Refuse, Delay, Http500, Malformed, Endless };

struct Fault {
    FaultKind kind = FaultKind::None;
    int delayMs = 0;
};

// How each service misbehaves on purpose, for tests of the game's error paths. Set from the
// command line and the control endpoint, read by the handler threads.
class FaultBoard {
  public:
    static constexpr int kLongestDelayMs = 600000;

    // "<service>=<mode>": service content, idcheck, time, holiday or all; mode none, refuse,
    // delay=<ms>, http500, malformed or endless. Throws std::invalid_argument naming what is
    // wrong.
    void Apply(std::string_view entry);
    void Set(Service service, Fault fault);
    Fault Get(Service service) const;
    std::string Describe() const;

    // Waits, unless shut down first; false when the wait was cut short.
    bool Sleep(int milliseconds);
    bool ShuttingDown() const;
    void Shutdown();

  private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::array<Fault, kAllServices.size()> faults_{};
    bool shuttingDown_ = false;
};

}  // namespace devservices
