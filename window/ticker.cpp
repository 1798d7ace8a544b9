// ticker.cpp: the game's repeating timers, on Linux timer files.
#include "ticker.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

namespace kyoso {

Ticker::Ticker(QObject* parent)
    : QObject(parent), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) {
        qFatal("the game cannot make its timers: no timer file");
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Ticker::onDue);
}

Ticker::~Ticker() {
    delete notifier_;
    close(fd_);
}

void Ticker::start(int intervalMs) {
    intervalMs_ = intervalMs;
    active_ = true;
    arm(intervalMs);
}

void Ticker::stop() {
    // The game stops its idle timer after every tick of the other; that costs nothing.
    if (active_) {
        active_ = false;
        arm(0);
    }
}

void Ticker::arm(int intervalMs) {
    const timespec period{intervalMs / 1000, static_cast<long>(intervalMs % 1000) * 1'000'000};
    const itimerspec schedule{period, period};
    // Setting the timer also forgets every expiry not yet read.
    timerfd_settime(fd_, 0, &schedule, nullptr);
}

void Ticker::onDue() {
    std::uint64_t expiries = 0;
    // Nothing to read: the timer was stopped or started again after the loop saw it due.
    if (read(fd_, &expiries, sizeof expiries) != sizeof expiries || !active_) {
        return;
    }
    emit timeout();
}

}  // namespace kyoso
