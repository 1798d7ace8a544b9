// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// probe.h: measures a Qt program from inside a bench build of it: when its window first reaches
// the screen, the processor time and memory it uses, and when its timers tick.
#pragma once

#include <QApplication>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "clock.h"

namespace kyoso::bench {

// The process's peak resident set, in KiB.
long PeakResidentKb();

// A QApplication that watches one top-level window and notes the moment its first frame is
// complete: every item painted and the frame handed to the display.
class ProbeApplication final : public QApplication {
public:
    ProbeApplication(int& argc, char** argv);

    // Watches `window`; `onFirstFrame` runs once, right after its first frame.
    void watch(QWidget& window, std::function<void()> onFirstFrame);
    std::int64_t firstFrameNs() const { return firstFrameNs_; }
    // The processor time the program had used by then.
    std::int64_t firstFrameCpuNs() const { return firstFrameCpuNs_; }

    // Runs `onAlarm` each time `timer`'s time is up, as the event that wakes the timer arrives
    // and before the timer or the game sees it: whatever a timer runs on, it is woken by a timer
    // or socket event sent to it or to one of its own objects.
    void watchAlarms(const QObject& timer, std::function<void()> onAlarm);
    void unwatchAlarms(const QObject& timer);

protected:
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void notePaint(const QObject* receiver);
    void noteAlarm(const QObject* receiver);

    QWidget* window_ = nullptr;
    std::function<void()> onFirstFrame_;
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
    // Reports "<name> <cpu ns> <wall ns>" for the stretches counted so far.
    void print(const QString& name) const;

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
    // Reports one "<name>_ticks t1 t2 ..." line per run, in nanoseconds.
    void print(const QString& name) const;

private:
    std::vector<std::vector<std::int64_t>> runs_{1};
};

// Prints one "key values..." line of the report a probe sends to the perf driver, and flushes
// it at once so that the driver can follow the run as it goes.
void Report(const QString& line);

// A probe's scenario, from its command line:
//   startup                    report the window's size, the first frame and the peak memory
//                              1 s after it, then quit;
//   play SECS SECS             settle 1 s after the first frame, then measure the processor time
//                              and the ticks of the wandering phase and of the racing phase, for
//                              that many seconds each, then quit;
//   play SECS SECS repaints    the same, for the game, noting what each tick repaints as well.
struct Scenario {
    bool play = false;
    bool repaints = false;
    int wanderSeconds = 0;
    int raceSeconds = 0;
};
Scenario ParseScenario(const QStringList& arguments);

// The time a probe lets its window settle after the first frame before measuring.
inline constexpr int SettleMs = 1000;

// Runs the start-up scenario, if that is the one asked for, once the first frame is out:
// reports "window_px", "first_frame_ns", "first_frame_cpu_ns" and "peak_rss_kb" and quits.
// Returns whether it was.
bool RunStartup(const Scenario& scenario, const ProbeApplication& app, const QWidget& window);

}  // namespace kyoso::bench
