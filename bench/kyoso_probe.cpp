// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_probe: the game as window/main.cpp starts it, measured from inside (see probe.h for the
// scenarios). It drives the game only as a player would, through its buttons, and watches the
// timers and the repaints without changing anything in the game.
#include <QTimer>
#include <optional>
#include <vector>

#include "named_items.h"
#include "probe.h"
#include "race_window.h"
#include "tick_repaints.h"

namespace kyoso::bench {
namespace {

using testing::GameItems;
using testing::WindowLook;

// What the ticks of one phase repainted, beside what they had to. Each tick only notes what it
// saw; the sums wait for print().
class RepaintLog {
public:
    explicit RepaintLog(const GameItems& items) : items_(items), paints_(items.window) {}

    // Called as each tick arrives, before the game handles it: whatever was painted since the
    // previous tick arrived, during that tick or after it, was that tick's doing.
    void tick() {
        QRegion painted = paints_.take();
        const WindowLook now = testing::LookOf(items_);
        if (counting_) {
            ticks_.push_back({std::move(painted), look_, now});
        }
        look_ = now;
        counting_ = true;
    }

    // The runners were moved outside a tick: what the last tick repainted is mixed with that,
    // so counting starts again at the next one.
    void restart() { counting_ = false; }

    // "<name>_repaint <ticks> <painted px> <most painted px> <needed px> <excess px>
    //  <ticks with excess> <whole-window repaints> <window px>"
    void print(const QString& name) const {
        const QRegion whole(items_.window.rect());
        qint64 paintedPx = 0, mostPaintedPx = 0, neededPx = 0, excessPx = 0;
        int ticksWithExcess = 0, wholeWindow = 0;
        for (const Tick& tick : ticks_) {
            const testing::TickRepaint due = testing::RepaintFor(items_, tick.before, tick.after);
            const qint64 area = testing::Area(tick.painted);
            const qint64 excess = testing::Area(tick.painted - due.allowed);
            paintedPx += area;
            mostPaintedPx = std::max(mostPaintedPx, area);
            neededPx += testing::Area(due.needed);
            excessPx += excess;
            ticksWithExcess += excess > 0;
            wholeWindow += (whole - tick.painted).isEmpty();
        }
        Report(QStringLiteral("%1_repaint %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(name)
                   .arg(ticks_.size())
                   .arg(paintedPx)
                   .arg(mostPaintedPx)
                   .arg(neededPx)
                   .arg(excessPx)
                   .arg(ticksWithExcess)
                   .arg(wholeWindow)
                   .arg(testing::Area(whole)));
    }

private:
    struct Tick {
        QRegion painted;
        WindowLook before;
        WindowLook after;
    };

    const GameItems& items_;
    testing::PaintLog paints_;
    WindowLook look_;
    bool counting_ = false;
    std::vector<Tick> ticks_;
};

// One measured phase: the ticks of its timer and the processor time, counted from the first
// tick on; or, if asked, what the ticks repainted.
class Phase {
public:
    Phase(const char* name, Ticker& timer, ProbeApplication& app, const GameItems& items,
          bool repaints)
        : name_(QString::fromUtf8(name)), timer_(timer), app_(app) {
        if (repaints) {
            repaints_.emplace(items);
        }
        cpu_.pause();
        between_.pause();
        // A tick is timed when the timer's event arrives, before the game handles it, as the
        // bare timer's ticks are timed.
        app_.watchAlarms(timer_, [this] { tick(); });
    }
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;
    ~Phase() {
        app_.unwatchAlarms(timer_);
        cpu_.print(name_ + QStringLiteral("_cpu"));
        between_.print(name_ + QStringLiteral("_between_cpu"));
        Report(QStringLiteral("%1_pauses %2").arg(name_).arg(pauses_));
        ticks_.print(name_);
        if (repaints_) {
            repaints_->print(name_);
        }
    }

    // Leaves what comes before the next tick out of the phase: the clicks that start a new race
    // and their repaints are the player's doing, not the race's. Their cost is counted apart.
    void pauseUntilNextTick() {
        cpu_.pause();
        between_.resume();
        ++pauses_;
        ticks_.breakRun();
        if (repaints_) {
            repaints_->restart();
        }
    }

private:
    void tick() {
        between_.pause();
        cpu_.resume();
        ticks_.tick();
        if (repaints_) {
            repaints_->tick();
        }
    }

    QString name_;
    const Ticker& timer_;  // whose alarms the game's ticks follow
    ProbeApplication& app_;
    CpuMeter cpu_;
    CpuMeter between_;
    int pauses_ = 0;
    TickLog ticks_;
    std::optional<RepaintLog> repaints_;
};

// Wandering, then races one after another, each measured for its seconds.
class Play {
public:
    Play(const Scenario& scenario, ProbeApplication& app, const QWidget& window)
        : scenario_(scenario), app_(app), items_(window) {}

    void start() {
        QTimer::singleShot(SettleMs, &app_, [this] {
            Report(QStringLiteral("runner_px %1").arg(items_.runners->runnerRect(0).width()));
            Report(QStringLiteral("wander_start"));
            phase_.emplace("wander", *items_.wander, app_, items_, scenario_.repaints);
            QTimer::singleShot(scenario_.wanderSeconds * 1000, &app_, [this] { race(); });
        });
    }

private:
    void race() {
        phase_.reset();
        Report(QStringLiteral("race_start"));
        lineUpAndGo();
        phase_.emplace("race", *items_.race, app_, items_, scenario_.repaints);
        // Once a race is over, the next one.
        restarter_ = QObject::connect(items_.race, &Ticker::timeout, &app_, [this] {
            if (items_.command(Command3Item)->isEnabled()) {
                phase_->pauseUntilNextTick();
                items_.command(Command3Item)->click();
                lineUpAndGo();
            }
        });
        QTimer::singleShot(scenario_.raceSeconds * 1000, &app_, [this] {
            QObject::disconnect(restarter_);
            phase_.reset();
            QCoreApplication::quit();
        });
    }

    void lineUpAndGo() {
        items_.command(Command1Item)->click();
        items_.command(Command2Item)->click();
    }

    Scenario scenario_;
    ProbeApplication& app_;
    GameItems items_;
    std::optional<Phase> phase_;
    QMetaObject::Connection restarter_;
};

}  // namespace
}  // namespace kyoso::bench

int main(int argc, char* argv[]) {
    kyoso::bench::ProbeApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("kyoso"));

    kyoso::ClockSeededRandom random;
    kyoso::RaceWindow window(random);

    const auto scenario = kyoso::bench::ParseScenario(QCoreApplication::arguments());
    kyoso::bench::Play play(scenario, app, window);
    app.watch(window, [&] {
        if (!kyoso::bench::RunStartup(scenario, app, window)) {
            play.start();
        }
    });

    window.showMaximized();
    return QApplication::exec();
}
