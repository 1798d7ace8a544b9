// perf_driver: what the game costs beside the least a Qt program can cost, measured in one run on
// one machine. Usage: perf_driver [STARTUP_RUNS [ROUNDS [SECONDS]]] (defaults 15, 3, 20), on a
// display whose window manager maximizes windows; bench/run-perf provides one.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Values = std::vector<std::int64_t>;

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string load;
    std::getline(file, load);
    return load;
}

// A probe running with its report piped to us. Its lines are "key value...".
class Probe {
public:
    Probe(const char* path, std::vector<std::string> arguments) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        std::vector<char*> argv{const_cast<char*>(path)};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        spawnNs_ = MonotonicNs();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execv(path, argv.data());
            std::perror(path);
            _exit(127);
        }
        close(pipeFds[1]);
        out_ = fdopen(pipeFds[0], "r");
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() { finish(); }

    std::int64_t spawnNs() const { return spawnNs_; }

    // Reads the report up to the line with this key, or to its end.
    void readUntil(const std::string& key) {
        char buffer[1 << 16];
        std::string line;
        while (out_ != nullptr && std::fgets(buffer, sizeof buffer, out_) != nullptr) {
            line += buffer;
            if (line.back() != '\n') {
                continue;  // a long line, read on
            }
            std::istringstream words(line);
            line.clear();
            std::string name;
            words >> name;
            Values values;
            for (std::int64_t value = 0; words >> value;) {
                values.push_back(value);
            }
            lines_.emplace(name, values);
            if (name == key) {
                return;
            }
        }
    }

    // Reads the whole report and waits for the probe to end.
    const std::multimap<std::string, Values>& finish() {
        if (out_ != nullptr) {
            readUntil({});
            std::fclose(out_);
            out_ = nullptr;
            int status = 0;
            waitpid(pid_, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "a probe failed (status %d)\n", status);
                std::exit(1);
            }
        }
        return lines_;
    }

    const Values& value(const std::string& key) {
        const auto found = finish().find(key);
        if (found == lines_.end()) {
            std::fprintf(stderr, "a probe reported no %s\n", key.c_str());
            std::exit(1);
        }
        return found->second;
    }

    std::vector<Values> all(const std::string& key) {
        std::vector<Values> found;
        const auto [first, last] = finish().equal_range(key);
        for (auto it = first; it != last; ++it) {
            found.push_back(it->second);
        }
        return found;
    }

private:
    pid_t pid_ = 0;
    FILE* out_ = nullptr;
    std::int64_t spawnNs_ = 0;
    std::multimap<std::string, Values> lines_;
};

// Keeps one core busy for as long as it lives, as a busy machine would.
class BusyLoop {
public:
    BusyLoop() : pid_(fork()) {
        if (pid_ == 0) {
            // Dies with the driver, however the driver ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile std::uint64_t spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
    }
    ~BusyLoop() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    BusyLoop(const BusyLoop&) = delete;
    BusyLoop& operator=(const BusyLoop&) = delete;

private:
    pid_t pid_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// " 0.251% 0.263%...", one per round.
std::string List(const std::vector<double>& percents) {
    std::string list;
    for (const double percent : percents) {
        char item[32];
        std::snprintf(item, sizeof item, " %.3f%%", percent);
        list += item;
    }
    return list;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// The intervals between consecutive ticks, in ms, over every run of ticks.
struct Cadence {
    std::vector<double> intervals;

    void add(const std::vector<Values>& runs) {
        for (const Values& run : runs) {
            for (std::size_t i = 1; i < run.size(); ++i) {
                intervals.push_back(static_cast<double>(run[i] - run[i - 1]) / 1e6);
            }
        }
    }
    double mean() const {
        double sum = 0;
        for (const double interval : intervals) {
            sum += interval;
        }
        return intervals.empty() ? 0 : sum / static_cast<double>(intervals.size());
    }
    // The deviation from the period that 99% of ticks keep within.
    double p99Deviation(double periodMs) const {
        std::vector<double> deviations;
        for (const double interval : intervals) {
            deviations.push_back(std::abs(interval - periodMs));
        }
        std::sort(deviations.begin(), deviations.end());
        if (deviations.empty()) {
            return 0;
        }
        const auto rank =
            static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(deviations.size())));
        return deviations[std::max<std::size_t>(rank, 1) - 1];
    }
    // How far the last tick of each run fell behind a clock that ticks exactly on the period,
    // summed over the runs: a timer that drifts falls further behind the longer it runs.
    double drift(double periodMs) const {
        double sum = 0;
        for (const double interval : intervals) {
            sum += interval - periodMs;
        }
        return sum;
    }
    // Ticks that came less than half a period after the one before: a timer catching up.
    long bursts(double periodMs) const {
        return std::count_if(intervals.begin(), intervals.end(),
                             [periodMs](double interval) { return interval < periodMs / 2; });
    }
    double shortest() const {
        return intervals.empty() ? 0 : *std::min_element(intervals.begin(), intervals.end());
    }
    double longest() const {
        return intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
    }
};

struct Repaints {
    std::int64_t ticks = 0, painted = 0, maxPainted = 0, needed = 0, excess = 0,
                 ticksWithExcess = 0, wholeWindow = 0, windowPx = 0;

    void add(const Values& v) {
        ticks += v[0];
        painted += v[1];
        maxPainted = std::max(maxPainted, v[2]);
        needed += v[3];
        excess += v[4];
        ticksWithExcess += v[5];
        wholeWindow += v[6];
        windowPx = v[7];
    }
};

// The figures of wandering or racing, gathered over the rounds.
struct Phase {
    Phase(const char* phaseName, const char* phaseTitle, double period)
        : name(phaseName), title(phaseTitle), periodMs(period) {}

    const char* name;
    const char* title;
    double periodMs;
    // % of a core, one figure per round
    std::vector<double> gameCpu, timerCpu, bareCpu, movingCpu;
    // The new races started between ticks, which the game's figure leaves out, and their cost.
    std::int64_t newRaces = 0;
    std::int64_t newRacesCpuNs = 0;
    Cadence game, timer;
    Repaints repaints;
};

// From a probe's "<cpu ns> <wall ns>".
double CpuPercent(const Values& cpu) {
    return 100.0 * static_cast<double>(cpu[0]) / static_cast<double>(cpu[1]);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int startupRuns = argc > 1 ? std::atoi(argv[1]) : 15;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string seconds = argc > 3 ? argv[3] : "20";

    std::printf("kyoso performance, game beside a bare Qt window, on DISPLAY %s\n",
                std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "(none)");
    std::printf("load average at start: %s\n\n", LoadAverage().c_str());

    // Start-up and memory: game and bare window by turns, one at a time, on an idle core.
    std::vector<double> gameStartMs, bareStartMs, gameStartCpuMs, bareStartCpuMs, gameRssKb,
        bareRssKb;
    for (int run = 0; run < 2 * startupRuns; ++run) {
        // Game, bare, bare, game, game...: neither always goes first with a warm cache.
        const bool game = (run % 2 == 0) == (run / 2 % 2 == 0);
        Probe probe(game ? KYOSO_PROBE : BARE_WINDOW_PROBE, {"startup"});
        const double startMs =
            static_cast<double>(probe.value("first_frame_ns")[0] - probe.spawnNs()) / 1e6;
        const auto rssKb = static_cast<double>(probe.value("peak_rss_kb")[0]);
        (game ? gameStartMs : bareStartMs).push_back(startMs);
        (game ? gameStartCpuMs : bareStartCpuMs)
            .push_back(static_cast<double>(probe.value("first_frame_cpu_ns")[0]) / 1e6);
        (game ? gameRssKb : bareRssKb).push_back(rssKb);
    }

    // Play: the game wanders, then races, with a bare timer ticking beside it at the same
    // period; then the bare window idles as long, and then moves a square as long. One core is
    // kept busy throughout.
    Phase phases[] = {{"wander", "Wandering (200 ms ticks)", 200},
                      {"race", "Racing (100 ms ticks)", 100}};
    {
        BusyLoop busy;
        for (int round = 0; round < rounds; ++round) {
            auto playGame = [&] {
                Probe game(KYOSO_PROBE, {"play", seconds, seconds});
                game.readUntil("wander_start");
                Probe timer(BARE_TIMER_PROBE, {seconds, seconds});
                for (Phase& phase : phases) {
                    const std::string name = phase.name;
                    phase.gameCpu.push_back(CpuPercent(game.value(name + "_cpu")));
                    phase.newRaces += game.value(name + "_pauses")[0];
                    phase.newRacesCpuNs += game.value(name + "_between_cpu")[0];
                    phase.timerCpu.push_back(CpuPercent(timer.value(name + "_cpu")));
                    phase.game.add(game.all(name + "_ticks"));
                    phase.timer.add(timer.all(name + "_ticks"));
                    phase.repaints.add(game.value(name + "_repaint"));
                }
            };
            auto idleBare = [&] {
                Probe bare(BARE_WINDOW_PROBE, {"play", seconds, seconds});
                for (Phase& phase : phases) {
                    phase.bareCpu.push_back(
                        CpuPercent(bare.value(std::string(phase.name) + "_cpu")));
                }
                Probe moving(BARE_WINDOW_PROBE, {"play", seconds, seconds, "moving"});
                for (Phase& phase : phases) {
                    phase.movingCpu.push_back(
                        CpuPercent(moving.value(std::string(phase.name) + "_cpu")));
                }
            };
            if (round % 2 == 0) {
                playGame();
                idleBare();
            } else {
                idleBare();
                playGame();
            }
        }
    }

    const double startRatio = Median(gameStartMs) / Median(bareStartMs);
    const double rssRatio = Median(gameRssKb) / Median(bareRssKb);
    std::printf(
        "Start-up, process spawn to first complete frame, median of %d runs each, by turns:\n",
        startupRuns);
    std::printf("  game %.1f ms, bare window %.1f ms: ratio %.3f (target <= 1.10: %s)\n",
                Median(gameStartMs), Median(bareStartMs), startRatio, Verdict(startRatio <= 1.10));
    std::printf(
        "  of which processor time used by the program: game %.1f ms, bare window %.1f ms\n",
        Median(gameStartCpuMs), Median(bareStartCpuMs));
    std::printf("Peak resident memory (ru_maxrss) 1 s after the first frame, same runs:\n");
    std::printf("  game %.0f KiB, bare window %.0f KiB: ratio %.3f (target <= 1.10: %s)\n",
                Median(gameRssKb), Median(bareRssKb), rssRatio, Verdict(rssRatio <= 1.10));
    if (rounds == 0) {
        return 0;
    }
    std::printf("\nPlay: %d rounds of %s s wandering and %s s racing, a busy loop on one core\n",
                rounds, seconds.c_str(), seconds.c_str());
    for (const Phase& phase : phases) {
        const double cpu = Median(phase.gameCpu);
        std::printf("%s:\n", phase.title);
        std::printf(
            "  CPU, median of rounds: game %.3f%% of a core (target < 0.3%%: %s); "
            "bare timer at the same period %.3f%%, bare window idle %.3f%%\n",
            cpu, Verdict(cpu < 0.3), Median(phase.timerCpu), Median(phase.bareCpu));
        std::printf("  CPU of each round, game:%s; bare timer:%s\n", List(phase.gameCpu).c_str(),
                    List(phase.timerCpu).c_str());
        std::printf(
            "  the bare window moving one 32 px square a tick on a Qt timer, for comparison: "
            "median %.3f%%, rounds:%s\n",
            Median(phase.movingCpu), List(phase.movingCpu).c_str());
        if (phase.newRaces > 0) {
            std::printf(
                "  left out of the game's figure: %lld new races started with \"もう一度\", "
                "\"ようーい\" and \"ど　ん\", %.2f ms of processor time each with their "
                "repaints\n",
                static_cast<long long>(phase.newRaces),
                static_cast<double>(phase.newRacesCpuNs) / 1e6 /
                    static_cast<double>(phase.newRaces));
        }
        const double mean = phase.game.mean();
        const double gameP99 = phase.game.p99Deviation(phase.periodMs);
        const double timerP99 = phase.timer.p99Deviation(phase.periodMs);
        std::printf("  tick period, game: %zu intervals, mean %.3f ms (target within 1%%: %s)\n",
                    phase.game.intervals.size(), mean,
                    Verdict(std::abs(mean - phase.periodMs) <= phase.periodMs / 100));
        std::printf("  tick period, bare timer: %zu intervals, mean %.3f ms\n",
                    phase.timer.intervals.size(), phase.timer.mean());
        for (const auto& [who, cadence] :
             {std::pair{"game", &phase.game}, std::pair{"bare timer", &phase.timer}}) {
            std::printf(
                "  %s: shortest %.2f ms, longest %.2f ms, drift %+.2f ms in all, "
                "catch-up ticks (under half a period) %ld\n",
                who, cadence->shortest(), cadence->longest(), cadence->drift(phase.periodMs),
                cadence->bursts(phase.periodMs));
        }
        std::printf(
            "  99th-percentile deviation from %.0f ms: game %.2f ms, bare timer %.2f ms: "
            "ratio %.2f (target <= 1.10: %s)\n",
            phase.periodMs, gameP99, timerP99, gameP99 / timerP99,
            Verdict(gameP99 <= 1.10 * timerP99));
        const Repaints& r = phase.repaints;
        std::printf(
            "  repainted per tick: mean %.0f px, most %lld px, of a %lld px window; "
            "the moved runners' old and new places: mean %.0f px\n",
            static_cast<double>(r.painted) / static_cast<double>(r.ticks),
            static_cast<long long>(r.maxPainted), static_cast<long long>(r.windowPx),
            static_cast<double>(r.needed) / static_cast<double>(r.ticks));
        std::printf(
            "  repainted beyond them: %lld px in %lld of %lld ticks; whole-window "
            "repaints: %lld (target 0 and 0: %s)\n",
            static_cast<long long>(r.excess), static_cast<long long>(r.ticksWithExcess),
            static_cast<long long>(r.ticks), static_cast<long long>(r.wholeWindow),
            Verdict(r.excess == 0 && r.wholeWindow == 0));
    }
    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    return 0;
}
