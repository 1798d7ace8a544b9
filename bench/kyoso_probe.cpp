// kyoso_probe: the game as window/main.cpp starts it, measured from inside (see probe.h for the
// scenarios). It drives the game only as a player would, through its buttons, and watches the
// timers and the repaints without changing anything in the game.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>

#include "probe.h"
#include "race_window.h"

namespace kyoso::bench {
namespace {

// What the ticks of one phase repainted, beside the least they had to: the old and the new
// place of each runner that moved, and each result box whose text changed.
class RepaintLog {
public:
    explicit RepaintLog(const QWidget& window) : window_(window) {
        for (int i = 0; i < RunnerCount; ++i) {
            runners_[i] = window.findChild<QWidget*>(QStringLiteral("Image1(%1)").arg(i));
        }
        for (int place = 0; place < PlaceCount; ++place) {
            resultBoxes_[place] =
                window.findChild<QLabel*>(QStringLiteral("Label16(%1)").arg(place));
        }
        results_ = results();
        before_ = places();
    }

    // Called after each tick: closes the previous tick's account, whose repaints have all run
    // by the time the next tick comes.
    void tick(ProbeApplication& app) {
        const QRegion painted = app.takePainted();
        if (ticks_ > 0) {
            account(painted);
        }
        ++ticks_;
        const std::array<QRect, RunnerCount> now = places();
        needed_ = QRegion();
        for (int i = 0; i < RunnerCount; ++i) {
            if (now[i] != before_[i]) {
                needed_ += QRegion(before_[i]) + now[i];
            }
        }
        before_ = now;
        const std::array<QString, PlaceCount> shown = results();
        for (int place = 0; place < PlaceCount; ++place) {
            if (shown[place] != results_[place]) {
                needed_ += resultBoxes_[place]->geometry();
            }
        }
        results_ = shown;
    }

    // Runners were moved outside a tick: start the account afresh from where they stand.
    void restart() {
        ticks_ = 0;
        before_ = places();
        results_ = results();
    }

    // "<name>_repaint <ticks> <painted px> <max painted px> <needed px> <excess px>
    //  <ticks with excess> <whole-window repaints> <window px>"
    void print(const char* name) const {
        const QRect whole = window_.rect();
        Report(QStringLiteral("%1_repaint %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(QString::fromUtf8(name))
                   .arg(accounted_)
                   .arg(paintedPx_)
                   .arg(maxPaintedPx_)
                   .arg(neededPx_)
                   .arg(excessPx_)
                   .arg(ticksWithExcess_)
                   .arg(wholeWindow_)
                   .arg(qint64{whole.width()} * whole.height()));
    }

private:
    static qint64 Area(const QRegion& region) {
        qint64 area = 0;
        for (const QRect& r : region) {
            area += qint64{r.width()} * r.height();
        }
        return area;
    }

    std::array<QRect, RunnerCount> places() const {
        std::array<QRect, RunnerCount> places;
        for (int i = 0; i < RunnerCount; ++i) {
            places[i] = runners_[i]->geometry();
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

    void account(const QRegion& painted) {
        const qint64 area = Area(painted);
        const qint64 excess = Area(painted - needed_);
        ++accounted_;
        paintedPx_ += area;
        maxPaintedPx_ = std::max(maxPaintedPx_, area);
        neededPx_ += Area(needed_);
        excessPx_ += excess;
        ticksWithExcess_ += excess > 0;
        wholeWindow_ += (QRegion(window_.rect()) - painted).isEmpty();
    }

    const QWidget& window_;
    std::array<const QWidget*, RunnerCount> runners_;
    std::array<const QLabel*, PlaceCount> resultBoxes_;
    std::array<QRect, RunnerCount> before_;
    std::array<QString, PlaceCount> results_;
    QRegion needed_;
    int ticks_ = 0;
    int accounted_ = 0;
    qint64 paintedPx_ = 0;
    qint64 maxPaintedPx_ = 0;
    qint64 neededPx_ = 0;
    qint64 excessPx_ = 0;
    int ticksWithExcess_ = 0;
    int wholeWindow_ = 0;
};

// One measured phase: the ticks of its timer, what they repainted and the processor time.
class Phase final : public QObject {
public:
    Phase(const char* name, QTimer& timer, ProbeApplication& app, const QWidget& window)
        : name_(name), timer_(timer), repaints_(window) {
        app.takePainted();
        // A tick is timed when the timer's event arrives, before the game handles it, as the
        // bare timer's are.
        timer.installEventFilter(this);
        // Connected after the window's own handler, so it sees each tick's outcome.
        connection_ =
            connect(&timer, &QTimer::timeout, &app, [this, &app] { repaints_.tick(app); });
    }
    ~Phase() override {
        timer_.removeEventFilter(this);
        disconnect(connection_);
        cpu_.print(qPrintable(QStringLiteral("%1_cpu").arg(QString::fromUtf8(name_))));
        ticks_.print(name_);
        repaints_.print(name_);
    }

    // The timer was restarted outside a tick.
    void restart() {
        ticks_.breakRun();
        repaints_.restart();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &timer_ && event->type() == QEvent::Timer) {
            ticks_.tick();
        }
        return false;
    }

private:
    const char* name_;
    QTimer& timer_;
    CpuMeter cpu_;
    TickLog ticks_;
    RepaintLog repaints_;
    QMetaObject::Connection connection_;
};

QPushButton& Button(const QWidget& window, int number) {
    return *window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
}
QTimer& Timer(const QWidget& window, int number) {
    return *window.findChild<QTimer*>(QStringLiteral("Timer%1").arg(number));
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
        restarter_ = QObject::connect(&Timer(window_, 3), &QTimer::timeout, &app_, [this] {
            if (again_.isEnabled()) {
                again_.click();
                lineUpAndGo();
                phase_->restart();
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
