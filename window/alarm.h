// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// alarm.h: the window's one alarm, which wakes the game when its mid-end asks.
#pragma once

#include <QObject>
#include <QTimer>

namespace kyoso {

class Clock;

// A single-shot alarm for a time on the game's clock. It rings at that time or just after, never
// before: Qt's precise timer never goes off early, and the wait is rounded up to the millisecond.
class Alarm final : public QObject {
    Q_OBJECT

public:
    explicit Alarm(QObject* parent);

    // Rings once at `atMs` on `clock`, or never if that is NoWake, in place of any time set before.
    void set(double atMs, const Clock& clock);
    bool isSet() const { return timer_.isActive(); }

signals:
    void rang();

private:
    QTimer timer_;  // a child, so that what watches the alarm sees its events
};

}  // namespace kyoso
