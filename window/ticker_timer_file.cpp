// ticker_timer_file.cpp: the game's repeating timers on Linux timer files.
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

#include "ticker.h"

namespace kyoso {

// A timer file, which the kernel makes readable each time a period is up, and the event loop's
// watch on it.
class Ticker::Clockwork {
public:
    explicit Clockwork(Ticker& ticker)
        : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (fd_ < 0) {
            qFatal("the game cannot make its timers: no timer file");
        }
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, &ticker);
        QObject::connect(notifier_, &QSocketNotifier::activated, &ticker, &Ticker::onDue);
    }
    ~Clockwork() {
        delete notifier_;
        close(fd_);
    }

    // Every `intervalMs` from now; 0 for never.
    void arm(int intervalMs) {
        const timespec period{intervalMs / 1000, static_cast<long>(intervalMs % 1000) * 1'000'000};
        const itimerspec schedule{period, period};
        // Setting the timer also forgets every expiry not yet read.
        timerfd_settime(fd_, 0, &schedule, nullptr);
    }

    // Whether a period has been up since the timer was last set or read.
    bool takeDue() {
        std::uint64_t expiries = 0;
        return read(fd_, &expiries, sizeof expiries) == sizeof expiries;
    }

private:
    int fd_;
    QSocketNotifier* notifier_;
};

Ticker::Ticker(QObject* parent) : QObject(parent), clockwork_(std::make_unique<Clockwork>(*this)) {}

Ticker::~Ticker() = default;

void Ticker::start(int intervalMs) {
    intervalMs_ = intervalMs;
    active_ = true;
    clockwork_->arm(intervalMs);
}

void Ticker::stop() {
    // The game stops its idle timer after every tick of the other; that costs nothing.
    if (active_) {
        active_ = false;
        clockwork_->arm(0);
    }
}

void Ticker::onDue() {
    // Nothing to read: the timer was stopped or started again after the loop saw it due.
    if (!clockwork_->takeDue() || !active_) {
        return;
    }
    emit timeout();
}

}  // namespace kyoso
