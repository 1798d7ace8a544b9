// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The window under a storm of clicks and ticks in random order. Whatever the player clicks,
// greyed or not, and whenever a running timer fires, the game must stay in one of its four
// phases with every runner where that phase allows, count each arrival once, name the first
// three in the order they arrived, and show exactly its state. The storm is drawn from a seed
// printed at the start; KYOSO_STORM_SEED=<seed> replays it, draws and all.
#include <QtTest>
#include <array>
#include <random>

#include "race_length.h"
#include "race_referee.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

constexpr int StormEvents = 100000;

quint64 StormSeed() {
    bool given = false;
    const quint64 seed = qEnvironmentVariable("KYOSO_STORM_SEED").toULongLong(&given);
    return given ? seed : std::random_device{}();
}

// A clock that runs from a time of day fixed by the seed, a tenth of a millisecond a reading,
// so that the game's draws follow from the seed alone.
ClockSeededRandom::Clock ClockFrom(quint64 seed) {
    return
        [now = static_cast<double>(seed % 86'400'000) / 1000.0]() mutable { return now += 0.0001; };
}

// Any button may be clicked at any moment; a timer fires only while it runs, and then more
// often than a player clicks, so that races run to their end.
Event Pick(std::mt19937_64& draw, const GameItems& items) {
    const double tick = 6;
    std::discrete_distribution<std::size_t> pick({
        1,
        1,
        1,
        items.wander.isActive() ? tick : 0,
        items.race.isActive() ? tick : 0,
    });
    return AllEvents[pick(draw)];
}

void Raise(Event event, const GameItems& items) {
    switch (event) {
        case Event::Ready:
        case Event::Go:
        case Event::Reset:
            QTest::mouseClick(items.commands[static_cast<std::size_t>(event)], Qt::LeftButton);
            break;
        case Event::WanderTick:
            DeliverTick(items.wander);
            break;
        case Event::RaceTick:
            DeliverTick(items.race);
            break;
    }
}

}  // namespace

class StormTest : public QObject {
    Q_OBJECT

private slots:
    void anyClickOrTickAtAnyMomentKeepsTheGameInOrder();
};

void StormTest::anyClickOrTickAtAnyMomentKeepsTheGameInOrder() {
    const quint64 seed = StormSeed();
    qInfo("storm seed %llu (replay: KYOSO_STORM_SEED=%llu)", seed, seed);
    ClockSeededRandom random(ClockFrom(seed));
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    const GameItems items(window);
    RaceReferee referee;
    QVERIFY2(referee.start(window.state()).empty(), "Load");

    // Only the storm's own ticks reach the game: no event loop runs from here on, so the
    // real timers never fire and the storm replays exactly.
    std::mt19937_64 draw(seed);
    std::array<int, AllEvents.size()> raised{};
    int raceTicks = 0;  // of the race under way
    for (int n = 1; n <= StormEvents; ++n) {
        const Event event = Pick(draw, items);
        Raise(event, items);
        // What the event loop does next: the window repaints what changed.
        QCoreApplication::sendPostedEvents();
        ++raised[static_cast<std::size_t>(event)];

        const std::string fault = referee.observe(event, window.state());
        const QString mismatch = Mismatch(items, window.state());
        const QString where = QStringLiteral("event %1, a %2, of the storm with seed %3: ")
                                  .arg(n)
                                  .arg(QString::fromUtf8(NameOf(event)))
                                  .arg(seed);
        QVERIFY2(fault.empty(), qPrintable(where + QString::fromStdString(fault)));
        QVERIFY2(mismatch.isEmpty(), qPrintable(where + mismatch));
        // The storm would go on clicking at a race that never ends; it must end in its time.
        raceTicks =
            PhaseOf(window.state()) == Phase::Racing ? raceTicks + (event == Event::RaceTick) : 0;
        QVERIFY2(
            raceTicks <= RaceTickLimit,
            qPrintable(where +
                       QStringLiteral("the race is still on after %1 ticks").arg(RaceTickLimit)));
    }
    qInfo(
        "storm: %d events (clicks on Command1 %d, Command2 %d, Command3 %d; ticks of Timer2 "
        "%d, Timer3 %d), %d races run to their end",
        StormEvents, raised[0], raised[1], raised[2], raised[3], raised[4],
        referee.racesFinished());
    // A storm that never saw a race end would have left the finish untested.
    QVERIFY(referee.racesFinished() > 0);
}

QTEST_MAIN(StormTest)
#include "storm_test.moc"
