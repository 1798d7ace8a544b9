// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_probe: the game as window/main.cpp starts it, measured from outside its code (probe.h).
// In play it wanders, then races one race after another, driven as a player would through its
// buttons, found by their names like its alarm. With KYOSO_BENCH_PICK=<lane> the player first
// picks that lane's runner to cheer for, by its key.
#include <QKeyEvent>
#include <optional>

#include "clock.h"
#include "named_items.h"
#include "probe.h"
#include "race_window.h"

namespace {

using kyoso::bench::ProbeApplication;

// One phase of play, counted from its timer's first tick on. As it ends it reports
// "<name>_cpu <cpu ns> <wall ns>" and "<name>_period <sum of the intervals ns> <intervals>".
class Phase {
public:
    Phase(const char* name, ProbeApplication& app, const kyoso::Alarm& alarm)
        : name_(QString::fromUtf8(name)), app_(app) {
        // Each tick is timed as the event that wakes the alarm arrives, before the game sees it.
        app_.watchAlarms(&alarm, [this] {
            const std::int64_t now = kyoso::bench::Now();
            if (lastTickNs_ != 0) {
                intervalsNs_ += now - lastTickNs_;
                ++intervals_;
            }
            lastTickNs_ = now;
            cpu_.resume();
        });
    }
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;
    ~Phase() {
        app_.watchAlarms(nullptr, {});
        cpu_.report(name_ + QStringLiteral("_cpu"));
        kyoso::bench::Report(
            QStringLiteral("%1_period %2 %3").arg(name_).arg(intervalsNs_).arg(intervals_));
    }

    // Leaves what comes before the next tick out: the clicks that start a new race and their
    // repaints are the player's doing, not the race's; nor does an interval span a restart.
    void pauseUntilNextTick() {
        cpu_.pause();
        lastTickNs_ = 0;
    }

private:
    QString name_;
    ProbeApplication& app_;
    kyoso::bench::CpuMeter cpu_{false};
    std::int64_t lastTickNs_ = 0, intervalsNs_ = 0, intervals_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    ProbeApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("kyoso"));
    kyoso::ClockSeededRandom random;
    kyoso::SteadyClock clock;
    kyoso::RaceWindow window(random, clock);
    std::optional<kyoso::testing::GameItems> items;
    std::optional<Phase> phase;
    const auto lineUpAndGo = [&] {
        items->command(kyoso::Command1Item)->click();
        items->command(kyoso::Command2Item)->click();
    };

    return app.run(window, [&](int seconds) {
        items.emplace(window);
        if (const int lane = qEnvironmentVariableIntValue("KYOSO_BENCH_PICK"); lane > 0) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + lane, Qt::NoModifier,
                          QString::number(lane));
            QCoreApplication::sendEvent(&window, &key);
        }
        const kyoso::Alarm& alarm = *kyoso::testing::AlarmOf(window);
        phase.emplace("wander", app, alarm);
        QTimer::singleShot(seconds * 1000, &app, [&, seconds] {
            phase.reset();
            lineUpAndGo();
            phase.emplace("race", app, alarm);
            // Once a race is over, the next one.
            QObject::connect(&alarm, &kyoso::Alarm::rang, &app, [&] {
                if (phase && items->command(kyoso::Command3Item)->isEnabled()) {
                    phase->pauseUntilNextTick();
                    items->command(kyoso::Command3Item)->click();
                    lineUpAndGo();
                }
            });
            QTimer::singleShot(seconds * 1000, &app, [&] {
                phase.reset();
                QCoreApplication::quit();
            });
        });
    });
}
