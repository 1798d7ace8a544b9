// bare_window_probe: the least a Qt game can show, measured like the game (see probe.h): one
// maximized window with its caption and one Japanese label, and nothing else to do. Its
// "wandering" and "racing" are idle time.
#include <QLabel>
#include <QTimer>

#include "probe.h"

int main(int argc, char* argv[]) {
    kyoso::bench::ProbeApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("競走"));
    QLabel label(QStringLiteral("競走"), &window);

    kyoso::bench::CpuMeter cpu;  // started afresh for each phase
    const auto scenario = kyoso::bench::ParseScenario(QCoreApplication::arguments());
    app.watch(window, [&] {
        if (kyoso::bench::RunStartup(scenario, app)) {
            return;
        }
        QTimer::singleShot(kyoso::bench::SettleMs, &app, [&] {
            kyoso::bench::Report(QStringLiteral("wander_start"));
            cpu = {};
            QTimer::singleShot(scenario.wanderSeconds * 1000, &app, [&] {
                cpu.print("wander_cpu");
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
