// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// probe.h: what a bench probe measures from inside a Qt program, reported to bench/run-perf as
// "key value..." lines on standard output.
#pragma once

#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>

namespace kyoso::bench {

// CLOCK_MONOTONIC by default, in nanoseconds: the clock run-perf times a probe's spawning by.
inline std::int64_t Now(clockid_t clock = CLOCK_MONOTONIC) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Flushed at once, so that nothing is lost however the probe ends.
inline void Report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The processor time of every thread of the process over stretches of wall-clock time: from
// resume() to pause(), summed.
class CpuMeter {
public:
    explicit CpuMeter(bool running = true) {
        if (running) {
            resume();
        }
    }
    void pause() {
        if (running_) {
            wallNs_ += Now();
            cpuNs_ += Now(CLOCK_PROCESS_CPUTIME_ID);
            running_ = false;
        }
    }
    void resume() {
        if (!running_) {
            wallNs_ -= Now();
            cpuNs_ -= Now(CLOCK_PROCESS_CPUTIME_ID);
            running_ = true;
        }
    }
    // "<name> <cpu ns> <wall ns>", for the stretches so far.
    void report(const QString& name) {
        pause();
        Report(QStringLiteral("%1 %2 %3").arg(name).arg(cpuNs_).arg(wallNs_));
    }

private:
    bool running_ = false;
    std::int64_t wallNs_ = 0, cpuNs_ = 0;  // less the start of the running stretch, if any
};

// A QApplication that notes when its window's first frame is complete, and when a timer wakes.
class ProbeApplication final : public QApplication {
public:
    using QApplication::QApplication;

    // Shows `window` maximized and runs the scenario of the command line once its first frame is
    // out, until the program quits:
    //   startup    1 s later, reports "startup <first frame ns> <peak resident KiB> <width>
    //              <height>" and quits;
    //   play SECS  1 s later, once the window has settled, calls play(SECS).
    int run(QWidget& window, std::function<void(int seconds)> play) {
        window_ = &window;
        const QStringList arguments = QCoreApplication::arguments();
        const bool startup = arguments.value(1) == QStringLiteral("startup");
        onFirstFrame_ = [this, startup, seconds = arguments.value(2).toInt(), play] {
            QTimer::singleShot(1000, this, [this, startup, seconds, play] {
                if (!startup) {
                    play(seconds);
                    return;
                }
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                Report(QStringLiteral("startup %1 %2 %3 %4")
                           .arg(firstFrameNs_)
                           .arg(usage.ru_maxrss)
                           .arg(window_->width())
                           .arg(window_->height()));
                quit();
            });
        };
        window.showMaximized();
        return exec();
    }

    // Calls `onAlarm` each time `timer` is woken, as the timer or socket event that wakes it or
    // one of its own objects arrives, before the timer or the program sees it; nullptr for none.
    void watchAlarms(const QObject* timer, std::function<void()> onAlarm) {
        timer_ = timer;
        onAlarm_ = std::move(onAlarm);
    }

protected:
    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && receiver->isWidgetType() &&
            (receiver == window_ || window_->isAncestorOf(static_cast<QWidget*>(receiver)))) {
            paintedOnce_ = true;
        } else if (event->type() == QEvent::Timer || event->type() == QEvent::SockAct) {
            for (const QObject* object = receiver; object != nullptr && timer_ != nullptr;
                 object = object->parent()) {
                if (object == timer_) {
                    onAlarm_();
                    break;
                }
            }
        }
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        // Items paint inside the handling of the event that exposed or updated the window, and
        // the frame goes to the display before that handling ends: back at the outermost event,
        // the frame is complete.
        if (depth_ == 0 && paintedOnce_ && firstFrameNs_ == 0) {
            firstFrameNs_ = Now();
            onFirstFrame_();
        }
        return handled;
    }

private:
    QWidget* window_ = nullptr;
    std::function<void()> onFirstFrame_;
    const QObject* timer_ = nullptr;
    std::function<void()> onAlarm_;
    bool paintedOnce_ = false;
    std::int64_t firstFrameNs_ = 0;
    int depth_ = 0;
};

}  // namespace kyoso::bench
