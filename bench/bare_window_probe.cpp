// bare_window_probe: the least a Qt game can show, measured like the game (see probe.h): one
// maximized window with its caption and one Japanese label. Idle, its "wandering" and "racing"
// are time with nothing to do. Moving, the least a Qt game can animate: a 32 px square steps a
// few pixels each tick, at the game's periods, on a plain Qt timer.
#include <QLabel>
#include <QTimer>

#include "probe.h"

int main(int argc, char* argv[]) {
    kyoso::bench::ProbeApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("競走"));
    QLabel label(QStringLiteral("競走"), &window);
    QWidget square(&window);
    square.setGeometry(100, 100, 32, 32);
    QPalette teal = square.palette();
    teal.setColor(QPalette::Window, Qt::darkCyan);
    square.setPalette(teal);
    square.setAutoFillBackground(true);
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    int stride = 7;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (square.x() + stride < 100 || square.x() + stride > 600) {
            stride = -stride;
        }
        square.move(square.x() + stride, square.y());
    });

    kyoso::bench::CpuMeter cpu;  // started afresh for each phase
    const auto scenario = kyoso::bench::ParseScenario(QCoreApplication::arguments());
    square.setVisible(scenario.moving);
    auto period = [&](int ms) {
        if (scenario.moving) {
            step.start(ms);
        }
    };
    app.watch(window, [&] {
        if (kyoso::bench::RunStartup(scenario, app)) {
            return;
        }
        QTimer::singleShot(kyoso::bench::SettleMs, &app, [&] {
            kyoso::bench::Report(QStringLiteral("wander_start"));
            period(200);
            cpu = {};
            QTimer::singleShot(scenario.wanderSeconds * 1000, &app, [&] {
                cpu.print("wander_cpu");
                period(100);
                cpu = {};
                QTimer::singleShot(scenario.raceSeconds * 1000, &app, [&] {
                    cpu.print("race_cpu");
                    QCoreApplication::quit();
                });
            });
        });
    });

    window.showMaximized();
    return QApplication::exec();
}
