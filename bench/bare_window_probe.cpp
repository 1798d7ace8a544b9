// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bare_window_probe: the least a Qt game can show, measured like the game (see probe.h): one
// maximized window with its caption and one Japanese label. In play, the least a Qt game can
// animate: a square of a runner's size steps a runner's wander step each tick, at the game's
// periods, on a plain Qt timer.
#include <QLabel>
#include <QTimer>

#include "field_mapping.h"
#include "layout_qt.h"
#include "probe.h"

int main(int argc, char* argv[]) {
    kyoso::bench::ProbeApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("競走"));
    QLabel label(QStringLiteral("競走"), &window);
    QWidget square(&window);
    QPalette teal = square.palette();
    teal.setColor(QPalette::Window, Qt::darkCyan);
    square.setPalette(teal);
    square.setAutoFillBackground(true);
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    // At the reference size the square is a runner's 32 px, steps 7 px and turns back at 100 and
    // 600 px; the window scales all of it as the game scales its field.
    int stride = 7, left = 100, right = 600;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (square.x() + stride < left || square.x() + stride > right) {
            stride = -stride;
        }
        square.move(square.x() + stride, square.y());
    });

    kyoso::bench::CpuMeter cpu;  // started afresh for each phase
    const auto scenario = kyoso::bench::ParseScenario(QCoreApplication::arguments());
    square.setVisible(scenario.play);
    app.watch(window, [&] {
        if (kyoso::bench::RunStartup(scenario, app, window)) {
            return;
        }
        QTimer::singleShot(kyoso::bench::SettleMs, &app, [&] {
            // The window has its maximized size by now.
            const kyoso::FieldMapping mapping =
                kyoso::FieldMapping::Fitting(kyoso::FromQt(window.size()));
            const auto scaled = [&](int px) { return qRound(px * mapping.scale()); };
            const int side = mapping.size(kyoso::RunnerTwips, kyoso::RunnerTwips).width;
            stride = scaled(stride);
            left = scaled(left);
            right = scaled(right);
            square.setGeometry(left, left, side, side);
            kyoso::bench::Report(QStringLiteral("square_px %1 %2").arg(side).arg(stride));
            kyoso::bench::Report(QStringLiteral("wander_start"));
            step.start(200);
            cpu = {};
            QTimer::singleShot(scenario.wanderSeconds * 1000, &app, [&] {
                cpu.print(QStringLiteral("wander_cpu"));
                kyoso::bench::Report(QStringLiteral("race_start"));
                step.start(100);
                cpu = {};
                QTimer::singleShot(scenario.raceSeconds * 1000, &app, [&] {
                    cpu.print(QStringLiteral("race_cpu"));
                    QCoreApplication::quit();
                });
            });
        });
    });

    window.showMaximized();
    return QApplication::exec();
}
