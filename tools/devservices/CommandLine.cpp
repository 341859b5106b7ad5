/*
 * Turns the program's arguments into a DevServicesConfig plus a help flag. One loop splits each
 * argument into an option and an optional inline value, and a small lambda fetches the value from
 * there or from the following argument. Values are checked as they are read, and a bad one ends
 * parsing with std::invalid_argument; the check that compares the two ports waits until the loop
 * is over.
 */
#include "tools/devservices/CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace devservices {
namespace {

int ParsePort(std::string_view option, std::string_view text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars stops at the first character that is no digit, so comparing end with the end of
    // the text is what rejects "80x". It also accepts a minus sign, hence the test for negative
    // numbers.
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        throw std::invalid_argument(std::string(option) + ": \"" + std::string(text) +
                                    "\" is no port number (0 to 65535)");
    }
    return port;
}

}  // namespace

std::string Usage() {
    return "usage: snugglefill-devservices [options]\n"
           "  --address ADDR          listen address (default 127.0.0.1)\n"
           "  --http-port N           HTTP port, 0 picks a free one (default 18080)\n"
           "  --https-port N          HTTPS port, 0 picks a free one (default 18443)\n"
           "  --data-dir DIR          test certificate, ports.json, appcode (default "
           "./devservices-data)\n"
           "  --appcode CODE          AppCode the identity check accepts\n"
           "  --holidays FILE         holiday table (default: holidays.json beside the tool)\n"
           "  --fixed-time ISO-8601   time the services report, e.g. 2026-10-02T20:15:00+08:00\n"
           "  --fault SERVICE=MODE    content|idcheck|time|holiday|all = "
           "none|refuse|delay=MS|http500|malformed\n"
           "  --allow-origin ORIGIN   a page that may read the answers (CORS), e.g.\n"
           "                          http://127.0.0.1:8080; may be given more than once\n"
           "  --quiet                 no request log on stderr\n"
           "  --help\n";
}

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    DevServicesConfig& config = line.config;
    // Starts at 1 because the first argument is the program's own name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::string_view value;
        bool hasValue = false;
        // Only the first equals sign splits, so "--fault=content=delay=500" yields the option
        // "--fault" and the value "content=delay=500".
        if (const auto equals = option.find('=');
            option.starts_with("--") && equals != option.npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }
        // Call this at most once per option: without an inline value it advances i past the
        // argument it returns. hasValue is kept apart from the value so that "--address=" gives an
        // empty value and does not swallow the next argument.
        const auto next = [&]() -> std::string_view {
            if (hasValue) {
                return value;
            }
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(std::string(option) + " needs a value");
            }
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a bad option later in the line still throws.
            line.help = true;
        } else if (option == "--quiet") {
            config.logRequests = false;
        } else if (option == "--address") {
            config.address = next();
        } else if (option == "--http-port") {
            config.httpPort = ParsePort(option, next());
        } else if (option == "--https-port") {
            config.httpsPort = ParsePort(option, next());
        } else if (option == "--data-dir") {
            config.dataDir = std::string(next());
        } else if (option == "--appcode") {
            config.appcode = std::string(next());
            // An empty code would still count as set, and LoadAppcode would then use it ahead of
            // the file in the data directory.
            if (config.appcode->empty()) {
                throw std::invalid_argument("--appcode must not be empty");
            }
        } else if (option == "--holidays") {
            config.holidayFile = std::string(next());
        } else if (option == "--fixed-time") {
            const std::string_view text = next();
            config.fixedTime = ServiceClock::ParseIso8601(text);
            if (!config.fixedTime) {
                throw std::invalid_argument("--fixed-time: \"" + std::string(text) +
                                            "\" must read YYYY-MM-DDTHH:MM:SS with Z or +HH:MM");
            }
        } else if (option == "--allow-origin") {
            const std::string origin(next());
            if (!CorsPolicy::IsOrigin(origin)) {
                throw std::invalid_argument("--allow-origin: \"" + origin +
                                            "\" must read http://host[:port]");
            }
            config.allowedOrigins.push_back(origin);
        } else if (option == "--fault") {
            const std::string entry(next());
            // The board is a temporary used for checking alone; the text is stored, and the
            // DevServices constructor applies it again to the real board, in the order given.
            FaultBoard().Apply(entry);  // reports a bad fault before anything starts
            config.faults.push_back(entry);
        } else {
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }
    // Checked after the loop because the two options may come in either order. Two zeros are fine,
    // since each listener then gets a free port of its own.
    if (config.httpPort != 0 && config.httpPort == config.httpsPort) {
        throw std::invalid_argument("--http-port and --https-port must differ");
    }
    return line;
}

}  // namespace devservices
