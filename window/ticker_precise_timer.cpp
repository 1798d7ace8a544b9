// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker_precise_timer.cpp: the game's repeating timers on Qt's precise timer, for any system
// Qt runs on.
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "ticker_clockwork.h"

namespace kyoso {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A single-shot precise QTimer, set each time for the next tick's deadline on the steady
// clock. The deadline moves on by whole periods, so a tick that comes late or is missed moves
// no later tick.
class PreciseTimer final : public Clockwork {
public:
    PreciseTimer(QObject& owner, Due onDue)
        : Clockwork(std::move(onDue)), timer_(new QTimer(&owner)) {
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, &owner, [this] { due(); });
    }

    // Every `intervalMs` from now.
    void arm(int intervalMs) override {
        period_ = milliseconds(intervalMs);
        deadline_ = steady_clock::now() + period_;
        wait();
    }

    void disarm() override {
        timer_->stop();
        period_ = {};
    }

    // Whether the deadline has passed. If it has, the next one is set a whole number of periods
    // on and still ahead, so that ticks missed meanwhile come as this one.
    bool takeDue() override {
        if (period_ == steady_clock::duration()) {
            return false;  // disarmed
        }
        const steady_clock::time_point now = steady_clock::now();
        const bool isDue = now >= deadline_;
        if (isDue) {
            deadline_ += period_ * ((now - deadline_) / period_ + 1);
        }
        wait();
        return isDue;
    }

private:
    // Sets the timer for the deadline. A precise timer never goes off early, and the wait is
    // rounded up, so it goes off at the deadline or just after it.
    void wait() {
        const auto left = std::chrono::ceil<milliseconds>(deadline_ - steady_clock::now());
        timer_->start(std::max(left, milliseconds(0)));
    }

    QTimer* timer_;
    steady_clock::duration period_{};
    steady_clock::time_point deadline_;
};

std::unique_ptr<Clockwork> Clockwork::For(QObject& owner, Due onDue) {
    return std::make_unique<PreciseTimer>(owner, std::move(onDue));
}

}  // namespace kyoso
