// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker_clockwork.h: what a Ticker runs on. Each clockwork, in ticker_<clockwork>.cpp, derives
// from this and makes itself with For().
#pragma once

#include <memory>

#include "ticker.h"

namespace kyoso {

class Ticker::Clockwork {
public:
    virtual ~Clockwork() = default;

    // The clockwork this system was configured with, working for `ticker`.
    static std::unique_ptr<Clockwork> For(Ticker& ticker);

    // Goes off every `intervalMs` (more than 0) from now, telling the ticker each time.
    virtual void arm(int intervalMs) = 0;
    // Goes off no more.
    virtual void disarm() = 0;
    // Whether a period has been up since it was armed or last asked. Asking forgets the periods
    // it answers for, so that ticks missed while the game was busy come as one.
    virtual bool takeDue() = 0;

protected:
    explicit Clockwork(Ticker& ticker) : ticker_(ticker) {}

    // Tells the ticker that a period may be up.
    void due() const { ticker_.onDue(); }

private:
    Ticker& ticker_;
};

}  // namespace kyoso
