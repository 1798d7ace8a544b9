// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The window under a storm of clicks, picks and ticks in random order. Whatever the player clicks,
// greyed or not, whichever runner they pick, and whenever the alarm goes off, the game must stay in
// one of its four phases with every runner where that phase allows, count each arrival once, name
// the first three in the order they arrived, and show exactly its state. The storm is drawn from a
// seed printed at the start; KYOSO_STORM_SEED=<seed> replays it, draws and all.
#include <QtTest>
#include <map>
#include <random>

#include "race_length.h"
#include "figures.h"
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

// Any button may be clicked at any moment, and any runner or none picked; the alarm goes off only
// while it is set, and then more often than a player clicks, so that races run to their end.
Input Draw(std::mt19937_64& draw, const GameItems& items) {
    constexpr double Alarm = 6;
    std::discrete_distribution<int> kind(
        {3, 1, items.wander.isActive() || items.race.isActive() ? Alarm : 0});
    switch (kind(draw)) {
        case 0:
            return {Input::Kind::Press, std::uniform_int_distribution<int>(0, 2)(draw)};
        case 1:
            return {Input::Kind::Pick,
                    std::uniform_int_distribution<int>(NoRunner, RunnerCount - 1)(draw)};
        default:
            return {Input::Kind::Wake};
    }
}

// Clicks the button, picks the runner as a click on it does, or has the alarm go off when the
// game asked; returns the input as the window handed it on, with its time.
Input Raise(Input input, RaceWindow& window, const GameItems& items) {
    switch (input.kind) {
        case Input::Kind::Press:
            QTest::mouseClick(items.commands[static_cast<std::size_t>(input.row)], Qt::LeftButton);
            break;
        case Input::Kind::Pick:
            window.pick(input.row);
            break;
        case Input::Kind::Wake:
            DeliverTick(items.wander.isActive() ? items.wander : items.race);
            break;
        case Input::Kind::Load:
            break;
    }
    input.atMs = TestClock().nowMs();
    return input;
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
    QCOMPARE(PhaseOf(window.state()), Phase::Wandering);
    RaceReferee referee(window.midEnd());

    // Only the storm's own ticks reach the game: no event loop runs from here on, so the
    // real alarm never goes off and the storm replays exactly.
    std::mt19937_64 draw(seed);
    std::map<RaceReferee::Step, int> taken;
    int raceTicks = 0;  // of the race under way
    for (int n = 1; n <= StormEvents; ++n) {
        const Input input = Raise(Draw(draw, items), window, items);
        // What the event loop does next: the window repaints what changed.
        QCoreApplication::sendPostedEvents();

        const std::string fault = referee.observe(input, window.midEnd());
        ++taken[referee.lastStep()];
        const QString mismatch = Mismatch(items, window.state());
        const QString where =
            QStringLiteral("input %1, a %2 of row %3, of the storm with seed %4: ")
                .arg(n)
                .arg(QString::fromUtf8(InputName(input.kind)))
                .arg(input.row)
                .arg(seed);
        QVERIFY2(fault.empty(), qPrintable(where + QString::fromStdString(fault)));
        QVERIFY2(mismatch.isEmpty(), qPrintable(where + mismatch));
        // The storm would go on clicking at a race that never ends; it must end in its time.
        const bool raceTick = referee.lastStep() == RaceReferee::Step::RaceTick;
        raceTicks = PhaseOf(window.state()) == Phase::Racing ? raceTicks + raceTick : 0;
        QVERIFY2(
            raceTicks <= RaceTickLimit,
            qPrintable(where +
                       QStringLiteral("the race is still on after %1 ticks").arg(RaceTickLimit)));
    }
    using Step = RaceReferee::Step;
    const QString figures =
        QStringLiteral(
            "storm seed %1: %2 inputs, of which the game took %3 presses of Command1, %4 of "
            "Command2, %5 of Command3, %6 ticks of Timer2 and %7 of Timer3; %8 races run to "
            "their end")
            .arg(seed)
            .arg(StormEvents)
            .arg(taken[Step::Ready])
            .arg(taken[Step::Go])
            .arg(taken[Step::Reset])
            .arg(taken[Step::WanderTick])
            .arg(taken[Step::RaceTick])
            .arg(referee.racesFinished());
    qInfo("%s", qPrintable(figures));
    KeepFigures("storm", figures.toStdString());
    // A storm that never saw a race end would have left the finish untested.
    QVERIFY(referee.racesFinished() > 0);
}

QTEST_MAIN(StormTest)
#include "storm_test.moc"
