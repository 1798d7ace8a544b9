// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The game's repeating timers: they tick until stopped, never burst after a busy spell, and
// once stopped or started again deliver no tick that was already due.
#include "ticker.h"

#include <QThread>
#include <QtTest>

using kyoso::Ticker;

class TickerTest : public QObject {
    Q_OBJECT

private slots:
    void ticksAgainAndAgainUntilStopped();
    void ticksMissedWhileTheGameWasBusyComeAsOne();
    void aStoppedTickerDeliversNoTickAlreadyDue();
    void startingAgainForgetsTicksAlreadyDue();
};

namespace {

// A ticker and the count of its ticks, and the count of the times anything in the program was
// woken by a timer or a watched file: whatever a ticker runs on, its alarms are such events.
struct CountedTicker : QObject {
    CountedTicker() {
        QObject::connect(&ticker, &Ticker::timeout, [this] { ++ticks; });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CountedTicker() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        wakes += event->type() == QEvent::Timer || event->type() == QEvent::SockAct;
        return false;
    }
    Ticker ticker{nullptr};
    int ticks = 0;
    int wakes = 0;
};

}  // namespace

void TickerTest::ticksAgainAndAgainUntilStopped() {
    CountedTicker t;
    QVERIFY(!t.ticker.isActive());
    t.ticker.start(10);
    QVERIFY(t.ticker.isActive());
    QCOMPARE(t.ticker.interval(), 10);
    QTRY_VERIFY(t.ticks >= 3);
    QVERIFY2(t.wakes >= t.ticks, "every tick comes on an alarm that the count below sees");

    t.ticker.stop();
    QVERIFY(!t.ticker.isActive());
    const int ticks = t.ticks;
    const int wakes = t.wakes;
    QTest::qWait(60);
    QCOMPARE(t.ticks, ticks);
    // Nor does it wake the game for nothing.
    QCOMPARE(t.wakes, wakes);
}

void TickerTest::ticksMissedWhileTheGameWasBusyComeAsOne() {
    CountedTicker t;
    t.ticker.start(10);
    QThread::msleep(55);  // five periods pass with the event loop held up
    QCoreApplication::processEvents();
    QCOMPARE(t.ticks, 1);
    QCoreApplication::processEvents();
    QCOMPARE(t.ticks, 1);
}

void TickerTest::aStoppedTickerDeliversNoTickAlreadyDue() {
    CountedTicker t;
    t.ticker.start(10);
    QThread::msleep(30);
    t.ticker.stop();
    QTest::qWait(60);
    QCOMPARE(t.ticks, 0);
}

void TickerTest::startingAgainForgetsTicksAlreadyDue() {
    CountedTicker t;
    t.ticker.start(10);
    QThread::msleep(30);
    t.ticker.start(10'000);
    QCoreApplication::processEvents();
    QCOMPARE(t.ticks, 0);
    QCOMPARE(t.ticker.interval(), 10'000);
}

QTEST_GUILESS_MAIN(TickerTest)
#include "ticker_test.moc"
