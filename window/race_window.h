// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.h: the race window, which hands its presses and ticks to the game's mid-end and
// shows what the mid-end says.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "layout.h"
#include "midend.h"

class QLabel;
class QPushButton;

namespace kyoso {

class ButtonDescription;
class ResultDisplay;
class RunnerField;
class Ticker;

// The window of the game, captioned "競走". Its items keep the game's names as object names
// ("Command1", "Image1", "Label16(2)", "Timer3"...). The field fills the window at any size.
class RaceWindow final : public QWidget {
    Q_OBJECT

public:
    // Creates the window and all its items on a fresh state, then raises the window's Load:
    // the runners start wandering. Draws come from `random`, which must outlive the window.
    explicit RaceWindow(RandomSource& random, QWidget* parent = nullptr);

    const RaceState& state() const { return midEnd_.state(); }
    // What a screen reader is told of runner `i`: its lane and, once finished, its place.
    const std::string& runnerDescription(int i) const {
        return midEnd_.scene().runnerDescriptions[i];
    }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createItems();
    void bindEvents();
    // Hands the mid-end an input and shows what it says.
    void handle(Input input);
    // Shows what `changed` of the mid-end's scene, in an order a screen reader follows: what a
    // button will say before the focus comes to it.
    void apply(const SceneChanges& changed);
    // Places and sizes every item, type and stroke for the client area's present size.
    void fitField();
    // Gives the labels their colours on this desktop.
    void colourLabels();
    void fitMinimumSizeToScreen();

    MidEnd midEnd_;
    // Every button and label, in the order of the mid-end's look of them.
    std::vector<QWidget*> items_;
    std::vector<std::pair<QLabel*, const LabelItem*>> labels_;
    // By row of the layout's buttons, which is their focus order.
    std::array<QPushButton*, Buttons.size()> commands_{};
    std::array<ButtonDescription*, Buttons.size()> descriptions_{};
    RunnerField* Image1;  // all the runners' pictures
    std::array<ResultDisplay*, PlaceCount> Label16;
    // By row of the layout's timers: Timer2, wandering; Timer3, racing.
    std::array<Ticker*, Timers.size()> timers_{};
};

}  // namespace kyoso
