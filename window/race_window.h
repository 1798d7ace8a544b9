// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.h: the race window, which hands its presses and wake-ups to the game's mid-end and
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

class Alarm;
class ButtonDescription;
class Clock;
class Notice;
class ResultDisplay;
class RunnerField;

// The window of the game, captioned "競走". Its items keep the game's names as object names
// ("Command1", "Image1", "Label16(2)"...). The field fills the window at any size.
class RaceWindow final : public QWidget {
    Q_OBJECT

public:
    // Creates the window and all its items on a fresh state, then raises the window's Load:
    // the runners start wandering. Draws come from `random` and the time from `clock`, which must
    // both outlive the window.
    RaceWindow(RandomSource& random, const Clock& clock, QWidget* parent = nullptr);

    const MidEnd& midEnd() const { return midEnd_; }
    const RaceState& state() const { return midEnd_.state(); }
    const Scene& scene() const { return midEnd_.scene(); }
    const FieldLook& look() const { return midEnd_.look(); }

    // Picks runner `runner` to cheer for, or gives the pick up, as a click on it does.
    void pick(int runner) { handle(Input::Kind::Pick, runner); }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createItems();
    void stack();
    void bindEvents();
    // Hands the mid-end an input of `kind`, with the time now, and shows what it says.
    void handle(Input::Kind kind, int row = 0);
    // Shows what `changed` of the mid-end's scene, in an order a screen reader follows: what a
    // button will say before the focus comes to it.
    void apply(const SceneChanges& changed);
    // Draws every item as `look` says: place, size, type, colours and border.
    void draw(const FieldLook& look);
    // Marks the runner cheered for and its lane's number, as the scene and the look say.
    void markPick();
    // The least size the desktop may give the window: the least the field is laid out for at its
    // width, or the screen, if that is smaller.
    void fitMinimumSize();

    MidEnd midEnd_;
    const Clock& clock_;
    // Every button and label, in the order of the mid-end's look of them.
    std::vector<QWidget*> items_;
    // By row of the layout's buttons, which is their focus order.
    std::array<QPushButton*, Buttons.size()> commands_{};
    std::array<ButtonDescription*, Buttons.size()> descriptions_{};
    RunnerField* Image1;  // all the runners' pictures
    std::array<ResultDisplay*, PlaceCount> Label16;
    std::array<QLabel*, PickLines.size()> pickLines_{};
    // The picked runner marked last, whose accessible state is told when the pick moves on.
    int marked_ = NoRunner;
    Alarm* alarm_;
    Notice* notice_;
};

}  // namespace kyoso
