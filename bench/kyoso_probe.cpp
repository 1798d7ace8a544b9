// kyoso_probe: the game as window/main.cpp starts it, measured from inside (see probe.h for the
// scenarios). It drives the game only as a player would, through its buttons, and watches the
// timers and the repaints without changing anything in the game.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

#include "probe.h"
#include "race_window.h"
#include "runner_field.h"
#include "ticker.h"

namespace kyoso::bench {
namespace {

// What the ticks of one phase repainted, beside the least they had to: the old and the new
// place of each runner that moved, and each result box whose text changed. Each tick only notes
// what it sees; the sums wait for print(), so that measuring adds little to the phase.
class RepaintLog {
public:
    explicit RepaintLog(const QWidget& window) : window_(window) {
        runners_ = window.findChild<const RunnerField*>(QStringLiteral("Image1"));
        for (int place = 0; place < PlaceCount; ++place) {
            resultBoxes_[place] =
                window.findChild<QLabel*>(QStringLiteral("Label16(%1)").arg(place));
        }
    }

    // Called as each tick arrives, before the game handles it: whatever was painted since the
    // previous tick arrived, during that tick or after it, was that tick's doing.
    void tick(ProbeApplication& app) {
        Paints paints = app.takePaints();
        const std::array<QRect, RunnerCount> now = places();
        const std::array<QString, PlaceCount> shown = results();
        if (counting_) {
            Change change{places_, now, {}};
            for (int place = 0; place < PlaceCount; ++place) {
                change.boxChanged[place] = shown[place] != results_[place];
            }
            ticks_.push_back({std::move(paints), change});
        }
        places_ = now;
        results_ = shown;
        counting_ = true;
    }

    // The runners were moved outside a tick: what the last tick repainted is mixed with that,
    // so counting starts again at the next one.
    void restart() { counting_ = false; }

    // "<name>_repaint <ticks> <painted px> <max painted px> <needed px> <excess px>
    //  <ticks with excess> <whole-window repaints> <window px>"
    void print(const char* name) const {
        const QRegion whole(window_.rect());
        qint64 paintedPx = 0, maxPaintedPx = 0, neededPx = 0, excessPx = 0;
        int ticksWithExcess = 0, wholeWindow = 0;
        for (const Tick& tick : ticks_) {
            QRegion painted;
            for (const auto& [offset, region] : tick.paints) {
                painted += region.translated(offset);
            }
            const QRegion needed = Needed(tick.change);
            const qint64 area = Area(painted);
            const qint64 excess = Area(painted - needed);
            paintedPx += area;
            maxPaintedPx = std::max(maxPaintedPx, area);
            neededPx += Area(needed);
            excessPx += excess;
            ticksWithExcess += excess > 0;
            wholeWindow += (whole - painted).isEmpty();
        }
        Report(QStringLiteral("%1_repaint %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(QString::fromUtf8(name))
                   .arg(ticks_.size())
                   .arg(paintedPx)
                   .arg(maxPaintedPx)
                   .arg(neededPx)
                   .arg(excessPx)
                   .arg(ticksWithExcess)
                   .arg(wholeWindow)
                   .arg(Area(whole)));
    }

private:
    struct Change {
        std::array<QRect, RunnerCount> before;
        std::array<QRect, RunnerCount> after;
        std::array<bool, PlaceCount> boxChanged{};
    };
    struct Tick {
        Paints paints;
        Change change;
    };

    static qint64 Area(const QRegion& region) {
        qint64 area = 0;
        for (const QRect& r : region) {
            area += qint64{r.width()} * r.height();
        }
        return area;
    }

    QRegion Needed(const Change& change) const {
        QRegion needed;
        for (int i = 0; i < RunnerCount; ++i) {
            if (change.before[i] != change.after[i]) {
                needed += QRegion(change.before[i]) + change.after[i];
            }
        }
        for (int place = 0; place < PlaceCount; ++place) {
            if (change.boxChanged[place]) {
                needed += resultBoxes_[place]->geometry();
            }
        }
        return needed;
    }

    std::array<QRect, RunnerCount> places() const {
        std::array<QRect, RunnerCount> places;
        for (int i = 0; i < RunnerCount; ++i) {
            places[i] = runners_->runnerRect(i);
        }
        return places;
    }

    std::array<QString, PlaceCount> results() const {
        std::array<QString, PlaceCount> texts;
        for (int place = 0; place < PlaceCount; ++place) {
            texts[place] = resultBoxes_[place]->text();
        }
        return texts;
    }

    const QWidget& window_;
    const RunnerField* runners_;
    std::array<const QLabel*, PlaceCount> resultBoxes_;
    std::array<QRect, RunnerCount> places_;
    std::array<QString, PlaceCount> results_;
    bool counting_ = false;
    std::vector<Tick> ticks_;
};

// One measured phase: the ticks of its timer, what they repainted and the processor time,
// counted from the first tick on.
class Phase {
public:
    Phase(const char* name, Ticker& timer, ProbeApplication& app, const QWidget& window)
        : name_(name), timer_(timer), app_(app), repaints_(window) {
        cpu_.pause();
        between_.pause();
        // A tick is timed and its repaints gathered when the timer's event arrives, before the
        // game handles it, as the bare timer's ticks are timed.
        app_.watchAlarms(timer_, [this] { tick(); });
    }
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;
    ~Phase() {
        app_.unwatchAlarms(timer_);
        const QString name = QString::fromUtf8(name_);
        cpu_.print(qPrintable(name + QStringLiteral("_cpu")));
        between_.print(qPrintable(name + QStringLiteral("_between_cpu")));
        Report(QStringLiteral("%1_pauses %2").arg(name).arg(pauses_));
        ticks_.print(name_);
        repaints_.print(name_);
    }

    // Leaves what comes before the next tick out of the phase: the clicks that start a new race
    // and their repaints are the player's doing, not the race's. Their cost is counted apart.
    void pauseUntilNextTick() {
        cpu_.pause();
        between_.resume();
        ++pauses_;
        ticks_.breakRun();
        repaints_.restart();
    }

private:
    void tick() {
        between_.pause();
        cpu_.resume();
        ticks_.tick();
        repaints_.tick(app_);
    }

    const char* name_;
    const Ticker& timer_;  // whose alarms the game's ticks follow
    ProbeApplication& app_;
    CpuMeter cpu_;
    CpuMeter between_;
    int pauses_ = 0;
    TickLog ticks_;
    RepaintLog repaints_;
};

QPushButton& Button(const QWidget& window, int number) {
    return *window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
}
Ticker& Timer(const QWidget& window, int number) {
    return *window.findChild<Ticker*>(QStringLiteral("Timer%1").arg(number));
}

// Wandering, then races one after another, each measured for its seconds.
class Play {
public:
    Play(const Scenario& scenario, ProbeApplication& app, const QWidget& window)
        : scenario_(scenario), app_(app), window_(window), again_(Button(window, 3)) {}

    void start() {
        QTimer::singleShot(SettleMs, &app_, [this] {
            Report(QStringLiteral("wander_start"));
            phase_.emplace("wander", Timer(window_, 2), app_, window_);
            QTimer::singleShot(scenario_.wanderSeconds * 1000, &app_, [this] { race(); });
        });
    }

private:
    void race() {
        phase_.reset();
        Report(QStringLiteral("race_start"));
        lineUpAndGo();
        phase_.emplace("race", Timer(window_, 3), app_, window_);
        // Once a race is over, the next one.
        restarter_ = QObject::connect(&Timer(window_, 3), &Ticker::timeout, &app_, [this] {
            if (again_.isEnabled()) {
                phase_->pauseUntilNextTick();
                again_.click();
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
        Button(window_, 1).click();
        Button(window_, 2).click();
    }

    Scenario scenario_;
    ProbeApplication& app_;
    const QWidget& window_;
    QPushButton& again_;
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
        if (!kyoso::bench::RunStartup(scenario, app)) {
            play.start();
        }
    });

    window.showMaximized();
    return QApplication::exec();
}
