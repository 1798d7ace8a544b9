// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// Ten thousand whole races through the window's own buttons and alarm, without waiting for real
// time. A window that leaked a little on every race, or gained an item, would show it here: the
// process must end with the memory in use and the items it had after the first races. Prints the
// races, ticks and memory it saw.
#include <malloc.h>

#include <QtTest>
#include <optional>

#include "figures.h"
#include "race_length.h"
#include "race_referee.h"
#include "window_items.h"

using namespace kyoso;
using namespace kyoso::testing;

namespace {

constexpr int WarmUpRaces = 100;
constexpr int DefaultRaces = 10000;
constexpr int WanderTicksBeforeEachRace = 3;
constexpr int Ready = 0, Go = 1, Again = 2;  // rows of Buttons
constexpr double KiB = 1024.0;
// What the allocator hands out is counted to the byte: once the first races have filled the
// window's caches, ten thousand more races hold no more, but for what Qt's caches may still take
// in their time. A leak of a hundred bytes a race, a million in all, is far past this.
constexpr double AllowedGrowth = 128 * KiB;

// Under AddressSanitizer every allocation goes through its own allocator, which the C library's
// count never sees; there the soak still runs and prints, and the bound is left to the normal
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

// The bytes the program holds from the allocator now, those of every thread's arena.
double BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandRacesLeaveMemoryAndItemsAsTheyWere();

private:
    // Clicks the button of `row`, then has the referee look at the game.
    void press(int row);
    // Has the alarm go off when the game asked, then has the referee look at the game.
    void tick(const GameTimer& timer);
    void observe(Input input);

    const GameItems* items_ = nullptr;
    const RaceWindow* window_ = nullptr;
    std::optional<RaceReferee> referee_;
    qint64 ticks_ = 0;
};

void SoakTest::press(int row) {
    QTest::mouseClick(items_->commands[static_cast<std::size_t>(row)], Qt::LeftButton);
    observe({Input::Kind::Press, row});
}

void SoakTest::tick(const GameTimer& timer) {
    DeliverTick(timer);
    ++ticks_;
    observe({Input::Kind::Wake});
}

void SoakTest::observe(Input input) {
    input.atMs = TestClock().nowMs();
    const std::string fault = referee_->observe(input, window_->midEnd());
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
    referee_.emplace(window.midEnd());

    double inUseAtStart = 0;
    qsizetype itemsAtStart = 0;
    for (int race = 1; race <= races; ++race) {
        for (int t = 0; t < WanderTicksBeforeEachRace; ++t) {
            tick(items.wander);
        }
        press(Ready);
        press(Go);
        for (int t = 0; t < RaceTickLimit && items.race.isActive(); ++t) {
            tick(items.race);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QVERIFY2(
            !items.race.isActive(),
            qPrintable(
                QStringLiteral("race %1 is still on after %2 ticks").arg(race).arg(RaceTickLimit)));
        press(Again);
        // What the event loop does between events: the window repaints what changed.
        QCoreApplication::sendPostedEvents();
        QVERIFY2(Mismatch(items, window.state()).isEmpty(), "the window shows its state");
        if (race == WarmUpRaces) {
            inUseAtStart = BytesInUse();
            itemsAtStart = window.findChildren<QObject*>().size();
        }
    }
    const double inUseAtEnd = BytesInUse();
    const qsizetype itemsAtEnd = window.findChildren<QObject*>().size();

    const QString figures =
        QStringLiteral(
            "soak: %1 races, %2 run to their end, %3 ticks; memory in use %4 KiB after %5 warm-up "
            "races, %6 KiB at the end (%7 KiB, bound +%8 KiB%9); %10 child objects, then %11")
            .arg(races)
            .arg(referee_->racesFinished())
            .arg(ticks_)
            .arg(inUseAtStart / KiB, 0, 'f', 1)
            .arg(WarmUpRaces)
            .arg(inUseAtEnd / KiB, 0, 'f', 1)
            .arg(QString::asprintf("%+.1f", (inUseAtEnd - inUseAtStart) / KiB))
            .arg(AllowedGrowth / KiB, 0, 'f', 0)
            .arg(MemoryIsMeaningful ? "" : ", not held under AddressSanitizer")
            .arg(itemsAtStart)
            .arg(itemsAtEnd);
    qInfo("%s", qPrintable(figures));
    KeepFigures("soak", figures.toStdString());
    QCOMPARE(referee_->racesFinished(), races);
    QCOMPARE(itemsAtEnd, itemsAtStart);
    if (MemoryIsMeaningful) {
        QVERIFY(inUseAtEnd - inUseAtStart <= AllowedGrowth);
    }
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
