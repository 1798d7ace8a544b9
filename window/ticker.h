// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker.h: the game's repeating timers.
#pragma once

#include <QObject>
#include <memory>

namespace kyoso {

class Clockwork;  // what a ticker runs on (ticker_clockwork.h)

// A repeating timer that keeps the game's time: each tick is due a whole period after the one
// before, however long the game took over it, so the race's tenth of a second neither wobbles
// nor drifts.
//
// Like a QTimer it never bursts: ticks missed while the loop was busy become one, and once
// stopped or started again it delivers nothing, not even a tick already due.
//
// It runs on one of two clockworks, chosen when the game is configured (KYOSO_TICKER):
// - timer-file, on Linux: a kernel timer file that the event loop watches like any other, so it
//   wakes the loop the moment its period is up. A QTimer waits in the event loop, which sleeps
//   in whole milliseconds rounded up, so its ticks come up to a millisecond late.
// - precise-timer, wherever Qt runs: a precise single-shot QTimer, set again at each tick for
//   the next whole period, so that the lateness of one tick never carries over to the next.
class Ticker final : public QObject {
    Q_OBJECT

public:
    explicit Ticker(QObject* parent);
    ~Ticker() override;

    // Starts ticking every `intervalMs` (more than 0) from now, or starts again if running.
    void start(int intervalMs);
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return intervalMs_; }

signals:
    void timeout();

private:
    // The clockwork says a tick may be due.
    void onDue();

    std::unique_ptr<Clockwork> clockwork_;
    int intervalMs_ = 0;
    bool active_ = false;
};

}  // namespace kyoso
