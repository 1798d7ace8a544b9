// ticker.h: the game's repeating timers.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kyoso {

// A repeating timer whose ticks the kernel schedules to the microsecond, each a whole period
// after the last, however long the game took over the previous one.
//
// A QTimer waits in the event loop, which sleeps in whole milliseconds rounded up: each tick
// then comes up to a millisecond late, by however much the frame before it took, and the race's
// tenth of a second wobbles. This one is a timer file the event loop watches like any other, so
// it wakes the loop the moment its period is up.
//
// Like a QTimer it never bursts: ticks missed while the loop was busy become one, and once
// stopped it delivers nothing, not even a tick already due.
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
    void arm(int intervalMs);
    void onDue();

    int fd_;
    QSocketNotifier* notifier_;
    int intervalMs_ = 0;
    bool active_ = false;
};

}  // namespace kyoso
