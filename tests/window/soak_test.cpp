// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// Ten thousand whole races through the window's own buttons and timers, without waiting for
// real time. A window that leaked a little on every race, or gained an item, would show it
// here: the process must end with the memory and the items it had after the first races.
// Prints the races, ticks and peak resident memory it saw.
#include <sys/resource.h>

#include <QtTest>

#include "race_length.h"
#include "race_referee.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

constexpr int WarmUpRaces = 100;
constexpr int DefaultRaces = 10000;
constexpr int WanderTicksBeforeEachRace = 3;
constexpr double MiB = 1024.0 * 1024.0;
// Allocators keep some freed memory for later; a leak of even a hundred bytes a race would
// pass this over ten thousand races.
constexpr double AllowedGrowth = 2 * MiB;

// Under AddressSanitizer freed blocks wait in a quarantine before reuse, so the resident set
// grows by design; there the soak still runs and prints, and the bound is left to the normal
// build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeaningful = false;
#elif defined(__has_feature)
constexpr bool MemoryIsMeaningful = !__has_feature(address_sanitizer);
#else
constexpr bool MemoryIsMeaningful = true;
#endif

// KYOSO_SOAK_RACES sets another count of races, for a longer soak by hand.
int SoakRaces() {
    bool given = false;
    const int races = qEnvironmentVariableIntValue("KYOSO_SOAK_RACES", &given);
    return given ? races : DefaultRaces;
}

// The most memory the process has held resident so far. After the warm-up races the soak's
// memory stays level, so a leak raises this peak as it raises the resident set itself.
double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#if defined(__APPLE__)
    constexpr double Unit = 1;  // bytes there
#else
    constexpr double Unit = 1024;  // KiB
#endif
    return static_cast<double>(usage.ru_maxrss) * Unit;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandRacesLeaveMemoryAndItemsAsTheyWere();

private:
    // Clicks the button or delivers the tick, then has the referee look at the game.
    void raise(Event event);

    const GameItems* items_ = nullptr;
    const RaceWindow* window_ = nullptr;
    RaceReferee referee_;
    qint64 ticks_ = 0;
};

void SoakTest::raise(Event event) {
    switch (event) {
        case Event::Ready:
        case Event::Go:
        case Event::Reset:
            QTest::mouseClick(items_->commands[static_cast<std::size_t>(event)], Qt::LeftButton);
            break;
        case Event::WanderTick:
            DeliverTick(items_->wander);
            ++ticks_;
            break;
        case Event::RaceTick:
            DeliverTick(items_->race);
            ++ticks_;
            break;
    }
    const std::string fault = referee_.observe(event, window_->state());
    QVERIFY2(fault.empty(), fault.c_str());
}

void SoakTest::tenThousandRacesLeaveMemoryAndItemsAsTheyWere() {
    const int races = SoakRaces();
    double now = 43'200;  // noon
    ClockSeededRandom random([&now] { return now += 0.0001; });
    RaceWindow window(random, TestClock());
    QVERIFY(ShowMaximized(window));
    const GameItems items(window);
    items_ = &items;
    window_ = &window;
    QVERIFY(referee_.start(window.state()).empty());

    double residentAtStart = 0;
    qsizetype itemsAtStart = 0;
    for (int race = 1; race <= races; ++race) {
        for (int tick = 0; tick < WanderTicksBeforeEachRace; ++tick) {
            raise(Event::WanderTick);
        }
        raise(Event::Ready);
        raise(Event::Go);
        for (int tick = 0; tick < RaceTickLimit && items.race.isActive(); ++tick) {
            raise(Event::RaceTick);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QVERIFY2(
            !items.race.isActive(),
            qPrintable(
                QStringLiteral("race %1 is still on after %2 ticks").arg(race).arg(RaceTickLimit)));
        raise(Event::Reset);
        // What the event loop does between events: the window repaints what changed.
        QCoreApplication::sendPostedEvents();
        QVERIFY2(Mismatch(items, window.state()).isEmpty(), "the window shows its state");
        if (race == WarmUpRaces) {
            residentAtStart = PeakResidentBytes();
            itemsAtStart = window.findChildren<QObject*>().size();
        }
    }
    const double residentAtEnd = PeakResidentBytes();
    const qsizetype itemsAtEnd = window.findChildren<QObject*>().size();

    qInfo(
        "soak: %d races, %d run to their end, %lld ticks; peak resident set %.2f MiB after %d "
        "warm-up races, %.2f MiB at the end (%+.3f MiB); %lld child objects, then %lld",
        races, referee_.racesFinished(), ticks_, residentAtStart / MiB, WarmUpRaces,
        residentAtEnd / MiB, (residentAtEnd - residentAtStart) / MiB,
        static_cast<long long>(itemsAtStart), static_cast<long long>(itemsAtEnd));
    QCOMPARE(referee_.racesFinished(), races);
    QCOMPARE(itemsAtEnd, itemsAtStart);
    if (MemoryIsMeaningful) {
        QVERIFY(residentAtEnd - residentAtStart <= AllowedGrowth);
    }
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
