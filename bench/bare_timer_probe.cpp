// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bare_timer_probe: a program that does nothing but run a Qt timer, the yardstick for the
// game's tick periods. Usage: bare_timer_probe SECS SECS: ticks at the game's wandering period
// for the first number of seconds, then at its racing period for the second, and reports the
// moments of the ticks and the processor time of each stretch.
#include <QCoreApplication>
#include <QTimer>

#include "probe.h"
#include "race_state.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        qCritical("usage: bare_timer_probe WANDER_SECONDS RACE_SECONDS");
        return 2;
    }

    QTimer timer;
    // The most precise kind a Qt timer comes in.
    timer.setTimerType(Qt::PreciseTimer);
    kyoso::bench::TickLog wander;
    kyoso::bench::TickLog race;
    kyoso::bench::TickLog* log = &wander;
    QObject::connect(&timer, &QTimer::timeout, [&] { log->tick(); });

    kyoso::bench::CpuMeter cpu;
    timer.start(kyoso::WanderIntervalMs);
    QTimer::singleShot(arguments[1].toInt() * 1000, [&] {
        cpu.print("wander_cpu");
        cpu = {};
        log = &race;
        timer.start(kyoso::RaceIntervalMs);
        QTimer::singleShot(arguments[2].toInt() * 1000, [&] {
            cpu.print("race_cpu");
            wander.print("wander");
            race.print("race");
            QCoreApplication::quit();
        });
    });
    return QCoreApplication::exec();
}
