// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// tick_schedule.h: when the ticks of a repeating timer fall due, on a clock its front end reads.
#pragma once

#include <cmath>

namespace kyoso {

// The deadlines of a repeating timer that keeps the game's time. Each tick falls due a whole
// period after the one before, however late the last one came, so the race's tenth of a second
// neither wobbles nor drifts; ticks missed while the front end was busy come as one, never as a
// burst. Whoever keeps it wakes at its deadline and asks whether a tick is due: a wake-up
// early, late, or left over from before the timer was stopped or started again is no tick.
// Times are milliseconds on any clock that only goes forward.
class TickSchedule {
public:
    // Ticks every `periodMs` (more than 0) from `nowMs` on, forgetting any tick due before.
    void start(double periodMs, double nowMs) {
        periodMs_ = periodMs;
        dueMs_ = nowMs + periodMs;
    }
    void stop() { periodMs_ = 0; }
    bool running() const { return periodMs_ > 0; }

    // Whether a tick is due at `nowMs`. If one is, the next is set a whole number of periods on
    // and still ahead, so that those missed meanwhile come as this one.
    bool takeDue(double nowMs) {
        if (!running() || nowMs < dueMs_) {
            return false;
        }
        dueMs_ += periodMs_ * (std::floor((nowMs - dueMs_) / periodMs_) + 1);
        return true;
    }

    // When the next tick falls due, while it runs.
    double dueMs() const { return dueMs_; }

private:
    double periodMs_ = 0;
    double dueMs_ = 0;
};

}  // namespace kyoso
