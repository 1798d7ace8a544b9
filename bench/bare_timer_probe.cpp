// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bare_timer_probe: a program that does nothing but run a Qt timer, the yardstick for the
// game's tick periods. Usage: bare_timer_probe SECS SECS: ticks every 200 ms for the first
// number of seconds, then every 100 ms for the second, as the game's wandering and racing do,
// and reports the moments of the ticks and the processor time of each stretch.
#include <QCoreApplication>
#include <QTimer>

#include "probe.h"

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
    timer.start(200);
    QTimer::singleShot(arguments[1].toInt() * 1000, [&] {
        cpu.print("wander_cpu");
        cpu = {};
        log = &race;
        timer.start(100);
        QTimer::singleShot(arguments[2].toInt() * 1000, [&] {
            cpu.print("race_cpu");
            wander.print("wander");
            race.print("race");
            QCoreApplication::quit();
        });
    });
    return QCoreApplication::exec();
}
