// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker_clockwork.h: what a Ticker runs on. Each clockwork, in ticker_<clockwork>.cpp, derives
// from this and makes itself with For().
#pragma once

#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace kyoso {

class Clockwork {
public:
    // Called whenever a period may be up.
    using Due = std::function<void()>;

    virtual ~Clockwork() = default;

    // The clockwork this system was configured with. It calls `onDue` on the thread of `owner`,
    // whose children its Qt parts become.
    static std::unique_ptr<Clockwork> For(QObject& owner, Due onDue);

    // Goes off every `intervalMs` (more than 0) from now, calling `onDue` each time.
    virtual void arm(int intervalMs) = 0;
    // Goes off no more.
    virtual void disarm() = 0;
    // Whether a period has been up since it was armed or last asked. Asking forgets the periods
    // it answers for, so that ticks missed while the game was busy come as one.
    virtual bool takeDue() = 0;

protected:
    explicit Clockwork(Due onDue) : due_(std::move(onDue)) {}

    // Says that a period may be up.
    void due() const { due_(); }

private:
    Due due_;
};

}  // namespace kyoso
