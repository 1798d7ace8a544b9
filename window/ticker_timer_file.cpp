// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker_timer_file.cpp: the game's repeating timers on Linux timer files.
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

#include "ticker_clockwork.h"

namespace kyoso {

// A timer file, which the kernel makes readable each time a period is up, and the event loop's
// watch on it.
class TimerFile final : public Clockwork {
public:
    TimerFile(QObject& owner, Due onDue)
        : Clockwork(std::move(onDue)),
          fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (fd_ < 0) {
            qFatal("the game cannot make its timers: no timer file");
        }
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, &owner);
        QObject::connect(notifier_, &QSocketNotifier::activated, &owner, [this] { due(); });
    }
    ~TimerFile() override {
        delete notifier_;
        close(fd_);
    }

    void arm(int intervalMs) override { set(intervalMs); }
    void disarm() override { set(0); }

    bool takeDue() override {
        std::uint64_t expiries = 0;
        return read(fd_, &expiries, sizeof expiries) == sizeof expiries;
    }

private:
    // Every `intervalMs` from now; 0 for never. Setting the timer also forgets every expiry not
    // yet read.
    void set(int intervalMs) {
        const timespec period{intervalMs / 1000, static_cast<long>(intervalMs % 1000) * 1'000'000};
        const itimerspec schedule{period, period};
        timerfd_settime(fd_, 0, &schedule, nullptr);
    }

    int fd_;
    QSocketNotifier* notifier_;
};

std::unique_ptr<Clockwork> Clockwork::For(QObject& owner, Due onDue) {
    return std::make_unique<TimerFile>(owner, std::move(onDue));
}

}  // namespace kyoso
