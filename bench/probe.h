// probe.h: measures a Qt program from inside a bench build of it: when its window first reaches
// the screen, what it repaints, and the processor time and memory it uses.
#pragma once

#include <QApplication>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kyoso::bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so a parent can time a child
// from the moment it spawned it.
std::int64_t MonotonicNs();
// Processor time used by every thread of this process so far.
std::int64_t ProcessCpuNs();
// The process's peak resident set, in KiB.
long PeakResidentKb();

// Paint events as they came: each item's offset in the window and the area it painted.
using Paints = std::vector<std::pair<QPoint, QRegion>>;

// A QApplication that watches one top-level window: it notes the moment the first frame of the
// window is complete (every item painted and the frame handed to the display), and keeps
// every paint event of the window's items for the caller to sum up later.
class ProbeApplication final : public QApplication {
public:
    ProbeApplication(int& argc, char** argv);

    // Watches `window`; `onFirstFrame` runs once, right after its first frame.
    void watch(QWidget& window, std::function<void()> onFirstFrame);
    std::int64_t firstFrameNs() const { return firstFrameNs_; }
    // The processor time the program had used by then.
    std::int64_t firstFrameCpuNs() const { return firstFrameCpuNs_; }
    // The paint events since the last call.
    Paints takePaints();

    // Runs `onAlarm` each time `timer`'s time is up, as the event that wakes the timer arrives
    // and before the timer or the game sees it: whatever a timer runs on, it is woken by a timer
    // or socket event sent to it or to one of its own objects.
    void watchAlarms(const QObject& timer, std::function<void()> onAlarm);
    void unwatchAlarms(const QObject& timer);

protected:
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void notePaint(QObject* receiver, const QEvent& event);
    void noteAlarm(const QObject* receiver);

    QWidget* window_ = nullptr;
    std::function<void()> onFirstFrame_;
    Paints paints_;
    std::map<const QObject*, std::function<void()>> alarms_;
    bool paintedOnce_ = false;
    std::int64_t firstFrameNs_ = 0;
    std::int64_t firstFrameCpuNs_ = 0;
    int depth_ = 0;
};

// The processor time used over stretches of wall-clock time: from construction on, less the
// stretches between a pause() and the resume() after it.
class CpuMeter {
public:
    CpuMeter() { resume(); }
    void pause();
    void resume();
    // Prints "<name> <cpu ns> <wall ns>" for the stretches counted so far.
    void print(const char* name) const;

private:
    bool running_ = false;
    std::int64_t countedWallNs_ = 0;
    std::int64_t countedCpuNs_ = 0;
    // Where the running stretch began.
    std::int64_t wallNs_ = 0;
    std::int64_t cpuNs_ = 0;
};

// The moments a timer ticked, in runs of consecutive ticks: a run ends where the timer was
// restarted, so that no interval spans a restart.
class TickLog {
public:
    void tick() { runs_.back().push_back(MonotonicNs()); }
    void breakRun() { runs_.emplace_back(); }
    // Prints one "<name>_ticks t1 t2 ..." line per run, in nanoseconds.
    void print(const char* name) const;

private:
    std::vector<std::vector<std::int64_t>> runs_{1};
};

// Prints one "key values..." line of the report a probe sends to the perf driver, and flushes
// it at once so that the driver can follow the run as it goes.
void Report(const QString& line);

// A probe's scenario, from its command line:
//   startup           report the first frame and the peak memory 1 s after it, then quit;
//   play SECS SECS    settle 1 s after the first frame, then measure the wandering phase and the
//                     racing phase for that many seconds each, then quit;
//   play SECS SECS moving   the same, for a bare window that has something to show each tick.
struct Scenario {
    bool play = false;
    bool moving = false;
    int wanderSeconds = 0;
    int raceSeconds = 0;
};
Scenario ParseScenario(const QStringList& arguments);

// The time a probe lets its window settle after the first frame before measuring.
inline constexpr int SettleMs = 1000;

// Runs the start-up scenario, if that is the one asked for, once the first frame is out:
// reports "first_frame_ns", "first_frame_cpu_ns" and "peak_rss_kb" and quits. Returns whether it
// was.
bool RunStartup(const Scenario& scenario, const ProbeApplication& app);

}  // namespace kyoso::bench
