// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// window_items.h: for the window's tests, the window shown maximized, where the field puts a
// runner, a timer tick delivered at once, a race with a known finish, and a check that the window
// shows the state. The items themselves are found by name in named_items.h.
#pragma once

#include <QCoreApplication>
#include <QtTest>
#include <algorithm>
#include <array>
#include <vector>

#include "layout_qt.h"
#include "manual_clock.h"
#include "named_items.h"
#include "race_length.h"
#include "race_state.h"
#include "race_window.h"
#include "scripted_random.h"

namespace kyoso::testing {

// Where runner `i` is drawn.
inline QRect RunnerRect(const QWidget& window, int i) {
    return RunnerLayer(window)->runnerRect(i);
}

// Clicks the window where `item` stands, as a player's mouse does: the click goes to whatever
// is uppermost there that takes clicks.
inline void ClickOn(QWidget& window, const QWidget* item) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, item->geometry().center());
}

// Shows the window maximized and waits until it is: the offscreen screen maximizes later.
inline bool ShowMaximized(RaceWindow& window) {
    window.showMaximized();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] {
               return window.frameGeometry().size() == window.screen()->availableSize();
           });
}

// How the window maps the field at its present size.
inline FieldMapping MappingOf(const QWidget& window) {
    return FieldMapping::Fitting(FromQt(window.size()));
}

// Where a runner at `picture` is drawn in the window as it is now.
inline QRect RunnerRectFor(const QWidget& window, const Picture& picture) {
    const FieldMapping mapping = MappingOf(window);
    const int side = mapping.runnerSide();
    return {ToQt(mapping.point(picture.Left, picture.Top)), QSize(side, side)};
}

// Delivers one tick of a running timer at once: the clock moves on to when the tick falls due,
// and the window's alarm goes off, as it does then.
inline void DeliverTick(const GameTimer& timer) {
    QVERIFY(timer.isActive());
    TestClock().advanceTo(timer.window().scene().wakeAtMs);
    emit timer.alarm()->rang();
}

// A race with a known finish: everyone dashes the longest stride a tick, runner 8 from the
// first tick, runner 2 a tick later, runner 5 two ticks later and the rest three ticks later.
// Runner 8 arrives in the dash race's last tick (the 32nd), the last five together three ticks
// later.
inline constexpr auto KnownRaceStartTick = std::to_array({3, 1, 3, 3, 2, 3, 3, 0});
static_assert(KnownRaceStartTick.size() == RunnerCount, "give each runner the tick it sets off in");
inline constexpr int KnownRaceTicks =
    DashRaceTicks + *std::max_element(KnownRaceStartTick.begin(), KnownRaceStartTick.end());
inline void ScriptKnownRace(ScriptedRandom& random) {
    for (int tick = 0; tick < KnownRaceTicks; ++tick) {
        for (int i = 0; i < RunnerCount; ++i) {
            random.addRolls({tick >= KnownRaceStartTick[i] ? DashRoll : 0});
        }
    }
}

// Delivers race ticks until the race is over, but no more than the known race takes, so that a
// race which runs on fails the test rather than hanging it. Returns whether the race is over.
inline bool FinishKnownRace(const GameTimer& race) {
    for (int tick = 0; tick < KnownRaceTicks && race.isActive(); ++tick) {
        DeliverTick(race);
    }
    return !race.isActive();
}

// Lines the runners up with "ようーい" and runs the known race to its end with "ど　ん": runners 8,
// 2 and 5 take the places. Returns whether the race is over.
inline bool RunKnownRace(QWidget& window, ScriptedRandom& random) {
    QTest::mouseClick(Button(window, Command1Item), Qt::LeftButton);
    ScriptKnownRace(random);
    QTest::mouseClick(Button(window, Command2Item), Qt::LeftButton);
    return FinishKnownRace(Timer(window, 3));
}

// Where the window shows something other than the state: a picture away from the pixel of its
// twips, a button greyed or not against its Enabled, the alarm set or not against whether a
// timer runs, a result box with another text. Empty if the window shows the state.
inline QString Mismatch(const GameItems& items, const RaceState& state) {
    const WindowModel& model = state.window;
    for (int i = 0; i < RunnerCount; ++i) {
        const QRect shown = items.runners->runnerRect(i);
        const QRect due = RunnerRectFor(items.window, model.Image1[i]);
        if (shown != due) {
            return QStringLiteral("Image1(%1) is drawn at %2,%3, not %4,%5")
                .arg(i)
                .arg(shown.x())
                .arg(shown.y())
                .arg(due.x())
                .arg(due.y());
        }
    }
    const std::array<bool, 3> enabled = {model.Command1.Enabled, model.Command2.Enabled,
                                         model.Command3.Enabled};
    for (std::size_t b = 0; b < enabled.size(); ++b) {
        if (items.commands[b]->isEnabled() != enabled[b]) {
            return QStringLiteral("Command%1 is %2").arg(b + 1).arg(enabled[b] ? "greyed" : "live");
        }
    }
    if (AlarmOf(items.window)->isSet() != (model.Timer2.running() || model.Timer3.running())) {
        return QStringLiteral("the alarm is set against the timers' settings");
    }
    for (int place = 0; place < PlaceCount; ++place) {
        const QString due = QString::fromStdString(model.Label16[place].Caption);
        if (items.results[place]->text() != due) {
            return QStringLiteral("Label16(%1) shows \"%2\", not \"%3\"")
                .arg(place)
                .arg(items.results[place]->text(), due);
        }
    }
    return {};
}

}  // namespace kyoso::testing
