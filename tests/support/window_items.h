// window_items.h: for the window's tests, the race window's items found by their names, the
// window shown maximized, a timer tick delivered at once and a race with a known finish.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "race_state.h"
#include "race_window.h"
#include "scripted_random.h"

namespace kyoso::testing {

template <typename T>
T* Item(const QWidget& window, const QString& name) {
    T* item = window.findChild<T*>(name);
    if (item == nullptr) {
        qFatal("no item named %s", qPrintable(name));
    }
    return item;
}

inline QPushButton* Button(const QWidget& window, int number) {
    return Item<QPushButton>(window, QStringLiteral("Command%1").arg(number));
}
inline QWidget* Runner(const QWidget& window, int i) {
    return Item<QWidget>(window, QStringLiteral("Image1(%1)").arg(i));
}
inline QLabel* ResultBox(const QWidget& window, int place) {
    return Item<QLabel>(window, QStringLiteral("Label16(%1)").arg(place));
}
inline QTimer* Timer(const QWidget& window, int number) {
    return Item<QTimer>(window, QStringLiteral("Timer%1").arg(number));
}

// Shows the window maximized and waits until it is: the offscreen screen maximizes later.
inline bool ShowMaximized(RaceWindow& window) {
    window.showMaximized();
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&] { return window.width() >= 753 && window.height() >= 497; });
}

// Delivers one tick of a running timer at once, as the timer does when its period is up.
inline void DeliverTick(QTimer* timer) {
    QVERIFY(timer->isActive());
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// A race with a known finish: everyone dashes 300 twips a tick, runner 8 from the first tick,
// runner 2 a tick later, runner 5 two ticks later and the rest three ticks later. Runner 8
// arrives in the 32nd tick, the last five together in the 35th.
inline void ScriptKnownRace(ScriptedRandom& random) {
    constexpr int StartTick[RunnerCount] = {3, 1, 3, 3, 2, 3, 3, 0};
    for (int tick = 0; tick < 35; ++tick) {
        for (int i = 0; i < RunnerCount; ++i) {
            random.addRolls({tick >= StartTick[i] ? 9999 : 0});
        }
    }
}

}  // namespace kyoso::testing
