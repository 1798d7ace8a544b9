// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// What a tick repaints. Five times a second while the runners wander and ten while they race,
// the window must repaint the old and the new place of each runner that moved, each result box
// that got a number and each button that changed, and nothing more: a tick that repaints the
// field, or a runner that stood still, costs the player's machine on every tick of every race,
// and one that repaints less leaves a runner behind on the screen. After every tick the screen
// must show the window just as drawing it afresh would.
#include <QtTest>

#include "tick_repaints.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

// Rolls for one wander tick per row, runner by runner: turns right (9500), left (8500), down
// (500) and up (1500) among rolls that keep the heading (5000), so that over the rows every
// runner heads every way and some turn straight back.
constexpr int WanderTicks = 6;
constexpr std::array<std::array<int, RunnerCount>, WanderTicks> WanderRolls = {{
    {9500, 8500, 500, 1500, 5000, 9500, 8500, 500},
    {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000},
    {8500, 9500, 1500, 500, 9500, 500, 1500, 8500},
    {500, 1500, 9500, 8500, 8500, 1500, 500, 9500},
    {1500, 500, 8500, 9500, 500, 8500, 9500, 1500},
    {5000, 9500, 5000, 8500, 5000, 500, 5000, 1500},
}};

// Where what the screen shows of the window differs from the window drawn afresh: a tick that
// repaints only what it changed must leave the screen as a whole redraw would.
QString Stale(QWidget& window) {
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size()) {
        return QStringLiteral("the screen shows %1x%2 of a %3x%4 window")
            .arg(shown.width())
            .arg(shown.height())
            .arg(drawn.width())
            .arg(drawn.height());
    }
    if (shown == drawn) {
        return {};
    }
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (shown.pixel(x, y) != drawn.pixel(x, y)) {
                return QStringLiteral("the screen shows %1 at %2,%3 where the window has %4")
                    .arg(QColor(shown.pixel(x, y)).name())
                    .arg(x)
                    .arg(y)
                    .arg(QColor(drawn.pixel(x, y)).name());
            }
        }
    }
    return {};
}

// Delivers one tick of `timer`, lets the window repaint what it put off, as the event loop does
// next, and fails unless it repainted what the tick changed and nothing more, and the screen
// shows the window as drawn afresh.
void CheckTick(const GameTimer& timer, QWidget& window, const GameItems& items, PaintLog& paints,
               const QString& tick) {
    const WindowLook before = LookOf(items);
    DeliverTick(timer);
    QCoreApplication::sendPostedEvents();
    const QRegion painted = paints.take();
    const TickRepaint due = RepaintFor(items, before, LookOf(items));

    const auto describe = [&](const char* what, const QRegion& region) {
        const QRect r = region.boundingRect();
        return QStringLiteral("%1 %2 %3 px, within %4,%5 %6x%7")
            .arg(tick, QString::fromUtf8(what))
            .arg(Area(region))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    QVERIFY2((painted - due.allowed).isEmpty(),
             qPrintable(describe("repainted beyond what it changed:", painted - due.allowed)));
    QVERIFY2((due.needed - painted).isEmpty(),
             qPrintable(describe("left unrepainted of what it changed:", due.needed - painted)));
    const QString stale = Stale(window);
    paints.take();  // the fresh drawing's own
    QVERIFY2(stale.isEmpty(), qPrintable(tick + QStringLiteral(": ") + stale));
}

}  // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void aTickRepaintsWhatItChangedAndNothingMore_data();
    void aTickRepaintsWhatItChangedAndNothingMore();
};

void RepaintTest::aTickRepaintsWhatItChangedAndNothingMore_data() {
    // The window's size; empty for maximized on the test screen.
    QTest::addColumn<QSize>("size");
    QTest::newRow("maximized") << QSize();
    QTest::newRow("1920 by 1080") << QSize(1920, 1080);
}

// A few wander ticks in every direction, then the known race to its end: ticks in which some
// runners stand still, arrivals that fill the result boxes one by one, and the last arrival,
// which hands the focus to "もう一度".
void RepaintTest::aTickRepaintsWhatItChangedAndNothingMore() {
    QFETCH(QSize, size);
    ScriptedRandom random;
    RaceWindow window(random, TestClock());
    if (size.isEmpty()) {
        QVERIFY(ShowMaximized(window));
    } else {
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Pixels of the scaled field, where rounding could make a repaint a pixel too small or large.
    QVERIFY(MappingOf(window).scale() > 1);
    const GameItems items(window);
    PaintLog paints(window);
    // From here no event loop runs, so the real timers never fire: only the ticks given here.
    QCoreApplication::sendPostedEvents();
    paints.take();

    for (int tick = 0; tick < WanderTicks; ++tick) {
        for (const int roll : WanderRolls[tick]) {
            random.addRolls({roll});
        }
        CheckTick(items.wander, window, items, paints,
                  QStringLiteral("wander tick %1").arg(tick + 1));
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    QTest::mouseClick(items.command(Command1Item), Qt::LeftButton);
    ScriptKnownRace(random);
    QTest::mouseClick(items.command(Command2Item), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    paints.take();
    int raceTicks = 0;
    while (items.race.isActive() && raceTicks < KnownRaceTicks) {
        CheckTick(items.race, window, items, paints,
                  QStringLiteral("race tick %1").arg(++raceTicks));
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    QVERIFY2(!items.race.isActive(), "the known race did not end");
    QCOMPARE(items.results[2]->text(), QStringLiteral("5"));
}

QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"
