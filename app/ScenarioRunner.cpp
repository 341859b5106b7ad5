/*
 * Plays a scenario script against a running game, carrying out each line through ScenarioHost
 * before reading the next. Input commands queue an event and then step frames, so time is counted
 * in frames, except while waiting for web requests. Two kinds of failure are kept apart: an
 * expectation that does not hold is printed and counted and the script goes on, while a malformed
 * or unknown command ends the run with an exception that gives file and line.
 */
#include "app/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Input.h"

namespace app {
namespace {

// Splits off the first word; the rest keeps its inner blanks (texts may hold spaces).
std::pair<std::string, std::string> SplitFirst(const std::string& text) {
    // "Title  Hello big world" gives "Title" and "Hello big world". A single word leaves the
    // second part empty, and a blank text leaves both empty.
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = text.find_first_of(" \t", start);
    if (end == std::string::npos) {
        return {text.substr(start), {}};
    }
    const auto rest = text.find_first_not_of(" \t", end);
    return {text.substr(start, end - start),
            rest == std::string::npos ? std::string{} : text.substr(rest)};
}

std::string Trimmed(const std::string& text) {
    // The carriage return is included because getline leaves it on lines that end the Windows way.
    // SplitFirst does not strip it and relies on this having been done.
    const auto a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos) {
        return {};
    }
    const auto b = text.find_last_not_of(" \t\r");
    return text.substr(a, b - a + 1);
}

// The count limits include both ends, so callers may index up to the minimum without a check and
// need to test the size only for optional numbers.
std::vector<double> Numbers(const std::string& text, std::size_t min, std::size_t max,
                            const std::string& command) {
    std::istringstream in(text);
    std::vector<double> out;
    std::string word;
    while (in >> word) {
        try {
            std::size_t used = 0;
            // std::stod accepts a number with trailing text: "12px" gives 12 with used at 2, and
            // the comparison with the length 4 refuses it.
            out.push_back(std::stod(word, &used));
            if (used != word.size()) {
                throw std::invalid_argument("");
            }
        } catch (const std::exception&) {
            throw std::invalid_argument(command + ": \"" + word + "\" is not a number");
        }
    }
    if (out.size() < min || out.size() > max) {
        throw std::invalid_argument(command + ": expected " + std::to_string(min) +
                                    (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    }
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::filesystem::path scriptFile)
    : host_(host), file_(std::move(scriptFile)) {}

std::filesystem::path ScenarioRunner::Resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    // Relative paths start from the working directory, not from the script's folder.
    return p.is_absolute() ? p : std::filesystem::current_path() / p;
}

int ScenarioRunner::Run() {
    std::ifstream in(file_);
    if (!in) {
        throw std::runtime_error("cannot read the scenario script " + file_.string());
    }
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        // Blank lines and remarks are counted too, so the number agrees with what an editor shows.
        ++number;
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        try {
            // Only std::invalid_argument is turned into a script error with its line number; other
            // exceptions pass through unchanged.
            Execute(text, number);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(file_.string() + ":" + std::to_string(number) + ": " +
                                     e.what());
        }
    }
    return failures_;
}

void ScenarioRunner::Expect(bool ok, int lineNumber, const std::string& what) {
    if (ok) {
        return;
    }
    ++failures_;
    std::cerr << file_.string() << ":" << lineNumber << ": expectation failed: " << what << '\n';
}

void ScenarioRunner::WaitSeconds(double seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames and becomes 31. The small
    // subtraction keeps a rounding error in the division, such as 30.000000000000004 for 0.5 s,
    // from adding a frame.
    const long frames = std::lround(std::ceil(seconds / host_.frameSeconds() - 1e-9));
    for (long i = 0; i < frames; ++i) {
        host_.StepFrame();
    }
}

bool ScenarioRunner::WaitForRequests(double realSeconds) {
    const auto* requests = host_.world().TryService<eng::WebRequests>();
    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(std::lround(realSeconds * 1000));
    // Steps before it looks, so requests the game starts in that frame are waited for. The 1 ms
    // sleep gives the transfers real time to move on.
    do {
        host_.StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (requests != nullptr && requests->InFlight() > 0 &&
             std::chrono::steady_clock::now() < giveUp);
    // One more frame lets the game act on the answer that came last; a request started in it
    // counts as still running.
    host_.StepFrame();
    return requests == nullptr || requests->InFlight() == 0;
}

// Down and up go in separate frames, so each is seen by a step of its own.
void ScenarioRunner::Press(eng::Vec2 at) {
    host_.input().QueuePointerDown(0, at);
    host_.StepFrame();
    host_.input().QueuePointerUp(0, at);
    host_.StepFrame();
}

void ScenarioRunner::Drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    // 0.3 s at 1/60 s makes 18 moves, and 20 frames with the press and the release. Even a drag of
    // 0 s gets two moves.
    const long steps = std::max(2L, std::lround(seconds / host_.frameSeconds()));
    host_.input().QueuePointerDown(0, from);
    host_.StepFrame();
    for (long i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the pointer has reached the target before it is
        // released.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        host_.input().QueuePointerMove(0, from + (to - from) * t);
        host_.StepFrame();
    }
    host_.input().QueuePointerUp(0, to);
    host_.StepFrame();
}

eng::Vec2 ScenarioRunner::CentreOf(const std::string& name, int lineNumber) {
    const auto rect = host_.ScreenRectOf(name);
    if (!rect) {
        // Run turns this into a script error, so a missing target ends the script, where a failed
        // expectation would only be counted.
        throw std::invalid_argument("no active object named \"" + name + "\" (line " +
                                    std::to_string(lineNumber) + ")");
    }
    return rect->Center();
}

void ScenarioRunner::Execute(const std::string& line, int n) {
    const auto [command, rest] = SplitFirst(line);
    if (command == "wait") {
        WaitSeconds(Numbers(rest, 1, 1, command)[0]);
    } else if (command == "frames") {
        // Rounded to the nearest whole number; zero or less steps nothing.
        const long count = std::lround(Numbers(rest, 1, 1, command)[0]);
        for (long i = 0; i < count; ++i) {
            host_.StepFrame();
        }
    } else if (command == "wait-net") {
        // Web requests finish in real time, which headless frames outrun.
        const double limit = rest.empty() ? 10.0 : Numbers(rest, 1, 1, command)[0];
        Expect(WaitForRequests(limit), n, "web requests still running after " + rest + " s");
    } else if (command == "tap") {
        const auto v = Numbers(rest, 2, 2, command);
        Press({static_cast<float>(v[0]), static_cast<float>(v[1])});
    } else if (command == "tap-name") {
        Press(CentreOf(Trimmed(rest), n));
    } else if (command == "drag") {
        const auto v = Numbers(rest, 4, 5, command);
        Drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
             {static_cast<float>(v[2]), static_cast<float>(v[3])}, v.size() == 5 ? v[4] : 0.3);
    } else if (command == "drag-name") {
        const auto [name, coords] = SplitFirst(rest);
        const auto v = Numbers(coords, 2, 3, command);
        // Starts at the centre of the named object and ends at the given point. The name is a
        // single word here, while tap-name takes the whole rest of the line.
        Drag(CentreOf(name, n), {static_cast<float>(v[0]), static_cast<float>(v[1])},
             v.size() == 3 ? v[2] : 0.3);
    } else if (command == "press" || command == "move" || command == "release") {
        // One pointer event and one frame: a drag that can be looked at before it ends.
        const auto v = Numbers(rest, 2, 2, command);
        const eng::Vec2 at{static_cast<float>(v[0]), static_cast<float>(v[1])};
        if (command == "press") {
            host_.input().QueuePointerDown(0, at);
        } else if (command == "move") {
            host_.input().QueuePointerMove(0, at);
        } else {
            host_.input().QueuePointerUp(0, at);
        }
        // The pointer stays down between press and release, so waits, screenshots and expectations
        // can be placed in the middle of a drag.
        host_.StepFrame();
    } else if (command == "key") {
        host_.input().QueueKey(Trimmed(rest));
        host_.StepFrame();
    } else if (command == "text") {
        host_.input().QueueText(rest);
        host_.StepFrame();
    } else if (command == "shot") {
        Expect(host_.Screenshot(Resolve(Trimmed(rest))), n,
               "screenshot " + rest + " could not be written");
    } else if (command == "dump") {
        host_.Dump(Resolve(Trimmed(rest)));
    } else if (command == "expect-log") {
        Expect(host_.log().Contains(rest), n, "no log line contains \"" + rest + "\"");
    } else if (command == "expect-no-log") {
        Expect(!host_.log().Contains(rest), n, "a log line contains \"" + rest + "\"");
    } else if (command == "expect-pref") {
        const auto [key, expected] = SplitFirst(rest);
        const auto all = host_.store().All();
        const auto it = all.find(key);
        std::string actual = "(missing)";
        if (it != all.end()) {
            // Whole numbers are compared as decimal text, so "expect-pref coins 5" holds for the
            // number 5 and for the text "5" alike.
            actual = std::holds_alternative<std::int32_t>(it->second)
                         ? std::to_string(std::get<std::int32_t>(it->second))
                         : std::get<std::string>(it->second);
        }
        Expect(actual == expected, n, "pref " + key + " is " + actual + ", expected " + expected);
    } else if (command == "expect-no-pref") {
        Expect(!host_.store().HasKey(Trimmed(rest)), n, "pref " + rest + " exists");
    } else if (command == "expect-active") {
        Expect(host_.world().Find(Trimmed(rest)).IsSet(), n, Trimmed(rest) + " is not active");
    } else if (command == "expect-inactive") {
        // Passes as well when no object of that name exists.
        Expect(!host_.world().Find(Trimmed(rest)).IsSet(), n, Trimmed(rest) + " is active");
    } else if (command == "expect-text") {
        // The first word is the name and the rest, inner blanks included, must match the label
        // exactly.
        const auto [name, expected] = SplitFirst(rest);
        const auto actual = host_.TextOf(name);
        Expect(actual && *actual == expected, n,
               "text of " + name + " is \"" + actual.value_or("(no such label)") +
                   "\", expected \"" + expected + "\"");
    } else if (command == "quit") {
        // The quit work runs at once, and no later line is read; the failures counted so far are
        // still returned.
        host_.Quit();
        quit_ = true;
    } else {
        throw std::invalid_argument("unknown command \"" + command + "\"");
    }
}

}  // namespace app
