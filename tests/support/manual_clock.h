// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// manual_clock.h: a clock that moves only when a test moves it.
#pragma once

#include <algorithm>

#include "clock.h"

namespace kyoso::testing {

class ManualClock final : public Clock {
public:
    double nowMs() const override { return nowMs_; }
    // Moves the clock on to `ms`; never back, as no clock of the game's goes back.
    void advanceTo(double ms) { nowMs_ = std::max(nowMs_, ms); }

private:
    double nowMs_ = 0;
};

// The clock every window of a test runs on. Its time moves only when a test delivers a tick, so
// that the window's alarm, going off in real time, finds nothing due.
inline ManualClock& TestClock() {
    static ManualClock clock;
    return clock;
}

}  // namespace kyoso::testing
