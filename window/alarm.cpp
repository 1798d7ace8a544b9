// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// alarm.cpp: the window's one alarm.
#include "alarm.h"

#include <algorithm>
#include <cmath>

#include "clock.h"
#include "midend.h"

namespace kyoso {

Alarm::Alarm(QObject* parent) : QObject(parent), timer_(this) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Alarm::rang);
}

void Alarm::set(double atMs, const Clock& clock) {
    if (atMs == NoWake) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::ceil(std::max(0.0, atMs - clock.nowMs()))));
}

}  // namespace kyoso
