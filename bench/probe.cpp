// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// probe.cpp: the measuring side of the bench builds.
#include "probe.h"

#include <sys/resource.h>

#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kyoso::bench {

// Reads the peak resident set size of this process, or -1 if getrusage fails; Linux gives
// ru_maxrss in KiB already, macOS in bytes, hence the division there.
long PeakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return -1;
    }
#if defined(__APPLE__)
    return usage.ru_maxrss / 1024;  // bytes there
#else
    return usage.ru_maxrss;
#endif
}

ProbeApplication::ProbeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Must be called before the window is shown, since notePaint ignores paints until window_ is set.
void ProbeApplication::watch(QWidget& window, std::function<void()> onFirstFrame) {
    window_ = &window;
    onFirstFrame_ = std::move(onFirstFrame);
}

// Keyed by the object's address, so a second call for the same timer replaces its callback.
void ProbeApplication::watchAlarms(const QObject& timer, std::function<void()> onAlarm) {
    alarms_[&timer] = std::move(onAlarm);
}

void ProbeApplication::unwatchAlarms(const QObject& timer) {
    alarms_.erase(&timer);
}

// Paints are checked only until the first frame is stamped; timer and socket-activation events
// reach their watcher before Qt delivers them to the receiver.
bool ProbeApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Paint && firstFrameNs_ == 0) {
        notePaint(receiver);
    } else if (event->type() == QEvent::Timer || event->type() == QEvent::SockAct) {
        noteAlarm(receiver);
    }
    // depth_ counts nested notify calls, so the first-frame stamp waits until the outermost event
    // has been fully handled.
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    // Items paint inside the handling of the event that exposed or updated the window, and the
    // frame goes to the display before that handling ends: back at the outermost event, the
    // frame is complete.
    if (depth_ == 0 && paintedOnce_ && firstFrameNs_ == 0) {
        // Set once: a nonzero firstFrameNs_ stops both this stamp and any further paint checks.
        firstFrameNs_ = MonotonicNs();
        firstFrameCpuNs_ = ProcessCpuNs();
        if (onFirstFrame_) {
            onFirstFrame_();
        }
    }
    return handled;
}

void ProbeApplication::noteAlarm(const QObject* receiver) {
    // Walks from the receiver up its parents, so an event sent to a child of a watched object
    // still counts; only the first watched ancestor is called, once per event.
    for (const QObject* object = receiver; object != nullptr && !alarms_.empty();
         object = object->parent()) {
        if (const auto watched = alarms_.find(object); watched != alarms_.end()) {
            watched->second();
            return;
        }
    }
}

void ProbeApplication::notePaint(const QObject* receiver) {
    // Only the watched window or widgets inside it count; paints of other top-level windows are
    // ignored.
    if (window_ != nullptr && receiver->isWidgetType() &&
        (receiver == window_ || window_->isAncestorOf(static_cast<const QWidget*>(receiver)))) {
        paintedOnce_ = true;
    }
}

// Adds the running stretch to the totals; a second pause does nothing.
void CpuMeter::pause() {
    if (running_) {
        countedWallNs_ += MonotonicNs() - wallNs_;
        countedCpuNs_ += ProcessCpuNs() - cpuNs_;
        running_ = false;
    }
}

// Starts a new stretch; a second resume does nothing, so time already counted is kept.
void CpuMeter::resume() {
    if (!running_) {
        wallNs_ = MonotonicNs();
        cpuNs_ = ProcessCpuNs();
        running_ = true;
    }
}

// Includes the running stretch without stopping it, as "<name> <cpu ns> <wall ns>".
void CpuMeter::print(const QString& name) const {
    std::int64_t wall = countedWallNs_;
    std::int64_t cpu = countedCpuNs_;
    if (running_) {
        wall += MonotonicNs() - wallNs_;
        cpu += ProcessCpuNs() - cpuNs_;
    }
    Report(QStringLiteral("%1 %2 %3").arg(name).arg(cpu).arg(wall));
}

// One line per run, each tick moment after the name; with no runs nothing is printed.
void TickLog::print(const QString& name) const {
    for (const auto& run : runs_) {
        QString line = name + QStringLiteral("_ticks");
        for (const std::int64_t at : run) {
            line += QStringLiteral(" %1").arg(at);
        }
        Report(line);
    }
}

void Report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

Scenario ParseScenario(const QStringList& arguments) {
    Scenario scenario;
    // Anything but "play" with two or three more arguments leaves the default scenario; e.g. "play
    // 20 20 repaints" gives 20 s, 20 s and repaints on, and a non-number counts as 0.
    if ((arguments.size() == 4 || arguments.size() == 5) &&
        arguments[1] == QStringLiteral("play")) {
        scenario.play = true;
        scenario.wanderSeconds = arguments[2].toInt();
        scenario.raceSeconds = arguments[3].toInt();
        scenario.repaints = arguments.value(4) == QStringLiteral("repaints");
    }
    return scenario;
}

// Returns false in play so the caller starts play instead; otherwise reports once the window has
// settled for SettleMs and quits.
bool RunStartup(const Scenario& scenario, const ProbeApplication& app, const QWidget& window) {
    if (scenario.play) {
        return false;
    }
    QTimer::singleShot(SettleMs, &app, [&app, &window] {
        Report(QStringLiteral("window_px %1 %2").arg(window.width()).arg(window.height()));
        Report(QStringLiteral("first_frame_ns %1").arg(app.firstFrameNs()));
        Report(QStringLiteral("first_frame_cpu_ns %1").arg(app.firstFrameCpuNs()));
        Report(QStringLiteral("peak_rss_kb %1").arg(PeakResidentKb()));
        QCoreApplication::quit();
    });
    return true;
}

}  // namespace kyoso::bench
