// The start-up, drawing and memory table: every row measured against its reference in the same
// run, interleaved, medians of --runs runs (31 unless told). The floor is bench_floor, a bare
// SDL2 program built beside this one; windowed rows run under a private Xvfb display. The peer is
// another engine's headless build starting an empty 2D project (Debian's godot3-server when it is
// installed, or --peer PROGRAM); without one its row says so.
//   bench_table [--runs N] [--peer PROGRAM]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One finished child process: wall time from just before the fork until it was reaped, its own
// peak memory, and everything it wrote to stdout.
struct Run {
    double ms = 0;
    double peakMb = 0;
    std::string out;
};

using Env = std::vector<std::string>;

// Runs a program to its end: wall time, peak resident memory, what it printed.
Run Execute(const std::vector<std::string>& args, const Env& env) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, stdout goes into the pipe so that it ends up in Run::out. Stderr is thrown
        // away, so of a program that fails only its name and status are reported.
        dup2(pipeFds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(pipeFds[0]);
        for (const std::string& e : env) {
            // putenv adds to the inherited environment, or overrides an entry in it, and keeps the
            // pointer itself. The strings belong to env, which outlives the exec.
            putenv(const_cast<char*>(e.c_str()));
        }
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the arguments by this null. It does not search PATH, so args[0]
        // has to be a path.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and code 127 makes the parent throw.
        _exit(127);
    }
    // The parent has to drop its own write end; otherwise read would never report end of file and
    // the loop below would hang after the child is gone.
    close(pipeFds[1]);
    Run run;
    char buffer[4096];
    ssize_t n = 0;
    // The pipe is drained before the wait. A child with more output than the pipe holds would
    // block in its write, and waiting for it first would never end.
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child, so an earlier and larger process cannot
    // colour the figure.
    wait4(pid, &status, 0, &usage);
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Linux reports ru_maxrss in KiB: 51200 becomes 50.
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    // A death by signal counts as a failure too. The message carries the raw wait status, in which
    // exit code 1 reads as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed (status " + std::to_string(status) + ")");
    }
    return run;
}

// Sorts its own copy and takes the middle: index 15 of 31 values, and the upper of the two middle
// ones for an even count (index 2 of 4). The list must not be empty, which main ensures by keeping
// runs at 1 or more.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A private X server for the windowed rows.
class Xvfb {
  public:
    explicit Xvfb(int display) : name_(":" + std::to_string(display)) {
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", nullptr);
            _exit(127);
        }
        const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        // The server's socket file is the sign that it is up. 100 looks 50 ms apart give it about
        // five seconds.
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!fs::exists(socket)) {
            throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
        }
    }
    // Waits after the signal, so the server has ended and been reaped before the destructor
    // returns.
    ~Xvfb() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string env() const { return "DISPLAY=" + name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
};

// Samples of both sides, where one index means the same round in all four lists. For the peer
// comparison the floor lists hold the peer's figures.
struct Pair {
    std::vector<double> gameMs, gameMb, floorMs, floorMb;
};

// Alternates the two programs, so a slow drift in the machine's load falls on both alike. With 31
// runs it starts 64 processes: 2 unrecorded, then 31 of each.
Pair Interleave(int runs, const std::vector<std::string>& game,
                const std::vector<std::string>& floor, const Env& gameEnv, const Env& floorEnv) {
    Pair p;
    Execute(game, gameEnv);  // warm the file cache once
    Execute(floor, floorEnv);
    for (int i = 0; i < runs; ++i) {
        const Run g = Execute(game, gameEnv);
        const Run f = Execute(floor, floorEnv);
        p.gameMs.push_back(g.ms);
        p.gameMb.push_back(g.peakMb);
        p.floorMs.push_back(f.ms);
        p.floorMb.push_back(f.peakMb);
    }
    return p;
}

// Only prints: the caller decides whether the goal is met. The widths are minimums, so a longer
// text pushes its row out of line and is not cut.
void Row(const std::string& measure, const std::string& value, const std::string& reference,
         const std::string& goal, bool met) {
    std::printf("| %-52s | %-24s | %-22s | %-22s | %-4s |\n", measure.c_str(), value.c_str(),
                reference.c_str(), goal.c_str(), met ? "yes" : "NO");
}

// The unit follows a space, which lets "/ " serve as a unit for lists: 50, 60 and 70 come out as
// "50 / 60 / 70 MB".
std::string Fixed(double v, const char* unit, int digits = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", digits, v, unit);
    return text;
}

// Rounded for display only. The goals are tested on the full value, so 2.504 shows as 2.50x and
// still misses a limit of 2.5.
std::string Ratio(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx", v);
    return text;
}

// An empty 2D project for the peer: one scene with one node.
fs::path WritePeerProject(const fs::path& work) {
    const fs::path project = work / "peer-project";
    fs::create_directories(project);
    // Each unnamed stream closes at its semicolon, so both files are complete before the peer is
    // started on them.
    std::ofstream(project / "project.godot") << "config_version=4\n\n[application]\n\n"
                                                "config/name=\"Empty\"\n"
                                                "run/main_scene=\"res://main.tscn\"\n";
    std::ofstream(project / "main.tscn") << "[gd_scene format=2]\n\n"
                                            "[node name=\"Main\" type=\"Node2D\"]\n";
    return project;
}

}  // namespace

// All measuring comes before the first printed row, so a failed step gives exit code 1 and no
// partial table. A missed goal shows as NO but leaves the exit code at 0.
int main(int argc, char** argv) {
    int runs = 31;
    std::string peer = fs::exists("/usr/bin/godot3-server") ? "/usr/bin/godot3-server" : "";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--runs") {
            // atoi turns a word into 0, which is raised to 1 so that the medians have a value.
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::string(argv[i]) == "--peer") {
            peer = argv[i + 1];
        }
    }
    try {
        const fs::path work = fs::temp_directory_path() / "snugglefill-bench-table";
        fs::remove_all(work);
        fs::create_directories(work);
        const std::string game = SNUGGLEFILL_GAME;
        const std::string floor = SNUGGLEFILL_FLOOR;
        const std::string data = (work / "data").string();
        // Stored once, ahead of the timing, in the data folder that the timed game runs share.
        Execute({game, "prefs", "--data-dir", data, "set-int", "Adult", "1"}, {});
        const fs::path script = work / "first-frame.txt";
        std::ofstream(script) << "frames 1\nquit\n";

        // Only the floor gets these; the game is told to run headless by its own option.
        const Env offscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_FRAMEBUFFER_ACCELERATION=0"};
        const Pair headless =
            Interleave(runs, {game, "--headless", "--frames", "1", "--data-dir", data},
                       {floor, "--software"}, {}, offscreen);

        // The peer starts its project and quits after its first frame, as the game does.
        std::optional<Pair> peerPair;
        if (!peer.empty()) {
            const fs::path project = WritePeerProject(work);
            const Env peerEnv = {"HOME=" + (work / "peer-home").string(), "LANG=en_US.UTF-8"};
            fs::create_directories(work / "peer-home");
            // The game is timed again here, not taken from the pair above, so that it shares its
            // rounds with the peer.
            peerPair = Interleave(runs, {game, "--headless", "--frames", "1", "--data-dir", data},
                                  {peer, "--path", project.string(), "--quit"}, {}, peerEnv);
        }

        // Started after the headless runs, so no X server competes with them. It lives to the end
        // of the try block, which covers the probe, and is also stopped when a step throws.
        const Xvfb display(97);
        const Env windowed = {display.env(), "SDL_AUDIODRIVER=dummy"};
        const Pair window =
            // The floor presents the cheapest way SDL can: its software renderer on a plain
            // window surface.
            Interleave(runs, {game, "--data-dir", data, "--script", script.string()},
                       {floor, "--software"}, windowed,
                       {display.env(), "SDL_FRAMEBUFFER_ACCELERATION=0"});

        // With vsync on, a frame would wait for the display and its time would show the refresh
        // rate, not the drawing.
        const Env probeEnv = {display.env(), "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                              "SDL_RENDER_VSYNC=0"};
        std::map<std::string, double> p;
        // Each mode is a process of its own, so the memory one has gathered is not counted in the
        // other. Their keys differ and share one map.
        for (const char* mode : {"direct", "player"}) {
            const Run probe =
                Execute({SNUGGLEFILL_PROBE, (work / "probe").string(), mode}, probeEnv);
            std::istringstream lines(probe.out);
            std::string key;
            double value = 0;
            // A line such as "frame_76 3.214" becomes p["frame_76"] = 3.214. Reading stops at the
            // first pair that is not a word and a number.
            while (lines >> key >> value) {
                p[key] = value;
            }
        }

        // Each side gets its own median and the rows divide those: 50 ms over 20 ms is 2.50x,
        // which just meets the first goal.
        const double hMs = Median(headless.gameMs), hFloor = Median(headless.floorMs);
        const double hMb = Median(headless.gameMb), hFloorMb = Median(headless.floorMb);
        const double wMs = Median(window.gameMs), wFloor = Median(window.floorMs);
        const double wMb = Median(window.gameMb), wFloorMb = Median(window.floorMb);

        std::printf("bench_table: medians of %d interleaved runs; peer: %s\n\n", runs,
                    peer.empty() ? "none installed, not measured" : peer.c_str());
        std::printf("| %-52s | %-24s | %-22s | %-22s | %-4s |\n", "measure", "this build",
                    "reference", "goal", "met");
        std::printf("|%s|%s|%s|%s|%s|\n", std::string(54, '-').c_str(),
                    std::string(26, '-').c_str(), std::string(24, '-').c_str(),
                    std::string(24, '-').c_str(), std::string(6, '-').c_str());
        Row("headless cold start to quit after frame 1",
            Fixed(hMs, "ms") + " = " + Ratio(hMs / hFloor), "floor " + Fixed(hFloor, "ms"),
            "<= 2.5x floor", hMs / hFloor <= 2.5);
        if (peerPair) {
            const double ours = Median(peerPair->gameMs), other = Median(peerPair->floorMs);
            Row("  against the peer's empty 2D project, headless",
                Fixed(ours, "ms") + " = " + Ratio(ours / other), "peer " + Fixed(other, "ms"),
                "<= 0.3x peer", ours / other <= 0.3);
        } else {
            // Without a peer the row stays in the table and counts as not met.
            Row("  against the peer's empty 2D project, headless", "not measured", "no peer",
                "<= 0.3x peer", false);
        }
        Row("its peak memory", Fixed(hMb, "MB") + " = " + Ratio(hMb / hFloorMb),
            "floor " + Fixed(hFloorMb, "MB"), "<= 2.0x floor", hMb / hFloorMb <= 2.0);
        Row("cold start in a window (Xvfb), first frame drawn",
            Fixed(wMs, "ms") + " = " + Ratio(wMs / wFloor), "floor " + Fixed(wFloor, "ms"),
            "<= 4x floor", wMs / wFloor <= 4);
        // Rows marked "(reported)" have no limit, so they pass true.
        Row("  its peak memory", Fixed(wMb, "MB") + " = " + Ratio(wMb / wFloorMb),
            "floor " + Fixed(wFloorMb, "MB"), "(reported)", true);
        Row("level 76 frame, SDL software renderer (Xvfb)", Fixed(p["frame_76"], "ms", 2),
            "120 Hz frame 8.33 ms", "<= 8 ms", p["frame_76"] <= 8);
        // The goal is on growth, not size: 100 MB after one level and 120 MB after 80 is 20 MB,
        // within the limit. The figure after 10 levels is shown but not tested.
        Row("memory after 1 / 10 / 80 levels (window)",
            Fixed(p["rss_after_1"], "/ ", 0) + Fixed(p["rss_after_10"], "/ ", 0) +
                Fixed(p["rss_after_80"], "MB", 0),
            "after 1: " + Fixed(p["rss_after_1"], "MB", 0), "80 within 25 MB of 1",
            p["rss_after_80"] - p["rss_after_1"] <= 25);
        Row("memory after 80 levels played on with next level", Fixed(p["rss_player_80"], "MB", 0),
            "after 1: " + Fixed(p["rss_player_1"], "MB", 0), "80 within 25 MB of 1",
            p["rss_player_80"] - p["rss_player_1"] <= 25);
        // Takes a key without its level: "tap_warm" reads tap_warm_1, tap_warm_38 and tap_warm_80.
        const auto three = [&](const std::string& key) {
            return Fixed(p[key + "_1"], "/ ") + Fixed(p[key + "_38"], "/ ") +
                   Fixed(p[key + "_80"], "ms");
        };
        // The slowest of the three levels decides, so 3.1, 3.9 and 4.2 ms miss a 4 ms goal.
        const auto worst = [&](const std::string& key) {
            return std::max({p[key + "_1"], p[key + "_38"], p[key + "_80"]});
        };
        // A player's opens: the frames from the release of the level's button, or from the
        // next level's screen after the win panel, until the board is drawn, less as many
        // ordinary frames.
        Row("first open from a tap (0.1 s press): level 1 / 38 / 80", three("tap_first"), "4 ms",
            "<= 4 ms", worst("tap_first") <= 4);
        Row("warm open from a tap: level 1 / 38 / 80", three("tap_warm"), "4 ms", "<= 4 ms",
            worst("tap_warm") <= 4);
        Row("open of the next level after its win panel (39..47)", Fixed(p["open_after_win"], "ms"),
            "4 ms", "<= 4 ms", p["open_after_win"] <= 4);
        Row("  the click on next level (closes the level)", Fixed(p["next_click"], "ms"), "4 ms",
            "<= 4 ms", p["next_click"] <= 4);
        Row("first open from a tap, 0.1 s press (50..58)", Fixed(p["open_after_tap"], "ms"), "4 ms",
            "<= 4 ms", p["open_after_tap"] <= 4);
        Row("  the press that readies it, worst of all taps", Fixed(p["press_worst"], "ms"), "4 ms",
            "<= 4 ms", p["press_worst"] <= 4);
        // Straight from code (--level), nothing readied ahead: what a level costs to build.
        Row("first open from code, nothing ahead: level 1 / 38 / 80", three("open_first"), "4 ms",
            "(reported)", true);
        Row("warm open from code: level 1 / 38 / 80", three("open_warm"), "4 ms", "(reported)",
            true);
        std::printf("\nGame logic per drag frame and the solver: bench_play and bench_levelgen.\n");
        fs::remove_all(work);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
