// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_screenshot: photographs the race window in the middle of a race, for the README.
// Usage: kyoso_screenshot OUTPUT.png
#include <QApplication>

#include "manual_clock.h"
#include "named_items.h"
#include "race_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: kyoso_screenshot OUTPUT.png");
        return 2;
    }

    // A fixed clock makes the same race every time.
    kyoso::ClockSeededRandom random([] { return 45000.0; });
    kyoso::testing::ManualClock clock;
    kyoso::RaceWindow window(random, clock);
    // A window of a common laptop's size, which the field fills.
    window.resize(1280, 720);
    window.show();

    using kyoso::testing::Button;
    Button(window, kyoso::Command1Item)->click();
    Button(window, kyoso::Command2Item)->click();
    // A race under way: its first 120 ticks, each as it falls due.
    for (int tick = 0; tick < 120 && window.scene().wakeAtMs != kyoso::NoWake; ++tick) {
        clock.advanceTo(window.scene().wakeAtMs);
        emit kyoso::testing::AlarmOf(window)->rang();
    }

    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
