// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// named_items.h: the race window's items found by the names the game gives them, for the tests,
// the bench probes and the tools that drive the real window.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "alarm.h"
#include "layout.h"
#include "race_state.h"
#include "race_window.h"
#include "runner_field.h"

namespace kyoso::testing {

// The item called `name`; a window without it is not the game's, and nothing can go on.
template <typename T>
T* Item(const QWidget& window, const QString& name) {
    T* item = window.findChild<T*>(name);
    if (item == nullptr) {
        qFatal("no item named %s", qPrintable(name));
    }
    return item;
}

inline QPushButton* Button(const QWidget& window, const ButtonItem& item) {
    return Item<QPushButton>(window, QString::fromUtf8(item.name));
}
inline const RunnerField* RunnerLayer(const QWidget& window) {
    return Item<RunnerField>(window, QStringLiteral("Image1"));
}
inline QLabel* ResultBox(const QWidget& window, int place) {
    return Item<QLabel>(window, QStringLiteral("Label16(%1)").arg(place));
}
inline Alarm* AlarmOf(const QWidget& window) {
    return Item<Alarm>(window, QStringLiteral("Alarm"));
}

// A timer of the game, as the game itself records it: the window keeps no timer of its own but
// the one alarm its mid-end asks for.
class GameTimer {
public:
    GameTimer(const QWidget& window, int number)
        : window_(&static_cast<const RaceWindow&>(window)),
          alarm_(AlarmOf(window)),
          timer_(number == 2 ? &WindowModel::Timer2 : &WindowModel::Timer3) {}

    bool isActive() const { return settings().running(); }
    int interval() const { return settings().Interval; }
    const RaceWindow& window() const { return *window_; }
    Alarm* alarm() const { return alarm_; }

private:
    const IntervalTimer& settings() const { return window_->state().window.*timer_; }

    const RaceWindow* window_;
    Alarm* alarm_;
    IntervalTimer WindowModel::*timer_;
};

// `Timer2` or `Timer3`.
inline GameTimer Timer(const QWidget& window, int number) {
    return {window, number};
}

// The items the game drives, looked up once.
struct GameItems {
    explicit GameItems(const QWidget& gameWindow)
        : window(gameWindow),
          runners(RunnerLayer(window)),
          wander(Timer(window, 2)),
          race(Timer(window, 3)) {
        for (std::size_t row = 0; row < Buttons.size(); ++row) {
            commands[row] = Button(window, Buttons[row]);
        }
        for (int place = 0; place < PlaceCount; ++place) {
            results[place] = ResultBox(window, place);
        }
    }

    // The button made from a row of the layout's buttons.
    QPushButton* command(const ButtonItem& item) const { return Button(window, item); }

    const QWidget& window;
    // By row of the layout's buttons.
    std::array<QPushButton*, Buttons.size()> commands{};
    const RunnerField* runners;
    std::array<QLabel*, PlaceCount> results{};
    GameTimer wander;
    GameTimer race;
};

}  // namespace kyoso::testing
