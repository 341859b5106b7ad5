/*
 * Turns the command line into one AppOptions value, or raises std::invalid_argument with a message
 * that names the option at fault. A single pass from left to right does the work: a leading
 * "prefs" picks the command, then a word either sets a flag or takes the words after it as its
 * value. The small parsers check text and range before anything is stored. When an option is
 * repeated the later one wins, except for the prefs write, which is accepted once.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/IntegerText.h"

namespace app {
namespace {

// The levels the game ships: eight chapters of ten.
constexpr long kLastLevel = 80;
// A headless run longer than this is a typing slip, not a test.
constexpr long kMostFrames = 1'000'000'000;
// Longer frames would step the game past whole countdowns at once.
constexpr double kLongestFrameSeconds = 10.0;

long ParseLong(const std::string& option, const std::string& text) {
    const auto value = eng::ReadInteger<long>(text);
    if (!value) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not a whole number");
    }
    return *value;
}

// Both ends belong to the range: for --level, 1 and 80 pass while 0 and 81 are refused.
long ParseLongIn(const std::string& option, const std::string& text, long least, long most) {
    const long value = ParseLong(option, text);
    if (value < least || value > most) {
        throw std::invalid_argument(option + ": " + text + " is outside " + std::to_string(least) +
                                    ".." + std::to_string(most));
    }
    return value;
}

double ParseDouble(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        // std::stod stops at the first character it cannot use, so "0.5s" gives 0.5 with used at
        // 3; comparing that with the length 4 refuses it. It also reads "inf" and "nan", which is
        // why the value must be finite.
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value) || !(value > 0) ||
            value > kLongestFrameSeconds) {
            // This empty message never gets out: the handler below replaces it, as it does for the
            // exceptions of std::stod, so the failures read alike.
            throw std::invalid_argument("");
        }
        return value;
    } catch (const std::exception&) {
        throw std::invalid_argument(option + ": \"" + text +
                                    "\" is not a number of seconds above 0 and at most " +
                                    std::to_string(static_cast<int>(kLongestFrameSeconds)));
    }
}

std::pair<int, int> ParseScreen(const std::string& text) {
    // Splits at the first lower-case x: "1170x2532" becomes 1170 and 2532, while "1170X2532" has
    // none and is refused.
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--screen: expected WIDTHxHEIGHT, got \"" + text + "\"");
    }
    const long w = ParseLong("--screen", text.substr(0, x));
    const long h = ParseLong("--screen", text.substr(x + 1));
    // Besides keeping the size usable, the upper bound makes the casts to int below lossless.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) {
        throw std::invalid_argument("--screen: " + text + " is not a sensible screen size");
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    std::size_t i = 0;
    // The word counts as a command only in first place; later on it ends up as an unknown option.
    if (!args.empty() && args[0] == "prefs") {
        o.command = Command::Prefs;
        i = 1;
    }
    // Moves the loop's own index on to the value, so the loop then continues with the word after
    // it. The next word is taken whatever it looks like: "--log --headless" logs to a file called
    // "--headless".
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(option + " needs a value");
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.command = Command::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--device") {
            o.device = value(a);
        } else if (a == "--screen") {
            o.screen = ParseScreen(value(a));
        } else if (a == "--data-dir") {
            o.dataDir = value(a);
        } else if (a == "--settings") {
            o.settingsFile = value(a);
        } else if (a == "--clock") {
            o.clock = value(a);
        } else if (a == "--log") {
            o.logFile = value(a);
        } else if (a == "--script") {
            o.script = value(a);
        } else if (a == "--frames") {
            o.frames = ParseLongIn(a, value(a), 0, kMostFrames);
        } else if (a == "--dt") {
            o.dt = ParseDouble(a, value(a));
        } else if (a == "--level") {
            o.level = static_cast<int>(ParseLongIn(a, value(a), 1, kLastLevel));
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--resources") {
            o.resources = value(a);
        } else if (o.command == Command::Prefs && (a == "set-int" || a == "set-text") &&
                   o.prefsWrite == PrefsWrite::None) {
            // Reached only after a leading "prefs" and while no write is recorded, so a second
            // set-int or set-text is an unknown option. Two separate statements keep the order:
            // key first, then value.
            o.prefsKey = value(a);
            const std::string written = value(a);
            if (o.prefsKey.empty()) {
                throw std::invalid_argument(a + " needs a key that is not empty");
            }
            if (a == "set-int") {
                // The range is checked on the wider value before the cast, so 2147483648 is
                // refused and does not wrap round to a negative number.
                const long number = ParseLongIn(a, written, INT32_MIN, INT32_MAX);
                o.prefsWrite = PrefsWrite::Int;
                o.prefsInt = static_cast<std::int32_t>(number);
            } else {
                o.prefsWrite = PrefsWrite::Text;
                // An empty text is a valid value to write; only the key must have content.
                o.prefsText = written;
            }
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
        }
    }
    return o;
}

// Kept by hand beside Parse: a new option shows up here only when its line is added too.
std::string AppOptions::Usage() {
    return R"(snugglefill [options]          play (a window; --headless for none)
snugglefill prefs [--data-dir DIR]   print the saved progress as one JSON object
snugglefill prefs [--data-dir DIR] set-int KEY N | set-text KEY TEXT
                                     write one value first (test set-ups), then print

  --headless            run without a window (frames are stepped, nothing is shown)
  --device MODEL        device model name ("iPad8,1" gives the tablet layout)
  --screen WxH          screen size in pixels
  --data-dir DIR        settings store, logs, record files
  --settings FILE       settings overriding resources/settings.json
  --clock ISO-8601      local time at start (then it runs with game time); a +08:00 or Z
                        suffix sets the device's time zone (else the machine's)
  --log FILE            also write the log here
  --script FILE         play a scenario script; exit status 1 when an expect fails
  --frames N, --dt S    headless frame count and frame length (default 1/60 s)
  --level N             development: open level N directly
  --autoplay            solve the open level through pointer input
  --resources DIR       the game's resources folder
)";
}

}  // namespace app
