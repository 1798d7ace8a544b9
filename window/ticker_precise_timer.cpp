// ticker_precise_timer.cpp: the game's repeating timers on Qt's precise timer, for any system
// Qt runs on.
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "ticker.h"

namespace kyoso {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A single-shot precise QTimer, set each time for the next tick's deadline on the steady
// clock. The deadline moves on by whole periods, so a tick that comes late or is missed moves
// no later tick.
class Ticker::Clockwork {
public:
    explicit Clockwork(Ticker& ticker) : timer_(new QTimer(&ticker)) {
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, &ticker, &Ticker::onDue);
    }

    // Every `intervalMs` from now.
    void arm(int intervalMs) {
        period_ = milliseconds(intervalMs);
        deadline_ = steady_clock::now() + period_;
        wait();
    }

    void disarm() { timer_->stop(); }

    // Whether the deadline has passed. If it has, the next one is set a whole number of periods
    // on and still ahead, so that ticks missed meanwhile come as this one.
    bool takeDue() {
        const steady_clock::time_point now = steady_clock::now();
        const bool due = now >= deadline_;
        if (due) {
            deadline_ += period_ * ((now - deadline_) / period_ + 1);
        }
        wait();
        return due;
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

Ticker::Ticker(QObject* parent) : QObject(parent), clockwork_(std::make_unique<Clockwork>(*this)) {}

Ticker::~Ticker() = default;

void Ticker::start(int intervalMs) {
    intervalMs_ = intervalMs;
    active_ = true;
    clockwork_->arm(intervalMs);
}

void Ticker::stop() {
    if (active_) {
        active_ = false;
        clockwork_->disarm();
    }
}

void Ticker::onDue() {
    // A stopped ticker is not set again; one that went off early waits on.
    if (active_ && clockwork_->takeDue()) {
        emit timeout();
    }
}

}  // namespace kyoso
