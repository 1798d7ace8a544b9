// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.h: the race window, which owns the game's state, binds its buttons and timers to
// the race logic and shows the state each operation leaves.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "field_mapping.h"
#include "layout.h"
#include "race.h"
#include "spoken.h"

class QLabel;
class QPushButton;

namespace kyoso {

class AgainDescription;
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

    const RaceState& state() const { return state_; }
    // Where each runner stands in the race, as a screen reader was last told.
    const Standing& standing(int runner) const { return standings_[runner]; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // An item that the field's scale sizes: where it stands, its face, and whether it has a
    // border.
    struct PlacedItem {
        QWidget* widget;
        TwipRect place;
        Face face;  // points 0: the window's own
        bool border;
    };

    void createItems();
    // Gives the labels their colours, from the layout and the desktop's palette.
    void colourLabels();
    void bindEvents();
    // Places and sizes every item, type and stroke for the client area's present size.
    void fitField();
    void fitMinimumSizeToScreen();
    std::array<QPoint, RunnerCount> runnerPlaces() const;
    // The button made from a row of the layout's buttons.
    QPushButton* command(const ButtonItem& item) const { return commands_[ButtonRow(item)]; }

    // Brings every item in line with the state, once an operation has run to its end: these
    // steps, in this order.
    void present();
    void showRunners();
    void showResults();
    void tellStandings();
    void tellResultsAsTheRaceEnds();
    void showCommands();
    void followTimers();

    RaceState state_;
    RandomSource& random_;
    FieldMapping mapping_;
    std::vector<PlacedItem> placed_;
    std::vector<std::pair<QLabel*, const LabelItem*>> labels_;
    // By row of the layout's buttons, which is their focus order.
    std::array<QPushButton*, Buttons.size()> commands_{};
    std::array<Standing, RunnerCount> standings_{};

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    // What Command3 says of itself to a screen reader.
    AgainDescription* againDescription_;
    RunnerField* Image1;  // all the runners' pictures
    std::array<ResultDisplay*, PlaceCount> Label16;
    Ticker* Timer2;  // wandering
    Ticker* Timer3;  // racing
};

}  // namespace kyoso
