// race_window.h: the race window, which owns the game's state, binds its buttons and timers to
// the race logic and shows the state each operation leaves.
#pragma once

#include <QWidget>
#include <array>

#include "race.h"

class QPushButton;

namespace kyoso {

class ResultDisplay;
class RunnerField;
class Ticker;

// The window of the game, captioned "競走". Its items keep the game's names as object names
// ("Command1", "Image1", "Label16(2)", "Timer3"...).
class RaceWindow final : public QWidget {
public:
    // Creates the window and all its items on a fresh state, then raises the window's Load:
    // the runners start wandering. Draws come from `random`, which must outlive the window.
    explicit RaceWindow(RandomSource& random, QWidget* parent = nullptr);

    const RaceState& state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createItems();
    void bindEvents();
    // Brings every item in line with the state, once an operation has run to its end.
    void present();

    RaceState state_;
    RandomSource& random_;

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    RunnerField* Image1;  // all the runners' pictures
    std::array<ResultDisplay*, PlaceCount> Label16;
    Ticker* Timer2;  // wandering
    Ticker* Timer3;  // racing
};

}  // namespace kyoso
