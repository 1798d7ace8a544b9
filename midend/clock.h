// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// clock.h: the clock a native front end reads the time off, to hand it to the mid-end with each
// input.
#pragma once

#include <chrono>

namespace kyoso {

// Milliseconds on a clock that only goes forward, from any start. The game keeps its time by it;
// a test hands the front end one it sets by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

// The standard library's steady clock.
class SteadyClock final : public Clock {
public:
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace kyoso
