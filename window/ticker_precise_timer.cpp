// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker_precise_timer.cpp: the game's repeating timers on Qt's precise timer, for any system
// Qt runs on.
#include <QTimer>
#include <chrono>
#include <cmath>

#include "tick_schedule.h"
#include "ticker_clockwork.h"

namespace kyoso {
namespace {

// Milliseconds on the steady clock.
double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A single-shot precise QTimer, set each time for the next tick's deadline on the steady clock,
// which the tick schedule moves on by whole periods: a tick that comes late or is missed moves no
// later tick.
class PreciseTimer final : public Clockwork {
public:
    PreciseTimer(QObject& owner, Due onDue)
        : Clockwork(std::move(onDue)), timer_(new QTimer(&owner)) {
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, &owner, [this] { due(); });
    }

    void arm(int intervalMs) override {
        schedule_.start(intervalMs, NowMs());
        wait();
    }

    void disarm() override {
        timer_->stop();
        schedule_.stop();
    }

    bool takeDue() override {
        const bool isDue = schedule_.takeDue(NowMs());
        if (schedule_.running()) {
            wait();
        }
        return isDue;
    }

private:
    // Sets the timer for the deadline. A precise timer never goes off early, and the wait is
    // rounded up, so it goes off at the deadline or just after it.
    void wait() { timer_->start(static_cast<int>(std::ceil(schedule_.wait(NowMs())))); }

    QTimer* timer_;
    TickSchedule schedule_;
};

std::unique_ptr<Clockwork> Clockwork::For(QObject& owner, Due onDue) {
    return std::make_unique<PreciseTimer>(owner, std::move(onDue));
}

}  // namespace kyoso
